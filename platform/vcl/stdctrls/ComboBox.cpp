// SPDX-License-Identifier: MIT
// TCustomComboBox and TComboBox: the class library's side of the COMBOBOX
// window class, and TComboBoxStrings, their Items.
#include "vcl/ComboBox.h"

#include "vcl/Menus.h"
#include "win/Gdi.h"
#include "win/Guards.h"
#include "win/User.h"
#include "win/Utf8.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

VCL_PUBLISH(TComboBoxStrings, TStrings) {}

VCL_PUBLISH(TCustomComboBox, TWinControl) {}

VCL_PUBLISH(TComboBox, TCustomComboBox) {
    Published.Bool("AutoComplete", &T::GetAutoComplete, &T::SetAutoComplete, true)
        .Bool("AutoDropDown", &T::GetAutoDropDown, &T::SetAutoDropDown, false)
        .Enum("Style", &T::GetStyle, &T::SetStyle, csDropDown)
        .Enum("CharCase", &T::GetCharCase, &T::SetCharCase, ecNormal)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& C) { return !C.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Int("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount, 8)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("ItemHeight", &T::GetItemHeight, &T::SetItemHeight, 16)
        // The items come before the index that names one of them.
        .Object("Items", &T::GetItems, &T::SetItems)
        .Int("ItemIndex", &T::GetItemIndex, &T::SetItemIndex, -1)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& C) { return !C.GetParentShowHint(); })
        .Bool("Sorted", &T::GetSorted, &T::SetSorted, false)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .String("Text", &T::GetText, &T::SetText, "")
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange)
        .Event("OnClick", &T::OnClick)
        .Event("OnCloseUp", &T::OnCloseUp)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnDrawItem", &T::OnDrawItem)
        .Event("OnDropDown", &T::OnDropDown)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnMeasureItem", &T::OnMeasureItem)
        .Event("OnSelect", &T::OnSelect)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

win::LRESULT Send(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam = 0, win::LPARAM LParam = 0) {
    return win::SendMessage(Wnd, Msg, WParam, LParam);
}

win::WPARAM AsWParam(int I) {
    return static_cast<win::WPARAM>(I);
}

win::LPARAM StrParam(const std::string& S) {
    return reinterpret_cast<win::LPARAM>(S.c_str());
}

// The combo box whose edit a window is, for the edit's procedure.
std::unordered_map<win::HWND, TCustomComboBox*>& EditOwners() {
    static std::unordered_map<win::HWND, TCustomComboBox*> owners;
    return owners;
}

} // namespace

// ---- TComboBoxStrings -----------------------------------------------------------------

TComboBoxStrings::~TComboBoxStrings() = default;

bool TComboBoxStrings::Windowed() const {
    return FCombo->HandleAllocated();
}

win::HWND TComboBoxStrings::Handle() const {
    return FCombo->GetHandle();
}

std::string TComboBoxStrings::Get(int Index) const {
    CheckIndex(Index, GetCount());
    if (!Windowed()) return FKept[static_cast<std::size_t>(Index)].S;
    const win::LRESULT Len = Send(Handle(), win::CB_GETLBTEXTLEN, AsWParam(Index));
    std::string S(static_cast<std::size_t>(std::max<win::LRESULT>(Len, 0)) + 1, '\0');
    const win::LRESULT Got =
        Send(Handle(), win::CB_GETLBTEXT, AsWParam(Index), reinterpret_cast<win::LPARAM>(S.data()));
    S.resize(static_cast<std::size_t>(std::clamp<win::LRESULT>(Got, 0, std::max<win::LRESULT>(Len, 0))));
    return S;
}

int TComboBoxStrings::GetCount() const {
    if (!Windowed()) return static_cast<int>(FKept.size());
    return static_cast<int>(std::max<win::LRESULT>(0, Send(Handle(), win::CB_GETCOUNT)));
}

TObject* TComboBoxStrings::GetObject(int Index) const {
    CheckIndex(Index, GetCount());
    if (!Windowed()) return FKept[static_cast<std::size_t>(Index)].Object;
    return reinterpret_cast<TObject*>(Send(Handle(), win::CB_GETITEMDATA, AsWParam(Index)));
}

void TComboBoxStrings::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, GetCount());
    if (!Windowed()) {
        FKept[static_cast<std::size_t>(Index)].Object = AObject;
        return;
    }
    Send(Handle(), win::CB_SETITEMDATA, AsWParam(Index), reinterpret_cast<win::LPARAM>(AObject));
}

void TComboBoxStrings::Insert(int Index, const std::string& S) {
    CheckIndex(Index, GetCount() + 1);
    if (!Windowed()) {
        FKept.insert(FKept.begin() + Index, TItem{S, nullptr});
        if (FItemIndex >= Index) ++FItemIndex;
        return;
    }
    Send(Handle(), win::CB_INSERTSTRING, AsWParam(Index), StrParam(S));
}

int TComboBoxStrings::Add(const std::string& S) {
    if (Windowed()) return static_cast<int>(Send(Handle(), win::CB_ADDSTRING, 0, StrParam(S)));
    int At = static_cast<int>(FKept.size());
    if (FCombo->FSorted) {
        // After equal strings, as the sorted list adds them.
        At = static_cast<int>(std::upper_bound(FKept.begin(), FKept.end(), S,
                                               [](const std::string& A, const TItem& B) {
                                                   return CompareListStrings(A, B.S) < 0;
                                               }) -
                              FKept.begin());
    }
    Insert(At, S);
    return At;
}

void TComboBoxStrings::Delete(int Index) {
    CheckIndex(Index, GetCount());
    if (!Windowed()) {
        FKept.erase(FKept.begin() + Index);
        if (FItemIndex == Index)
            FItemIndex = -1;
        else if (FItemIndex > Index)
            --FItemIndex;
        return;
    }
    Send(Handle(), win::CB_DELETESTRING, AsWParam(Index));
}

void TComboBoxStrings::Clear() {
    if (!Windowed()) {
        FKept.clear();
        FItemIndex = -1;
        return;
    }
    Send(Handle(), win::CB_RESETCONTENT);
}

void TComboBoxStrings::SortKept() {
    TItem* Selected = FItemIndex >= 0 ? &FKept[static_cast<std::size_t>(FItemIndex)] : nullptr;
    const std::string SelectedText = Selected ? Selected->S : std::string();
    std::stable_sort(FKept.begin(), FKept.end(),
                     [](const TItem& A, const TItem& B) { return CompareListStrings(A.S, B.S) < 0; });
    if (Selected) {
        const auto It =
            std::find_if(FKept.begin(), FKept.end(), [&](const TItem& I) { return I.S == SelectedText; });
        FItemIndex = static_cast<int>(It - FKept.begin());
    }
}

void TComboBoxStrings::LoadInto(win::HWND Wnd) {
    if (FCombo->FSorted) SortKept();
    for (const TItem& Item : FKept) {
        const win::LRESULT At = Send(Wnd, win::CB_ADDSTRING, 0, StrParam(Item.S));
        if (At >= 0 && Item.Object)
            Send(Wnd, win::CB_SETITEMDATA, static_cast<win::WPARAM>(At),
                 reinterpret_cast<win::LPARAM>(Item.Object));
    }
    FKept.clear();
}

void TComboBoxStrings::SaveFrom(win::HWND Wnd) {
    const int N = static_cast<int>(std::max<win::LRESULT>(0, Send(Wnd, win::CB_GETCOUNT)));
    std::vector<TItem> Items;
    Items.reserve(static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I)
        Items.push_back(TItem{Get(I), GetObject(I)});
    FItemIndex = static_cast<int>(std::max<win::LRESULT>(-1, Send(Wnd, win::CB_GETCURSEL)));
    FKept = std::move(Items);
}

// ---- TCustomComboBox ------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TComboBoxStrings>(this)),
      FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
    FControlStyle = TControlStyle{csSetCaption, csFixedHeight, csDoubleClicks};
    SetBounds(GetLeft(), GetTop(), 145, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() {
    // The window goes first, while the items it hands back still have a home.
    if (HandleAllocated()) DestroyHandle();
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, win::COMBOBOX_CLASS);
    static const win::DWORD Kinds[] = {win::CBS_DROPDOWN, win::CBS_SIMPLE, win::CBS_DROPDOWNLIST,
                                       win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED,
                                       win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWVARIABLE};
    Params.Style |= Kinds[FStyle] | win::CBS_AUTOHSCROLL | win::WS_VSCROLL;
    if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) Params.Style |= win::CBS_HASSTRINGS;
    if (FSorted) Params.Style |= win::CBS_SORT;
    if (FCharCase == ecUpperCase) Params.Style |= win::CBS_UPPERCASE;
    if (FCharCase == ecLowerCase) Params.Style |= win::CBS_LOWERCASE;
}

void TCustomComboBox::CreateWnd() {
    // The window takes no text when it is made: the kept text goes to it after
    // its items.
    const std::string Kept = GetText();
    TWinControl::CreateWnd();
    const win::HWND H = GetHandle();
    Send(H, win::CB_SETMINVISIBLE, AsWParam(FDropDownCount));
    Send(H, win::CB_LIMITTEXT, AsWParam(FMaxLength));
    if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) {
        Send(H, win::CB_SETITEMHEIGHT, static_cast<win::WPARAM>(-1), FItemHeight);
        Send(H, win::CB_SETITEMHEIGHT, 0, FItemHeight);
    }
    const int Index = FItems->FItemIndex;
    FItems->LoadInto(H);
    if (Index >= 0) Send(H, win::CB_SETCURSEL, AsWParam(Index));
    if (!ListOnly() && !Kept.empty()) Send(H, win::WM_SETTEXT, 0, StrParam(Kept));
    // The edit's keys are the combo box's own, as its events report them.
    FEditHandle = ListOnly() ? nullptr : win::GetWindow(H, win::GW_CHILD);
    while (FEditHandle) {
        char Name[16] = {};
        win::GetClassName(FEditHandle, Name, sizeof Name);
        if (std::string(Name) == "EDIT") break;
        FEditHandle = win::GetWindow(FEditHandle, win::GW_HWNDNEXT);
    }
    if (FEditHandle) {
        EditOwners()[FEditHandle] = this;
        FEditDefProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
            FEditHandle, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&EditProc)));
    }
}

void TCustomComboBox::DestroyWnd() {
    FItems->SaveFrom(GetHandle());
    const std::string Kept = GetText();
    if (FEditHandle) EditOwners().erase(FEditHandle);
    FEditHandle = nullptr;
    TWinControl::DestroyWnd();
    SetText(Kept);
}

win::LRESULT TCustomComboBox::EditProc(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam) {
    auto It = EditOwners().find(Wnd);
    if (It == EditOwners().end()) return win::DefWindowProc(Wnd, Msg, WParam, LParam);
    TCustomComboBox* Self = It->second;
    const win::WNDPROC Next = Self->FEditDefProc;
    TMessage Message{Msg, WParam, LParam, 0};
    // An exception from a key handler goes up to the message loop, which reports it.
    switch (Msg) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        if (Self->DoKeyDown(Message)) return 0;
        break;
    case win::WM_CHAR:
        if (Self->DoKeyPress(Message)) return 0;
        WParam = Message.WParam;
        break;
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP:
        if (Self->DoKeyUp(Message)) return 0;
        break;
    default: break;
    }
    return win::CallWindowProc(Next, Wnd, Msg, WParam, LParam);
}

int TCustomComboBox::GetItemIndex() {
    if (!HandleAllocated()) return FItems->FItemIndex;
    return static_cast<int>(std::max<win::LRESULT>(-1, Send(GetHandle(), win::CB_GETCURSEL)));
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->GetCount())
        throw EListError("ItemIndex " + std::to_string(Value) + " names no item: the list has " +
                         std::to_string(FItems->GetCount()));
    if (GetItemIndex() == Value) return;
    if (!HandleAllocated()) {
        FItems->FItemIndex = Value;
        if (Value >= 0) SetText(FItems->Get(Value));
        return;
    }
    Send(GetHandle(), win::CB_SETCURSEL, AsWParam(Value));
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    RecreateWnd();
}

void TCustomComboBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    RecreateWnd();
    if (Value && !HandleAllocated()) FItems->SortKept();
}

void TCustomComboBox::SetDropDownCount(int Value) {
    if (FDropDownCount == Value) return;
    FDropDownCount = Value;
    if (HandleAllocated()) Send(GetHandle(), win::CB_SETMINVISIBLE, AsWParam(std::max(1, Value)));
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int Value) {
    Value = std::max(Value, 0);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    if (HandleAllocated()) Send(GetHandle(), win::CB_LIMITTEXT, AsWParam(Value));
}

void TCustomComboBox::SetItemHeight(int Value) {
    if (FItemHeight == Value || Value <= 0) return;
    FItemHeight = Value;
    RecreateWnd();
}

bool TCustomComboBox::GetDroppedDown() {
    return HandleAllocated() && Send(GetHandle(), win::CB_GETDROPPEDSTATE) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    Send(GetHandle(), win::CB_SHOWDROPDOWN, Value ? 1 : 0);
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Select() {
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::KeyPress(char32_t& Key) {
    TWinControl::KeyPress(Key);
    if (FAutoDropDown && Key >= 32 && !GetDroppedDown() && HandleAllocated()) SetDroppedDown(true);
}

// The first item the typed text begins, written after it and selected, so
// that typing on replaces the completion.
void TCustomComboBox::Complete() {
    const std::string Text = GetText();
    const bool Grew = Text.size() > FLastTextLength;
    FLastTextLength = Text.size();
    if (!FAutoComplete || !Grew || Text.empty() || !FEditHandle) return;
    win::DWORD Start = 0, End = 0;
    Send(FEditHandle, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&Start),
         reinterpret_cast<win::LPARAM>(&End));
    if (End != win::DecodeUtf8(Text).size()) return; // typed in the middle
    const win::LRESULT At =
        Send(GetHandle(), win::CB_FINDSTRING, static_cast<win::WPARAM>(-1), StrParam(Text));
    if (At < 0) return;
    const std::string Item = FItems->Get(static_cast<int>(At));
    if (Item.size() <= Text.size()) return;
    // The typed part keeps the user's letters, the completion the item's.
    Send(GetHandle(), win::WM_SETTEXT, 0, StrParam(Text + Item.substr(Text.size())));
    Send(GetHandle(), win::CB_SETEDITSEL, 0,
         win::MAKELPARAM(static_cast<int>(End), static_cast<int>(win::DecodeUtf8(Item).size())));
    FLastTextLength = Text.size();
}

void TCustomComboBox::CNCommand(TMessage& Message) {
    switch (Message.WParamHi()) {
    case win::CBN_EDITCHANGE:
        if (FAutoDropDown && !GetDroppedDown()) SetDroppedDown(true);
        Complete();
        Change();
        break;
    case win::CBN_SELCHANGE:
        FLastTextLength = GetText().size();
        Click();
        Select();
        break;
    case win::CBN_DROPDOWN: DropDown(); break;
    case win::CBN_CLOSEUP: CloseUp(); break;
    case win::CBN_DBLCLK: DblClick(); break;
    default: TWinControl::CNCommand(Message); break;
    }
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    FCanvas->FillRect(Rect);
    if (Index >= 0 && Index < FItems->GetCount())
        FCanvas->TextOut(Rect.left + 2, Rect.top, FItems->Get(Index));
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::CNDrawItem(TMessage& Message) {
    const auto* Item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(Message.LParam);
    if (!Item) return;
    const TOwnerDrawState State = TOwnerDrawState::FromBits(Item->itemState & 0x1F);
    const int Index = static_cast<int>(Item->itemID);
    FCanvas->SetHandle(Item->hDC);
    {
        win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
        FCanvas->SetFont(GetFont());
        FCanvas->SetBrush(GetBrush());
        if (Index >= 0 && State.Contains(odSelected)) {
            FCanvas->GetBrush()->SetColor(clHighlight);
            FCanvas->GetFont()->SetColor(clHighlightText);
        }
        if (Index >= 0)
            DrawItem(Index, Item->rcItem, State);
        else
            FCanvas->FillRect(Item->rcItem);
        if (State.Contains(odFocused)) win::DrawFocusRect(Item->hDC, &Item->rcItem);
    }
    Message.Result = win::TRUE;
}

void TCustomComboBox::CNMeasureItem(TMessage& Message) {
    auto* Item = reinterpret_cast<win::MEASUREITEMSTRUCT*>(Message.LParam);
    if (!Item) return;
    int Height = FItemHeight;
    if (FStyle == csOwnerDrawVariable) MeasureItem(static_cast<int>(Item->itemID), Height);
    Item->itemHeight = static_cast<win::UINT>(std::max(Height, 0));
    Message.Result = win::TRUE;
}

} // namespace vcl
