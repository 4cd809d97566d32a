// SPDX-License-Identifier: MIT
// TWinControl painting: the window's own content, then its windowless
// children in z-order, each through WM_PAINT with the DC moved to its bounds.
#include "vcl/Controls.h"
#include "win/Guards.h"

#include "win/Gdi.h"

#include <algorithm>
#include <optional>

namespace vcl {

// ---- Painting ------------------------------------------------------------------------------

void TWinControl::Invalidate() {
    Perform(CM_INVALIDATE);
}

void TWinControl::CMInvalidate(TMessage&) {
    if (FHandle)
        win::InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? win::FALSE : win::TRUE);
}

void TWinControl::Update() {
    if (FHandle) win::UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::WMPaint(TMessage& Message) {
    const bool NativeClass = FDefWndProc && FDefWndProc != &win::DefWindowProc;
    if (NativeClass && !FControlState.Contains(csCustomPaint) && Message.WParam == 0) {
        // The window class paints itself (with its own BeginPaint); windowless
        // children then go on top.
        DefaultHandler(Message);
        if (!FControls.empty() && FHandle) {
            const win::WindowDC DC(FHandle);
            PaintControls(DC, nullptr);
        }
        return;
    }
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
    win::HDC DC = reinterpret_cast<win::HDC>(Message.WParam);
    // Without a DC in the message the paint is ours to begin and to end.
    std::optional<win::PaintDC> Own;
    if (!DC) DC = Own.emplace(FHandle);
    if (!DC) return;
    if (FControls.empty()) {
        PaintWindow(DC);
    } else {
        // Opaque windowless children cover their part; the window skips it.
        const int Saved = win::SaveDC(DC);
        int Clip = win::SIMPLEREGION;
        for (TControl* C : FControls)
            if (C->GetVisible() && C->FControlStyle.Contains(csOpaque)) {
                Clip = win::ExcludeClipRect(DC, C->GetLeft(), C->GetTop(), C->GetLeft() + C->GetWidth(),
                                            C->GetTop() + C->GetHeight());
                if (Clip == win::NULLREGION) break;
            }
        if (Clip != win::NULLREGION) PaintWindow(DC);
        win::RestoreDC(DC, Saved);
    }
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(win::HDC DC) {
    TMessage Message{win::WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    // Our own classes have nothing to paint but the background; a native
    // class is asked to paint into the given DC.
    if (FDefWndProc && FDefWndProc != &win::DefWindowProc) DefaultHandler(Message);
}

void TWinControl::PaintControls(win::HDC DC, TControl* First) {
    auto It = FControls.begin();
    if (First) {
        It = std::find(FControls.begin(), FControls.end(), First);
        if (It == FControls.end()) It = FControls.begin();
    }
    const bool Designing = GetComponentState().Contains(csDesigning);
    // A copy: painting code may change the z-order.
    const std::vector<TControl*> Controls(It, FControls.end());
    for (TControl* C : Controls) {
        const bool Shown = C->GetVisible() || (Designing && !C->FControlStyle.Contains(csNoDesignVisible));
        const win::RECT Bounds = C->GetBoundsRect();
        if (!Shown || !win::RectVisible(DC, &Bounds)) continue;
        const int Saved = win::SaveDC(DC);
        win::POINT Org;
        win::GetWindowOrgEx(DC, &Org);
        win::SetWindowOrgEx(DC, Org.x - C->GetLeft(), Org.y - C->GetTop(), nullptr);
        win::IntersectClipRect(DC, 0, 0, C->GetWidth(), C->GetHeight());
        C->Perform(win::WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        win::RestoreDC(DC, Saved);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    const bool NativeClass = FDefWndProc && FDefWndProc != &win::DefWindowProc;
    if (NativeClass) {
        DefaultHandler(Message);
        return;
    }
    if (!FControlStyle.Contains(csOpaque)) {
        const win::RECT R = GetClientRect();
        win::FillRect(reinterpret_cast<win::HDC>(Message.WParam), &R, FBrush->GetHandle());
    }
    Message.Result = 1;
}

void TWinControl::WMNCPaint(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMNCHitTest(TMessage& Message) {
    DefaultHandler(Message);
    // A window that is transparent to the pointer still takes it over a
    // windowless child.
    if (Message.Result == win::HTTRANSPARENT) {
        const TPoint P = ScreenToClient(TPoint{Message.XPos(), Message.YPos()});
        if (ControlAtPos(P, false)) Message.Result = win::HTCLIENT;
    }
}

} // namespace vcl
