// SPDX-License-Identifier: MIT
#include "win/user/ChildGrid.h"

#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cmath>

namespace win {

namespace {

// An item over more cells than this is kept in one list that every query reads.
constexpr long long MaxCellsPerItem = 64;

// Right and bottom edges are exclusive, so rectangles that only touch do not meet: {0,0,10,10} and
// {10,0,20,10} fail on 10 < 10.
bool Meets(const RECT& A, const RECT& B) {
    return A.left < B.right && B.left < A.right && A.top < B.bottom && B.top < A.bottom;
}

} // namespace

TChildGrid::TChildGrid(const TWnd& Parent) {
    const THwndList& kids = Parent.Children;
    FZ.reserve(kids.size());
    for (std::size_t z = 0; z < kids.size(); ++z) {
        // Hidden and empty children are entered here too, so ZOf finds them although they never
        // become items.
        FZ.emplace(kids[z], z);
        const TWnd* w = FindWnd(kids[z]);
        if (!w || !(w->Style & WS_VISIBLE) || EmptyRect(w->Rect)) continue;
        FItems.push_back({z, w->Rect});
    }
    if (FItems.empty()) return;
    FBounds = FItems.front().Rect;
    for (const TItem& i : FItems)
        FBounds = RECT{std::min(FBounds.left, i.Rect.left), std::min(FBounds.top, i.Rect.top),
                       std::max(FBounds.right, i.Rect.right), std::max(FBounds.bottom, i.Rect.bottom)};
    // About one cell per item, square on the bounds.
    const long long bw = static_cast<long long>(FBounds.right) - FBounds.left;
    const long long bh = static_cast<long long>(FBounds.bottom) - FBounds.top;
    // Ten items on bounds of 1000 by 300 give a side of 4, hence 16 cells of 250 by 75. The clamps
    // below keep at least one column and row, and no more than there are pixels.
    const auto side = static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(FItems.size()))));
    FCols = static_cast<int>(std::clamp<long long>(side, 1, std::max<long long>(bw, 1)));
    FRows = static_cast<int>(std::clamp<long long>(side, 1, std::max<long long>(bh, 1)));
    // Rounded up so that the columns span the whole width: 10 pixels in 4 columns give cells of 3,
    // and the last pixel, 9, falls in column 3.
    FCellW = static_cast<int>((bw + FCols - 1) / FCols);
    FCellH = static_cast<int>((bh + FRows - 1) / FRows);
    FCells.resize(static_cast<std::size_t>(FCols) * static_cast<std::size_t>(FRows));
    // Going through the items in z order leaves each list rising, which the merge in Above depends
    // on.
    for (std::size_t n = 0; n < FItems.size(); ++n) {
        int x0, y0, x1, y1;
        if (!CellRange(FItems[n].Rect, x0, y0, x1, y1)) continue;
        // An item over 8 by 8 cells is still listed in each of them; one over 9 by 8, 72 cells,
        // goes to FLarge.
        if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerItem) {
            FLarge.push_back(static_cast<int>(n));
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                FCells[static_cast<std::size_t>(y) * FCols + x].push_back(static_cast<int>(n));
    }
}

bool TChildGrid::CellRange(const RECT& Area, int& X0, int& Y0, int& X1, int& Y1) const {
    // Without visible items there are no cells, and this test ends every query before the cell
    // size is used.
    if (FCells.empty() || !Meets(Area, FBounds)) return false;
    auto cell = [](long long V, long long Origin, int Size, int Count) {
        return static_cast<int>(std::clamp<long long>((V - Origin) / Size, 0, Count - 1));
    };
    X0 = cell(std::max(Area.left, FBounds.left), FBounds.left, FCellW, FCols);
    Y0 = cell(std::max(Area.top, FBounds.top), FBounds.top, FCellH, FRows);
    // The right edge is exclusive, so the last covered pixel counts: with cells of 10 from origin
    // 0, a right edge of 20 gives 19 / 10 = 1, not column 2.
    X1 = cell(static_cast<long long>(std::min(Area.right, FBounds.right)) - 1, FBounds.left, FCellW, FCols);
    Y1 = cell(static_cast<long long>(std::min(Area.bottom, FBounds.bottom)) - 1, FBounds.top, FCellH, FRows);
    return true;
}

std::size_t TChildGrid::ZOf(HWND Child) const {
    auto it = FZ.find(Child);
    return it == FZ.end() ? npos : it->second;
}

// The merge lists are members reused between calls, so Visit must not call Above on the same grid.
void TChildGrid::Above(std::size_t Z, const RECT& Area, const std::function<bool(const RECT&)>& Visit) const {
    int x0, y0, x1, y1;
    if (EmptyRect(Area) || !CellRange(Area, x0, y0, x1, y1)) return;
    // Every list rises with z (item indices are in z order): they are merged,
    // topmost first, each item once, up to the first one at or below Z.
    FLists.clear();
    if (!FLarge.empty()) FLists.push_back(&FLarge);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const auto& cell = FCells[static_cast<std::size_t>(y) * FCols + x]; !cell.empty())
                FLists.push_back(&cell);
    FAt.assign(FLists.size(), 0);
    int last = -1;
    for (;;) {
        int best = -1;
        for (std::size_t l = 0; l < FLists.size(); ++l) {
            const std::vector<int>& list = *FLists[l];
            // An item spanning several cells is in several lists; skipping up to last drops the
            // repeats. Lists {1, 4} and {1, 3} yield 1, then 3, then 4.
            while (FAt[l] < list.size() && list[FAt[l]] <= last)
                ++FAt[l];
            if (FAt[l] < list.size() && (best < 0 || list[FAt[l]] < best)) best = list[FAt[l]];
        }
        if (best < 0) return;
        const TItem& i = FItems[static_cast<std::size_t>(best)];
        // Items come in rising z, so nothing after this one can lie above Z. With npos as Z the
        // walk never stops here.
        if (i.Z >= Z) return;
        last = best;
        // Sharing a cell does not mean overlapping, so the rectangles themselves are compared
        // before Visit is called.
        if (Meets(i.Rect, Area) && !Visit(i.Rect)) return;
    }
}

} // namespace win
