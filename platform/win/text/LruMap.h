// SPDX-License-Identifier: MIT
// Internal to the font code: a map of bounded size that gives up its least
// recently used entry to make room, so that caches keyed by what a program
// asks for (font names typed by a user, characters of any text) stay small
// whatever it asks.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace win::gdi {

template <class Key, class Value> class TLruMap {
public:
    explicit TLruMap(std::size_t Capacity) : FCapacity(Capacity ? Capacity : 1) {}

    // The value kept for K, now the most recently used; nullptr when none.
    Value* Find(const Key& K) {
        auto it = FIndex.find(K);
        if (it == FIndex.end()) return nullptr;
        FOrder.splice(FOrder.begin(), FOrder, it->second);
        return &it->second->second;
    }

    // Keeps V for K (replacing what was kept), giving up the least recently
    // used entry when full.
    Value& Put(const Key& K, Value V) {
        if (Value* kept = Find(K)) return *kept = std::move(V);
        if (FOrder.size() >= FCapacity) {
            FIndex.erase(FOrder.back().first);
            FOrder.pop_back();
        }
        FOrder.emplace_front(K, std::move(V));
        FIndex.emplace(K, FOrder.begin());
        return FOrder.front().second;
    }

    std::size_t Size() const { return FOrder.size(); }

private:
    using TEntries = std::list<std::pair<Key, Value>>;
    std::size_t FCapacity;
    TEntries FOrder; // most recently used first
    std::map<Key, typename TEntries::iterator> FIndex;
};

} // namespace win::gdi
