// SPDX-License-Identifier: MIT
#include "vcl/HintWindow.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

// A small popup window that shows a hint string without taking focus or mouse input. A caller
// sizes it with CalcHintRect, passes the rectangle to ActivateHint to place and show it, and hides
// it with ReleaseHint. The caption holds the text between ActivateHint and Paint. Measuring and
// painting share the same margins and text format, so the lines break in the same places.
VCL_PUBLISH(THintWindow, TCustomControl) {}

namespace {
// Text inside the frame: two pixels of ground left and right, one above and below.
constexpr int TextMarginX = 2;
constexpr int TextMarginY = 1;
constexpr UINT HintTextFormat = win::DT_LEFT | win::DT_WORDBREAK | win::DT_NOPREFIX;
} // namespace

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clInfoBk);
    GetFont()->SetColor(clInfoText);
    SetVisible(false);
}

THintWindow::~THintWindow() = default;

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // WS_BORDER gives the one-pixel frame in the window-frame colour.
    Params.Style = win::WS_POPUP | win::WS_BORDER;
    Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW;
    // With no parent, the popup is not clipped to any other window and its position is in screen
    // coordinates.
    Params.WndParent = nullptr;
    Params.WindowClass.style = win::CS_SAVEBITS;
}

// Measures on a one-pixel bitmap's canvas, so no window is needed yet. The 1 added to each margin
// is the WS_BORDER frame: text measuring 100 by 13 gives 106 by 17.
TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& Hint) {
    TBitmap Probe;
    Probe.SetSize(1, 1);
    TCanvas* C = Probe.GetCanvas();
    C->SetFont(GetFont());
    win::RECT R{0, 0, MaxWidth, 0};
    win::DrawText(C->GetHandle(), Hint.c_str(), -1, &R, HintTextFormat | win::DT_CALCRECT);
    // The frame and the margins around the text.
    return TRect{0, 0, R.right + 2 * (TextMarginX + 1), R.bottom + 2 * (TextMarginY + 1)};
}

void THintWindow::ActivateHint(TRect Rect, const std::string& Hint) {
    SetCaption(Hint);
    const int W = Rect.right - Rect.left;
    const int H = Rect.bottom - Rect.top;
    const int ScreenW = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int ScreenH = win::GetSystemMetrics(win::SM_CYSCREEN);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // screen 1920 wide and W 106, a left of 1900 becomes 1814.
    const int X = std::clamp<int>(Rect.left, 0, std::max(0, ScreenW - W));
    const int Y = std::clamp<int>(Rect.top, 0, std::max(0, ScreenH - H));
    HandleNeeded();
    win::SetWindowPos(GetHandle(), win::HWND_TOPMOST, X, Y, W, H, win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
    UpdateBounds();
    // A new caption at an unchanged size would not repaint by itself. No erase is asked for
    // because Paint fills the whole client area.
    win::InvalidateRect(GetHandle(), nullptr, win::FALSE);
}

void THintWindow::ReleaseHint() {
    if (HandleAllocated() && win::IsWindowVisible(GetHandle()))
        win::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                          win::SWP_HIDEWINDOW | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                              win::SWP_NOACTIVATE);
}

bool THintWindow::IsShowing() {
    return HandleAllocated() && win::IsWindowVisible(GetHandle());
}

void THintWindow::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = GetClientRect();
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(R);
    // Taking the handle selects the canvas's objects and sets its own text colour and background
    // mode, so the two settings below must come after it.
    const win::HDC DC = C->GetHandle();
    win::SetBkMode(DC, win::TRANSPARENT);
    win::SetTextColor(DC, ColorToRGB(GetFont()->GetColor()));
    const std::string Text = GetCaption();
    win::RECT T{R.left + TextMarginX, R.top + TextMarginY, R.right - TextMarginX, R.bottom - TextMarginY};
    win::DrawText(DC, Text.c_str(), -1, &T, HintTextFormat);
}

void THintWindow::WMNCHitTest(TMessage& Message) {
    // Mouse input passes through to the window of the same thread underneath.
    Message.Result = win::HTTRANSPARENT;
}

} // namespace vcl
