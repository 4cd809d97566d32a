// SPDX-License-Identifier: MIT
// The list box's item model and the scroll bar's geometry, without a window.
#include "win/controls/listbox/ListBoxModel.h"
#include "win/user/ScrollBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace win;

namespace {

std::vector<std::string> Texts(const TListBoxModel& M) {
    std::vector<std::string> out;
    for (int i = 0; i < M.Count(); ++i)
        out.push_back(M.Item(i).Text);
    return out;
}

TListBoxModel WithItems(int Count, int ItemHeight, int ViewHeight) {
    TListBoxModel m;
    m.SetItemHeight(ItemHeight);
    m.SetViewHeight(ViewHeight);
    for (int i = 0; i < Count; ++i)
        m.Insert(-1, {std::to_string(i)});
    return m;
}

TEST(ListBoxModel, SortedOrderIgnoresCaseAndPutsBlankBeforeStar) {
    TListBoxModel m;
    for (const char* s : {"Arial*", "MS Outlook*", "Symbol*", "Arial Narrow*", "courier New*", "Lucida Sans*",
                          "Monotype Sorts*", "Symbol", "Arial Black*", "Courier", "Lucida Sans Unicode*"})
        m.AddSorted({s});
    const std::vector<std::string> expected{
        "Arial Black*", "Arial Narrow*",   "Arial*",      "Courier", "courier New*", "Lucida Sans Unicode*",
        "Lucida Sans*", "Monotype Sorts*", "MS Outlook*", "Symbol",  "Symbol*"};
    EXPECT_EQ(Texts(m), expected);
    // Equal texts keep the order they came in.
    m.AddSorted({"ARIAL*", 7});
    EXPECT_EQ(m.Item(3).Text, "ARIAL*");
    EXPECT_EQ(m.Item(3).Data, 7u);
}

// Many adds in random order, equal and case-different texts among them, with
// deletes and positional inserts between them (slots are used again): the list
// matches one kept by sorted insertion into a plain vector.
TEST(ListBoxModel, LongShuffledSortedListKeepsItsOrderThroughDeletes) {
    const std::vector<std::string> stems{
        "Arial", "arial", "Arial Black", "Arial*", "Courier", "courier New*", "A",
        "a",     "",      " ",           "*",      "Zapf",    "zap"};
    std::uint32_t seed = 7;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    TListBoxModel m;
    std::vector<TListItem> expected;
    for (std::uintptr_t n = 1; n <= 3000; ++n) {
        const unsigned roll = next() % 10;
        if (roll == 0 && !expected.empty()) {
            const int at = static_cast<int>(next() % expected.size());
            ASSERT_TRUE(m.Delete(at));
            expected.erase(expected.begin() + at);
            continue;
        }
        TListItem item{stems[next() % stems.size()] + (next() % 2 ? std::to_string(next() % 50) : ""), n};
        if (roll == 1) {
            // Out of order, as LB_INSERTSTRING does even in a sorted list.
            const int at = static_cast<int>(next() % (expected.size() + 1));
            ASSERT_EQ(m.Insert(at, item), at);
            expected.insert(expected.begin() + at, item);
            continue;
        }
        const auto place = std::upper_bound(
            expected.begin(), expected.end(), item.Text,
            [](const std::string& t, const TListItem& o) { return CompareListText(t, o.Text) < 0; });
        ASSERT_EQ(m.AddSorted(item), place - expected.begin());
        expected.insert(place, item);
    }
    ASSERT_EQ(m.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < m.Count(); ++i) {
        ASSERT_EQ(m.Item(i).Text, expected[static_cast<std::size_t>(i)].Text) << i;
        ASSERT_EQ(m.Item(i).Data, expected[static_cast<std::size_t>(i)].Data) << i;
    }
    m.Clear();
    EXPECT_EQ(m.AddSorted({"b"}), 0);
    EXPECT_EQ(m.AddSorted({"a"}), 0);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"a", "b"}));
}

TEST(ListBoxModel, SelectionFollowsItsItemThroughInsertAndDelete) {
    TListBoxModel m = WithItems(5, 10, 100);
    EXPECT_TRUE(m.SetSelected(2));
    EXPECT_FALSE(m.SetSelected(2)); // the same selection is no change
    m.Insert(0, {"new"});
    EXPECT_EQ(m.Selected(), 3);
    EXPECT_EQ(m.Item(m.Selected()).Text, "2");
    m.Delete(0);
    EXPECT_EQ(m.Selected(), 2);
    m.Delete(2);
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_EQ(m.Insert(99, {"x"}), -1); // beyond the end is refused
    // An index that names no item clears the selection.
    m.SetSelected(1);
    EXPECT_TRUE(m.SetSelected(42));
    EXPECT_EQ(m.Selected(), -1);
}

TEST(ListBoxModel, FixedRowGeometry) {
    TListBoxModel m = WithItems(20, 13, 104); // 8 rows
    EXPECT_TRUE(m.NeedsScrolling());
    EXPECT_EQ(m.PageRows(), 8);
    EXPECT_EQ(m.MaxTopIndex(), 12);
    EXPECT_EQ(m.ItemFromY(0), 0);
    EXPECT_EQ(m.ItemFromY(103), 7);
    EXPECT_EQ(m.ItemFromY(-1), -1);
    EXPECT_TRUE(m.SetTopIndex(50));
    EXPECT_EQ(m.TopIndex(), 12); // clamped so that the view stays full
    EXPECT_EQ(m.ItemTop(12), 0);
    EXPECT_EQ(m.ItemTop(11), -13);
    EXPECT_TRUE(m.EnsureVisible(3));
    EXPECT_EQ(m.TopIndex(), 3);
    EXPECT_TRUE(m.EnsureVisible(15));
    EXPECT_EQ(m.TopIndex(), 8); // 15 is now the last whole row

    TListBoxModel few = WithItems(3, 13, 104);
    EXPECT_FALSE(few.NeedsScrolling());
    EXPECT_EQ(few.ItemFromY(13 * 3), -1); // below the last row
    EXPECT_EQ(few.LastVisible(), 2);
    EXPECT_EQ(WithItems(8, 13, 104).NeedsScrolling(), false);
    EXPECT_EQ(WithItems(9, 13, 104).NeedsScrolling(), true);
}

TEST(ListBoxModel, RowsOfTheirOwnHeight) {
    TListBoxModel m;
    m.SetOwnHeights(true);
    m.SetItemHeight(10);
    m.SetViewHeight(50);
    for (int h : {20, 5, 30, 10, 10})
        m.Insert(-1, {"", 0, h});
    EXPECT_TRUE(m.NeedsScrolling()); // 75 > 50
    EXPECT_EQ(m.ItemFromY(24), 1);
    EXPECT_EQ(m.ItemFromY(25), 2);
    EXPECT_EQ(m.MaxTopIndex(), 2); // 30 + 10 + 10 fill the view
    EXPECT_TRUE(m.EnsureVisible(3));
    EXPECT_EQ(m.TopIndex(), 1); // rows 1..3 are 45 high
    EXPECT_EQ(m.PageRows(), 3);
    EXPECT_EQ(m.ItemTop(0), -20);
}

TEST(ListBoxModel, FindWrapsAroundWithoutRegardToCase) {
    TListBoxModel m;
    for (const char* s : {"apple", "Banana", "apricot", "cherry"})
        m.Insert(-1, {s});
    EXPECT_EQ(m.Find(-1, "AP", false), 0);
    EXPECT_EQ(m.Find(0, "ap", false), 2);
    EXPECT_EQ(m.Find(2, "ap", false), 0); // wraps
    EXPECT_EQ(m.Find(-1, "banana", true), 1);
    EXPECT_EQ(m.Find(-1, "ban", true), -1);
    EXPECT_EQ(m.Find(-1, "zzz", false), -1);
}

TEST(ScrollBarGeometry, PartsAndThumb) {
    TVScrollBar bar;
    bar.SetRect({100, 0, 116, 136}); // 16 wide: arrows 16 high, track 104
    bar.SetRange({0, 19, 8, 0});     // 20 rows, 8 shown
    EXPECT_EQ(bar.UpArrow(), (RECT{100, 0, 116, 16}));
    EXPECT_EQ(bar.DownArrow(), (RECT{100, 120, 116, 136}));
    // Thumb: 104 * 8 / 20 = 41 long, at the top of the track.
    EXPECT_EQ(bar.Thumb(), (RECT{100, 16, 116, 57}));
    struct TRow {
        const char* Name;
        POINT P;
        TScrollPart Part;
    };
    const TRow rows[] = {
        {"up arrow", {108, 3}, TScrollPart::LineUp},      {"thumb", {108, 20}, TScrollPart::Thumb},
        {"page below", {108, 80}, TScrollPart::PageDown}, {"down arrow", {108, 130}, TScrollPart::LineDown},
        {"left of the bar", {99, 80}, TScrollPart::None}, {"below the bar", {108, 136}, TScrollPart::None},
    };
    for (const auto& row : rows)
        EXPECT_EQ(bar.HitTest(row.P), row.Part) << row.Name;

    bar.SetRange({0, 19, 8, 12}); // at the end
    EXPECT_EQ(bar.Thumb().bottom, 120);
    EXPECT_EQ(bar.HitTest({108, 20}), TScrollPart::PageUp);
    // Dragging: a thumb top anywhere gives the position that puts it there.
    for (int pos = 0; pos <= 12; ++pos) {
        bar.SetRange({0, 19, 8, pos});
        EXPECT_EQ(bar.PosFromThumbTop(bar.Thumb().top), pos) << pos;
    }
    EXPECT_EQ(bar.PosFromThumbTop(-500), 0);
    EXPECT_EQ(bar.PosFromThumbTop(5000), 12);
}

TEST(ScrollBarGeometry, NothingToScrollAndShortBars) {
    TVScrollBar bar;
    bar.SetRect({0, 0, 16, 136});
    bar.SetRange({0, 4, 8, 0}); // everything fits
    EXPECT_FALSE(bar.CanScroll());
    EXPECT_EQ(bar.HitTest({8, 60}), TScrollPart::None);
    // Too short for two square arrows: they share the height, no thumb.
    bar.SetRect({0, 0, 16, 20});
    bar.SetRange({0, 99, 1, 0});
    EXPECT_EQ(bar.UpArrow(), (RECT{0, 0, 16, 10}));
    EXPECT_EQ(bar.DownArrow(), (RECT{0, 10, 16, 20}));
    EXPECT_LE(bar.Thumb().bottom, bar.Thumb().top);
}

} // namespace
