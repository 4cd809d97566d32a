// SPDX-License-Identifier: MIT
// TSpinButton: the up and down arrow buttons with auto-repeat.
#include "vcl/Spin.h"

#include "win/Gdi.h"
#include "win/User.h"

namespace vcl {

VCL_PUBLISH(TSpinButton, TCustomControl) {
    Published.Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Component("FocusControl", &T::GetFocusControl, &T::SetFocusControl)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& B) { return !B.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnDownClick", &T::OnDownClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnStartDrag", &T::OnStartDrag)
        .Event("OnUpClick", &T::OnUpClick);
}

namespace {
constexpr win::UINT_PTR RepeatTimer = 1;
}

TSpinButton::TSpinButton(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
    SetBounds(GetLeft(), GetTop(), 20, 25);
}

TSpinButton::~TSpinButton() {
    if (FRepeating && HandleAllocated()) win::KillTimer(GetHandle(), RepeatTimer);
}

void TSpinButton::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

TSpinButton::TSpinPart TSpinButton::PartAt(int X, int Y) {
    const TRect R = GetClientRect();
    if (X < R.left || X >= R.right || Y < R.top || Y >= R.bottom) return spNone;
    return Y < R.bottom / 2 ? spUp : spDown;
}

void TSpinButton::SetPressed(TSpinPart Value) {
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TSpinButton::Fire(TSpinPart Part) {
    if (Part == spUp && OnUpClick) OnUpClick(this);
    if (Part == spDown && OnDownClick) OnDownClick(this);
}

void TSpinButton::StopRepeat() {
    if (FRepeating && HandleAllocated()) win::KillTimer(GetHandle(), RepeatTimer);
    FRepeating = false;
}

void TSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !GetEnabled()) return;
    if (FFocusControl && FFocusControl->GetTabStop() && FFocusControl->CanFocus() &&
        !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (GetTabStop() && CanFocus() && !Focused())
        SetFocus();
    FHeld = PartAt(X, Y);
    SetPressed(FHeld);
    if (FHeld != spNone) {
        win::SetTimer(GetHandle(), RepeatTimer, InitRepeatPause, nullptr);
        FRepeating = true;
    }
}

void TSpinButton::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // Off the button it went down on, it shows as up and does not repeat.
    if (FHeld != spNone) SetPressed(PartAt(X, Y) == FHeld ? FHeld : spNone);
}

void TSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FHeld == spNone) return;
    StopRepeat();
    const TSpinPart Held = FHeld;
    FHeld = spNone;
    SetPressed(spNone);
    if (PartAt(X, Y) == Held) Fire(Held);
}

void TSpinButton::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == win::VK_UP) Fire(spUp);
    if (Key == win::VK_DOWN) Fire(spDown);
}

void TSpinButton::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    StopRepeat();
    FHeld = spNone;
    SetPressed(spNone);
}

void TSpinButton::WndProc(TMessage& Message) {
    if (Message.Msg == win::WM_TIMER && Message.WParam == RepeatTimer) {
        // After the first pause the button repeats at the faster rate.
        win::SetTimer(GetHandle(), RepeatTimer, RepeatPause, nullptr);
        if (FPressed != spNone && FPressed == FHeld) Fire(FPressed);
        return;
    }
    TCustomControl::WndProc(Message);
}

void TSpinButton::Paint() {
    TCanvas* C = GetCanvas();
    const TRect Client = GetClientRect();
    const int Middle = Client.bottom / 2;
    const TRect Parts[2] = {{0, 0, Client.right, Middle}, {0, Middle, Client.right, Client.bottom}};
    for (int I = 0; I < 2; ++I) {
        TRect R = Parts[I];
        const bool Down = FPressed == (I == 0 ? spUp : spDown);
        win::DrawEdge(C->GetHandle(), &R, Down ? win::EDGE_SUNKEN : win::EDGE_RAISED,
                      win::BF_RECT | win::BF_SOFT | win::BF_MIDDLE | win::BF_ADJUST);
        // The arrow: a small triangle in the middle, moved in a pixel while pressed.
        const int Half = std::max(1, std::min((R.right - R.left) / 4, (R.bottom - R.top) / 2));
        const int Cx = (R.left + R.right) / 2 + (Down ? 1 : 0);
        const int Cy = (R.top + R.bottom) / 2 + (Down ? 1 : 0);
        C->GetPen()->SetColor(GetEnabled() ? clBtnText : clBtnShadow);
        for (int Row = 0; Row < Half; ++Row) {
            const int Y = I == 0 ? Cy - Half / 2 + Row : Cy + Half / 2 - Row;
            C->MoveTo(Cx - Row, Y);
            C->LineTo(Cx + Row + 1, Y);
        }
    }
}

} // namespace vcl
