// SPDX-License-Identifier: MIT
#include "RatingBar.h"

#include <vantrel/vcl/Exceptions.h>
#include <vantrel/vcl/Graphics.h>
#include <vantrel/win/User.h>

#include <algorithm>
#include <string>

namespace rating {

// The published properties, once, in the order a form description stores
// them: the inherited ones a form needs first, then the class's own. The
// default is what a fresh instance holds; the writer leaves it out.
VCL_PUBLISH(TRatingBar, vcl::TCustomControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, vcl::alNone)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Int("FillColor", &T::GetFillColor, &T::SetFillColor, vcl::clNavy, vcl::ColorToIdent,
             vcl::IdentToColor)
        .Int("Max", &T::GetMax, &T::SetMax, 5)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Int("Value", &T::GetValue, &T::SetValue, 0)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit);
}

TRatingBar::TRatingBar(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
    SetBounds(0, 0, 101, 21);
    SetTabStop(true);
}

void TRatingBar::SetMax(int Value) {
    if (Value < 1 || Value > 20)
        throw vcl::EInvalidOperation("Max must be 1 to 20, not " + std::to_string(Value));
    if (Value == FMax) return;
    FMax = Value;
    if (FValue > FMax) SetValue(FMax);
    Invalidate();
}

void TRatingBar::SetValue(int Value) {
    Value = std::clamp(Value, 0, FMax);
    if (Value == FValue) return;
    FValue = Value;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TRatingBar::SetFillColor(vcl::TColor Value) {
    if (Value == FFillColor) return;
    FFillColor = Value;
    Invalidate();
}

int TRatingBar::SquareWidth() const {
    return std::max(1, const_cast<TRatingBar*>(this)->GetClientWidth() / FMax);
}

// Drawn from the state alone: the input handlers only change Value and
// invalidate, so a repaint for any reason draws the same.
void TRatingBar::Paint() {
    vcl::TCanvas* C = GetCanvas();
    const int W = SquareWidth();
    const int H = GetClientHeight();
    C->GetBrush()->SetColor(vcl::clBtnFace);
    C->FillRect(vcl::Rect(0, 0, GetClientWidth(), H));
    for (int I = 0; I < FMax; ++I) {
        const vcl::TRect Square = vcl::Rect(I * W + 2, 2, (I + 1) * W - 2, H - 2);
        C->GetBrush()->SetColor(I < FValue ? (GetEnabled() ? FFillColor : vcl::clGrayText) : vcl::clWindow);
        C->FillRect(Square);
        C->GetBrush()->SetColor(vcl::clBtnShadow);
        C->FrameRect(Square);
    }
    if (Focused()) C->DrawFocusRect(vcl::Rect(0, 0, GetClientWidth(), H));
}

// A click on square I makes Value I + 1; a click on the only filled square
// clears it, so a rating can go back to none with the pointer.
void TRatingBar::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
    vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != vcl::mbLeft) return;
    if (CanFocus()) SetFocus();
    const int Square = std::clamp(X / SquareWidth(), 0, FMax - 1) + 1;
    SetValue(Square == FValue && FValue == 1 ? 0 : Square);
}

void TRatingBar::KeyDown(win::WORD& Key, vcl::TShiftState Shift) {
    vcl::TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case win::VK_LEFT: SetValue(FValue - 1); break;
    case win::VK_RIGHT: SetValue(FValue + 1); break;
    case win::VK_HOME: SetValue(0); break;
    case win::VK_END: SetValue(FMax); break;
    default: return;
    }
    Key = 0;
}

// The arrow keys belong to the control, not to the form's focus navigation.
void TRatingBar::WMGetDlgCode(vcl::TMessage& Message) {
    vcl::TCustomControl::WMGetDlgCode(Message);
    Message.Result |= win::DLGC_WANTARROWS;
}

// The focus rectangle is part of the state the control paints.
void TRatingBar::WMSetFocus(vcl::TMessage& Message) {
    vcl::TCustomControl::WMSetFocus(Message);
    Invalidate();
}

void TRatingBar::WMKillFocus(vcl::TMessage& Message) {
    vcl::TCustomControl::WMKillFocus(Message);
    Invalidate();
}

} // namespace rating
