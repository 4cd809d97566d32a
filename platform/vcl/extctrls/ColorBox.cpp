// SPDX-License-Identifier: MIT
// TCustomColorBox and TColorBox.
#include "vcl/ColorBox.h"

#include "vcl/Menus.h"
#include "win/Gdi.h"

#include <array>
#include <cstdint>

namespace vcl {

VCL_PUBLISH(TCustomColorBox, TCustomComboBox) {}

VCL_PUBLISH(TColorBox, TCustomColorBox) {
    Published.Bool("AutoComplete", &T::GetAutoComplete, &T::SetAutoComplete, true)
        .Bool("AutoDropDown", &T::GetAutoDropDown, &T::SetAutoDropDown, false)
        .Int("DefaultColorColor", &T::GetDefaultColorColor, &T::SetDefaultColorColor, clBlack,
             ColorBoxColorToIdent, ColorBoxIdentToColor)
        .Int("NoneColorColor", &T::GetNoneColorColor, &T::SetNoneColorColor, clBlack, ColorBoxColorToIdent,
             ColorBoxIdentToColor)
        .Int("Selected", &T::GetSelected, &T::SetSelected, clBlack, ColorBoxColorToIdent,
             ColorBoxIdentToColor)
        .Set("Style", &T::GetStyle, &T::SetStyle,
             TColorBoxStyle{cbStandardColors, cbExtendedColors, cbSystemColors})
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& C) { return !C.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Int("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount, 8)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("ItemHeight", &T::GetItemHeight, &T::SetItemHeight, 16)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& C) { return !C.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange)
        .Event("OnClick", &T::OnClick)
        .Event("OnCloseUp", &T::OnCloseUp)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnDropDown", &T::OnDropDown)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnSelect", &T::OnSelect)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

struct TNamedColor {
    TColor Color;
    const char* Name;
};

constexpr std::array<TNamedColor, 4> ExtendedColors{{
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
}};

const char* const CustomCaption = "Custom...";

TObject* AsObject(TColor Color) {
    return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Color)));
}

TColor FromObject(TObject* Object) {
    return static_cast<TColor>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Object)));
}

} // namespace

std::optional<std::string_view> ColorBoxColorToIdent(TColor Color) {
    for (const TNamedColor& C : ExtendedColors)
        if (C.Color == Color) return std::string_view(C.Name);
    return ColorToIdent(Color);
}

std::optional<TColor> ColorBoxIdentToColor(std::string_view Ident) {
    for (const TNamedColor& C : ExtendedColors)
        if (detail::SameTextAscii(Ident, C.Name)) return C.Color;
    return IdentToColor(Ident);
}

TCustomColorBox::TCustomColorBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
    TCustomComboBox::SetStyle(csOwnerDrawFixed);
    PopulateList();
}

TCustomColorBox::~TCustomColorBox() = default;

void TCustomColorBox::PopulateList() {
    TStrings* Items = GetItems();
    const TColor Keep = FPopulated ? GetSelected() : FSelected;
    Items->BeginUpdate();
    Items->Clear();
    auto Add = [&](std::string_view Name, TColor Color) {
        std::string S(Name);
        if (FStyle.Contains(cbPrettyNames) && S.rfind("cl", 0) == 0) S = S.substr(2);
        Items->AddObject(S, AsObject(Color));
    };
    if (FStyle.Contains(cbCustomColor)) Items->AddObject(CustomCaption, AsObject(clBlack));
    if (FStyle.Contains(cbIncludeDefault)) Add("clDefault", clDefault);
    if (FStyle.Contains(cbIncludeNone)) Add("clNone", clNone);
    int Standard = 0;
    GetColorValues([&](std::string_view Name) {
        const std::optional<TColor> Color = IdentToColor(Name);
        if (!Color || *Color == clNone || *Color == clDefault) return;
        const bool System = (*Color & clSystemColor) != 0;
        if (!System && Standard++ < 16 && FStyle.Contains(cbStandardColors)) Add(Name, *Color);
        if (!System && Standard == 16 && FStyle.Contains(cbExtendedColors)) {
            for (const TNamedColor& C : ExtendedColors)
                Add(C.Name, C.Color);
            ++Standard;
        }
        if (System && FStyle.Contains(cbSystemColors)) Add(Name, *Color);
    });
    Items->EndUpdate();
    FPopulated = true;
    SetSelected(Keep);
}

void TCustomColorBox::SetStyle(TColorBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    PopulateList();
}

int TCustomColorBox::IndexOfColor(TColor Color) const {
    const int Count = GetItems()->Count();
    // The custom entry holds whatever was picked last; it is no match.
    for (int I = FStyle.Contains(cbCustomColor) ? 1 : 0; I < Count; ++I)
        if (Colors(I) == Color) return I;
    return -1;
}

TColor TCustomColorBox::Colors(int Index) const {
    return FromObject(GetItems()->GetObject(Index));
}

TColor TCustomColorBox::GetSelected() {
    const int I = GetItemIndex();
    return I >= 0 ? Colors(I) : FSelected;
}

void TCustomColorBox::SetSelected(TColor Value) {
    FSelected = Value;
    int I = IndexOfColor(Value);
    if (I < 0 && FStyle.Contains(cbCustomColor)) {
        GetItems()->PutObject(0, AsObject(Value));
        I = 0;
    }
    if (GetItemIndex() != I) SetItemIndex(I);
    if (HandleAllocated()) Invalidate();
}

void TCustomColorBox::SetDefaultColorColor(TColor Value) {
    if (FDefaultColorColor == Value) return;
    FDefaultColorColor = Value;
    Invalidate();
}

void TCustomColorBox::SetNoneColorColor(TColor Value) {
    if (FNoneColorColor == Value) return;
    FNoneColorColor = Value;
    Invalidate();
}

void TCustomColorBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    SetSelected(FSelected);
}

void TCustomColorBox::Loaded() {
    TCustomComboBox::Loaded();
    SetSelected(FSelected);
}

void TCustomColorBox::Select() {
    const int I = GetItemIndex();
    if (I >= 0) FSelected = Colors(I);
    TCustomComboBox::Select();
}

void TCustomColorBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TCanvas* Canvas = GetCanvas();
    Canvas->FillRect(Rect);
    if (Index < 0 || Index >= GetItems()->Count()) return;
    TColor Swatch = Colors(Index);
    if (Swatch == clDefault) Swatch = FDefaultColorColor;
    if (Swatch == clNone) Swatch = FNoneColorColor;
    // A square as high as the row, inside a black frame, then the name.
    TRect Box{Rect.left, Rect.top, Rect.left + (Rect.bottom - Rect.top), Rect.bottom};
    win::InflateRect(&Box, -1, -1);
    const TColor Back = Canvas->GetBrush()->GetColor();
    Canvas->GetBrush()->SetColor(Swatch);
    Canvas->FillRect(Box);
    Canvas->GetBrush()->SetColor(clBlack);
    Canvas->FrameRect(Box);
    Canvas->GetBrush()->SetColor(Back);
    (void)State;
    Canvas->TextOut(Box.right + 5, Rect.top, ColorNames(Index));
}

} // namespace vcl
