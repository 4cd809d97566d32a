// SPDX-License-Identifier: MIT
// TControlCanvas: a canvas on a control's window, or on its parent's window
// moved and clipped to the control's bounds.
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include "win/Gdi.h"
#include "win/User.h"

namespace vcl {

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value) {
    if (FControl == Value) return;
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::FreeHandle() {
    if (!FDeviceContext) return;
    // Painting code may have handed the canvas its own DC meanwhile; that one
    // is not ours to drop.
    if (PeekHandle() == FDeviceContext) SetHandle(nullptr);
    win::ReleaseDC(FWindowHandle, FDeviceContext);
    FDeviceContext = nullptr;
    FWindowHandle = nullptr;
}

void TControlCanvas::CreateHandle() {
    FreeHandle();
    if (!FControl) return;
    int OffsetX = 0, OffsetY = 0;
    win::HWND Wnd = nullptr;
    if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
        Wnd = W->GetHandle();
    } else if (TWinControl* P = FControl->GetParent()) {
        Wnd = P->GetHandle();
        OffsetX = FControl->GetLeft();
        OffsetY = FControl->GetTop();
    }
    if (!Wnd) return;
    win::HDC DC = win::GetDC(Wnd);
    if (!DC) return;
    if (OffsetX || OffsetY || !dynamic_cast<TWinControl*>(FControl)) {
        win::SetViewportOrgEx(DC, OffsetX, OffsetY, nullptr);
        win::IntersectClipRect(DC, 0, 0, FControl->GetWidth(), FControl->GetHeight());
    }
    FDeviceContext = DC;
    FWindowHandle = Wnd;
    SetHandle(DC);
}

} // namespace vcl
