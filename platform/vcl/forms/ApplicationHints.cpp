// SPDX-License-Identifier: MIT
// TApplication's hints: which control's hint is due, the timers of the
// pauses, and the hint window.
#include "vcl/Forms.h"

#include "vcl/HintWindow.h"
#include "vcl/Menus.h"
#include "win/User.h"

namespace vcl {

namespace {

constexpr std::uintptr_t HintTimerId = 1;
// The hint's top edge is this far below the pointer's hot spot, clear of the
// arrow.
constexpr int HintBelowPointer = 20;
constexpr int HintMaxWidth = 300;

// The first control up the parent chain whose (effective) ShowHint is set;
// none on a designer.
TControl* HintControlOf(TControl* Control) {
    TControl* C = Control;
    while (C && !C->GetShowHint())
        C = C->GetParent();
    if (C && C->GetComponentState().Contains(csDesigning)) return nullptr;
    return C;
}

// The first non-empty Hint up the parent chain: a spin button shows its pair's.
std::string HintOf(TControl* Control) {
    for (TControl* C = Control; C; C = C->GetParent())
        if (!C->GetHint().empty()) return C->GetHint();
    return {};
}

bool EndsHint(UINT Msg) {
    switch (Msg) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
    case win::WM_MOUSEWHEEL: return true;
    default: return false;
    }
}

} // namespace

void TApplication::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    if (!Value) CancelHint();
}

void TApplication::SetHint(const std::string& Value) {
    if (FHint == Value) return;
    FHint = Value;
    if (OnHint) OnHint(this);
}

void TApplication::CancelHintOn(const win::MSG& Msg) {
    if (EndsHint(Msg.message)) {
        CancelHint();
    } else if (Msg.message == win::WM_MOUSEMOVE) {
        // No hint comes up while a button is held (a spin button repeating).
        if (Msg.wParam & (win::MK_LBUTTON | win::MK_RBUTTON | win::MK_MBUTTON)) return;
        win::POINT P;
        if (win::GetCursorPos(&P)) HintMouseMessage(P);
    }
}

void TApplication::HintMouseMessage(TPoint Screen) {
    // A menu that is open tracks the pointer itself, as does a window that
    // holds the capture (a drop-down list, a drag).
    if (GetOpenPopupMenu() || win::GetCapture()) {
        CancelHint();
        return;
    }
    TControl* Control = FShowHint ? HintControlOf(FindDragTarget(Screen, true)) : nullptr;
    if (!Control) {
        CancelHint();
        return;
    }
    if (Control == FHintControl) return;
    // From one hint straight to the next the short pause is enough.
    const bool Switching = FHintShowing;
    FHintControl = Control;
    StartHintTimer(Switching ? FHintShortPause : FHintPause, true);
}

void TApplication::HintMouseIdle(TControl* Control) {
    SetHint(Control ? GetLongHint(HintOf(Control)) : std::string());
    // The pointer left every window of ours: no mouse move tells of that.
    if (!Control && FHintControl) CancelHint();
}

void TApplication::CancelHint() {
    StopHintTimer();
    FHintControl = nullptr;
    HideHintWindow();
}

void TApplication::HideHintWindow() {
    if (FHintShowing && FHintWindow) FHintWindow->ReleaseHint();
    FHintShowing = false;
}

void TApplication::StartHintTimer(int Ms, bool ShowNext) {
    if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>(nullptr);
    FHintTimerShows = ShowNext;
    FHintTimerRunning = true;
    // Timers run in the hint window's name, so they go with it.
    win::SetTimer(FHintWindow->GetHandle(), HintTimerId, static_cast<UINT>(std::max(Ms, 0)), &HintTimerProc);
}

void TApplication::StopHintTimer() {
    if (!FHintTimerRunning) return;
    FHintTimerRunning = false;
    if (FHintWindow && FHintWindow->HandleAllocated()) win::KillTimer(FHintWindow->GetHandle(), HintTimerId);
}

void TApplication::HintTimerProc(win::HWND, win::UINT, std::uintptr_t, win::DWORD) {
    Application->HintTimerExpired();
}

void TApplication::HintTimerExpired() {
    StopHintTimer();
    if (!FHintTimerShows) {
        // The hide pause is over; the hint stays away until the pointer moves
        // to another control (or comes back).
        HideHintWindow();
        return;
    }
    ShowHintNow();
}

void TApplication::ShowHintNow() {
    TControl* Control = FHintControl;
    const std::string Text = Control ? GetShortHint(HintOf(Control)) : std::string();
    if (!Control || Text.empty() || !FShowHint || !Control->GetShowHint()) {
        HideHintWindow();
        return;
    }
    win::POINT P;
    win::GetCursorPos(&P);
    FHintWindow->SetColor(FHintColor);
    TRect R = FHintWindow->CalcHintRect(HintMaxWidth, Text);
    // Below the pointer, or above it where the screen ends: pushed up from the
    // bottom edge it would lie under the pointer, which covers its text.
    int Y = P.y + HintBelowPointer;
    if (Y + R.bottom > win::GetSystemMetrics(win::SM_CYSCREEN)) Y = P.y - R.bottom;
    FHintWindow->ActivateHint(TRect{P.x, Y, P.x + R.right, Y + R.bottom}, Text);
    FHintShowing = true;
    StartHintTimer(FHintHidePause, false);
}

} // namespace vcl
