// Rectangle regions and the clipping of device contexts.
#include "win/GdiPrivate.h"

#include <algorithm>
#include <cstdint>

namespace win {
namespace gdi {
namespace {

// Keeps regions as lists of disjoint rectangles behind HRGN handles, lets a device context be
// clipped by such a list, and does arithmetic on single RECTs. A handle is resolved to its shared
// TRegion first, and a null result becomes an error return, an empty list or no action. The clip
// functions edit the optional AppClip list in the context's state, call ClipChanged, and only then
// report the complexity of the resulting clip. AppClip holds device coordinates, while Dc.Clip()
// is compared with points and rectangles mapped by ToSurface. The RECT helpers at the end need
// neither handles nor a context.
std::shared_ptr<TRegion> Rgn(HRGN R) {
    return FindAs<TRegion>(R, TKind::Region);
}

// Corners may come in either order: (10, 5, 2, 8) gives {2, 5, 10, 8}. Without this a reversed
// rectangle would count as empty and be dropped by Normalize.
RECT Ordered(int L, int T, int R, int B) {
    return RECT{std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)};
}

// Stands for "no application clip" where one has to be combined with.
constexpr RECT Everything{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

int ClipResult(TDc& Dc) {
    return RegionComplexity(Dc.Clip());
}

// The corners are ordered before they are mapped, so the result is well-formed only as long as
// ToDevice keeps left before right and top before bottom.
RECT ToDeviceRect(TDc& Dc, int L, int T, int R, int B) {
    RECT r = Ordered(L, T, R, B);
    POINT a = Dc.ToDevice(r.left, r.top);
    POINT b = Dc.ToDevice(r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

} // namespace
} // namespace gdi

using namespace gdi;

// Returns a copy; an invalid handle and an empty region both give an empty list.
std::vector<RECT> GetRegionRects(HRGN R) {
    auto r = Rgn(R);
    return r ? r->Rects : std::vector<RECT>{};
}

// The caller's list may overlap or hold empty rectangles; Normalize restores the disjoint form the
// other functions rely on.
HRGN CreateRegionFromRects(std::span<const RECT> Rects) {
    auto r = std::make_shared<TRegion>();
    r->Rects = rects::Normalize(Rects);
    return Insert(std::move(r));
}

void SetRegionRects(HRGN R, std::span<const RECT> Rects) {
    if (auto r = Rgn(R)) r->Rects = rects::Normalize(Rects);
}

// A rectangle without width or height still yields a region object, one with an empty list.
HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
    RECT one[1] = {Ordered(Left, Top, Right, Bottom)};
    return CreateRegionFromRects(one);
}

HRGN CreateRectRgnIndirect(const RECT* R) {
    if (!R) return nullptr;
    return CreateRectRgn(R->left, R->top, R->right, R->bottom);
}

BOOL SetRectRgn(HRGN R, int Left, int Top, int Right, int Bottom) {
    auto r = Rgn(R);
    if (!r) return FALSE;
    RECT one[1] = {Ordered(Left, Top, Right, Bottom)};
    r->Rects = rects::Normalize(one);
    return TRUE;
}

// Dest must already be a region, and its old contents are replaced. RGN_COPY returns before Src2
// is looked up, so Src2 may be null there.
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
    auto d = Rgn(Dest);
    auto a = Rgn(Src1);
    if (!d || !a) return RGN_ERROR;
    if (Mode == RGN_COPY) {
        d->Rects = a->Rects;
        return RegionComplexity(d->Rects);
    }
    auto b = Rgn(Src2);
    if (!b) return RGN_ERROR;
    // The result is built apart from the operands because Dest may be the same region as a source;
    // an unknown mode also leaves Dest unchanged.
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

int OffsetRgn(HRGN R, int Dx, int Dy) {
    auto r = Rgn(R);
    if (!r) return RGN_ERROR;
    r->Rects = rects::Offset(r->Rects, Dx, Dy);
    return RegionComplexity(r->Rects);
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

BOOL RectInRegion(HRGN R, const RECT* Rc) {
    auto r = Rgn(R);
    if (!r || !Rc) return FALSE;
    return rects::Overlaps(r->Rects, Ordered(Rc->left, Rc->top, Rc->right, Rc->bottom)) ? TRUE : FALSE;
}

// One area can be cut into rectangles in different ways, so the lists are not compared directly.
// {0,0,10,10} equals {0,0,5,10} plus {5,0,10,10}, because subtracting either from the other leaves
// nothing.
BOOL EqualRgn(HRGN A, HRGN B) {
    auto a = Rgn(A);
    auto b = Rgn(B);
    if (!a || !b) return FALSE;
    return rects::Subtract(a->Rects, b->Rects).empty() && rects::Subtract(b->Rects, a->Rects).empty() ? TRUE
                                                                                                      : FALSE;
}

BOOL FillRgn(HDC Dc, HRGN R, HBRUSH Brush) {
    auto r = Rgn(R);
    if (!r || !FindDc(Dc)) return FALSE;
    for (const RECT& rc : r->Rects)
        FillRect(Dc, &rc, Brush);
    return TRUE;
}

BOOL FrameRgn(HDC Dc, HRGN R, HBRUSH Brush, int Width, int Height) {
    auto r = Rgn(R);
    TDc* dc = FindDc(Dc);
    const TBrush* brush = BrushObject(Brush);
    if (!r || !dc || !brush || Width < 1 || Height < 1) return FALSE;
    // The frame is the region minus the region shrunk by Width/Height.
    std::vector<RECT> inner = r->Rects;
    // A point stays in inner only if the points Width to its left and right and Height above and
    // below are in the region too. For {0,0,10,10} with Width 2 and Height 1, inner ends as
    // {2,1,8,9}. A rectangle no wider than twice Width leaves inner empty and is painted whole.
    inner = rects::Intersect(inner, rects::Offset(r->Rects, Width, 0));
    inner = rects::Intersect(inner, rects::Offset(r->Rects, -Width, 0));
    inner = rects::Intersect(inner, rects::Offset(r->Rects, 0, Height));
    inner = rects::Intersect(inner, rects::Offset(r->Rects, 0, -Height));
    for (const RECT& rc : rects::Subtract(r->Rects, inner))
        FillSurfaceRect(*dc, dc->ToSurface(rc), brush, PATCOPY);
    return TRUE;
}

// A null region removes the application clip, whereas an empty region sets a clip that lets
// nothing through. The rectangles are copied, so later changes to R do not reach the context.
int SelectClipRgn(HDC Dc, HRGN R) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    if (!R) {
        dc->State.AppClip.reset();
    } else {
        auto r = Rgn(R);
        if (!r) return RGN_ERROR;
        dc->State.AppClip = r->Rects;
    }
    dc->ClipChanged();
    return ClipResult(*dc);
}

int ExtSelectClipRgn(HDC Dc, HRGN R, int Mode) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    // Copying is the one mode that accepts a null region, so it is handed over before R is
    // checked.
    if (Mode == RGN_COPY) return SelectClipRgn(Dc, R);
    auto r = Rgn(R);
    if (!r) return RGN_ERROR;
    std::vector<RECT> cur = dc->State.AppClip ? *dc->State.AppClip : std::vector<RECT>{Everything};
    switch (Mode) {
    case RGN_AND: cur = rects::Intersect(cur, r->Rects); break;
    case RGN_OR: cur = rects::Unite(cur, r->Rects); break;
    case RGN_XOR: cur = rects::Xor(cur, r->Rects); break;
    case RGN_DIFF: cur = rects::Subtract(cur, r->Rects); break;
    default: return RGN_ERROR;
    }
    // Stored only after the switch, so an unknown mode leaves the present clip as it was.
    dc->State.AppClip = std::move(cur);
    dc->ClipChanged();
    return ClipResult(*dc);
}

int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    RECT r = ToDeviceRect(*dc, Left, Top, Right, Bottom);
    // Cutting a rectangle by another gives at most one rectangle, so the list never grows and
    // stays disjoint. {0,0,100,50} cut by {80,10,200,60} becomes {80,10,100,50}.
    if (dc->State.AppClip) {
        // In place: around every windowless control, so no new list each time.
        std::erase_if(*dc->State.AppClip, [&](RECT& A) {
            A = RECT{std::max(A.left, r.left), std::max(A.top, r.top), std::min(A.right, r.right),
                     std::min(A.bottom, r.bottom)};
            return A.right <= A.left || A.bottom <= A.top;
        });
    } else {
        const RECT c{std::max(Everything.left, r.left), std::max(Everything.top, r.top),
                     std::min(Everything.right, r.right), std::min(Everything.bottom, r.bottom)};
        // The list is created even when the intersection is empty: an AppClip without rectangles
        // hides all drawing, while an unset one would hide nothing.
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
    // With no clip set, the exclusion is cut out of Everything, leaving up to four bands around
    // the rectangle.
    std::vector<RECT> cur = dc->State.AppClip ? *dc->State.AppClip : std::vector<RECT>{Everything};
    dc->State.AppClip = rects::Subtract(cur, r);
    dc->ClipChanged();
    return ClipResult(*dc);
}

// Dx and Dy are added to the device coordinates unmapped. An unset clip has no edges to move and
// stays unset.
int OffsetClipRgn(HDC Dc, int Dx, int Dy) {
    TDc* dc = FindDc(Dc);
    if (!dc) return RGN_ERROR;
    if (dc->State.AppClip) dc->State.AppClip = rects::Offset(*dc->State.AppClip, Dx, Dy);
    dc->ClipChanged();
    return ClipResult(*dc);
}

int GetClipBox(HDC Dc, RECT* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out) return RGN_ERROR;
    RECT b = dc->ClipBounds();
    if (b.right > b.left) {
        // Turns surface bounds into the caller's coordinates by subtracting where the point (0, 0)
        // lands. With that at (100, 50), {110,60,150,90} becomes {10,10,50,40}. Empty bounds are
        // passed on unshifted.
        POINT zero = dc->ToSurface(0, 0);
        b = RECT{b.left - zero.x, b.top - zero.y, b.right - zero.x, b.bottom - zero.y};
    }
    *Out = b;
    return ClipResult(*dc);
}

// Reports the application's clip alone, not the full clip of the context. Returns -1 on a bad
// handle, 0 with R untouched when no clip is set, and 1 when R received a copy.
int GetClipRgn(HDC Dc, HRGN R) {
    TDc* dc = FindDc(Dc);
    auto r = Rgn(R);
    if (!dc || !r) return -1;
    if (!dc->State.AppClip) return 0;
    r->Rects = *dc->State.AppClip;
    return 1;
}

BOOL PtVisible(HDC Dc, int X, int Y) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    POINT p = dc->ToSurface(X, Y);
    return rects::Contains(dc->Clip(), p.x, p.y) ? TRUE : FALSE;
}

// One overlapping part is enough; the rectangle need not be wholly visible.
BOOL RectVisible(HDC Dc, const RECT* R) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R) return FALSE;
    return rects::Overlaps(dc->Clip(), dc->ToSurface(Ordered(R->left, R->top, R->right, R->bottom))) ? TRUE
                                                                                                     : FALSE;
}

// ---- RECT helpers --------------------------------------------------------------------
// Moves saturate at the ends of the integer range instead of overflowing.

namespace {
// Callers must do the sum in long long before passing it, since an int sum would already have
// overflowed.
LONG Sat(long long V) {
    return static_cast<LONG>(std::clamp<long long>(V, INT32_MIN, INT32_MAX));
}
} // namespace

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom) {
    if (!R) return FALSE;
    *R = RECT{Left, Top, Right, Bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* R) {
    return SetRect(R, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* Dest, const RECT* Src) {
    if (!Dest || !Src) return FALSE;
    *Dest = *Src;
    return TRUE;
}

// Negative amounts shrink and can turn the rectangle inside out: {0,0,10,10} by -6 gives
// {6,6,4,4}, which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* R, int Dx, int Dy) {
    if (!R) return FALSE;
    R->left = Sat(static_cast<long long>(R->left) - Dx);
    R->right = Sat(static_cast<long long>(R->right) + Dx);
    R->top = Sat(static_cast<long long>(R->top) - Dy);
    R->bottom = Sat(static_cast<long long>(R->bottom) + Dy);
    return TRUE;
}

// Each edge saturates by itself, so the size can shrink at the limit: left 2147483600 and right
// 2147483640 moved by 20 end 27 apart instead of 40.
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

// Rectangles that only share an edge do not intersect. Dest may be A or B, since it is written
// after both were read.
BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B) {
    if (!Dest || !A || !B) return FALSE;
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
    // An empty operand is left out, as its coordinates would otherwise stretch the bounding box.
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

BOOL SubtractRect(RECT* Dest, const RECT* A, const RECT* B) {
    // Only a B that covers A fully along one axis shortens A, as on the platform.
    if (!Dest || !A || !B) return FALSE;
    RECT r = *A;
    if (!IsRectEmpty(B) && !IsRectEmpty(A)) {
        // B spans A's width, so a horizontal strip can go: {0,0,10,10} less {0,0,10,4} leaves
        // {0,4,10,10}. A strip through the middle touches neither end and leaves A whole. A B
        // covering all of A moves top down to A's bottom, which gives the empty result below.
        if (B->left <= A->left && B->right >= A->right) {
            if (B->top <= A->top && B->bottom > A->top)
                r.top = std::min(B->bottom, A->bottom);
            else if (B->bottom >= A->bottom && B->top < A->bottom)
                r.bottom = std::max(B->top, A->top);
        } else if (B->top <= A->top && B->bottom >= A->bottom) {
            if (B->left <= A->left && B->right > A->left)
                r.left = std::min(B->right, A->right);
            else if (B->right >= A->right && B->left < A->right)
                r.right = std::max(B->left, A->left);
        }
    }
    if (IsRectEmpty(&r)) {
        *Dest = RECT{};
        return FALSE;
    }
    *Dest = r;
    return TRUE;
}

// Right and bottom are exclusive, so adjoining rectangles never share a point and an empty one
// contains none.
BOOL PtInRect(const RECT* R, POINT P) {
    return R && P.x >= R->left && P.x < R->right && P.y >= R->top && P.y < R->bottom ? TRUE : FALSE;
}

// Compares coordinates, so two empty rectangles at different places differ; a null on either side
// gives FALSE, even when both are null.
BOOL EqualRect(const RECT* A, const RECT* B) {
    return A && B && *A == *B ? TRUE : FALSE;
}

} // namespace win
