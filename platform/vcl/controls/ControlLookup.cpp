// SPDX-License-Identifier: MIT
// The lookups of the control tree: the control under a point, the form of a
// control, and the control holding the pointer's capture.
#include "vcl/Controls.h"

#include "vcl/Forms.h"
#include "vcl/controls/ControlsInternal.h"

namespace vcl {

TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
    TWinControl* Window = FindControl(win::WindowFromPoint(Pos));
    if (!Window) return nullptr;
    TControl* Child = Window->ControlAtPos(Window->ScreenToClient(Pos), AllowDisabled);
    return Child ? Child : Window;
}

TCustomForm* GetParentForm(TControl* Control) {
    if (!Control) return nullptr;
    while (Control->GetParent())
        Control = Control->GetParent();
    return dynamic_cast<TCustomForm*>(Control);
}

TControl* GetCaptureControl() {
    TWinControl* Window = FindControl(win::GetCapture());
    if (!Window) return nullptr;
    TControl* Child = detail::TInputState::Get().CapturedChildOf(Window);
    return Child ? Child : Window;
}

void SetCaptureControl(TControl* Control) {
    win::ReleaseCapture();
    detail::TInputState::Get().CaptureControl = nullptr;
    if (!Control) return;
    auto* Window = dynamic_cast<TWinControl*>(Control);
    if (!Window) {
        // A windowless control captures through its parent's window.
        Window = Control->GetParent();
        if (!Window) return;
        detail::TInputState::Get().CaptureControl = Control;
    }
    win::SetCapture(Window->GetHandle());
}

} // namespace vcl
