/*
 * Lays out, hit-tests and paints a vertical scroll bar. The rectangles are worked out afresh from
 * FRect and FRange on each call, so no cached layout can go stale. ArrowHeight sizes both arrows,
 * Track is what they leave between them, and Thumb places the thumb inside it. HitTest and Paint
 * share these rectangles, so a click lands on the part that is drawn there. PosFromThumbTop runs
 * Thumb's mapping backwards. An empty Thumb means there is nothing to drag, and callers test for
 * it.
 */
#include "win/ScrollBar.h"

#include "win/Bitmap.h"
#include "win/Gdi.h"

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

// The last position that still shows a full page: 0..99 with Page 10 gives 90. The result is at
// least Min, which keeps the clamps to Min..MaxPos valid.
int TVScrollBar::MaxPos() const {
    return std::max(FRange.Min, FRange.Max - std::max(FRange.Page, 1) + 1);
}

RECT TVScrollBar::Thumb() const {
    const RECT track = Track();
    const int trackLen = track.bottom - track.top;
    const long steps = static_cast<long>(FRange.Max) - FRange.Min + 1;
    // std::clamp below needs its lower bound no higher than its upper one, so a track shorter than
    // MinThumb gets no thumb.
    if (!CanScroll() || steps <= 0 || trackLen < MinThumb) return {};
    const int page = std::max(FRange.Page, 1);
    const int thumbLen =
        std::clamp(static_cast<int>(static_cast<long long>(trackLen) * page / steps), MinThumb, trackLen);
    const long span = steps - page; // positions beyond the first
    const int pos = std::clamp(FRange.Pos, FRange.Min, MaxPos()) - FRange.Min;
    // With a 168 pixel track, a 16 pixel thumb, range 0..99 and Page 10, Pos 45 gives 152 * 45 /
    // 90 = 76. At MaxPos, pos equals span and the thumb touches the track's end.
    const int offset =
        span > 0 ? static_cast<int>(static_cast<long long>(trackLen - thumbLen) * pos / span) : 0;
    return {track.left, track.top + offset, track.right, track.top + offset + thumbLen};
}

// Right and bottom edges are exclusive, so adjoining parts share no pixel. The arrows are reported
// even when CanScroll is false.
TScrollPart TVScrollBar::HitTest(POINT P) const {
    auto inside = [&](const RECT& R) {
        return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
    };
    if (!inside(FRect)) return TScrollPart::None;
    if (inside(UpArrow())) return TScrollPart::LineUp;
    if (inside(DownArrow())) return TScrollPart::LineDown;
    const RECT thumb = Thumb();
    if (thumb.bottom <= thumb.top) return TScrollPart::None; // nothing to scroll: the track does nothing
    if (P.y < thumb.top) return TScrollPart::PageUp;
    if (P.y >= thumb.bottom) return TScrollPart::PageDown;
    return TScrollPart::Thumb;
}

// Y is the wanted top edge of the thumb, not the pointer: a caller that drags must first take off
// where the thumb was grabbed.
int TVScrollBar::PosFromThumbTop(int Y) const {
    const RECT track = Track();
    const RECT thumb = Thumb();
    const int room = (track.bottom - track.top) - (thumb.bottom - thumb.top);
    // The thumb fills the track; room is also the divisor below.
    if (room <= 0) return FRange.Min;
    const long span = static_cast<long>(FRange.Max) - FRange.Min + 1 - std::max(FRange.Page, 1);
    const int offset = std::clamp(Y - track.top, 0, room);
    // Round to the nearest position, so the thumb lands where it is dropped.
    const long pos = (static_cast<long long>(offset) * span + room / 2) / room;
    return std::clamp(static_cast<int>(FRange.Min + pos), FRange.Min, MaxPos());
}

namespace {

// The track's classic look: a checkerboard of the highlight and face colours.
// One brush is kept and made again only when the system colours change.
HBRUSH TrackBrush() {
    static HBRUSH brush = nullptr;
    static COLORREF light = CLR_INVALID, face = CLR_INVALID;
    const COLORREF l = GetSysColor(COLOR_BTNHIGHLIGHT), f = GetSysColor(COLOR_BTNFACE);
    if (brush && l == light && f == face) return brush;
    // COLORREF keeps red in the low byte, pixels keep it in the high one: 0x00C8D0D4 becomes
    // 0x00D4D0C8.
    auto toPixel = [](COLORREF c) {
        return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    std::uint32_t bits[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * 8 + x] = ((x + y) % 2 == 0) ? toPixel(l) : toPixel(f);
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH made = pattern ? CreatePatternBrush(pattern) : nullptr;
    if (pattern) DeleteObject(pattern);
    // The old brush and colours stay cached, so the next call tries again.
    if (!made) return GetSysColorBrush(COLOR_SCROLLBAR);
    if (brush) DeleteObject(brush);
    brush = made;
    light = l;
    face = f;
    return brush;
}

void FillRow(HDC Dc, int X, int Y, int Width, HBRUSH Brush) {
    const RECT row{X, Y, X + Width, Y + 1};
    FillRect(Dc, &row, Brush);
}

// A solid triangle pointing up or down, centred in R.
void DrawArrowGlyph(HDC Dc, const RECT& R, bool Up, int Shift, HBRUSH Brush) {
    const int w = R.right - R.left, h = R.bottom - R.top;
    // A 16 x 16 arrow gets 12 / 4 + 1 = 4 rows, 1, 3, 5 and 7 pixels wide.
    const int rows = std::max(1, (std::min(w, h) - 4) / 4 + 1);
    const int base = rows * 2 - 1;
    const int left = R.left + (w - base) / 2 + Shift;
    const int top = R.top + (h - rows) / 2 + Shift;
    for (int i = 0; i < rows; ++i) {
        const int k = Up ? i : rows - 1 - i; // row k from the apex
        FillRow(Dc, left + rows - 1 - k, top + i, 2 * k + 1, Brush);
    }
}

void DrawArrow(HDC Dc, RECT R, bool Up, bool Pressed, bool Enabled) {
    if (R.bottom <= R.top) return;
    if (Pressed) {
        FillRect(Dc, &R, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(Dc, &R, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT edge = R;
        DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (Enabled) {
        DrawArrowGlyph(Dc, R, Up, Pressed ? 1 : 0, GetSysColorBrush(COLOR_BTNTEXT));
    } else {
        // The highlight goes first, one pixel down and right, so that the shadow glyph covers it
        // and leaves an etched rim.
        DrawArrowGlyph(Dc, R, Up, 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(Dc, R, Up, 0, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

} // namespace

// A pressed thumb looks the same as an idle one.
void TVScrollBar::Paint(HDC Dc, TScrollPart Pressed) const {
    if (FRect.right <= FRect.left || FRect.bottom <= FRect.top) return;
    const bool enabled = CanScroll();
    DrawArrow(Dc, UpArrow(), true, Pressed == TScrollPart::LineUp, enabled);
    DrawArrow(Dc, DownArrow(), false, Pressed == TScrollPart::LineDown, enabled);
    const RECT track = Track();
    if (track.bottom <= track.top) return;
    const RECT thumb = Thumb();
    if (thumb.bottom <= thumb.top) {
        FillRect(Dc, &track, TrackBrush());
        return;
    }
    const RECT above{track.left, track.top, track.right, thumb.top};
    const RECT below{track.left, thumb.bottom, track.right, track.bottom};
    HBRUSH pressedBrush = GetSysColorBrush(COLOR_3DDKSHADOW);
    FillRect(Dc, &above, Pressed == TScrollPart::PageUp ? pressedBrush : TrackBrush());
    FillRect(Dc, &below, Pressed == TScrollPart::PageDown ? pressedBrush : TrackBrush());
    RECT edge = thumb;
    DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

} // namespace win
