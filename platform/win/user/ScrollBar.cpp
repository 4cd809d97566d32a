// SPDX-License-Identifier: MIT
#include "win/user/ScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace win {

// Derives the arrows, track and thumb from one bar rectangle and one scroll range, and maps points
// back to parts and positions. The sums run in upright coordinates: Upright swaps x and y for a
// horizontal bar, and as the swap is its own inverse, the same call converts there and back. No
// result is cached, so each answer follows the rectangle and range set last.
RECT TScrollBarGeometry::Upright(const RECT& R) const {
    if (FKind == TScrollBarKind::Vertical) return R;
    return {R.top, R.left, R.bottom, R.right};
}

int TScrollBarGeometry::ArrowHeight() const {
    const RECT r = Upright(FRect);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A bar too short for two square arrows shares its length between them.
    return std::min(width, height / 2);
}

RECT TScrollBarGeometry::UpArrow() const {
    const RECT r = Upright(FRect);
    return Upright({r.left, r.top, r.right, r.top + ArrowHeight()});
}

RECT TScrollBarGeometry::DownArrow() const {
    const RECT r = Upright(FRect);
    return Upright({r.left, r.bottom - ArrowHeight(), r.right, r.bottom});
}

RECT TScrollBarGeometry::Track() const {
    const RECT r = Upright(FRect);
    return Upright({r.left, r.top + ArrowHeight(), r.right, r.bottom - ArrowHeight()});
}

int TScrollBarGeometry::MaxPos() const {
    // A Page of 0 counts as 1. Range 0..99 with Page 10 gives 99 - 10 + 1 = 90; a page larger than
    // the range gives Min.
    return std::max(FRange.Min, FRange.Max - std::max(FRange.Page, 1) + 1);
}

RECT TScrollBarGeometry::UprightThumb() const {
    const RECT track = Upright(Track());
    const int trackLen = track.bottom - track.top;
    const long steps = static_cast<long>(FRange.Max) - FRange.Min + 1;
    // Also keeps the clamp below valid, which needs MinThumb <= trackLen.
    if (!CanScroll() || steps <= 0 || trackLen < MinThumb) return {};
    const int page = std::max(FRange.Page, 1);
    // Track 100, range 0..99, Page 10: 100 * 10 / 100 = 10 pixels. Page 5 would give 5 and is
    // raised to MinThumb, 8.
    const int thumbLen =
        std::clamp(static_cast<int>(static_cast<long long>(trackLen) * page / steps), MinThumb, trackLen);
    const long span = steps - page; // positions beyond the first
    const int pos = std::clamp(FRange.Pos, FRange.Min, MaxPos()) - FRange.Min;
    // Scaling by the free length, not the whole track, puts the last position flush with the
    // track's end: (100 - 10) * 90 / 90 = 90, and 90 + 10 = 100.
    const int offset =
        span > 0 ? static_cast<int>(static_cast<long long>(trackLen - thumbLen) * pos / span) : 0;
    return {track.left, track.top + offset, track.right, track.top + offset + thumbLen};
}

RECT TScrollBarGeometry::Thumb() const {
    return Upright(UprightThumb());
}

TScrollPart TScrollBarGeometry::HitTest(POINT P) const {
    auto inside = [&](const RECT& R) {
        return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
    };
    if (!inside(FRect)) return TScrollPart::None;
    if (inside(UpArrow())) return TScrollPart::LineUp;
    if (inside(DownArrow())) return TScrollPart::LineDown;
    const RECT thumb = UprightThumb();
    if (thumb.bottom <= thumb.top) return TScrollPart::None; // nothing to scroll: the track does nothing
    // P is already inside the bar and off both arrows, so one coordinate decides.
    const int along = Along(P);
    if (along < thumb.top) return TScrollPart::PageUp;
    if (along >= thumb.bottom) return TScrollPart::PageDown;
    return TScrollPart::Thumb;
}

int TScrollBarGeometry::PosFromThumbTop(int Along) const {
    const RECT track = Upright(Track());
    const RECT thumb = UprightThumb();
    const int room = (track.bottom - track.top) - (thumb.bottom - thumb.top);
    // A thumb that fills the track cannot move, and the division below needs room above zero.
    if (room <= 0) return FRange.Min;
    // The inverse of the offset in UprightThumb. Track 100, range 0..199, Page 20: thumb 10, room
    // 90, span 180, so an offset of 45 gives (45 * 180 + 45) / 90 = 90.
    const long span = static_cast<long>(FRange.Max) - FRange.Min + 1 - std::max(FRange.Page, 1);
    const int offset = std::clamp(Along - track.top, 0, room);
    // Round to the nearest position, so the thumb lands where it is dropped.
    const long pos = (static_cast<long long>(offset) * span + room / 2) / room;
    return std::clamp(static_cast<int>(FRange.Min + pos), FRange.Min, MaxPos());
}

} // namespace win
