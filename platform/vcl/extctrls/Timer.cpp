// SPDX-License-Identifier: MIT
// TTimer: OnTimer every Interval milliseconds, from the window system's timers.
#include "vcl/ExtCtrls.h"

#include "vcl/controls/ControlsInternal.h"

#include "win/User.h"

#include <unordered_map>

namespace vcl {

VCL_PUBLISH(TTimer, TComponent) {
    Published.Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Int("Interval", &T::GetInterval, &T::SetInterval, 1000u)
        .Event("OnTimer", &T::GetOnTimer, &T::SetOnTimer);
}

namespace {

// The running timers by the id the window system gave them.
std::unordered_map<std::uintptr_t, TTimer*>& Running() {
    static detail::TImmortal<std::unordered_map<std::uintptr_t, TTimer*>> Map;
    return Map.Get();
}

} // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    FEnabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    if (FInterval == Value) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value) {
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (FTimerId) {
        win::KillTimer(nullptr, FTimerId);
        Running().erase(FTimerId);
        FTimerId = 0;
    }
    // A designed timer does not run; a loading one starts once it is complete.
    const TComponentState State = GetComponentState();
    if (!FEnabled || FInterval == 0 || !FOnTimer || State.Contains(csDesigning) || State.Contains(csLoading))
        return;
    FTimerId = win::SetTimer(nullptr, 0, FInterval, &TTimer::TimerProc);
    if (FTimerId) Running()[FTimerId] = this;
}

void TTimer::TimerProc(win::HWND, win::UINT, std::uintptr_t Id, win::DWORD) {
    auto It = Running().find(Id);
    if (It == Running().end()) return;
    TTimer* T = It->second;
    try {
        T->Timer();
    } catch (...) {
        detail::HandleCurrentException(T);
    }
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

} // namespace vcl
