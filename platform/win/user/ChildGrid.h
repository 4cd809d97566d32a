// SPDX-License-Identifier: MIT
// Internal to the window system: the visible children of one window by area,
// so that finding the siblings that lie over a window takes the few near it
// rather than every sibling. Built from a snapshot of the window tree; the
// owner rebuilds it when the geometry serial moves.
#pragma once

#include "win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace win {

struct TWnd;

class TChildGrid {
public:
    explicit TChildGrid(const TWnd& Parent);

    // The place of Child in the parent's z-order (0 topmost); npos when it is
    // not a child.
    std::size_t ZOf(HWND Child) const;
    // Calls Visit with the rectangle (parent client coordinates) of each
    // visible child above z-order place Z that meets Area, topmost first,
    // until Visit returns false: a window covered by the first of a thousand
    // stacked siblings above it looks at that one only.
    void Above(std::size_t Z, const RECT& Area, const std::function<bool(const RECT&)>& Visit) const;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct TItem {
        std::size_t Z;
        RECT Rect;
    };
    // Cells that Area covers, clamped to the grid.
    bool CellRange(const RECT& Area, int& X0, int& Y0, int& X1, int& Y1) const;

    std::unordered_map<HWND, std::size_t> FZ;
    std::vector<TItem> FItems;            // z order
    std::vector<std::vector<int>> FCells; // indices into FItems, rising
    std::vector<int> FLarge;              // items over too many cells to list in each
    RECT FBounds{};
    int FCols = 0, FRows = 0, FCellW = 1, FCellH = 1;
    // Scratch for Above: the lists that cover the area and how far each is read.
    mutable std::vector<const std::vector<int>*> FLists;
    mutable std::vector<std::size_t> FAt;
};

} // namespace win
