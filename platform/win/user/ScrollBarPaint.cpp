/*
 * Paints a vertical scroll bar: the two arrow buttons first, then the track with the raised thumb
 * over it. Paint takes its geometry from the bar's own arrow, track and thumb rectangles, and the
 * pressed part changes only how that part is drawn. The helpers above it use shared system colour
 * brushes, which must not be deleted here; the checkered track brush is the one this code makes,
 * caches and frees.
 */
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
    static HBRUSH brush = nullptr;
    static COLORREF light = CLR_INVALID, face = CLR_INVALID;
    const COLORREF l = GetSysColor(COLOR_BTNHIGHLIGHT), f = GetSysColor(COLOR_BTNFACE);
    if (brush && l == light && f == face) return brush;
    auto toPixel = [](COLORREF c) {
        // A COLORREF keeps red in its low byte, while a 32-bit pixel wants it in bits 16 to 23, so
        // red and blue trade places.
        return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    std::uint32_t bits[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * 8 + x] = ((x + y) % 2 == 0) ? toPixel(l) : toPixel(f);
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH made = pattern ? CreatePatternBrush(pattern) : nullptr;
    if (pattern) DeleteObject(pattern);
    // The cached brush and its remembered colours stay untouched on failure, so the next call
    // tries again.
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
    // A 16 by 16 button gives (16 - 4) / 4 + 1 = 4 rows and a base of 7, placed 4 from the left
    // and 6 from the top. The max keeps one row on tiny buttons.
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
        // The highlight copy, one pixel down and right, must come first so that the shadow copy
        // covers it and the glyph looks engraved.
        DrawArrowGlyph(Dc, R, Up, 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(Dc, R, Up, 0, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

} // namespace

void TVScrollBar::Paint(HDC Dc, TScrollPart Pressed) const {
    if (FRect.right <= FRect.left || FRect.bottom <= FRect.top) return;
    const bool enabled = CanScroll();
    DrawArrow(Dc, UpArrow(), true, Pressed == TScrollPart::LineUp, enabled);
    DrawArrow(Dc, DownArrow(), false, Pressed == TScrollPart::LineDown, enabled);
    const RECT track = Track();
    if (track.bottom <= track.top) return;
    const RECT thumb = Thumb();
    // With no thumb to show, the whole track gets the pattern.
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
