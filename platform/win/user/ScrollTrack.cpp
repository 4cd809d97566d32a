// SPDX-License-Identifier: MIT
#include "win/user/ScrollTrack.h"

#include "win/User.h"

#include <algorithm>

namespace win {

// Turns mouse events on a bar into scroll codes, and scroll codes into positions. Press chooses
// the part, Move and Tick act on that same part, and Release or Cancel ends the run through Stop.
// The tracker never changes the range: it reports through Send and reads the bar it is handed on
// each call. FPart is None while idle, and Move, Tick and Release then do nothing.
WORD ScrollCodeOf(TScrollPart Part) {
    switch (Part) {
    case TScrollPart::LineUp: return SB_LINEUP;
    case TScrollPart::LineDown: return SB_LINEDOWN;
    case TScrollPart::PageUp: return SB_PAGEUP;
    case TScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

int ScrollTarget(const TScrollRange& Range, WORD Code, int Pos, int Line) {
    // The same limit as TScrollBarGeometry::MaxPos. It is never below Min, as the clamp at the end
    // requires.
    const int maxPos = std::max(Range.Min, Range.Max - std::max(Range.Page, 1) + 1);
    const int page = std::max(Range.Page, 1);
    int to = Range.Pos;
    switch (Code) {
    case SB_LINEUP: to -= Line; break;
    case SB_LINEDOWN: to += Line; break;
    case SB_PAGEUP: to -= page; break;
    case SB_PAGEDOWN: to += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = Pos; break;
    case SB_TOP: to = Range.Min; break;
    case SB_BOTTOM: to = maxPos; break;
    // Codes that ask for no movement, such as SB_ENDSCROLL, leave the position as it is, without
    // clamping.
    default: return Range.Pos;
    }
    return std::clamp(to, Range.Min, maxPos);
}

bool TScrollTracker::Press(const TScrollBarGeometry& Bar, POINT P, HWND Wnd, std::uintptr_t TimerId,
                           const TSend& Send) {
    const TScrollPart part = Bar.HitTest(P);
    if (part == TScrollPart::None) return false;
    FPart = part;
    FHot = true;
    FLast = P;
    FWnd = Wnd;
    FTimer = TimerId;
    if (part == TScrollPart::Thumb) {
        const RECT thumb = Bar.Thumb();
        // Keeps the thumb from jumping to the pointer. Thumb top 40, press at 46: FGrab is 6, so a
        // move to 56 asks for a thumb top of 50.
        FGrab = Bar.Along(P) - Bar.Along(POINT{thumb.left, thumb.top});
        // A release without any movement then drops the thumb where it was.
        FThumbPos = Bar.Range().Pos;
        return true;
    }
    Send(ScrollCodeOf(part), 0);
    if (FWnd) SetTimer(FWnd, FTimer, RepeatDelay, nullptr);
    return true;
}

bool TScrollTracker::Move(const TScrollBarGeometry& Bar, POINT P, const TSend& Send) {
    if (!Active()) return false;
    FLast = P;
    if (FPart == TScrollPart::Thumb) {
        const int pos = Bar.PosFromThumbTop(Bar.Along(P) - FGrab);
        // Several pixels can map to one position; those moves send nothing.
        if (pos == FThumbPos) return false;
        FThumbPos = pos;
        Send(SB_THUMBTRACK, pos);
        return true;
    }
    // Moving off an arrow or page area only changes its pushed look; the steps come from Tick.
    const bool hot = Bar.HitTest(P) == FPart;
    if (hot == FHot) return false;
    FHot = hot;
    return true;
}

void TScrollTracker::Tick(const TScrollBarGeometry& Bar, const TSend& Send) {
    if (!Active() || FPart == TScrollPart::Thumb) return;
    // Replaces the longer first delay. It is armed before Send, so a handler that cancels tracking
    // also stops this timer.
    if (FWnd) SetTimer(FWnd, FTimer, RepeatInterval, nullptr);
    // A page step stops once the thumb has come under the pointer.
    FHot = Bar.HitTest(FLast) == FPart;
    // While the pointer is elsewhere the timer keeps running, so stepping resumes when it returns.
    if (FHot) Send(ScrollCodeOf(FPart), 0);
}

void TScrollTracker::Release(const TSend& Send) {
    if (!Active()) return;
    const bool thumb = FPart == TScrollPart::Thumb;
    const int pos = FThumbPos;
    // Stopped before sending, so a handler that calls back finds the tracker idle; the part and
    // position were copied first.
    Stop();
    if (thumb) Send(SB_THUMBPOSITION, pos);
    Send(SB_ENDSCROLL, 0);
}

void TScrollTracker::Cancel() {
    Stop();
}

void TScrollTracker::Stop() {
    // A thumb drag never started a timer. FPart must be read before it is reset.
    if (FWnd && FPart != TScrollPart::Thumb) KillTimer(FWnd, FTimer);
    FPart = TScrollPart::None;
    FHot = false;
}

} // namespace win
