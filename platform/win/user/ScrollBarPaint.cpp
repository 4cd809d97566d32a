// SPDX-License-Identifier: MIT
#include "win/Bitmap.h"
#include "win/Gdi.h"
#include "win/user/ScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace win {

namespace {

// The track's classic look: a checkerboard of the highlight and face colours.
// One brush is kept and made again only when the system colours change.
HBRUSH TrackBrush() {
    // Draws a bar from the rectangles that hit-testing uses: both arrow buttons first, then the
    // track on either side of the thumb, then the raised thumb. The part passed as Pressed is
    // drawn pushed in or darkened, and a bar that cannot scroll gets greyed arrows and a plain
    // track. The pattern brush and its two colours are statics shared by all bars and have no
    // lock, so painting must stay on one thread.
    static HBRUSH brush = nullptr;
    static COLORREF light = CLR_INVALID, face = CLR_INVALID;
    const COLORREF l = GetSysColor(COLOR_BTNHIGHLIGHT), f = GetSysColor(COLOR_BTNFACE);
    if (brush && l == light && f == face) return brush;
    auto toPixel = [](COLORREF c) {
        // COLORREF keeps red in the low byte, the bitmap wants it in the third: pure red 0x0000FF
        // becomes 0xFF0000.
        return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    std::uint32_t bits[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * 8 + x] = ((x + y) % 2 == 0) ? toPixel(l) : toPixel(f);
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH made = pattern ? CreatePatternBrush(pattern) : nullptr;
    if (pattern) DeleteObject(pattern);
    // The system brush is not stored in the static, which would later be passed to DeleteObject.
    // The old brush and colours stay as they were, so the next call tries again.
    if (!made) return GetSysColorBrush(COLOR_SCROLLBAR);
    // The old brush goes only once its replacement exists.
    if (brush) DeleteObject(brush);
    brush = made;
    light = l;
    face = f;
    return brush;
}

// A solid triangle pointing up or down (or, Sideways, left or right), centred
// in R: rows of the upright glyph become columns.
void DrawArrowGlyph(HDC Dc, const RECT& R, bool Up, bool Sideways, int Shift, HBRUSH Brush) {
    const int w = R.right - R.left, h = R.bottom - R.top;
    // A 16 by 16 button gives (16 - 4) / 4 + 1 = 4 rows and a base of 7 pixels; tiny buttons still
    // get one row.
    const int rows = std::max(1, (std::min(w, h) - 4) / 4 + 1);
    const int base = rows * 2 - 1;
    const int across = Sideways ? h : w, along = Sideways ? w : h;
    const int first = (across - base) / 2 + Shift;
    const int lead = (along - rows) / 2 + Shift;
    for (int i = 0; i < rows; ++i) {
        // Up starts at the apex, down at the base.
        const int k = Up ? i : rows - 1 - i; // row k from the apex
        // Each row grows by one pixel on both sides. With 4 rows, k = 0 starts at first + 3 with
        // length 1, and k = 3 starts at first with length 7.
        const int from = first + rows - 1 - k, len = 2 * k + 1;
        const RECT line =
            Sideways ? RECT{R.left + lead + i, R.top + from, R.left + lead + i + 1, R.top + from + len}
                     : RECT{R.left + from, R.top + lead + i, R.left + from + len, R.top + lead + i + 1};
        FillRect(Dc, &line, Brush);
    }
}

void DrawArrow(HDC Dc, RECT R, bool Up, bool Sideways, bool Pressed, bool Enabled) {
    if (R.bottom <= R.top) return;
    if (Pressed) {
        // A pushed button is flat with a thin frame, and its glyph moves one pixel right and down.
        FillRect(Dc, &R, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(Dc, &R, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT edge = R;
        DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (Enabled) {
        DrawArrowGlyph(Dc, R, Up, Sideways, Pressed ? 1 : 0, GetSysColorBrush(COLOR_BTNTEXT));
    } else {
        // The light copy, one pixel off, must come first: the dark glyph then covers all but its
        // edge, which gives the engraved look of a disabled arrow.
        DrawArrowGlyph(Dc, R, Up, Sideways, 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(Dc, R, Up, Sideways, 0, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

} // namespace

void TScrollBarGeometry::Paint(HDC Dc, TScrollPart Pressed) const {
    if (FRect.right <= FRect.left || FRect.bottom <= FRect.top) return;
    // Not just FEnabled: a range that fits in one page greys the arrows too.
    const bool enabled = CanScroll();
    const bool sideways = FKind == TScrollBarKind::Horizontal;
    DrawArrow(Dc, UpArrow(), true, sideways, Pressed == TScrollPart::LineUp, enabled);
    DrawArrow(Dc, DownArrow(), false, sideways, Pressed == TScrollPart::LineDown, enabled);
    const RECT track = Track();
    if (track.bottom <= track.top || track.right <= track.left) return;
    const RECT thumb = Thumb();
    if (thumb.bottom <= thumb.top || thumb.right <= thumb.left) {
        FillRect(Dc, &track, TrackBrush());
        return;
    }
    // The two page areas meet the thumb exactly, so the track is covered without painting under
    // it.
    const RECT above = sideways ? RECT{track.left, track.top, thumb.left, track.bottom}
                                : RECT{track.left, track.top, track.right, thumb.top};
    const RECT below = sideways ? RECT{thumb.right, track.top, track.right, track.bottom}
                                : RECT{track.left, thumb.bottom, track.right, track.bottom};
    HBRUSH pressedBrush = GetSysColorBrush(COLOR_3DDKSHADOW);
    FillRect(Dc, &above, Pressed == TScrollPart::PageUp ? pressedBrush : TrackBrush());
    FillRect(Dc, &below, Pressed == TScrollPart::PageDown ? pressedBrush : TrackBrush());
    RECT edge = thumb;
    DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

} // namespace win
