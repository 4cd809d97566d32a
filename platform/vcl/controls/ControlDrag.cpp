// SPDX-License-Identifier: MIT
// Drag and drop: one drag at a time, its source holding the mouse capture, so
// that every mouse message reaches the source and is taken here. The target is
// the control under the pointer; it accepts through OnDragOver.
#include "vcl/Forms.h"
#include "vcl/controls/ControlsInternal.h"

#include <cstdlib>
#include <utility>

namespace vcl {

namespace detail {

struct TDragAccess {
    static void DragOver(TControl* C, TObject* Source, TPoint P, TDragState State, bool& Accept) {
        Accept = false;
        C->DragOver(Source, P.x, P.y, State, Accept);
    }
    static void DragDrop(TControl* C, TObject* Source, TPoint P) { C->DragDrop(Source, P.x, P.y); }
    static void StartDrag(TControl* C, TDragObject*& Object) { C->DoStartDrag(Object); }
    static void EndDrag(TControl* C, TObject* Target, TPoint P) { C->DoEndDrag(Target, P.x, P.y); }
    static void ForgetPress(TControl* C) { C->FControlState -= TControlState{csClicked, csLButtonDown}; }
};

} // namespace detail

namespace {

using detail::TDragAccess;

struct TDrag {
    TControl* Source = nullptr; // set while a drag runs or waits for its threshold
    TDragObject* Object = nullptr;
    bool Active = false; // past the threshold
    TPoint Start;
    int Threshold = DefaultDragThreshold;
    TControl* Target = nullptr;
    bool Accepted = false;
    // While the drop and end events run: cleared when their control goes.
    TControl* EndingSource = nullptr;
    TControl* EndingTarget = nullptr;
    // A right press cancelled the drag: its release is the cancel's too, and
    // asks for no context menu wherever it lands.
    bool SwallowRightRelease = false;
};

TDrag& Drag() {
    static TDrag State;
    return State;
}

TObject* SourceObject(const TDrag& D) {
    return D.Object ? static_cast<TObject*>(D.Object) : D.Source;
}

TPoint CursorPos() {
    win::POINT P{};
    win::GetCursorPos(&P);
    return TPoint{P.x, P.y};
}

// The window a control's capture is held through.
TWinControl* CaptureWindow(TControl* C) {
    if (auto* W = dynamic_cast<TWinControl*>(C)) return W;
    return C->GetParent();
}

TControl* TargetAt(const TPoint& P) {
    TControl* C = FindDragTarget(P, false);
    if (C && C->GetComponentState().Contains(csDesigning)) return nullptr;
    return C;
}

void ShowCursor(const TDrag& D, const TPoint& P) {
    TCursor Cursor = crNoDrop;
    if (D.Object) {
        TPoint Local = D.Target ? D.Target->ScreenToClient(P) : P;
        Cursor = D.Object->GetDragCursor(D.Accepted, Local.x, Local.y);
    } else if (D.Accepted) {
        Cursor = D.Source->GetDragCursor();
    }
    win::SetCursor(Screen->GetCursors(Cursor));
}

void DragTo(const TPoint& P) {
    TDrag& D = Drag();
    TControl* NewTarget = TargetAt(P);
    if (NewTarget != D.Target) {
        if (TControl* Old = D.Target) {
            D.Target = nullptr;
            D.Accepted = false;
            bool Ignored = false;
            TDragAccess::DragOver(Old, SourceObject(D), Old->ScreenToClient(P), dsDragLeave, Ignored);
            if (!D.Source) return; // the handler ended the drag
            NewTarget = TargetAt(P);
        }
        D.Target = NewTarget;
        if (NewTarget) {
            bool Accept = false;
            TDragAccess::DragOver(NewTarget, SourceObject(D), NewTarget->ScreenToClient(P), dsDragEnter,
                                  Accept);
            D.Accepted = Accept && D.Target == NewTarget;
        }
    } else if (NewTarget) {
        bool Accept = false;
        TDragAccess::DragOver(NewTarget, SourceObject(D), NewTarget->ScreenToClient(P), dsDragMove, Accept);
        D.Accepted = Accept && D.Target == NewTarget;
    }
    if (D.Source) ShowCursor(D, P);
}

// Whether the press that began the drag still makes a click of its release.
enum class TPress { Forget, Keep };

// Ends the drag: the target hears of the drop (or of the pointer leaving it),
// then the source of where it ended. The state is clear before either runs,
// so their handlers may start another drag.
void DragDone(bool Drop, TPress Press = TPress::Forget) {
    TDrag& D = Drag();
    if (!D.Source) return;
    const TPoint P = CursorPos();
    TObject* Source = SourceObject(D);
    const bool Dropped = Drop && D.Active && D.Target && D.Accepted;
    D.EndingSource = D.Source;
    D.EndingTarget = D.Target;
    TControl* CaptureHolder = D.Source;
    D.Source = nullptr;
    D.Object = nullptr;
    D.Target = nullptr;
    D.Active = D.Accepted = false;
    if (Press == TPress::Forget) TDragAccess::ForgetPress(CaptureHolder);
    if (GetCaptureControl() == CaptureHolder) SetCaptureControl(nullptr);

    if (TControl* Target = D.EndingTarget) {
        const TPoint Local = Target->ScreenToClient(P);
        if (Dropped) {
            TDragAccess::DragDrop(Target, Source, Local);
        } else {
            bool Ignored = false;
            TDragAccess::DragOver(Target, Source, Local, dsDragLeave, Ignored);
        }
    }
    TControl* Target = Dropped ? D.EndingTarget : nullptr;
    TPoint Local{0, 0};
    if (Target) Local = Target->ScreenToClient(P);
    D.EndingTarget = nullptr;
    if (TControl* Ended = std::exchange(D.EndingSource, nullptr)) TDragAccess::EndDrag(Ended, Target, Local);
}

} // namespace

// ---- The control's side ----------------------------------------------------------------

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) {
    return Accepted ? crDrag : crNoDrop;
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
    TDrag& D = Drag();
    if (D.Source || GetComponentState().Contains(csDesigning)) return;
    if (!CaptureWindow(this)) return;
    TDragObject* Object = nullptr;
    TDragAccess::StartDrag(this, Object);
    // Taking the capture first: its change notifications must not end a drag
    // that has not begun.
    SetCaptureControl(this);
    D.Source = this;
    D.Object = Object;
    D.Start = CursorPos();
    D.Threshold = Threshold < 0 ? DefaultDragThreshold : Threshold;
    D.Target = nullptr;
    D.Accepted = false;
    D.Active = Immediate;
    if (Immediate) DragTo(D.Start);
}

void TControl::EndDrag(bool Drop) {
    if (Dragging()) DragDone(Drop);
}

bool TControl::Dragging() const {
    return Drag().Source == this;
}

void TControl::BeginAutoDrag() {
    BeginDrag(true, DefaultDragThreshold);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    if (!OnDragOver) return;
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void CancelDrag() {
    DragDone(false);
}

// ---- The message hooks -------------------------------------------------------------------

bool detail::DragMouseMessage(TControl* Control, TMessage& Message) {
    TDrag& D = Drag();
    if (D.SwallowRightRelease) {
        if (Message.Msg == win::WM_RBUTTONUP) {
            D.SwallowRightRelease = false;
            return true;
        }
        if (Message.Msg == win::WM_RBUTTONDOWN || Message.Msg == win::WM_RBUTTONDBLCLK)
            D.SwallowRightRelease = false;
    }
    if (!D.Source || D.Source != Control) return false;
    switch (Message.Msg) {
    case win::WM_MOUSEMOVE: {
        const TPoint P = CursorPos();
        if (!D.Active &&
            (std::abs(P.x - D.Start.x) >= D.Threshold || std::abs(P.y - D.Start.y) >= D.Threshold))
            D.Active = true;
        if (D.Active) DragTo(P);
        return true;
    }
    case win::WM_LBUTTONUP:
        if (D.Active) {
            DragDone(true);
            return true;
        }
        // Released before the pointer went far enough: a plain click.
        DragDone(false, TPress::Keep);
        return false;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
        D.SwallowRightRelease = true;
        DragDone(false);
        return true;
    default: return true;
    }
}

bool detail::DragKeyMessage(TMessage& Message) {
    if (!Drag().Source || Message.WParam != win::VK_ESCAPE) return false;
    DragDone(false);
    Message.Result = 1;
    return true;
}

void detail::DragCaptureChanged(TWinControl* Window, win::HWND NewCapture) {
    TDrag& D = Drag();
    if (!D.Source || CaptureWindow(D.Source) != Window) return;
    if (Window->HandleAllocated() && NewCapture == Window->GetHandle()) return;
    DragDone(false);
}

void detail::DragControlDestroyed(TControl* Control) {
    TDrag& D = Drag();
    if (D.EndingSource == Control) D.EndingSource = nullptr;
    if (D.EndingTarget == Control) D.EndingTarget = nullptr;
    if (D.Target == Control) {
        D.Target = nullptr;
        D.Accepted = false;
    }
    if (D.Source == Control) {
        // Nothing is told: the source is going, and a target only hears of
        // drops from a living one.
        TWinControl* Holder = CaptureWindow(Control);
        D = TDrag{};
        if (Holder && Holder->HandleAllocated() && win::GetCapture() == Holder->GetHandle())
            win::ReleaseCapture();
    }
}

} // namespace vcl
