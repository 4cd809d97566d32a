// SPDX-License-Identifier: MIT
// TCheckListBox: check box states kept in the items' data.
#include "vcl/CheckLst.h"

#include "vcl/Menus.h"

#include "win/Gdi.h"
#include "win/Guards.h"
#include "win/User.h"

#include <unordered_set>

namespace vcl {

// Publishes a check list box's properties and gives its items a check state, an enabled flag and
// the program's own object. These live in a TItemState record whose address takes the item's data
// slot, while FStates owns the records and tells them from the program's pointers. Wrapper finds
// or makes a record, and the getters and setters for state, enabling and data go through it. A
// click on the box or a space reaches ToggleClickCheck, which steps the state and raises
// OnClickCheck. Painting enters at CNDrawItem, which draws the box and hands the rest of the row
// to the base class.
VCL_PUBLISH(TCheckListBox, TCustomListBox) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Bool("AllowGrayed", &T::GetAllowGrayed, &T::SetAllowGrayed, false)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSingle)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& L) { return !L.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Bool("Flat", &T::GetFlat, &T::SetFlat, true)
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
        .Event("OnClickCheck", &T::OnClickCheck)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnDrawItem", &T::OnDrawItem)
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

/// What an item carries besides its string: its state and the program's object.
struct TCheckListBox::TItemState : TObject {
    // The defaults of State and Enabled match what GetState and GetItemEnabled answer for an item
    // without a record, so making a record changes nothing the user sees.
    TCheckBoxState State = cbUnchecked;
    bool Enabled = true;
    // What the program stored for the item; GetItemData hands this out instead of the record's
    // address.
    TObject* Data = nullptr;
};

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TCheckListBox::~TCheckListBox() {
    // The window (and the items' data in it) goes before the records do.
    Destroying();
    if (GetParent()) RemoveFocus(true);
    // This has to happen in the body: FStates is a member, so it is destroyed after the body but
    // before the base class destructor runs.
    if (HandleAllocated()) DestroyWindowHandle();
}

void TCheckListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // Without an owner-draw style the standard list would paint its strings itself and ask for no
    // drawing, so no box would appear. The other styles keep what the base class set.
    if (GetStyle() == lbStandard) Params.Style |= win::LBS_OWNERDRAWFIXED;
}

void TCheckListBox::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

// Gives the item's record, or null when it has none and Make is false. A new record takes over the
// object found in the slot as its Data. An index outside 0 to count - 1 throws, which also covers
// the getters and setters that call this.
TCheckListBox::TItemState* TCheckListBox::Wrapper(int Index, bool Make) {
    if (Index < 0 || Index >= GetItems()->GetCount())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    TObject* Raw = InternalGetItemData(Index);
    // The slot may hold the program's object, so the pointer is looked up and not cast; only an
    // address found in FStates is a record.
    if (auto It = FStates.find(Raw); Raw && It != FStates.end()) return It->second.get();
    if (!Make) return nullptr;
    // Records of deleted items stay in FStates until a sweep. With 10 items it runs once more than
    // 2 * 10 + 16 = 36 records are held, which spreads its cost over many additions.
    if (FStates.size() > 2 * static_cast<std::size_t>(GetItems()->GetCount()) + 16) Sweep();
    auto State = std::make_unique<TItemState>();
    State->Data = Raw;
    TItemState* P = State.get();
    FStates.emplace(P, std::move(State));
    InternalSetItemData(Index, P);
    return P;
}

// Drops the records whose address no longer stands in an item's slot. Collecting the slots in a
// set first keeps the work near items plus records instead of their product.
void TCheckListBox::Sweep() {
    std::unordered_set<const TObject*> Live;
    const int Count = GetItems()->GetCount();
    for (int I = 0; I < Count; ++I)
        Live.insert(InternalGetItemData(I));
    for (auto It = FStates.begin(); It != FStates.end();)
        It = Live.count(It->first) ? std::next(It) : FStates.erase(It);
}

TObject* TCheckListBox::GetItemData(int Index) {
    TItemState* S = Wrapper(Index, false);
    return S ? S->Data : InternalGetItemData(Index);
}

// Once an item has a record, its slot must keep the record's address; writing AData there would
// lose the state and the enabled flag. An item without one takes the object directly.
void TCheckListBox::SetItemData(int Index, TObject* AData) {
    if (TItemState* S = Wrapper(Index, false)) {
        S->Data = AData;
        return;
    }
    InternalSetItemData(Index, AData);
}

bool TCheckListBox::GetChecked(int Index) {
    return GetState(Index) == cbChecked;
}

void TCheckListBox::SetChecked(int Index, bool Value) {
    SetState(Index, Value ? cbChecked : cbUnchecked);
}

TCheckBoxState TCheckListBox::GetState(int Index) {
    TItemState* S = Wrapper(Index, false);
    return S ? S->State : cbUnchecked;
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
    // An item without a record reads as unchecked, so setting cbUnchecked on it ends here and
    // makes no record.
    if (GetState(Index) == Value) return;
    Wrapper(Index, true)->State = Value;
    InvalidateItem(Index);
}

bool TCheckListBox::GetItemEnabled(int Index) {
    TItemState* S = Wrapper(Index, false);
    return S ? S->Enabled : true;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
    if (GetItemEnabled(Index) == Value) return;
    Wrapper(Index, true)->Enabled = Value;
    InvalidateItem(Index);
}

void TCheckListBox::InvalidateItem(int Index) {
    if (!HandleAllocated()) return;
    const TRect R = ItemRect(Index);
    win::InvalidateRect(GetHandle(), &R, win::FALSE);
}

void TCheckListBox::ClickCheck() {
    if (OnClickCheck) OnClickCheck(this);
}

// Steps the state as a click does: unchecked, grayed, checked and back with AllowGrayed, otherwise
// just unchecked and checked. An item already grayed goes to checked either way. A disabled item
// or an index out of range, such as -1, is ignored. Unlike SetState, this raises OnClickCheck.
void TCheckListBox::ToggleClickCheck(int Index) {
    if (Index < 0 || Index >= GetItems()->GetCount() || !GetItemEnabled(Index)) return;
    TCheckBoxState State = GetState(Index);
    switch (State) {
    case cbUnchecked: State = FAllowGrayed ? cbGrayed : cbChecked; break;
    case cbChecked: State = cbUnchecked; break;
    case cbGrayed: State = cbChecked; break;
    }
    SetState(Index, State);
    ClickCheck();
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomListBox::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const int Index = ItemAtPos(TPoint{X, Y}, true);
    if (Index < 0) return;
    const TRect R = ItemRect(Index);
    // Measured from the item's left edge, so just the box column toggles; a press on the text does
    // not.
    if (X - R.left < CheckWidth) ToggleClickCheck(Index);
}

void TCheckListBox::KeyPress(char32_t& Key) {
    TCustomListBox::KeyPress(Key);
    // Key is passed by reference, so if the base class call changes it, the space no longer
    // toggles.
    if (Key == U' ') ToggleClickCheck(GetItemIndex());
}

void TCheckListBox::DrawCheck(win::HDC DC, const TRect& Column, TCheckBoxState State, bool Enabled) {
    constexpr int Box = 13;
    // Centres the box in the row: a row 16 high puts it (16 - 13) / 2 = 1 pixel below the top.
    TRect R{Column.left + 1, Column.top + (Column.bottom - Column.top - Box) / 2, 0, 0};
    R.right = R.left + Box;
    R.bottom = R.top + Box;
    const bool Dim = State == cbGrayed || !Enabled;
    if (FFlat) {
        win::FrameRect(DC, &R, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
        win::InflateRect(&R, -1, -1);
    } else {
        win::DrawEdge(DC, &R, win::EDGE_SUNKEN, win::BF_RECT | win::BF_ADJUST);
    }
    win::FillRect(DC, &R, win::GetSysColorBrush(Dim ? win::COLOR_BTNFACE : win::COLOR_WINDOW));
    if (State == cbUnchecked) return;
    // The tick: a stroke three pixels high, down to the left then up to the right.
    const win::COLORREF Ink = win::GetSysColor(Dim ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT);
    // The flat frame leaves 11 by 11 pixels, so the 7 by 7 tick starts (11 - 7) / 2 = 2 pixels in.
    // The sunken edge takes two pixels a side, which leaves 9 and a start of 1.
    const int X0 = R.left + (R.right - R.left - 7) / 2, Y0 = R.top + (R.bottom - R.top - 7) / 2;
    // How far down each column of the tick starts; the deepest, 4, plus three pixels of stroke
    // gives the height of 7.
    static constexpr int Drop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int I = 0; I < 7; ++I)
        for (int K = 0; K < 3; ++K)
            win::SetPixel(DC, X0 + I, Y0 + Drop[I] + K, Ink);
}

void TCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (!OnDrawItem && Index < GetItems()->GetCount() && (!GetItemEnabled(Index) || !GetEnabled()))
        GetCanvas()->GetFont()->SetColor(clGrayText);
    TCustomListBox::DrawItem(Index, Rect, State);
}

void TCheckListBox::CNDrawItem(TMessage& Message) {
    auto* Item = reinterpret_cast<win::DRAWITEMSTRUCT*>(Message.LParam);
    if (!Item) return;
    // For an empty list Windows sends an itemID with all bits set; the cast makes it -1, and the
    // range test below then leaves out the box.
    const int Index = static_cast<int>(Item->itemID);
    // The check column keeps the list's colour; the item's own drawing, its
    // highlight and its focus frame start right of it.
    TRect Column = Item->rcItem;
    Column.right = std::min(Column.left + CheckWidth, Column.right);
    win::FillRect(Item->hDC, &Column, GetBrush()->GetHandle());
    if (Index >= 0 && Index < GetItems()->GetCount())
        DrawCheck(Item->hDC, Column, GetState(Index), GetEnabled() && GetItemEnabled(Index));
    // The base class gets a shifted copy, so the sender's structure stays as it came. Its answer
    // lands in Inner and has to be carried back to Message.
    win::DRAWITEMSTRUCT Shifted = *Item;
    Shifted.rcItem.left = Column.right;
    TMessage Inner{Message.Msg, Message.WParam, reinterpret_cast<win::LPARAM>(&Shifted), 0};
    TCustomListBox::CNDrawItem(Inner);
    Message.Result = Inner.Result;
}

} // namespace vcl
