// SPDX-License-Identifier: MIT
// The list side of the native list box, free of any window: items, the
// selection and caret item, the top index and the vertical geometry of rows of
// fixed or per-item height. The LISTBOX window procedure owns one per window;
// tests drive it directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct TListItem {
    std::string Text;
    std::uintptr_t Data = 0;
    int Height = 0; // rows of their own height only; 0 otherwise
};

// The list box's own order: case-insensitive for ASCII letters, then by code
// point (UTF-8 byte order is code point order); a shorter prefix first.
int CompareListText(std::string_view A, std::string_view B);

class TListBoxModel {
public:
    int Count() const { return static_cast<int>(FOrder.size()); }
    bool IsValid(int Index) const { return Index >= 0 && Index < Count(); }
    const TListItem& Item(int Index) const { return FSlots[FOrder[static_cast<std::size_t>(Index)]]; }
    TListItem& Item(int Index) { return FSlots[FOrder[static_cast<std::size_t>(Index)]]; }

    // Index -1 (or the count) appends; beyond the count is refused with -1.
    int Insert(int Index, TListItem Item);
    // At its sorted place, after the items it equals.
    int AddSorted(TListItem Item);
    bool Delete(int Index);
    void Clear();

    int Selected() const { return FSelected; }
    // -1, or an index that names no item, clears the selection. Returns
    // whether the selection changed. The caret item follows a selection.
    bool SetSelected(int Index);
    int CaretIndex() const { return FCaret; }
    void SetCaretIndex(int Index);

    // Fixed rows share one height; rows of their own height take Item.Height.
    void SetOwnHeights(bool Value) { FOwnHeights = Value; }
    bool OwnHeights() const { return FOwnHeights; }
    void SetItemHeight(int Value) { FItemHeight = Value > 0 ? Value : 1; }
    int ItemHeight() const { return FItemHeight; }
    int HeightOf(int Index) const;

    // The height of the area that shows the rows (the client height).
    void SetViewHeight(int Value);
    int ViewHeight() const { return FViewHeight; }

    int TopIndex() const { return FTop; }
    // Clamped to 0..MaxTopIndex(); returns whether the top index changed.
    bool SetTopIndex(int Index);
    // The largest top index that still fills the view: the last row stands at
    // the bottom and no space is left after it.
    int MaxTopIndex() const;
    // Rows wholly inside the view from the top index on; at least 1.
    int PageRows() const;
    // The last row that shows, even partly; TopIndex - 1 when the list is empty.
    int LastVisible() const;
    // Whether the rows do not all fit in the view at once.
    bool NeedsScrolling() const;
    // Scrolls as little as needed to show the whole row. Returns whether the
    // top index changed.
    bool EnsureVisible(int Index);

    // Y of a row's top edge, relative to the top of the view (negative above
    // the top index).
    int ItemTop(int Index) const;
    // The row at Y (view coordinates), -1 when none is there (above the first
    // row shown or below the last one).
    int ItemFromY(int Y) const;

    // Items whose text begins with Text (or equals it, Exact), without regard
    // to case, searching from the item after Start and wrapping around; -1
    // when none does. Start -1 searches from the first.
    int Find(int Start, std::string_view Text, bool Exact) const;

private:
    void Clamp();
    // Stores Item in a free slot (or a new one) and returns the slot.
    std::uint32_t Keep(TListItem Item);

    // The items stay where they are stored; the list order is a vector of slot
    // numbers, so inserting in the middle of a long sorted list moves four
    // bytes per later item instead of the item itself. Slots of deleted items
    // are used again.
    std::vector<TListItem> FSlots;
    std::vector<std::uint32_t> FOrder;
    std::vector<std::uint32_t> FFree;
    int FSelected = -1;
    int FCaret = 0;
    int FTop = 0;
    int FItemHeight = 16;
    int FViewHeight = 0;
    bool FOwnHeights = false;
};

} // namespace win
