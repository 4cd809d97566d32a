// SPDX-License-Identifier: MIT
// The mouse on a scroll bar, for any window that has one: a press on an arrow
// or on the track steps once at once and again at each timer tick while the
// pointer stays over that part; a press on the thumb drags it (SB_THUMBTRACK)
// and drops it on release (SB_THUMBPOSITION). The owner keeps the capture and
// sends the codes where they go: to itself for WS_VSCROLL/WS_HSCROLL bars, to
// its parent for a SCROLLBAR window.
#pragma once

#include "win/WinTypes.h"
#include "win/user/ScrollBar.h"

#include <cstdint>
#include <functional>

namespace win {

class TScrollTracker {
public:
    using TSend = std::function<void(WORD Code, int Pos)>;
    static constexpr UINT RepeatDelay = 400;
    static constexpr UINT RepeatInterval = 50;

    // Starts tracking at P (the bar's own coordinates) with the window's timer
    // Id; false when P hits nothing that scrolls.
    bool Press(const TScrollBarGeometry& Bar, POINT P, HWND Wnd, std::uintptr_t TimerId, const TSend& Send);
    // Returns whether the bar must be painted again.
    bool Move(const TScrollBarGeometry& Bar, POINT P, const TSend& Send);
    void Tick(const TScrollBarGeometry& Bar, const TSend& Send);
    void Release(const TSend& Send);
    // The capture went elsewhere: stop without dropping the thumb.
    void Cancel();

    bool Active() const { return FPart != TScrollPart::None; }
    bool OnThumb() const { return FPart == TScrollPart::Thumb; }
    // The part to draw pushed in.
    TScrollPart Pressed() const { return FHot ? FPart : TScrollPart::None; }

private:
    void Stop();

    TScrollPart FPart = TScrollPart::None;
    bool FHot = false;
    int FGrab = 0;
    int FThumbPos = 0;
    POINT FLast{};
    HWND FWnd = nullptr;
    std::uintptr_t FTimer = 0;
};

// SB_LINEUP and the rest for a part; SB_ENDSCROLL for the thumb or nothing.
WORD ScrollCodeOf(TScrollPart Part);

// The new position for a scroll request on Range, as the windows with a
// standard scroll bar answer WM_VSCROLL/WM_HSCROLL: Line steps, a page steps
// Page (at least one), the thumb codes take Pos. Clamped to the range.
int ScrollTarget(const TScrollRange& Range, WORD Code, int Pos, int Line = 1);

} // namespace win
