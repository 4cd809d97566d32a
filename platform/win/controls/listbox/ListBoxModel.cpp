// SPDX-License-Identifier: MIT
#include "win/controls/listbox/ListBoxModel.h"
#include "win/Guards.h"

#include <algorithm>

namespace win {

namespace {

// Changes A to Z only, so 'Q' (81) becomes 'q' (113). Bytes of 128 and up, which UTF-8 uses beyond
// ASCII, pass unchanged and, being unsigned, sort after the ASCII ones.
unsigned char Fold(char C) {
    const auto b = static_cast<unsigned char>(C);
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 32) : b;
}

bool StartsWithFolded(std::string_view Text, std::string_view Prefix) {
    if (Prefix.size() > Text.size()) return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i)
        if (Fold(Text[i]) != Fold(Prefix[i])) return false;
    return true;
}

} // namespace

// "apple" comes before "Apricot" because p is less than r at the third letter; "app" comes before
// "Apple" because it ends first.
int CompareListText(std::string_view A, std::string_view B) {
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = Fold(A[i]), b = Fold(B[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -1 : 1;
}

int TListBoxModel::Insert(int Index, TListItem Item) {
    if (Index == -1) Index = Count();
    if (Index < 0 || Index > Count()) return -1;
    const std::uint32_t slot = Keep(std::move(Item));
    {
        // Room in FFree was made when the slot was taken.
        win::ScopeFail Undo([&] {
            // Empties the slot and gives it back, so that a slot missing from FOrder is not lost
            // to later use.
            FSlots[slot] = TListItem{};
            FFree.push_back(slot);
        });
        FOrder.insert(FOrder.begin() + Index, slot);
    }
    // The same items stay selected and current.
    if (FSelected >= Index) ++FSelected;
    // The count already includes the new item, so a count of 1 means the list was empty: caret 0
    // named no item then and must stay 0.
    if (FCaret >= Index && Count() > 1) ++FCaret;
    Clamp();
    return Index;
}

int TListBoxModel::AddSorted(TListItem Item) {
    // Finds the first item greater than the new text, which puts equal texts in the order they
    // were added. The binary search needs the list to be in this order already.
    const auto at = std::upper_bound(FOrder.begin(), FOrder.end(), Item.Text,
                                     [this](const std::string& Text, std::uint32_t Other) {
                                         return CompareListText(Text, FSlots[Other].Text) < 0;
                                     });
    return Insert(static_cast<int>(at - FOrder.begin()), std::move(Item));
}

std::uint32_t TListBoxModel::Keep(TListItem Item) {
    // The slot freed last is used first. Only when none is free does FSlots grow, which moves
    // items in memory, so references to them must not be kept across an insert.
    if (!FFree.empty()) {
        const std::uint32_t slot = FFree.back();
        FFree.pop_back();
        FSlots[slot] = std::move(Item);
        return slot;
    }
    // The free list can then hold every slot, so giving one back never allocates.
    if (FFree.capacity() < FSlots.size() + 1) FFree.reserve(std::max<std::size_t>(16, 2 * FSlots.size()));
    FSlots.push_back(std::move(Item));
    return static_cast<std::uint32_t>(FSlots.size() - 1);
}

bool TListBoxModel::Delete(int Index) {
    if (!IsValid(Index)) return false;
    const auto at = FOrder.begin() + Index;
    FSlots[*at] = TListItem{};
    FFree.push_back(*at);
    // Erased last, because the iterator supplies the slot number for the two steps above.
    FOrder.erase(at);
    if (FSelected == Index)
        FSelected = -1;
    else if (FSelected > Index)
        --FSelected;
    // Deleting the caret's own row leaves the index alone, so the caret falls on the next item;
    // for the last row Clamp moves it one up.
    if (FCaret > Index) --FCaret;
    Clamp();
    return true;
}

void TListBoxModel::Clear() {
    FSlots.clear();
    FOrder.clear();
    FFree.clear();
    FSelected = -1;
    FCaret = 0;
    FTop = 0;
}

// The result speaks of the selection only: the caret may have moved although this returns false.
// Clearing the selection leaves the caret in place.
bool TListBoxModel::SetSelected(int Index) {
    if (!IsValid(Index)) Index = -1;
    if (Index >= 0) FCaret = Index;
    if (Index == FSelected) return false;
    FSelected = Index;
    return true;
}

void TListBoxModel::SetCaretIndex(int Index) {
    if (IsValid(Index)) FCaret = Index;
}

int TListBoxModel::HeightOf(int Index) const {
    if (FOwnHeights && IsValid(Index) && Item(Index).Height > 0) return Item(Index).Height;
    return FItemHeight;
}

void TListBoxModel::SetViewHeight(int Value) {
    FViewHeight = std::max(0, Value);
    Clamp();
}

bool TListBoxModel::SetTopIndex(int Index) {
    const int top = std::clamp(Index, 0, MaxTopIndex());
    if (top == FTop) return false;
    FTop = top;
    return true;
}

int TListBoxModel::MaxTopIndex() const {
    if (Count() == 0) return 0;
    // With 20 rows of 16 in a view of 100, six fit whole and the largest top index is 14. A view
    // lower than one row still counts as one.
    if (!FOwnHeights) return std::max(0, Count() - std::max(1, FViewHeight / FItemHeight));
    // Walk up from the last row while the rows still fit.
    int used = 0;
    int top = Count();
    while (top > 0 && used + HeightOf(top - 1) <= FViewHeight) {
        used += HeightOf(top - 1);
        --top;
    }
    // A last row taller than the view stops the walk at once with top equal to the count, so it is
    // brought back to that row.
    return std::min(top, Count() - 1);
}

int TListBoxModel::PageRows() const {
    if (!FOwnHeights) return std::max(1, FViewHeight / FItemHeight);
    int rows = 0;
    int used = 0;
    for (int i = FTop; i < Count() && used + HeightOf(i) <= FViewHeight; ++i) {
        used += HeightOf(i);
        ++rows;
    }
    return std::max(1, rows);
}

int TListBoxModel::LastVisible() const {
    if (Count() == 0) return FTop - 1;
    if (!FOwnHeights) {
        // Rounds up to include a row cut off at the bottom: a view of 100 with rows of 16 shows 7,
        // the last in part.
        const int rows = (FViewHeight + FItemHeight - 1) / FItemHeight;
        return std::min(Count() - 1, FTop + std::max(1, rows) - 1);
    }
    int y = 0;
    int i = FTop;
    while (i < Count() - 1 && y + HeightOf(i) < FViewHeight) {
        y += HeightOf(i);
        ++i;
    }
    return i;
}

bool TListBoxModel::NeedsScrolling() const {
    if (!FOwnHeights) return Count() > FViewHeight / FItemHeight;
    long total = 0;
    for (int i = 0; i < Count(); ++i) {
        total += HeightOf(i);
        if (total > FViewHeight) return true;
    }
    return false;
}

bool TListBoxModel::EnsureVisible(int Index) {
    if (!IsValid(Index)) return false;
    if (Index < FTop) return SetTopIndex(Index);
    if (!FOwnHeights) {
        const int rows = std::max(1, FViewHeight / FItemHeight);
        // Puts the row at the bottom of the view: with 6 rows per page and top 0, row 9 moves the
        // top to 4.
        if (Index >= FTop + rows) return SetTopIndex(Index - rows + 1);
        return false;
    }
    // Move the top down until the row's bottom is inside the view (or the row
    // stands at the top, when it is taller than the view).
    int top = FTop;
    int bottom = ItemTop(Index) + HeightOf(Index);
    // With own heights of 40 in a view of 100 and top 0, row 3 ends at 160; dropping two rows
    // brings that to 80 and the top to 2.
    while (top < Index && bottom > FViewHeight) {
        bottom -= HeightOf(top);
        ++top;
    }
    return SetTopIndex(top);
}

int TListBoxModel::ItemTop(int Index) const {
    if (!FOwnHeights) return (Index - FTop) * FItemHeight;
    int y = 0;
    if (Index >= FTop) {
        for (int i = FTop; i < Index; ++i)
            y += HeightOf(i);
    } else {
        for (int i = Index; i < FTop; ++i)
            y -= HeightOf(i);
    }
    return y;
}

int TListBoxModel::ItemFromY(int Y) const {
    // Tested before dividing, because -5 / 16 is 0 in C++ and would hit the top row.
    if (Y < 0) return -1;
    if (!FOwnHeights) {
        const int index = FTop + Y / FItemHeight;
        return IsValid(index) ? index : -1;
    }
    int y = 0;
    for (int i = FTop; i < Count(); ++i) {
        y += HeightOf(i);
        if (Y < y) return i;
    }
    return -1;
}

int TListBoxModel::Find(int Start, std::string_view Text, bool Exact) const {
    const int n = Count();
    if (n == 0) return -1;
    if (Start < -1 || Start >= n) Start = -1;
    // The starting row is tried last: with 5 items and Start 3 the order is 4, 0, 1, 2, 3, so a
    // sole match finds itself again.
    for (int k = 1; k <= n; ++k) {
        const int i = (Start + k) % n;
        const std::string& s = Item(i).Text;
        if (Exact ? CompareListText(s, Text) == 0 : StartsWithFolded(s, Text)) return i;
    }
    return -1;
}

// A selection past the end is cleared rather than moved to another item, while caret and top index
// are pulled back to the nearest valid place, 0 in an empty list.
void TListBoxModel::Clamp() {
    if (FSelected >= Count()) FSelected = -1;
    FCaret = std::clamp(FCaret, 0, std::max(0, Count() - 1));
    FTop = std::clamp(FTop, 0, MaxTopIndex());
}

} // namespace win
