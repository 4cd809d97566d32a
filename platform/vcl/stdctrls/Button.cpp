// SPDX-License-Identifier: MIT
// TButton: a push button drawn in the classic raised look.
#include "vcl/StdCtrls.h"

#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"

#include "win/Gdi.h"
#include "win/User.h"

namespace vcl {

// Gathers clicks from the mouse, Space, Enter, Escape and the caption's accelerator and leads them
// into Click, which hands the modal result to the form before the inherited click runs. FMouseHeld
// and FSpaceHeld record a hold in progress, while FPressed is only the look that Paint draws. A
// release clicks only if its flag is still set, so a hold ended by a cancel message, or a Space
// hold ended by lost focus, makes no late click. Focus changes also repaint the form's default
// buttons, because ShowsDefault depends on the active control.
VCL_PUBLISH(TButton, TCustomControl) {
    // Each Stored condition belongs to the property just before it. The default given for TabStop
    // has to agree with the value the constructor sets.
    Published.Bool("Cancel", &T::GetCancel, &T::SetCancel, false)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Bool("Default", &T::GetDefault, &T::SetDefault, false)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("ModalResult", &T::GetModalResult, &T::SetModalResult, mrNone)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& B) { return !B.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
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

namespace {

// The default look moves with the focus between buttons: repaint every
// default button of the form when a button gains or loses the focus.
void InvalidateDefaultButtons(TWinControl* Parent) {
    if (!Parent) return;
    for (int I = 0; I < Parent->GetControlCount(); ++I) {
        TControl* C = Parent->GetControl(I);
        if (auto* B = dynamic_cast<TButton*>(C); B && B->GetDefault()) B->Invalidate();
        // Containers are searched to any depth, since a default button may sit inside a panel or
        // group box rather than directly on the form.
        if (auto* W = dynamic_cast<TWinControl*>(C)) InvalidateDefaultButtons(W);
    }
}

} // namespace

// csOpaque holds because Paint covers the whole client area, either with the face fill or with the
// filled edge.
TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
    // The button makes its clicks itself: on release over it, and from the keyboard.
    FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csDoubleClicks, csOpaque};
    SetBounds(GetLeft(), GetTop(), 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    Invalidate();
}

void TButton::Click() {
    // The form gets its result before the inherited Click, so code that runs from there finds it
    // already set and can still change it. With mrNone the form is left alone.
    if (FModalResult != mrNone)
        if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TButton::SetPressed(bool Value) {
    // MouseMove calls this for each movement during a hold, so an unchanged state must not cause a
    // repaint.
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

bool TButton::ShowsDefault() {
    // The focused button takes the default look even if FDefault is off. A default button keeps it
    // only while the form's active control is not a button, so Enter has one clear target.
    if (HandleAllocated() && Focused()) return true;
    if (!FDefault) return false;
    TCustomForm* Form = GetParentForm(this);
    return !(Form && dynamic_cast<TButton*>(Form->GetActiveControl()));
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Focus moves before the hold is recorded, so the focus handlers run while the button still
    // counts as not held.
    if (!Focused() && CanFocus()) SetFocus();
    FMouseHeld = true;
    SetPressed(true);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // While held, the button shows pressed only with the pointer over it.
    if (FMouseHeld) SetPressed(X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight());
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // A release without a recorded press does nothing, for example after WMCancelMode has cleared
    // the flag.
    if (Button != mbLeft || !FMouseHeld) return;
    FMouseHeld = false;
    // The right and bottom edges are exclusive: at the initial width of 75, X from 0 to 74 is
    // inside and 75 is outside.
    bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
    // The button stays down if Space is still held. All state is settled before Click, which can
    // run arbitrary handlers.
    SetPressed(FSpaceHeld);
    if (Inside) Click();
}

void TButton::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Key is tested after the inherited call, which takes it by reference, so a key that was
    // changed to 0 there has no effect here.
    if (Key == win::VK_SPACE) {
        FSpaceHeld = true;
        SetPressed(true);
    } else if (Key == win::VK_RETURN && Shift.Empty()) {
        // Reached when the form did not take Enter as a dialog key first.
        Key = 0;
        Click();
    }
}

void TButton::KeyUp(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    // The click needs a Space press that began here. A key pressed in another control and released
    // in this one is ignored.
    if (Key != win::VK_SPACE || !FSpaceHeld) return;
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    Click();
}

void TButton::CMDialogKey(TMessage& Message) {
    win::WORD Key = Message.CharCode();
    bool Plain = !KeyboardShiftState().Contains(ssCtrl) && !KeyboardShiftState().Contains(ssAlt) &&
                 !KeyboardShiftState().Contains(ssShift);
    // Enter goes to the button that currently shows the default look, Escape to one marked Cancel,
    // and neither counts with Ctrl, Alt or Shift down. A button that cannot take the focus passes
    // the key on to the inherited handler.
    if (Plain && ((Key == win::VK_RETURN && ShowsDefault()) || (Key == win::VK_ESCAPE && FCancel)) &&
        CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TMessage& Message) {
    if (detail::IsAccel(static_cast<char32_t>(Message.WParam), GetCaption()) && CanFocus()) {
        Click();
        // A nonzero result reports the character as handled.
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TButton::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    // The walk repaints default buttons only, so this button needs its own Invalidate to show the
    // focus rectangle when it is not one.
    InvalidateDefaultButtons(GetParentForm(this));
    Invalidate();
}

void TButton::WMKillFocus(TMessage& Message) {
    TCustomControl::WMKillFocus(Message);
    // A focus lost while Space is held cancels that press.
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    InvalidateDefaultButtons(GetParentForm(this));
    Invalidate();
}

void TButton::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    // Both holds end here, so the later button or key release finds its flag clear and does not
    // click.
    FMouseHeld = false;
    FSpaceHeld = false;
    SetPressed(false);
}

void TButton::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    Invalidate();
}

void TButton::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    Invalidate();
}

void TButton::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    Invalidate();
}

TRect TButton::PaintFace(TCanvas* C) {
    TRect R = GetClientRect();
    if (ShowsDefault()) {
        C->GetBrush()->SetColor(cl3DDkShadow);
        C->FrameRect(R);
        win::InflateRect(&R, -1, -1);
    }
    if (FPressed) {
        // Pressed: a dark outline, a shadow ring and the face, the caption moved in.
        C->GetBrush()->SetColor(cl3DDkShadow);
        C->FrameRect(R);
        win::InflateRect(&R, -1, -1);
        C->GetBrush()->SetColor(clBtnShadow);
        C->FrameRect(R);
        win::InflateRect(&R, -1, -1);
        C->GetBrush()->SetColor(clBtnFace);
        C->FillRect(R);
        win::InflateRect(&R, 2, 2);
    } else {
        TRect Edge = R;
        win::DrawEdge(C->GetHandle(), &Edge, win::EDGE_RAISED, win::BF_RECT | win::BF_SOFT | win::BF_MIDDLE);
    }
    return R;
}

void TButton::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = PaintFace(C);
    const bool IsFocused = HandleAllocated() && Focused();
    std::string Text = GetCaption();
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(bsClear);
    TRect T = R;
    if (FPressed) win::OffsetRect(&T, 1, 1);
    const win::UINT Flags = win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE;
    if (!GetEnabled()) {
        win::OffsetRect(&T, 1, 1);
        C->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T, Flags);
        win::OffsetRect(&T, -1, -1);
        C->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T, Flags);

    if (IsFocused) {
        win::InflateRect(&R, -3, -3);
        C->GetBrush()->SetColor(clBtnFace);
        C->DrawFocusRect(R);
    }
}

} // namespace vcl
