/*
 * Converts between a scroll range and pixels inside the bar's rectangle, in both directions. The
 * arrows are measured first, the track is what they leave, and the thumb is sized and placed
 * within the track. Hit-testing and dragging use that same geometry, recomputed from the rectangle
 * and range on each call, so nothing cached can go stale.
 */
#include "win/user/ScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace win {

int TVScrollBar::ArrowHeight() const {
    const int width = FRect.right - FRect.left;
    const int height = FRect.bottom - FRect.top;
    // A bar too short for two square arrows shares its height between them.
    return std::min(width, height / 2);
}

RECT TVScrollBar::UpArrow() const {
    return {FRect.left, FRect.top, FRect.right, FRect.top + ArrowHeight()};
}

RECT TVScrollBar::DownArrow() const {
    return {FRect.left, FRect.bottom - ArrowHeight(), FRect.right, FRect.bottom};
}

RECT TVScrollBar::Track() const {
    return {FRect.left, FRect.top + ArrowHeight(), FRect.right, FRect.bottom - ArrowHeight()};
}

int TVScrollBar::MaxPos() const {
    // A page below 1 counts as 1. With 0..99 and a page of 10 the last position is 90; a page
    // larger than the range gives Min.
    return std::max(FRange.Min, FRange.Max - std::max(FRange.Page, 1) + 1);
}

RECT TVScrollBar::Thumb() const {
    const RECT track = Track();
    const int trackLen = track.bottom - track.top;
    const long steps = static_cast<long>(FRange.Max) - FRange.Min + 1;
    // The track must hold MinThumb, or the clamp below would get a lower bound above its upper
    // one.
    if (!CanScroll() || steps <= 0 || trackLen < MinThumb) return {};
    const int page = std::max(FRange.Page, 1);
    const int thumbLen =
        std::clamp(static_cast<int>(static_cast<long long>(trackLen) * page / steps), MinThumb, trackLen);
    const long span = steps - page; // positions beyond the first
    const int pos = std::clamp(FRange.Pos, FRange.Min, MaxPos()) - FRange.Min;
    // A 100-pixel track with range 0..99, page 10 and position 45 gives a 10-pixel thumb at offset
    // 90 * 45 / 90 = 45.
    const int offset =
        span > 0 ? static_cast<int>(static_cast<long long>(trackLen - thumbLen) * pos / span) : 0;
    return {track.left, track.top + offset, track.right, track.top + offset + thumbLen};
}

TScrollPart TVScrollBar::HitTest(POINT P) const {
    auto inside = [&](const RECT& R) {
        return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
    };
    if (!inside(FRect)) return TScrollPart::None;
    if (inside(UpArrow())) return TScrollPart::LineUp;
    if (inside(DownArrow())) return TScrollPart::LineDown;
    const RECT thumb = Thumb();
    if (thumb.bottom <= thumb.top) return TScrollPart::None; // nothing to scroll: the track does nothing
    // The arrows are already ruled out, so the height alone decides here.
    if (P.y < thumb.top) return TScrollPart::PageUp;
    if (P.y >= thumb.bottom) return TScrollPart::PageDown;
    return TScrollPart::Thumb;
}

int TVScrollBar::PosFromThumbTop(int Y) const {
    const RECT track = Track();
    const RECT thumb = Thumb();
    const int room = (track.bottom - track.top) - (thumb.bottom - thumb.top);
    if (room <= 0) return FRange.Min;
    const long span = static_cast<long>(FRange.Max) - FRange.Min + 1 - std::max(FRange.Page, 1);
    const int offset = std::clamp(Y - track.top, 0, room);
    // Round to the nearest position, so the thumb lands where it is dropped.
    const long pos = (static_cast<long long>(offset) * span + room / 2) / room;
    // If the page covers the range, span is zero or negative and this clamp yields Min.
    return std::clamp(static_cast<int>(FRange.Min + pos), FRange.Min, MaxPos());
}

} // namespace win
