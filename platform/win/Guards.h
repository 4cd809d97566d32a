// SPDX-License-Identifier: MIT
// Scope guards for the window system's paired calls: a DC taken with GetDC,
// GetWindowDC or BeginPaint goes back on every path out of the scope, also
// when drawing throws, and ScopeExit runs any clean-up the same way.
#pragma once

#include "win/User.h"

#include <exception>
#include <utility>

namespace win {

/// A DC from GetDC (the client area, or the screen for a null window) or,
/// through Window(), from GetWindowDC; ReleaseDC when the guard goes. A null
/// DC (a window that is gone) stays null and is not released.
class VANTREL_API WindowDC {
public:
    explicit WindowDC(HWND Wnd) : FWnd(Wnd), FDC(GetDC(Wnd)) {}
    /// The whole window, frame included.
    static WindowDC Window(HWND Wnd) { return WindowDC(Wnd, GetWindowDC(Wnd)); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (FDC) ReleaseDC(FWnd, FDC);
    }

    HDC Get() const { return FDC; }
    operator HDC() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    WindowDC(HWND Wnd, HDC DC) : FWnd(Wnd), FDC(DC) {}
    HWND FWnd;
    HDC FDC;
};

/// BeginPaint at construction, EndPaint when the guard goes: the update
/// region is validated even when the painting code throws.
class VANTREL_API PaintDC {
public:
    explicit PaintDC(HWND Wnd) : FWnd(Wnd), FDC(BeginPaint(Wnd, &FPaint)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() {
        if (FDC) EndPaint(FWnd, &FPaint);
    }

    HDC Get() const { return FDC; }
    operator HDC() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }
    const PAINTSTRUCT& Paint() const { return FPaint; }

private:
    HWND FWnd;
    PAINTSTRUCT FPaint{};
    HDC FDC;
};

/// Runs F when the scope ends, on a normal exit and on an exception alike,
/// unless Release() was called first. F may throw (an EndUpdate that raises
/// OnChange): on a normal exit its exception goes on to the caller; while an
/// exception already leaves the scope, F's own is dropped and the first one
/// goes on, since two cannot travel at once.
template <typename F> class ScopeExit {
public:
    explicit ScopeExit(F Fn) : FFn(std::move(Fn)), FUncaught(std::uncaught_exceptions()) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) {
        if (!FActive) return;
        if (std::uncaught_exceptions() == FUncaught) {
            FFn();
            return;
        }
        try {
            FFn();
        } catch (...) {
        }
    }
    void Release() { FActive = false; }

private:
    F FFn;
    int FUncaught;
    bool FActive = true;
};

/// Runs F only when the scope is left by an exception: the undoing of a
/// half-done step. An exception from F is dropped; the first one goes on.
template <typename F> class ScopeFail {
public:
    explicit ScopeFail(F Fn) : FFn(std::move(Fn)), FUncaught(std::uncaught_exceptions()) {}
    ScopeFail(const ScopeFail&) = delete;
    ScopeFail& operator=(const ScopeFail&) = delete;
    ~ScopeFail() {
        if (std::uncaught_exceptions() == FUncaught) return;
        try {
            FFn();
        } catch (...) {
        }
    }

private:
    F FFn;
    int FUncaught;
};

} // namespace win
