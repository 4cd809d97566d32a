// SPDX-License-Identifier: MIT
// TButtonControl: the press and the look the check box and the radio button share.
#include "vcl/StdCtrls.h"

#include "vcl/Exceptions.h"

#include "vcl/controls/ControlsInternal.h"
#include "vcl/stdctrls/ButtonMarks.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

VCL_PUBLISH(TButtonControl, TCustomControl) {}

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csDoubleClicks};
    SetTabStop(true);
}

void TButtonControl::SetAlignment(TAlignment Value) {
    if (Value == taCenter)
        throw EPropertyError("Alignment of a " + ClassName() + " is taLeftJustify or taRightJustify");
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Invalidate();
}

void TButtonControl::SetPressed(bool Value) {
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (!Focused() && CanFocus()) SetFocus();
    FMouseHeld = true;
    SetPressed(true);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (FMouseHeld) SetPressed(X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight());
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FMouseHeld) return;
    FMouseHeld = false;
    const bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
    SetPressed(FSpaceHeld);
    if (Inside) Toggle();
}

void TButtonControl::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == win::VK_SPACE && Shift.Empty()) {
        FSpaceHeld = true;
        SetPressed(true);
    }
}

void TButtonControl::KeyUp(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key != win::VK_SPACE || !FSpaceHeld) return;
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    Toggle();
}

void TButtonControl::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    TCustomControl::WMKillFocus(Message);
    // A focus lost while Space is held cancels that press.
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    Invalidate();
}

void TButtonControl::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    FMouseHeld = false;
    FSpaceHeld = false;
    SetPressed(false);
}

void TButtonControl::CMDialogChar(TMessage& Message) {
    if (detail::IsAccel(static_cast<char32_t>(Message.WParam), GetCaption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TButtonControl::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    Invalidate();
}

void TButtonControl::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    Invalidate();
}

void TButtonControl::Paint() {
    TCanvas* C = GetCanvas();
    const TRect Client = GetClientRect();
    C->GetBrush()->SetColor(GetColor());
    C->GetBrush()->SetStyle(bsSolid);
    C->FillRect(Client);

    // The mark sits at the left (caption right of it) or at the right edge,
    // centred on the first line of the caption.
    C->SetFont(GetFont());
    const int LineHeight = C->TextHeight("0");
    const int Size = detail::CheckBoxSize;
    const bool MarkLeft = FAlignment == taRightJustify;
    const int BoxTop = FWordWrap ? std::max(0, (LineHeight - Size) / 2 + 1) : (Client.bottom - Size) / 2;
    const int BoxLeft = MarkLeft ? 0 : Client.right - Size;
    DrawMark(C, Rect(BoxLeft, BoxTop, BoxLeft + Size, BoxTop + Size));

    std::string Text = GetCaption();
    TRect Area = MarkLeft ? Rect(Size + 4, 0, Client.right, Client.bottom)
                          : Rect(0, 0, Client.right - Size - 4, Client.bottom);
    win::UINT Flags = MarkLeft ? win::DT_LEFT : win::DT_RIGHT;
    Flags |= FWordWrap ? win::DT_WORDBREAK : win::DT_SINGLELINE | win::DT_VCENTER;
    // The text's own rectangle, for the focus frame around it.
    TRect TextRect = Area;
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &TextRect,
                  Flags | win::DT_CALCRECT);
    const int TextWidth = TextRect.right - TextRect.left;
    const int TextHeight = TextRect.bottom - TextRect.top;
    TextRect.left = MarkLeft ? Area.left : Area.right - TextWidth;
    TextRect.right = TextRect.left + TextWidth;
    TextRect.top = FWordWrap ? 0 : (Client.bottom - TextHeight) / 2;
    TextRect.bottom = TextRect.top + TextHeight;

    C->GetBrush()->SetStyle(bsClear);
    TRect T = TextRect;
    const win::UINT DrawFlags = (Flags & ~win::DT_VCENTER) | win::DT_NOCLIP;
    if (!GetEnabled()) {
        win::OffsetRect(&T, 1, 1);
        C->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T, DrawFlags);
        win::OffsetRect(&T, -1, -1);
        C->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T, DrawFlags);
    if (HandleAllocated() && Focused() && !Text.empty()) {
        TRect F = TextRect;
        win::InflateRect(&F, 1, 1);
        C->GetBrush()->SetStyle(bsSolid);
        C->GetBrush()->SetColor(GetColor());
        C->DrawFocusRect(F);
    }
}

} // namespace vcl
