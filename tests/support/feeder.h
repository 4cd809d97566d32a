// SPDX-License-Identifier: MIT
// Feeds a waiting message loop one step at a time: each time the headless
// backend runs out of input, the next step runs (a modal loop inside another
// takes its steps from the same queue); once they are used up, the loop sees
// no more input.
#pragma once

#include "win/HeadlessBackend.h"

#include <deque>
#include <functional>
#include <utility>

namespace test_support {

class TFeeder {
public:
    using TStep = std::function<void()>;

    explicit TFeeder(std::deque<TStep> Steps) : FSteps(std::move(Steps)) {
        win::headless::SetIdleFeeder([this] {
            if (FSteps.empty()) return false;
            TStep Step = std::move(FSteps.front());
            FSteps.pop_front();
            Step();
            return true;
        });
    }
    ~TFeeder() { win::headless::SetIdleFeeder(nullptr); }
    TFeeder(const TFeeder&) = delete;
    TFeeder& operator=(const TFeeder&) = delete;

    bool Finished() const { return FSteps.empty(); }

private:
    std::deque<TStep> FSteps;
};

} // namespace test_support
