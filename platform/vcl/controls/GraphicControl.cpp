// SPDX-License-Identifier: MIT
// TGraphicControl and TCustomControl: the windowless control and the
// windowed one that paints itself, both through a canvas.
#include "vcl/Controls.h"
#include "win/Guards.h"

#include "vcl/TypInfo.h"

namespace vcl {

// Each of the two classes publishes nothing beyond what its base already does, so the bodies are
// empty.
VCL_PUBLISH(TGraphicControl, TControl) {}
VCL_PUBLISH(TCustomControl, TWinControl) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() {
    // The canvas is told to let go of the control first, while both still exist.
    FCanvas->SetControl(nullptr);
}

void TGraphicControl::WMPaint(TMessage& Message) {
    // A windowless control has no window to get a device context from, so without one in WParam
    // there is nothing to draw on.
    if (Message.WParam == 0) return;
    FCanvas->SetHandle(reinterpret_cast<win::HDC>(Message.WParam));
    // The context is only lent for this message; the guard takes it off the canvas even when Paint
    // throws.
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
    // The flag covers the whole inherited paint and is cleared on an exception too.
    win::ScopeExit Done([&] { FControlState.Exclude(csCustomPaint); });
    TWinControl::WMPaint(Message);
}

void TCustomControl::PaintWindow(win::HDC DC) {
    FCanvas->SetHandle(DC);
    win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
    Paint();
}

} // namespace vcl
