// SPDX-License-Identifier: MIT
#include "components/PlusEdit97.h"

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "win/Guards.h"
#include "win/Utf8.h"
#include "win/Windows.h"

#include <cstdint>
#include <string>

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TPlusEdit97, TEdit97) {
    Published
        .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
        // Published by the flat edit already; it keeps its place there.
        .Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
        .Bool("ChangeColorOnFocus", &T::GetChangeColorOnFocus, &T::SetChangeColorOnFocus, false)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Bool("EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled, true)
        .Enum("KeyboardFilter", &T::GetKeyboardFilter, &T::SetKeyboardFilter, kfNone)
        .Enum("MouseBehaviour", &T::GetMouseBehaviour, &T::SetBehaviour, mb97Style)
        .Event("OnMouseEnter", &T::OnMouseEnter)
        .Event("OnMouseExit", &T::OnMouseExit)
        .Event("OnReject", &T::OnReject);
}

TPlusEdit97::TPlusEdit97(TComponent* AOwner) : TEdit97(AOwner) {
    FMouseBehaviour = mb97Style;
    FEditorEnabled = true;
}

TPlusEdit97::~TPlusEdit97() = default;

void TPlusEdit97::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    RecreateWnd();
}

void TPlusEdit97::SetBehaviour(TBehaviour Value) {
    if (FMouseBehaviour == Value) return;
    FMouseBehaviour = Value;
}

void TPlusEdit97::CreateParams(TCreateParams& Params) {
    TEdit97::CreateParams(Params);
    // The edit window aligns text only when it is multi-line.
    Params.Style |= win::ES_MULTILINE | win::WS_CLIPCHILDREN;
    switch (FAlignment) {
    case taRightJustify: Params.Style |= win::ES_RIGHT; break;
    case taCenter: Params.Style |= win::ES_CENTER; break;
    default: Params.Style |= win::ES_LEFT; break;
    }
}

bool TPlusEdit97::IsValidChar(char32_t Key) {
    const bool Control = Key < 32 && Key != 13;
    const bool Digit = Key >= U'0' && Key <= U'9';
    const bool Letter = (Key >= U'A' && Key <= U'Z') || (Key >= U'a' && Key <= U'z');
    switch (FKeyboardFilter) {
    case kfNumeric: {
        // Read at every call: the number settings may change at run time.
        const auto Separator = static_cast<unsigned char>(FormatSettings.DecimalSeparator);
        return Control || Digit || Key == U'+' || Key == U'-' || (Key < 127 && Key == Separator);
    }
    case kfAlphabetic: return Control || Letter;
    case kfAll: return false;
    default: return true;
    }
}

void TPlusEdit97::KeyPress(char32_t& Key) {
    if (!IsValidChar(Key)) {
        const char32_t Refused = Key;
        Key = 0;
        win::MessageBeep(win::MB_OK);
        Reject(rjKeyFilter, win::EncodeUtf8(std::u32string(1, Refused)));
    }
    // A 0 goes no further: neither to OnKeyPress nor to the window.
    if (Key == 0) return;
    // The window types nothing while read-only; a character is refused all the same.
    if (GetReadOnly() && Key >= 32 && Key != 127) Reject(rjReadOnly, win::EncodeUtf8(std::u32string(1, Key)));
    TEdit97::KeyPress(Key);
}

void TPlusEdit97::WMPaste(TMessage& Message) {
    if (GetReadOnly() && win::IsClipboardFormatAvailable(win::CF_TEXT))
        Reject(rjPaste, win::GetClipboardText());
    TEdit97::WMPaste(Message);
}

void TPlusEdit97::Reject(TRejectReason Reason, const std::string& Text) {
    if (OnReject) OnReject(this, Reason, Text);
}

bool TPlusEdit97::WheelWanted(const TMessage& Message) {
    switch (FWheelPolicy) {
    case wpFocused: return Focused();
    case wpHover: {
        if (!HandleAllocated()) return false;
        win::RECT R;
        win::GetWindowRect(GetHandle(), &R);
        // The point travels in screen coordinates; the edit's children lie inside its rectangle.
        const win::POINT P{win::GET_X_LPARAM(Message.LParam), win::GET_Y_LPARAM(Message.LParam)};
        return win::PtInRect(&R, P);
    }
    default: return false;
    }
}

int TPlusEdit97::TakeWheelNotches(const TMessage& Message) {
    FWheelRest += static_cast<std::int16_t>(win::HIWORD(static_cast<win::WPARAM>(Message.WParam)));
    const int Notches = FWheelRest / win::WHEEL_DELTA;
    FWheelRest -= Notches * win::WHEEL_DELTA;
    return Notches;
}

void TPlusEdit97::UpdateColor(bool Focused) {
    if (Focused) {
        GetFont()->SetColor(clHighlightText);
        SetColor(clHighlight);
    } else {
        GetFont()->SetColor(clWindowText);
        SetColor(clWindow);
    }
}

void TPlusEdit97::WMSetFocus(TMessage& Message) {
    TEdit97::WMSetFocus(Message);
    // The edit window never selects on entry with the multi-line style, so
    // this is the only select-all, by keyboard or by mouse.
    if (GetAutoSelect()) SelectAll();
    if (FChangeColorOnFocus) UpdateColor(true);
    // The edit window has just made its caret.
    if (!FEditorEnabled) win::DestroyCaret();
}

void TPlusEdit97::WMKillFocus(TMessage& Message) {
    // The border goes flat without the frame, whether the pointer stayed or not.
    HideHoverFrame();
    TEdit97::WMKillFocus(Message);
}

void TPlusEdit97::CMExit(TMessage& Message) {
    TEdit97::CMExit(Message);
    // After OnExit, which still sees the highlight colours.
    if (FChangeColorOnFocus) UpdateColor(false);
}

void TPlusEdit97::WMSetCursor(TMessage& Message) {
    TEdit97::WMSetCursor(Message);
    // Never set back: the arrow stays once it was taken.
    if (!FEditorEnabled) SetCursor(crArrow);
}

void TPlusEdit97::PaintNonClient(win::HDC DC) {
    TEdit97::PaintNonClient(DC);
    if (FHoverFrame) PaintHoverFrame(DC);
}

void TPlusEdit97::PaintHoverFrame(win::HDC DC) {
    win::RECT R;
    if (!win::GetWindowRect(GetHandle(), &R)) return;
    win::OffsetRect(&R, -R.left, -R.top);
    // Over the flat border only the outer ring changes, over the sunken one
    // nothing does.
    DrawSunkenOutline(DC, R);
}

void TPlusEdit97::CMMouseEnter(TMessage&) {
    // The flat edit's own handling is left out on purpose: its hot tracking
    // would show the sunken border, and the notification stops here.
    if (FMouseBehaviour == mbEasyStyle && HandleAllocated()) {
        FHoverFrame = true;
        // Drawn at once over the border as it stands, which does not change:
        // the frame is laid over it, not a look of the border.
        if (const auto DC = win::WindowDC::Window(GetHandle())) PaintHoverFrame(DC);
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TPlusEdit97::CMMouseLeave(TMessage& Message) {
    // Clears hot tracking and asks for the border, which comes without the frame.
    HideHoverFrame();
    TEdit97::CMMouseLeave(Message);
    if (OnMouseExit) OnMouseExit(this);
}

} // namespace vantrel
