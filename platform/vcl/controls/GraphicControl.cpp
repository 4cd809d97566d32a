// TGraphicControl and TCustomControl, and the lookups of the control tree:
// the control under a point, the form of a control and the capture.
#include "vcl/Controls.h"
#include "win/Guards.h"

#include "vcl/Forms.h"
#include "vcl/TypInfo.h"
#include "vcl/controls/ControlsInternal.h"

namespace vcl {

VCL_PUBLISH(TGraphicControl, TControl) {}
VCL_PUBLISH(TCustomControl, TWinControl) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() {
    FCanvas->SetControl(nullptr);
}

void TGraphicControl::WMPaint(TMessage& Message) {
    if (Message.WParam == 0) return;
    FCanvas->SetHandle(reinterpret_cast<win::HDC>(Message.WParam));
    win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
    Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() {
    FCanvas->SetControl(nullptr);
}

void TCustomControl::WMPaint(TMessage& Message) {
    FControlState.Include(csCustomPaint);
    win::ScopeExit Done([&] { FControlState.Exclude(csCustomPaint); });
    TWinControl::WMPaint(Message);
}

void TCustomControl::PaintWindow(win::HDC DC) {
    FCanvas->SetHandle(DC);
    win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
    Paint();
}

// ---- Lookups ------------------------------------------------------------------------------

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
