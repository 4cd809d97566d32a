// SPDX-License-Identifier: MIT
// TSpinEdit: the integer edit with a spin button pair at its right edge.
#include "vcl/Spin.h"

#include "vcl/Menus.h"

#include "win/User.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vcl {

VCL_PUBLISH(TSpinEdit, TCustomEdit) {
    Published.Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& E) { return !E.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled, true)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("Increment", &T::GetIncrement, &T::SetIncrement, 1)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        .Int("MaxValue", &T::GetMaxValue, &T::SetMaxValue, NoDefault)
        .Int("MinValue", &T::GetMinValue, &T::SetMinValue, NoDefault)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ReadOnly", &T::GetReadOnly, &T::SetReadOnly, false)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& E) { return !E.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Int("Value", &T::GetValue, &T::SetValue, NoDefault)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange, &T::OnChange)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    FControlStyle -= csSetCaption;
    FButton = new TSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
    FButton->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
    SetText("0");
}

TSpinEdit::~TSpinEdit() {
    // The owned button goes in the inherited destruction; the size handling
    // must not reach for it until then.
    FButton = nullptr;
}

void TSpinEdit::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    // The formatting rectangle that keeps text off the buttons needs a
    // multi-line window; the buttons are a child it must not paint over.
    Params.Style |= win::ES_MULTILINE | win::WS_CLIPCHILDREN;
}

void TSpinEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    SetEditRect();
}

void TSpinEdit::SetEditRect() {
    if (!FButton || !HandleAllocated()) return;
    TRect Loc{0, 0, GetClientWidth() - FButton->GetWidth() - 2, GetClientHeight() + 1};
    win::SendMessage(GetHandle(), win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&Loc));
}

void TSpinEdit::WMSize(TMessage& Message) {
    TCustomEdit::WMSize(Message);
    if (!FButton) return;
    const TRect Client = GetClientRect();
    FButton->SetBounds(Client.right - FButton->GetWidth(), 0, FButton->GetWidth(), Client.bottom);
    SetEditRect();
}

void TSpinEdit::CheckLimits() const {
    if (FMinValue > FMaxValue)
        throw EInvalidOperation("MinValue " + std::to_string(FMinValue) + " is greater than MaxValue " +
                                std::to_string(FMaxValue));
}

void TSpinEdit::SetMaxValue(int Value) {
    if (FMaxValue == Value) return;
    // While a form is read the two come one after the other: Loaded checks them.
    if (!GetComponentState().Contains(csLoading) && FMinValue > Value)
        throw EInvalidOperation("MaxValue " + std::to_string(Value) + " is less than MinValue " +
                                std::to_string(FMinValue));
    FMaxValue = Value;
}

void TSpinEdit::SetMinValue(int Value) {
    if (FMinValue == Value) return;
    if (!GetComponentState().Contains(csLoading) && Value > FMaxValue)
        throw EInvalidOperation("MinValue " + std::to_string(Value) + " is greater than MaxValue " +
                                std::to_string(FMaxValue));
    FMinValue = Value;
}

void TSpinEdit::Loaded() {
    TCustomEdit::Loaded();
    CheckLimits();
}

int TSpinEdit::CheckValue(long long Value) const {
    if (FMaxValue != FMinValue) Value = std::clamp<long long>(Value, FMinValue, FMaxValue);
    return static_cast<int>(
        std::clamp<long long>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TSpinEdit::GetValue() {
    std::string Text = GetText();
    const char* First = Text.c_str();
    const char* Last = First + Text.size();
    if (First != Last && *First == '+') ++First;
    int Parsed = 0;
    auto [End, Error] = std::from_chars(First, Last, Parsed);
    if (Error != std::errc() || End != Last || First == Last) return FMinValue;
    return Parsed;
}

void TSpinEdit::SetValue(int Value) {
    SetText(std::to_string(CheckValue(Value)));
}

void TSpinEdit::UpClick(TObject*) {
    if (GetReadOnly())
        win::MessageBeep(0);
    else
        SetValue(CheckValue(static_cast<long long>(GetValue()) + FIncrement));
}

void TSpinEdit::DownClick(TObject*) {
    if (GetReadOnly())
        win::MessageBeep(0);
    else
        SetValue(CheckValue(static_cast<long long>(GetValue()) - FIncrement));
}

void TSpinEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
    if (Key == win::VK_UP)
        UpClick(this);
    else if (Key == win::VK_DOWN)
        DownClick(this);
    TCustomEdit::KeyDown(Key, Shift);
}

bool TSpinEdit::IsValidChar(char32_t Key) const {
    bool Valid = Key == U'+' || Key == U'-' || (Key >= U'0' && Key <= U'9') || (Key < 32 && Key != 13);
    // Without the editor nothing changes the text but the buttons and keys.
    if (!FEditorEnabled && Valid && (Key >= 32 || Key == 8 || Key == 127)) Valid = false;
    return Valid;
}

void TSpinEdit::KeyPress(char32_t& Key) {
    if (Key != 0 && !IsValidChar(Key)) {
        Key = 0;
        win::MessageBeep(0);
    }
    if (Key != 0) TCustomEdit::KeyPress(Key);
}

void TSpinEdit::CMExit(TMessage& Message) {
    TCustomEdit::CMExit(Message);
    // Leaving puts a typed number outside the limits back within them.
    const int Value = GetValue();
    if (CheckValue(Value) != Value) SetValue(Value);
}

void TSpinEdit::CMEnabledChanged(TMessage& Message) {
    TCustomEdit::CMEnabledChanged(Message);
    if (FButton) FButton->SetEnabled(GetEnabled());
}

void TSpinEdit::WMPaste(TMessage& Message) {
    if (!FEditorEnabled || GetReadOnly()) return;
    TCustomEdit::WMPaste(Message);
}

void TSpinEdit::WMCut(TMessage& Message) {
    if (!FEditorEnabled || GetReadOnly()) return;
    TCustomEdit::WMCut(Message);
}

} // namespace vcl
