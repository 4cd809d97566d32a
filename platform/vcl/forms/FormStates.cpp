// SPDX-License-Identifier: MIT
// TCustomForm: window state, form style, border icons, auto size and scaling on load.
#include "vcl/Forms.h"

#include <algorithm>

namespace vcl {

// Applies the form properties that affect its window or its size. While a form is loading, window
// state and auto size are only stored, and Loaded applies them once the children and the client
// size are known. Form style and border icons are read when the window is created, so a change to
// them recreates an existing window.
void TCustomForm::SetWindowState(TWindowState Value) {
    if (FWindowState == Value) return;
    const TWindowState Old = FWindowState;
    FWindowState = Value;
    if (!GetComponentState().Contains(csLoading)) ApplyWindowState(Old);
}

void TCustomForm::ApplyWindowState(TWindowState Old) {
    // The old bounds come back before new ones are saved, so going from maximized to minimized
    // also leaves the normal size in place.
    if (Old == wsMaximized) SetBoundsRect(FRestoreBounds);
    if (FWindowState == wsMaximized) {
        FRestoreBounds = GetBoundsRect();
        SetBounds(0, 0, Screen->GetWidth(), Screen->GetHeight());
    }
    // A form that is not showing needs no more; CMShowingChanged looks at the state when it is
    // shown.
    if (!HandleAllocated() || !GetShowing()) return;
    if (FWindowState == wsMinimized)
        win::ShowWindow(GetHandle(), win::SW_HIDE);
    else if (Old == wsMinimized)
        win::ShowWindow(GetHandle(), win::SW_SHOWNORMAL);
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    // Refused before the field is assigned, so the form keeps its previous style.
    if (Value == fsMDIChild || Value == fsMDIForm)
        throw EInvalidOperation("FormStyle " + EnumName(Value) +
                                " is not supported: this platform has no MDI frame windows");
    FFormStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (FAutoSize && !GetComponentState().Contains(csLoading)) FitToChildren();
}

void TCustomForm::FitToChildren() {
    int Right = 0, Bottom = 0;
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* C = GetControl(I);
        // Aligned children take their size from the form, so measuring them would tie the form to
        // its own size.
        if (!C->GetVisible() || C->GetAlign() != alNone) continue;
        Right = std::max(Right, C->GetLeft() + C->GetWidth());
        Bottom = std::max(Bottom, C->GetTop() + C->GetHeight());
    }
    // Without a visible, unaligned child to measure, the form keeps its size.
    if (Right == 0 && Bottom == 0) return;
    TControl::SetClientWidth(Right + GetBorderWidth());
    TControl::SetClientHeight(Bottom + GetBorderWidth());
}

void TCustomForm::ScaleBy(int M, int D) {
    if (M == D || D <= 0) return;
    // The form keeps its place on the screen; its size and everything inside it scale.
    const int Left = GetLeft(), Top = GetTop();
    ChangeScale(M, D);
    SetBounds(Left, Top, GetWidth(), GetHeight());
    // Rounds to the nearest pixel, with the product in 64 bits against overflow: 13 scaled by
    // 120/96 is (1560 + 48) / 96 = 16.
    auto S = [&](int V) { return static_cast<int>((1LL * V * M + D / 2) / D); };
    FClientWidth = S(FClientWidth);
    FClientHeight = S(FClientHeight);
    FTextHeight = S(FTextHeight);
}

void TCustomForm::ScaleOnLoad() {
    // A DesignTimePPI other than its default of 96 takes precedence over PixelsPerInch.
    const int Stored = FDesignTimePPI != 96 ? FDesignTimePPI : FPixelsPerInch;
    const int Target = Screen->GetPixelsPerInch();
    if (!FScaled || Stored <= 0 || Stored == Target) return;
    ScaleBy(Target, Stored);
    // Both fields now describe the scaled form, so a second call finds Stored equal to Target and
    // does nothing.
    FPixelsPerInch = Target;
    FDesignTimePPI = 96;
}

} // namespace vcl
