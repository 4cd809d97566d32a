// SPDX-License-Identifier: MIT
// The classic two-tone edges and the dotted focus frame.
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <cstdint>

namespace win {

using namespace gdi;

namespace {

struct TRing {
    int TopLeft = -1; // system colour index, -1: not drawn
    int BottomRight = -1;
};

// The colours of the outer and inner ring for an edge style. Only one of the
// two outer (or inner) bits may be set; with both outer bits the edge draws
// nothing, with both inner bits only the outer ring is drawn. An inner edge on
// its own takes the outermost ring, so BDR_RAISEDINNER alone is a one-pixel
// highlight/shadow bevel right on the rectangle's edge.
void EdgeRings(UINT Edge, UINT Flags, TRing& Outer, TRing& Inner) {
    const UINT o = Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const UINT i = Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    Outer = Inner = TRing{};
    if (o == (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) return;
    const bool soft = (Flags & BF_SOFT) != 0;
    if (o == BDR_RAISEDOUTER)
        Outer = {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if (o == BDR_SUNKENOUTER)
        Outer = {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    TRing in;
    if (i == BDR_RAISEDINNER)
        in = {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    else if (i == BDR_SUNKENINNER)
        in = {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    if (Outer.TopLeft < 0)
        Outer = in;
    else
        Inner = in;
    // Flat and mono edges keep the ring layout but lose the two tones.
    auto flatten = [&](TRing& r, int colour) {
        if (r.TopLeft >= 0) r = {colour, colour};
    };
    if (Flags & BF_MONO) {
        flatten(Outer, COLOR_WINDOWFRAME);
        flatten(Inner, COLOR_WINDOW);
    } else if (Flags & BF_FLAT) {
        flatten(Outer, COLOR_BTNSHADOW);
        flatten(Inner, COLOR_BTNFACE);
    }
}

// Top and left in one colour, then bottom and right in the other, so that the
// top-right and bottom-left corner pixels take the bottom/right colour.
void DrawRing(TDc& Dc, const RECT& R, UINT Flags, const TRing& Ring) {
    if (Ring.TopLeft < 0 || R.right <= R.left || R.bottom <= R.top) return;
    const COLORREF lt = GetSysColor(Ring.TopLeft), rb = GetSysColor(Ring.BottomRight);
    if (Flags & BF_TOP) SolidSurfaceRect(Dc, RECT{R.left, R.top, R.right, R.top + 1}, lt);
    if (Flags & BF_LEFT) SolidSurfaceRect(Dc, RECT{R.left, R.top, R.left + 1, R.bottom}, lt);
    if (Flags & BF_BOTTOM) SolidSurfaceRect(Dc, RECT{R.left, R.bottom - 1, R.right, R.bottom}, rb);
    if (Flags & BF_RIGHT) SolidSurfaceRect(Dc, RECT{R.right - 1, R.top, R.right, R.bottom}, rb);
}

// Saturating, so that a rectangle at the ends of the integer range cannot overflow.
RECT Shrink(const RECT& R, UINT Flags, int By) {
    auto sat = [](long long V) { return static_cast<LONG>(std::clamp<long long>(V, INT32_MIN, INT32_MAX)); };
    RECT r = R;
    if (Flags & BF_LEFT) r.left = sat(static_cast<long long>(r.left) + By);
    if (Flags & BF_TOP) r.top = sat(static_cast<long long>(r.top) + By);
    if (Flags & BF_RIGHT) r.right = sat(static_cast<long long>(r.right) - By);
    if (Flags & BF_BOTTOM) r.bottom = sat(static_cast<long long>(r.bottom) - By);
    return r;
}

// A diagonal edge: one line from corner to corner in the outer ring's colour
// for the side it faces; BF_MIDDLE fills nothing extra here.
void DrawDiagonal(TDc& Dc, const RECT& R, UINT Flags, const TRing& Ring) {
    if (Ring.TopLeft < 0) return;
    const int w = R.right - R.left, h = R.bottom - R.top;
    const int n = std::min(w, h);
    if (n <= 0) return;
    const bool up = (Flags & (BF_TOP | BF_RIGHT)) == (BF_TOP | BF_RIGHT) ||
                    (Flags & (BF_BOTTOM | BF_LEFT)) == (BF_BOTTOM | BF_LEFT);
    const COLORREF c = GetSysColor((Flags & (BF_TOP | BF_LEFT)) ? Ring.TopLeft : Ring.BottomRight);
    for (int k = 0; k < n; ++k) {
        const int x = R.left + k;
        const int y = up ? R.bottom - 1 - k : R.top + k;
        SolidSurfaceRect(Dc, RECT{x, y, x + 1, y + 1}, c);
    }
}

} // namespace

BOOL DrawEdge(HDC Dc, RECT* R, UINT Edge, UINT Flags) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R) return FALSE;
    TRing outer, inner;
    EdgeRings(Edge, Flags, outer, inner);
    RECT r = dc->ToSurface(*R);
    if (Flags & BF_DIAGONAL) {
        DrawDiagonal(*dc, r, Flags, outer);
        return TRUE;
    }
    DrawRing(*dc, r, Flags, outer);
    DrawRing(*dc, Shrink(r, Flags, 1), Flags, inner);
    const int rings = (outer.TopLeft >= 0 ? 1 : 0) + (inner.TopLeft >= 0 ? 1 : 0);
    if (Flags & BF_MIDDLE) {
        const int face = (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE;
        SolidSurfaceRect(*dc, Shrink(r, Flags, rings), GetSysColor(face));
    }
    if (Flags & BF_ADJUST) *R = Shrink(*R, Flags, rings);
    return TRUE;
}

BOOL DrawFocusRect(HDC Dc, const RECT* R) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R) return FALSE;
    RECT r = dc->ToSurface(*R);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    // Every other pixel of the frame, by the parity of its device position,
    // is inverted; each pixel is touched once, so a second call restores.
    auto invertDots = [&](const RECT& part) {
        ForEachClipped(*dc, part, [&](std::uint32_t& px, int x, int y) {
            if (((x - dc->Origin.x + y - dc->Origin.y) & 1) == 0) px ^= 0xFFFFFF;
        });
    };
    invertDots(RECT{r.left, r.top, r.right, r.top + 1});
    if (r.bottom - r.top > 1) invertDots(RECT{r.left, r.bottom - 1, r.right, r.bottom});
    if (r.bottom - r.top > 2) {
        invertDots(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
        if (r.right - r.left > 1) invertDots(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
    }
    return TRUE;
}

} // namespace win
