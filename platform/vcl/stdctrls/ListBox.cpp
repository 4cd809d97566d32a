// SPDX-License-Identifier: MIT
// TCustomListBox and TListBox: the class library's side of the LISTBOX window
// class, and TListBoxStrings, the Items that talk to the window.
#include "vcl/ListBox.h"

#include "vcl/Menus.h"
#include "win/Gdi.h"
#include "win/Guards.h"
#include "win/User.h"

#include <algorithm>
#include <numeric>

namespace vcl {

// Keeps a list's items in one of two places: in the native LISTBOX window while it exists,
// otherwise in memory. CreateWnd calls LoadInto, which hands items, objects, selection and top row
// to the window and empties the memory copy; DestroyWnd calls SaveFrom to fetch them back first.
// Item methods ask Windowed() and work on whichever side is current. In memory, FSlots holds the
// items, FOrder lists slot numbers in display order and FFree lists unused slots. The list box
// itself adds styles, hit testing and owner drawing.
VCL_PUBLISH(TListBoxStrings, TStrings) {}

VCL_PUBLISH(TCustomListBox, TWinControl) {}

VCL_PUBLISH(TListBox, TCustomListBox) {
    // Color and ShowHint are stored only when they do not follow the parent.
    Published.Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSingle)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& L) { return !L.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("ItemHeight", &T::GetItemHeight, &T::SetItemHeight, NoDefault)
        .Object("Items", &T::GetItems, &T::SetItems)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& L) { return !L.GetParentShowHint(); })
        .Bool("Sorted", &T::GetSorted, &T::SetSorted, false)
        .Enum("Style", &T::GetStyle, &T::SetStyle, lbStandard)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDrawItem", &T::OnDrawItem)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnMeasureItem", &T::OnMeasureItem)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

win::LRESULT Send(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam = 0, win::LPARAM LParam = 0) {
    return win::SendMessage(Wnd, Msg, WParam, LParam);
}

// An index of -1 becomes a value with all bits set, which list box messages understand as "none"
// or "from the start".
win::WPARAM AsWParam(int I) {
    return static_cast<win::WPARAM>(I);
}

// The pointer is good only while S lives and is unchanged. That suffices for SendMessage, which
// returns after the window has handled the text.
win::LPARAM StrParam(const std::string& S) {
    return reinterpret_cast<win::LPARAM>(S.c_str());
}

} // namespace

// ---- TListBoxStrings ------------------------------------------------------------------

TListBoxStrings::~TListBoxStrings() = default;

bool TListBoxStrings::Windowed() const {
    return FListBox->HandleAllocated();
}

win::HWND TListBoxStrings::Handle() const {
    return FListBox->GetHandle();
}

std::string TListBoxStrings::Get(int Index) const {
    if (!Windowed()) {
        CheckIndex(Index, KeptCount());
        return Kept(Index).S;
    }
    const win::LRESULT Len = Send(Handle(), win::LB_GETTEXTLEN, AsWParam(Index));
    // The window answers a bad index with a negative length. A count of -1 leaves no valid index,
    // so CheckIndex raises the usual error.
    if (Len < 0) CheckIndex(Index, -1);
    // LB_GETTEXT also writes a terminating zero, hence one byte more than the length. For "abc"
    // the buffer has 4 bytes and is cut back to 3 below.
    std::string S(static_cast<std::size_t>(Len) + 1, '\0');
    const win::LRESULT Got =
        Send(Handle(), win::LB_GETTEXT, AsWParam(Index), reinterpret_cast<win::LPARAM>(S.data()));
    // The reported length may be larger than the text really copied, so the count from LB_GETTEXT
    // decides. An error gives an empty string.
    S.resize(static_cast<std::size_t>(std::clamp<win::LRESULT>(Got, 0, Len)));
    return S;
}

int TListBoxStrings::GetCount() const {
    if (!Windowed()) return KeptCount();
    return static_cast<int>(Send(Handle(), win::LB_GETCOUNT));
}

TObject* TListBoxStrings::GetObject(int Index) const {
    CheckIndex(Index, GetCount());
    // Goes through the list box, whose GetItemData leads back to RawData on this object.
    return FListBox->GetItemData(Index);
}

void TListBoxStrings::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, GetCount());
    FListBox->SetItemData(Index, AObject);
}

// Takes the index unchecked. GetObject, PutObject and Put check it before they get here.
TObject* TListBoxStrings::RawData(int Index) const {
    if (!Windowed()) return Kept(Index).Object;
    return reinterpret_cast<TObject*>(Send(Handle(), win::LB_GETITEMDATA, AsWParam(Index)));
}

void TListBoxStrings::PutRawData(int Index, TObject* AData) {
    if (!Windowed()) {
        Kept(Index).Object = AData;
        return;
    }
    Send(Handle(), win::LB_SETITEMDATA, AsWParam(Index), reinterpret_cast<win::LPARAM>(AData));
}

void TListBoxStrings::Put(int Index, const std::string& S) {
    CheckIndex(Index, GetCount());
    if (!Windowed()) {
        // In memory the text is replaced in place, so the object and the selection are untouched.
        Kept(Index).S = S;
        return;
    }
    // The window replaces an item only by deleting and inserting it: keep its
    // object and the selection.
    const int Selected = FListBox->GetItemIndex();
    TObject* Data = RawData(Index);
    Delete(Index);
    Insert(Index, S);
    // The inserted item starts with no object, so the saved one is attached again. LB_INSERTSTRING
    // does not sort, which keeps the item at Index.
    PutRawData(Index, Data);
    if (Selected == Index) FListBox->SetItemIndex(Index);
}

void TListBoxStrings::Insert(int Index, const std::string& S) {
    // One more than the count is allowed, so that inserting at the end appends.
    CheckIndex(Index, GetCount() + 1);
    if (!Windowed()) {
        InsertKept(Index, TItem{S, nullptr});
        // The selection stays with its item: with item 2 selected, inserting at 1 makes it 3,
        // while inserting at 3 leaves it at 2. No selection, -1, lies below any valid Index and
        // stays.
        if (FItemIndex >= Index) ++FItemIndex;
        return;
    }
    // Errors, including lack of space, come back as negative values.
    if (Send(Handle(), win::LB_INSERTSTRING, AsWParam(Index), StrParam(S)) < 0)
        throw EStringListError("Failed to insert a list item");
}

void TListBoxStrings::Delete(int Index) {
    CheckIndex(Index, GetCount());
    if (!Windowed()) {
        DeleteKept(Index);
        // Deleting the selected item clears the selection, and deleting an earlier one moves it
        // up. With item 3 selected, deleting 3 gives -1 and deleting 1 gives 2.
        if (FItemIndex == Index)
            FItemIndex = -1;
        else if (FItemIndex > Index)
            --FItemIndex;
        // The top row must still exist after the deletion: with five items and top row 4, removing
        // one leaves 3 as the largest index. An empty list gives 0.
        FTopIndex = std::clamp(FTopIndex, 0, std::max(0, KeptCount() - 1));
        return;
    }
    Send(Handle(), win::LB_DELETESTRING, AsWParam(Index));
}

void TListBoxStrings::Clear() {
    if (!Windowed()) {
        ClearKept();
        FItemIndex = -1;
        FTopIndex = 0;
        return;
    }
    Send(Handle(), win::LB_RESETCONTENT);
}

// Stores the item in a free slot or a new one, then enters the slot number in FOrder. Rows below
// move only as small numbers, and the items themselves stay in their slots.
void TListBoxStrings::InsertKept(int Index, TItem Item) {
    std::uint32_t Slot;
    if (!FFree.empty()) {
        Slot = FFree.back();
        FFree.pop_back();
        FSlots[Slot] = std::move(Item);
    } else {
        // The free list can then hold every slot, so giving one back never allocates.
        if (FFree.capacity() < FSlots.size() + 1) FFree.reserve(std::max<std::size_t>(16, 2 * FSlots.size()));
        FSlots.push_back(std::move(Item));
        Slot = static_cast<std::uint32_t>(FSlots.size() - 1);
    }
    // If FOrder cannot grow, the slot is emptied and given back, so no item is left without a row.
    // The push_back has its room already and cannot throw while the first exception is on its way.
    win::ScopeFail Undo([&] {
        FSlots[Slot] = TItem{};
        FFree.push_back(Slot);
    });
    FOrder.insert(FOrder.begin() + Index, Slot);
}

void TListBoxStrings::DeleteKept(int Index) {
    const auto At = FOrder.begin() + Index;
    // Assigning an empty item releases the text and object but leaves the slot in place, so the
    // other numbers in FOrder stay valid.
    FSlots[*At] = TItem{};
    // The slot number is read through At, so this must come before the erase that invalidates it.
    FFree.push_back(*At);
    FOrder.erase(At);
}

void TListBoxStrings::ClearKept() {
    // All three go together, since FOrder and FFree hold indexes into FSlots.
    FSlots.clear();
    FOrder.clear();
    FFree.clear();
}

// Needs FOrder to be sorted by CompareListStrings already, as the search is binary. Adding "b" to
// a, b, b, c gives 3.
int TListBoxStrings::SortedPlace(const std::string& S) const {
    // After the items it equals, as the sorted window adds.
    const auto It =
        std::upper_bound(FOrder.begin(), FOrder.end(), S, [this](const std::string& Key, std::uint32_t Slot) {
            return CompareListStrings(Key, FSlots[Slot].S) < 0;
        });
    return static_cast<int>(It - FOrder.begin());
}

int TListBoxStrings::Add(const std::string& S) {
    if (!Windowed()) {
        const int At = FListBox->FSorted ? SortedPlace(S) : KeptCount();
        // Using Insert rather than InsertKept moves the selection along when the new item lands
        // above it.
        Insert(At, S);
        return At;
    }
    // The window picks the place itself, sorted if it has LBS_SORT and at the end otherwise, and
    // returns it.
    const win::LRESULT At = Send(Handle(), win::LB_ADDSTRING, 0, StrParam(S));
    if (At < 0) throw EStringListError("Failed to add a list item");
    return static_cast<int>(At);
}

int TListBoxStrings::IndexOf(const std::string& S) const {
    if (!Windowed()) return TStrings::IndexOf(S);
    return static_cast<int>(
        std::max<win::LRESULT>(-1, Send(Handle(), win::LB_FINDSTRINGEXACT, AsWParam(-1), StrParam(S))));
}

void TListBoxStrings::SetUpdateState(bool Updating) {
    // Painting is held back during a batch of changes. Without a window there is nothing to paint
    // and the call does nothing.
    if (Windowed()) Send(Handle(), win::WM_SETREDRAW, Updating ? 0 : 1);
}

void TListBoxStrings::SortKept() {
    if (FOrder.empty()) return;
    const bool HasSelection = FItemIndex >= 0 && FItemIndex < KeptCount();
    // The selection is remembered by slot, because sorting changes only FOrder. A slot number also
    // tells equal texts apart. The 0 used without a selection is not read later.
    const std::uint32_t Selected = HasSelection ? FOrder[static_cast<std::size_t>(FItemIndex)] : 0;
    // Equal texts keep their earlier order. For "b", "a" with "b" selected, FOrder goes from 0, 1
    // to 1, 0 and the selection moves from 0 to 1.
    std::stable_sort(FOrder.begin(), FOrder.end(), [this](std::uint32_t A, std::uint32_t B) {
        return CompareListStrings(FSlots[A].S, FSlots[B].S) < 0;
    });
    FItemIndex = HasSelection
                     ? static_cast<int>(std::find(FOrder.begin(), FOrder.end(), Selected) - FOrder.begin())
                     : -1;
}

void TListBoxStrings::LoadInto(win::HWND Wnd) {
    // Kept items of a list that has just become sorted take their places here
    // (the selection with its item); in order, the window appends each one.
    if (FListBox->FSorted) SortKept();
    Send(Wnd, win::WM_SETREDRAW, 0);
    for (const std::uint32_t Slot : FOrder) {
        const TItem& Item = FSlots[Slot];
        const win::LRESULT At = Send(Wnd, win::LB_ADDSTRING, 0, StrParam(Item.S));
        // The object is attached at the row the window reports. Null is skipped, as a new item has
        // no data anyway.
        if (At >= 0 && Item.Object)
            Send(Wnd, win::LB_SETITEMDATA, static_cast<win::WPARAM>(At),
                 reinterpret_cast<win::LPARAM>(Item.Object));
    }
    // The selection first: showing it may scroll, the kept top index wins.
    if (FItemIndex >= 0) Send(Wnd, win::LB_SETCURSEL, AsWParam(FItemIndex));
    if (FTopIndex > 0) Send(Wnd, win::LB_SETTOPINDEX, AsWParam(FTopIndex));
    Send(Wnd, win::WM_SETREDRAW, 1);
    // The window holds the items from here on. Emptying the copy and resetting both indexes leaves
    // a single current version, and SaveFrom fills them again.
    ClearKept();
    FItemIndex = -1;
    FTopIndex = 0;
}

// Copies the window's contents back into memory and must run while the window still exists. The
// lists are built in local variables and moved in afterwards, so a failed allocation leaves the
// members as they were.
void TListBoxStrings::SaveFrom(win::HWND Wnd) {
    const int N = static_cast<int>(Send(Wnd, win::LB_GETCOUNT));
    std::vector<TItem> Items;
    Items.reserve(static_cast<std::size_t>(std::max(N, 0)));
    for (int I = 0; I < N; ++I) {
        const win::LRESULT Len = Send(Wnd, win::LB_GETTEXTLEN, AsWParam(I));
        std::string S(static_cast<std::size_t>(std::max<win::LRESULT>(Len, 0)) + 1, '\0');
        const win::LRESULT Got =
            Send(Wnd, win::LB_GETTEXT, AsWParam(I), reinterpret_cast<win::LPARAM>(S.data()));
        // A failed read gives an empty text rather than an exception, and the row keeps its place.
        S.resize(static_cast<std::size_t>(std::clamp<win::LRESULT>(Got, 0, std::max<win::LRESULT>(Len, 0))));
        auto* Object = reinterpret_cast<TObject*>(Send(Wnd, win::LB_GETITEMDATA, AsWParam(I)));
        Items.push_back(TItem{std::move(S), Object});
    }
    std::vector<std::uint32_t> Order(Items.size());
    // Slot n holds row n at first, so the order is simply 0, 1, 2 and so on.
    std::iota(Order.begin(), Order.end(), 0u);
    std::vector<std::uint32_t> Free;
    // Keeps the rule InsertKept relies on: the free list has room for every slot, so DeleteKept
    // does not allocate.
    Free.reserve(Items.size());
    FSlots = std::move(Items);
    FOrder = std::move(Order);
    FFree = std::move(Free);
    // A negative answer means nothing is selected and is kept as -1.
    FItemIndex = static_cast<int>(std::max<win::LRESULT>(-1, Send(Wnd, win::LB_GETCURSEL)));
    FTopIndex = static_cast<int>(std::max<win::LRESULT>(0, Send(Wnd, win::LB_GETTOPINDEX)));
}

// ---- TCustomListBox ------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this)),
      FCanvas(std::make_unique<TControlCanvas>()) {
    // The window captures the mouse and reports clicks itself.
    FControlStyle = TControlStyle{csDoubleClicks};
    FCanvas->SetControl(this);
    SetBounds(GetLeft(), GetTop(), 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() {
    // The window goes while the items and the canvas it may still ask for exist.
    Destroying();
    if (GetParent()) RemoveFocus(true);
    // Members are destroyed before the base class destructor runs, so leaving the window to the
    // base would let its messages reach items and a canvas already gone.
    if (HandleAllocated()) DestroyWindowHandle();
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, win::LISTBOX_CLASS);
    // Indexed by FStyle, so the order must match TListBoxStyle: standard, fixed rows, variable
    // rows.
    static constexpr win::DWORD Styles[] = {0, win::LBS_OWNERDRAWFIXED, win::LBS_OWNERDRAWVARIABLE};
    // LBS_HASSTRINGS makes an owner-drawn list keep its texts, which Get and SaveFrom read back.
    // LBS_NOTIFY is needed for the click notifications in CNCommand, and LBS_NOINTEGRALHEIGHT
    // stops the window from shrinking to whole rows.
    Params.Style |= win::WS_VSCROLL | win::LBS_HASSTRINGS | win::LBS_NOTIFY | win::LBS_NOINTEGRALHEIGHT |
                    Styles[FStyle] | (FSorted ? win::LBS_SORT : 0);
    if (FBorderStyle != bsNone) {
        if (FCtl3D) {
            Params.Style &= ~win::WS_BORDER;
            Params.ExStyle |= win::WS_EX_CLIENTEDGE;
        } else {
            Params.Style |= win::WS_BORDER;
        }
    }
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    // Runs after the inherited call, because the items need a window to go into.
    FItems->LoadInto(GetHandle());
}

void TCustomListBox::DestroyWnd() {
    // Runs before the inherited call, while the window can still be asked for its items.
    FItems->SaveFrom(GetHandle());
    TWinControl::DestroyWnd();
}

int TCustomListBox::GetItemIndex() {
    if (!HandleAllocated()) return FItems->FItemIndex;
    return static_cast<int>(std::max<win::LRESULT>(-1, Send(GetHandle(), win::LB_GETCURSEL)));
}

void TCustomListBox::SetItemIndex(int Value) {
    if (GetItemIndex() == Value) return;
    if (!HandleAllocated()) {
        // Without a window, an index out of range clears the selection instead of raising an
        // error.
        FItems->FItemIndex = Value >= 0 && Value < FItems->GetCount() ? Value : -1;
        return;
    }
    // A value of -1 tells the window to clear the selection.
    Send(GetHandle(), win::LB_SETCURSEL, AsWParam(Value));
}

int TCustomListBox::GetTopIndex() {
    if (!HandleAllocated()) return FItems->FTopIndex;
    return static_cast<int>(Send(GetHandle(), win::LB_GETTOPINDEX));
}

void TCustomListBox::SetTopIndex(int Value) {
    if (GetTopIndex() == Value) return;
    if (!HandleAllocated()) {
        // The value is held between 0 and the last row, and is 0 for an empty list.
        FItems->FTopIndex = std::clamp(Value, 0, std::max(0, FItems->GetCount() - 1));
        return;
    }
    Send(GetHandle(), win::LB_SETTOPINDEX, AsWParam(Value));
}

void TCustomListBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    // LBS_SORT is set in CreateParams. When the window is made again at once, LoadInto sorts the
    // items on the way in.
    RecreateWnd();
    // A list whose window was not made again (it is hidden, or has none yet)
    // keeps its items: they take the new order here.
    if (Value && !HandleAllocated()) FItems->SortKept();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    RecreateWnd();
}

int TCustomListBox::GetItemHeight() {
    // In the standard style the window derives the row height from the font, so row 0 is measured.
    // If it has no answer, or the list is owner-drawn, the stored height applies.
    if (HandleAllocated() && FStyle == lbStandard) {
        win::RECT R{};
        if (Send(GetHandle(), win::LB_GETITEMRECT, 0, reinterpret_cast<win::LPARAM>(&R)) != win::LB_ERR)
            return R.bottom - R.top;
    }
    return FItemHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
    // Zero and negative heights are ignored, and the old one stays.
    if (FItemHeight == Value || Value <= 0) return;
    FItemHeight = Value;
    // A new window asks for its row height again, and CNMeasureItem answers with the new value.
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    if (Value != bsNone) Value = bsSingle;
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomListBox::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    RecreateWnd();
}

TRect TCustomListBox::ItemRect(int Index) {
    win::RECT R{};
    if (Send(GetHandle(), win::LB_GETITEMRECT, AsWParam(Index), reinterpret_cast<win::LPARAM>(&R)) ==
        win::LB_ERR)
        return TRect{};
    // A row the window does not know gives an empty rectangle above, which contains no point.
    return R;
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
    const TRect Client = GetClientRect();
    // Outside the client area the answer is -1 even when Existing is false.
    if (!win::PtInRect(&Client, Pos)) return -1;
    const int Count = FItems->GetCount();
    // The search starts at the first visible row, since rows scrolled off the top cannot hold a
    // point in the client area.
    for (int I = GetTopIndex(); I < Count; ++I) {
        const TRect R = ItemRect(I);
        if (win::PtInRect(&R, Pos)) return I;
        // Rows follow each other downwards: none further down holds the point.
        if (R.top > Pos.y) break;
    }
    // Below the last row the caller chooses between "no item" and the position for appending. With
    // three rows 13 high from the top, y 20 gives 1, and y 60 gives -1 or 3.
    return Existing ? -1 : Count;
}

TObject* TCustomListBox::GetItemData(int Index) {
    return InternalGetItemData(Index);
}

void TCustomListBox::SetItemData(int Index, TObject* AData) {
    InternalSetItemData(Index, AData);
}

TObject* TCustomListBox::InternalGetItemData(int Index) const {
    return FItems->RawData(Index);
}

void TCustomListBox::InternalSetItemData(int Index, TObject* AData) {
    FItems->PutRawData(Index, AData);
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // A handler replaces the default drawing completely, background included.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    FCanvas->FillRect(Rect);
    // An index past the end gets only the background, since Get would raise an error for it.
    if (Index < FItems->GetCount()) FCanvas->TextOut(Rect.left + 2, Rect.top, FItems->Get(Index));
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
    // Height arrives holding the list's ItemHeight, so without a handler, or if it is left alone,
    // that value stands.
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CNCommand(TMessage& Message) {
    switch (Message.WParamHi()) {
    // The window sends this for selections the user makes, not for LB_SETCURSEL, so setting
    // ItemIndex in code does not come through here.
    case win::LBN_SELCHANGE: Click(); break;
    case win::LBN_DBLCLK: DblClick(); break;
    default: TWinControl::CNCommand(Message); break;
    }
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
    const auto* Item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(Message.LParam);
    if (!Item) return;
    // The low five bits run from ODS_SELECTED to ODS_FOCUS and map one to one onto the set's
    // members; higher state bits are dropped.
    const TOwnerDrawState State = TOwnerDrawState::FromBits(Item->itemState & 0x1F);
    // For an empty list with the focus the window sends an item number of all ones, which becomes
    // -1 here. Only the background and focus frame are then drawn.
    const int Index = static_cast<int>(Item->itemID);
    const TRect Rect = Item->rcItem;
    FCanvas->SetHandle(Item->hDC);
    {
        // The DC belongs to the window's request, so the canvas must let go of it even if a draw
        // handler throws.
        win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
        // Font and brush are set afresh for each item, so colours from a selected row or a handler
        // do not carry over to the next. The highlight colours must come after this.
        FCanvas->SetFont(GetFont());
        FCanvas->SetBrush(GetBrush());
        if (Index >= 0 && State.Contains(odSelected)) {
            FCanvas->GetBrush()->SetColor(clHighlight);
            FCanvas->GetFont()->SetColor(clHighlightText);
        }
        if (Index >= 0)
            DrawItem(Index, Rect, State);
        else
            FCanvas->FillRect(Rect);
        // Drawn last so that the item's background does not cover it.
        if (State.Contains(odFocused)) win::DrawFocusRect(Item->hDC, &Rect);
    }
    Message.Result = win::TRUE;
}

void TCustomListBox::CNMeasureItem(TMessage& Message) {
    auto* Item = reinterpret_cast<win::MEASUREITEMSTRUCT*>(Message.LParam);
    if (!Item) return;
    int Height = FItemHeight;
    // Only variable rows are asked for one by one; the other styles use the common height.
    if (FStyle == lbOwnerDrawVariable) MeasureItem(static_cast<int>(Item->itemID), Height);
    // The field is unsigned, so a negative height from a handler would turn into a huge one; it
    // becomes 0 instead.
    Item->itemHeight = static_cast<win::UINT>(std::max(Height, 0));
    Message.Result = win::TRUE;
}

} // namespace vcl
