// SPDX-License-Identifier: MIT
// Rectangle regions and the clipping of device contexts.
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <cstdint>

namespace win {
namespace gdi {
namespace {

// Regions and the application clip of a device context are both held as lists of rectangles, which
// the functions here build, combine and query. A region handle is resolved to its shared TRegion,
// while a clip is a list stored in the context's State.AppClip: unset means no application clip,
// and set but empty means a clip that admits nothing. Functions that change the clip call
// ClipChanged before they report the complexity of the resulting Clip(). The RECT helpers at the
// end are plain arithmetic on rectangles whose right and bottom edges lie outside.
std::shared_ptr<TRegion> Rgn(HRGN R) {
    return FindAs<TRegion>(R, TKind::Region);
}

// Accepts corners in either order: (30, 5, 10, 20) gives {10, 5, 30, 20}.
RECT Ordered(int L, int T, int R, int B) {
    return RECT{std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)};
}

// Stands for "no application clip" where one has to be combined with.
constexpr RECT Everything{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

int ClipResult(TDc& Dc) {
    return RegionComplexity(Dc.Clip());
}

// The corners are sorted before the mapping and not again after it, so the result is ordered only
// while ToDevice keeps the direction of both axes.
RECT ToDeviceRect(TDc& Dc, int L, int T, int R, int B) {
    RECT r = Ordered(L, T, R, B);
    POINT a = Dc.ToDevice(r.left, r.top);
    POINT b = Dc.ToDevice(r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

} // namespace
} // namespace gdi

using namespace gdi;

std::vector<RECT> GetRegionRects(HRGN R) {
    auto r = Rgn(R);
    return r ? r->Rects : std::vector<RECT>{};
}

HRGN CreateRegionFromRects(std::span<const RECT> Rects) {
    auto r = std::make_shared<TRegion>();
    r->Rects = rects::Normalize(Rects);
    return Insert(std::move(r));
}

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
    RECT one[1] = {Ordered(Left, Top, Right, Bottom)};
    return CreateRegionFromRects(one);
}

// Dest must already be a region, since its list is replaced and no handle is created. On an error
// Dest keeps its old list.
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
    auto d = Rgn(Dest);
    auto a = Rgn(Src1);
    if (!d || !a) return RGN_ERROR;
    // A copy is settled before Src2 is looked up, so Src2 may be null in this mode.
    if (Mode == RGN_COPY) {
        d->Rects = a->Rects;
        return RegionComplexity(d->Rects);
    }
    auto b = Rgn(Src2);
    if (!b) return RGN_ERROR;
    // The result is built apart from the operands, because Dest may be the same region as Src1 or
    // Src2.
    std::vector<RECT> out;
    switch (Mode) {
    case RGN_AND: out = rects::Intersect(a->Rects, b->Rects); break;
    case RGN_OR: out = rects::Unite(a->Rects, b->Rects); break;
    case RGN_XOR: out = rects::Xor(a->Rects, b->Rects); break;
    case RGN_DIFF: out = rects::Subtract(a->Rects, b->Rects); break;
    default: return RGN_ERROR;
    }
    d->Rects = std::move(out);
    return RegionComplexity(d->Rects);
}

int GetRgnBox(HRGN R, RECT* Out) {
    auto r = Rgn(R);
    if (!r || !Out) return RGN_ERROR;
    *Out = rects::Bounds(r->Rects);
    return RegionComplexity(r->Rects);
}

BOOL PtInRegion(HRGN R, int X, int Y) {
    auto r = Rgn(R);
    return r && rects::Contains(r->Rects, X, Y) ? TRUE : FALSE;
}

int SelectClipRgn(HDC Dc, HRGN R) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    // A null region removes the application clip, whereas a handle that names no region fails and
    // leaves the clip as it was.
    if (!R) {
        dc->State.AppClip.reset();
    } else {
        auto r = Rgn(R);
        if (!r) return RGN_ERROR;
        // The clip gets its own copy of the list, so later changes to the region do not reach it.
        // The rectangles are taken without the mapping that IntersectClipRect applies to its
        // arguments.
        dc->State.AppClip = r->Rects;
    }
    dc->ClipChanged();
    return ClipResult(*dc);
}

int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    RECT r = ToDeviceRect(*dc, Left, Top, Right, Bottom);
    if (dc->State.AppClip) {
        // In place: around every windowless control, so no new list each time.
        std::erase_if(*dc->State.AppClip, [&](RECT& A) {
            // Each piece is cut down to r and dropped if nothing is left: {0, 0, 10, 10} cut by
            // {5, 5, 20, 20} stays as {5, 5, 10, 10}.
            A = RECT{std::max(A.left, r.left), std::max(A.top, r.top), std::min(A.right, r.right),
                     std::min(A.bottom, r.bottom)};
            return A.right <= A.left || A.bottom <= A.top;
        });
    } else {
        const RECT c{std::max(Everything.left, r.left), std::max(Everything.top, r.top),
                     std::min(Everything.right, r.right), std::min(Everything.bottom, r.bottom)};
        // The list is set even when c is empty. Left unset, it would mean no clip at all instead
        // of one that hides everything.
        dc->State.AppClip.emplace();
        if (c.right > c.left && c.bottom > c.top) dc->State.AppClip->push_back(c);
    }
    dc->ClipChanged();
    return ClipResult(*dc);
}

int ExcludeClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    RECT r = ToDeviceRect(*dc, Left, Top, Right, Bottom);
    // Without a clip there is nothing to cut a hole in, so the hole is cut out of Everything and
    // the clip becomes the area around it.
    std::vector<RECT> cur = dc->State.AppClip ? *dc->State.AppClip : std::vector<RECT>{Everything};
    dc->State.AppClip = rects::Subtract(cur, r);
    dc->ClipChanged();
    return ClipResult(*dc);
}

int GetClipBox(HDC Dc, RECT* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out) return RGN_ERROR;
    RECT b = dc->ClipBounds();
    // The bounds are made relative to where the context's (0, 0) lands on the surface: with that
    // at (40, 30), {50, 50, 90, 80} becomes {10, 20, 50, 50}. Empty bounds are passed on
    // unshifted.
    if (b.right > b.left) {
        POINT zero = dc->ToSurface(0, 0);
        b = RECT{b.left - zero.x, b.top - zero.y, b.right - zero.x, b.bottom - zero.y};
    }
    *Out = b;
    return ClipResult(*dc);
}

BOOL PtVisible(HDC Dc, int X, int Y) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    // Clip() is compared in surface coordinates, so the point is mapped there first, as
    // RectVisible does with its rectangle.
    POINT p = dc->ToSurface(X, Y);
    return rects::Contains(dc->Clip(), p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC Dc, const RECT* R) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R) return FALSE;
    return rects::Overlaps(dc->Clip(), dc->ToSurface(Ordered(R->left, R->top, R->right, R->bottom))) ? TRUE
                                                                                                     : FALSE;
}

// ---- RECT helpers --------------------------------------------------------------------
// Moves saturate at the ends of the integer range instead of overflowing.

namespace {
// Callers add in long long, where two 32-bit values cannot overflow, and clamp here: 2147483647 +
// 1 stays 2147483647.
LONG Sat(long long V) {
    return static_cast<LONG>(std::clamp<long long>(V, INT32_MIN, INT32_MAX));
}
} // namespace

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom) {
    if (!R) return FALSE;
    *R = RECT{Left, Top, Right, Bottom};
    return TRUE;
}

// Negative amounts shrink, and may turn the edges round: {0, 0, 4, 4} by -3 gives {3, 3, 1, 1},
// which IsRectEmpty counts as empty.
BOOL InflateRect(RECT* R, int Dx, int Dy) {
    if (!R) return FALSE;
    R->left = Sat(static_cast<long long>(R->left) - Dx);
    R->right = Sat(static_cast<long long>(R->right) + Dx);
    R->top = Sat(static_cast<long long>(R->top) - Dy);
    R->bottom = Sat(static_cast<long long>(R->bottom) + Dy);
    return TRUE;
}

// Each edge saturates by itself, so a rectangle pushed against the end of the range loses width or
// height.
BOOL OffsetRect(RECT* R, int Dx, int Dy) {
    if (!R) return FALSE;
    R->left = Sat(static_cast<long long>(R->left) + Dx);
    R->right = Sat(static_cast<long long>(R->right) + Dx);
    R->top = Sat(static_cast<long long>(R->top) + Dy);
    R->bottom = Sat(static_cast<long long>(R->bottom) + Dy);
    return TRUE;
}

BOOL IsRectEmpty(const RECT* R) {
    return !R || R->right <= R->left || R->bottom <= R->top ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B) {
    if (!Dest || !A || !B) return FALSE;
    // Computed in a local first, so Dest may be A or B.
    RECT r{std::max(A->left, B->left), std::max(A->top, B->top), std::min(A->right, B->right),
           std::min(A->bottom, B->bottom)};
    if (IsRectEmpty(&r)) {
        *Dest = RECT{};
        return FALSE;
    }
    *Dest = r;
    return TRUE;
}

BOOL UnionRect(RECT* Dest, const RECT* A, const RECT* B) {
    if (!Dest || !A || !B) return FALSE;
    const bool ea = IsRectEmpty(A), eb = IsRectEmpty(B);
    if (ea && eb) {
        *Dest = RECT{};
        return FALSE;
    }
    // An empty operand adds nothing, wherever it lies: {0, 0, 0, 0} with {5, 5, 10, 10} gives the
    // second, not {0, 0, 10, 10}.
    if (ea) {
        *Dest = *B;
        return TRUE;
    }
    if (eb) {
        *Dest = *A;
        return TRUE;
    }
    *Dest = RECT{std::min(A->left, B->left), std::min(A->top, B->top), std::max(A->right, B->right),
                 std::max(A->bottom, B->bottom)};
    return TRUE;
}

BOOL PtInRect(const RECT* R, POINT P) {
    return R && P.x >= R->left && P.x < R->right && P.y >= R->top && P.y < R->bottom ? TRUE : FALSE;
}

} // namespace win
