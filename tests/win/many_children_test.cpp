// SPDX-License-Identifier: MIT
// What keeps forms of many thousands of controls linear: taking many
// rectangles away at once, the sibling grid's early stop, and a parent that
// drops its children's list in one go when it is destroyed.
#include "win/Rects.h"
#include "win/User.h"
#include "win/user/ChildGrid.h"
#include "win/user/WindowInternal.h"

#include "user_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace win;

// Every pixel of Bounds covered by Rects, once at most (-1 for an overlap).
std::vector<int> Coverage(const std::vector<RECT>& Rects, const RECT& Bounds) {
    const int w = Bounds.right - Bounds.left;
    std::vector<int> cover(static_cast<std::size_t>(w * (Bounds.bottom - Bounds.top)), 0);
    for (const RECT& r : Rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                int& c = cover[static_cast<std::size_t>((y - Bounds.top) * w + x - Bounds.left)];
                c = c ? -1 : 1;
            }
    return cover;
}

TEST(ManyChildren, TakingAllAwayAtOnceLeavesWhatOneByOneLeaves) {
    std::mt19937 random(7);
    const RECT area{3, 2, 61, 47};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<RECT> cut;
        const int count = round % 25;
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 70) - 5, y = static_cast<int>(random() % 55) - 5;
            const int stacked = round % 3 == 0 ? 0 : 1; // some rounds pile them on one place
            cut.push_back(RECT{x * stacked + 10 * (1 - stacked), y * stacked + 10 * (1 - stacked),
                               x * stacked + 10 * (1 - stacked) + static_cast<int>(random() % 20),
                               y * stacked + 10 * (1 - stacked) + static_cast<int>(random() % 20)});
        }
        std::vector<RECT> once;
        rects::SubtractAllInto(area, cut, once);
        for (const RECT& r : once)
            EXPECT_TRUE(r.left < r.right && r.top < r.bottom);
        const std::vector<RECT> stepwise = rects::Subtract(std::vector<RECT>{area}, cut);
        EXPECT_EQ(Coverage(once, area), Coverage(stepwise, area));
    }
}

class ManyChildWindows : public wintest::WinTest {};

TEST_F(ManyChildWindows, SiblingsAboveComeTopmostFirstAndStopWhenAsked) {
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
    std::vector<HWND> kids;
    for (int i = 0; i < 100; ++i) // each new one on top: the last made is topmost
        kids.push_back(Make("kid", WS_CHILD | WS_VISIBLE, {10 + i % 3, 10, 60 + i % 3, 30}, parent));
    const TChildGrid grid(*FindWnd(parent));
    const std::size_t bottom = grid.ZOf(kids.front());
    EXPECT_EQ(bottom, 99u);
    std::vector<LONG> lefts;
    grid.Above(bottom, RECT{0, 0, 400, 300}, [&](const RECT& R) {
        lefts.push_back(R.left);
        return true;
    });
    ASSERT_EQ(lefts.size(), 99u);
    EXPECT_EQ(lefts.front(), 10 + 99 % 3); // the last made
    EXPECT_EQ(lefts.back(), 10 + 1 % 3);
    int visited = 0;
    grid.Above(bottom, RECT{0, 0, 400, 300}, [&](const RECT&) { return ++visited < 3; });
    EXPECT_EQ(visited, 3);
    DestroyWindow(parent);
}

TEST_F(ManyChildWindows, ADestroyedParentTakesEveryChildAndSaysSoToEach) {
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
    std::vector<HWND> kids;
    for (int i = 0; i < 50; ++i)
        kids.push_back(Make("kid", WS_CHILD | WS_VISIBLE, {i, i, i + 20, i + 20}, parent));
    HWND survivor = kids[10];
    DestroyWindow(kids[20]); // one alone first: it leaves the list at once
    EXPECT_EQ(FindWnd(parent)->Children.size(), 49u);
    SetParent(survivor, nullptr);
    EXPECT_EQ(FindWnd(parent)->Children.size(), 48u);
    Watch({WM_DESTROY});
    TakeLog();
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_EQ(TakeLog().size(), 1u + 48u); // the parent, then each child still on it
    for (HWND k : kids)
        EXPECT_EQ(IsWindow(k) != FALSE, k == survivor);
    DestroyWindow(survivor);
}

} // namespace
