// SPDX-License-Identifier: MIT
// Pixels, lines and shapes, rectangle fills and frames, PatBlt.
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace win {
namespace gdi {

namespace {

constexpr std::uint32_t Mask = 0xFFFFFF;

std::uint32_t Mix2(int Rop2, std::uint32_t P, std::uint32_t D) {
    switch (Rop2) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(D | P) & Mask;
    case R2_MASKNOTPEN: return D & ~P & Mask;
    case R2_NOTCOPYPEN: return ~P & Mask;
    case R2_MASKPENNOT: return P & ~D & Mask;
    case R2_NOT: return ~D & Mask;
    case R2_XORPEN: return (D ^ P) & Mask;
    case R2_NOTMASKPEN: return ~(D & P) & Mask;
    case R2_MASKPEN: return D & P;
    case R2_NOTXORPEN: return ~(D ^ P) & Mask;
    case R2_NOP: return D;
    case R2_MERGENOTPEN: return (D | ~P) & Mask;
    case R2_MERGEPENNOT: return (P | ~D) & Mask;
    case R2_MERGEPEN: return D | P;
    case R2_WHITE: return Mask;
    default: return P; // R2_COPYPEN
    }
}

// Solid rows are most of what a repaint writes (backgrounds, faces, fields),
// and 32-byte stores fill them markedly faster where the processor has them.
// Callers pass rows of 8 pixels or more.
using TFillRows = void (*)(std::uint32_t* First, std::size_t Stride, std::size_t Width, std::size_t Rows,
                           std::uint32_t Pixel);

void FillRowsPlain(std::uint32_t* First, std::size_t Stride, std::size_t Width, std::size_t Rows,
                   std::uint32_t Pixel) {
    for (; Rows > 0; --Rows, First += Stride)
        std::fill(First, First + Width, Pixel);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Width is at least 8. Rows start anywhere in a cache line (a surface row is
// not a multiple of 32 bytes), so one unaligned store covers the head, the
// bulk goes in aligned stores that never straddle two lines, and an
// overlapping unaligned store ends the row: no scalar tail.
__attribute__((target("avx2"))) void FillRowsWide(std::uint32_t* First, std::size_t Stride, std::size_t Width,
                                                  std::size_t Rows, std::uint32_t Pixel) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(Pixel));
    for (; Rows > 0; --Rows, First += Stride) {
        std::uint32_t* const end = First + Width;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(First), v);
        // The first 32-byte boundary after First: at most 8 pixels on, within the head.
        auto* p =
            reinterpret_cast<__m256i*>((reinterpret_cast<std::uintptr_t>(First) + 32) & ~std::uintptr_t{31});
        auto* const last = reinterpret_cast<__m256i*>(end - 8);
        // Four stores a step: a form-wide row is a few dozen steps, and the
        // loop's own count and branch then cost little beside the stores.
        for (; p + 4 <= last; p += 4) {
            _mm256_store_si256(p, v);
            _mm256_store_si256(p + 1, v);
            _mm256_store_si256(p + 2, v);
            _mm256_store_si256(p + 3, v);
        }
        for (; p < last; ++p)
            _mm256_store_si256(p, v);
        _mm256_storeu_si256(last, v);
    }
}

TFillRows PickFillRows() {
    return __builtin_cpu_supports("avx2") ? FillRowsWide : FillRowsPlain;
}
#else
TFillRows PickFillRows() {
    return FillRowsPlain;
}
#endif

const TFillRows FillRows = PickFillRows();

} // namespace

std::uint32_t Rop3(DWORD Rop, std::uint32_t P, std::uint32_t S, std::uint32_t D) {
    const unsigned table = (Rop >> 16) & 0xFF;
    switch (table) {
    case 0xCC: return S;
    case 0xF0: return P;
    case 0x00: return 0;
    case 0xFF: return Mask;
    case 0x88: return S & D;
    case 0xEE: return S | D;
    case 0x66: return S ^ D;
    case 0x5A: return P ^ D;
    case 0x55: return ~D & Mask;
    default: break;
    }
    std::uint32_t out = 0;
    for (int b = 0; b < 8; ++b) {
        if (!(table & (1u << b))) continue;
        std::uint32_t term = ((b >> 2) & 1 ? P : ~P) & ((b >> 1) & 1 ? S : ~S) & (b & 1 ? D : ~D);
        out |= term;
    }
    return out & Mask;
}

void SolidSurfaceRect(TDc& Dc, const RECT& R, COLORREF Color) {
    TSurface* s = Dc.Surface();
    if (!s) return;
    const RECT& box = Dc.ClipBounds();
    if (R.right <= box.left || R.left >= box.right || R.bottom <= box.top || R.top >= box.bottom) return;
    const std::uint32_t px = PixelFromColor(Color);
    const std::size_t stride = static_cast<std::size_t>(s->Stride());
    // The pieces are marked dirty as one box: the dirty list merges touching
    // rectangles anyway, and one mark per fill keeps that work small.
    RECT drawn{};
    bool any = false;
    for (const RECT& c : Dc.Clip()) {
        RECT r{std::max(R.left, c.left), std::max(R.top, c.top), std::min(R.right, c.right),
               std::min(R.bottom, c.bottom)};
        if (r.right <= r.left || r.bottom <= r.top) continue;
        std::uint32_t* first = s->Row(r.top) + r.left;
        const std::size_t w = static_cast<std::size_t>(r.right - r.left);
        const std::size_t h = static_cast<std::size_t>(r.bottom - r.top);
        if (w == 1) {
            // Frame sides and edge lines: a column, a pixel a row, four rows a step.
            std::size_t y = 0;
            for (; y + 4 <= h; y += 4, first += 4 * stride) {
                first[0] = px;
                first[stride] = px;
                first[2 * stride] = px;
                first[3 * stride] = px;
            }
            for (; y < h; ++y, first += stride)
                *first = px;
        } else if (w < 8) {
            // Other thin pieces: the vector fill's set-up would cost more
            // than the few pixels of each row.
            for (std::size_t y = 0; y < h; ++y, first += stride)
                for (std::size_t x = 0; x < w; ++x)
                    first[x] = px;
        } else {
            FillRows(first, stride, w, h, px);
        }
        if (!any) {
            drawn = r;
            any = true;
        } else {
            drawn = RECT{std::min(drawn.left, r.left), std::min(drawn.top, r.top),
                         std::max(drawn.right, r.right), std::max(drawn.bottom, r.bottom)};
        }
    }
    if (any) s->MarkDirty(drawn);
}

void FillSurfaceRect(TDc& Dc, const RECT& R, const TBrush* Brush, DWORD Rop) {
    const unsigned table = (Rop >> 16) & 0xFF;
    const bool usesPattern = ((table >> 4) & 0x0F) != (table & 0x0F);
    if (usesPattern && (!Brush || Brush->Style == BS_NULL)) return;
    if (Brush && Brush->Style == BS_PATTERN && Brush->Pattern && usesPattern) {
        const TSurface& pat = *Brush->Pattern;
        const int ox = Dc.Origin.x + Dc.State.BrushOrg.x, oy = Dc.Origin.y + Dc.State.BrushOrg.y;
        ForEachClipped(Dc, R, [&](std::uint32_t& d, int x, int y) {
            int px = ((x - ox) % pat.Width() + pat.Width()) % pat.Width();
            int py = ((y - oy) % pat.Height() + pat.Height()) % pat.Height();
            d = Rop3(Rop, pat.Row(py)[px], 0, d);
        });
        return;
    }
    const std::uint32_t p = Brush ? PixelFromColor(Brush->CurrentColor()) : 0;
    if (table == 0xF0) {
        SolidSurfaceRect(Dc, R, ColorFromPixel(p));
        return;
    }
    ForEachClipped(Dc, R, [&](std::uint32_t& d, int, int) { d = Rop3(Rop, p, 0, d); });
}

void PenSurfaceRect(TDc& Dc, const RECT& R, COLORREF Color, int Rop2) {
    if (Rop2 == R2_COPYPEN) {
        SolidSurfaceRect(Dc, R, Color);
        return;
    }
    if (Rop2 == R2_NOP) return;
    const std::uint32_t p = PixelFromColor(Color);
    ForEachClipped(Dc, R, [&](std::uint32_t& d, int, int) { d = Mix2(Rop2, p, d); });
}

} // namespace gdi

using namespace gdi;

namespace {

RECT Ordered(const RECT& R) {
    return RECT{std::min(R.left, R.right), std::min(R.top, R.bottom), std::max(R.left, R.right),
                std::max(R.top, R.bottom)};
}

bool PenVisible(const TDcState& S) {
    return S.Pen && S.Pen->Style != PS_NULL;
}

// One pen dot at surface point P: a Width x Width square centred on it.
void PenDot(TDc& Dc, POINT P) {
    const TPen& pen = *Dc.State.Pen;
    const int w = pen.Width;
    const int lo = (w - 1) / 2;
    PenSurfaceRect(Dc, RECT{P.x - lo, P.y - lo, P.x - lo + w, P.y - lo + w}, pen.Color, Dc.State.Rop2);
}

// A line far longer than any surface is first cut to the part that can show
// (the clip bounds, widened by the pen), so that walking it stays cheap.
bool ClipLongLine(TDc& Dc, POINT& A, POINT& B, int PenWidth) {
    const RECT box = Dc.ClipBounds();
    if (box.right <= box.left) return false;
    const double m = PenWidth + 2.0;
    const double x0 = A.x, y0 = A.y, dx = B.x - x0, dy = B.y - y0;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-dx, x0 - (box.left - m)) || !edge(dx, (box.right + m) - x0) ||
        !edge(-dy, y0 - (box.top - m)) || !edge(dy, (box.bottom + m) - y0))
        return false;
    const POINT a{static_cast<int>(std::lround(x0 + t0 * dx)), static_cast<int>(std::lround(y0 + t0 * dy))};
    const POINT b{static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy))};
    A = a;
    B = b;
    return true;
}

// Bresenham from A towards B in surface coordinates, B itself left out (and
// each pixel drawn once, so XOR lines come out right).
void SurfaceLine(TDc& Dc, POINT A, POINT B) {
    const TPen& pen = *Dc.State.Pen;
    if (std::max(std::abs(B.x - A.x), std::abs(B.y - A.y)) > 4096 && !ClipLongLine(Dc, A, B, pen.Width))
        return;
    int dx = std::abs(B.x - A.x), dy = -std::abs(B.y - A.y);
    int sx = A.x < B.x ? 1 : -1, sy = A.y < B.y ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    // Dash patterns for thin styled pens: on/off lengths in pixels.
    int on = 0, off = 0;
    if (pen.Width == 1 && pen.Style == PS_DOT)
        on = off = 1;
    else if (pen.Width == 1 && pen.Style == PS_DASH)
        on = 6, off = 2;
    else if (pen.Width == 1 && (pen.Style == PS_DASHDOT || pen.Style == PS_DASHDOTDOT))
        on = 4, off = 2;
    POINT p = A;
    while (p.x != B.x || p.y != B.y) {
        if (on == 0 || step % (on + off) < on) PenDot(Dc, p);
        ++step;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

} // namespace

COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Color) {
    TDc* dc = FindDc(Dc);
    if (!dc) return CLR_INVALID;
    POINT p = dc->ToSurface(X, Y);
    if (!rects::Contains(dc->Clip(), p.x, p.y)) return CLR_INVALID;
    TSurface* s = dc->Surface();
    s->Set(p.x, p.y, PixelFromColor(Color));
    return Color & 0xFFFFFF;
}

COLORREF GetPixel(HDC Dc, int X, int Y) {
    TDc* dc = FindDc(Dc);
    if (!dc) return CLR_INVALID;
    POINT p = dc->ToSurface(X, Y);
    if (!rects::Contains(dc->Clip(), p.x, p.y)) return CLR_INVALID;
    return ColorFromPixel(dc->Surface()->At(p.x, p.y));
}

BOOL MoveToEx(HDC Dc, int X, int Y, POINT* Old) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    if (Old) *Old = dc->State.CurPos;
    dc->State.CurPos = POINT{X, Y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC Dc, POINT* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out) return FALSE;
    *Out = dc->State.CurPos;
    return TRUE;
}

BOOL LineTo(HDC Dc, int X, int Y) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    if (PenVisible(dc->State))
        SurfaceLine(*dc, dc->ToSurface(dc->State.CurPos.x, dc->State.CurPos.y), dc->ToSurface(X, Y));
    dc->State.CurPos = POINT{X, Y};
    return TRUE;
}

BOOL Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    RECT r = dc->ToSurface(Ordered(RECT{Left, Top, Right, Bottom}));
    if (!PenVisible(dc->State)) {
        // Without a pen the platform fills one pixel less to the right and bottom.
        FillSurfaceRect(*dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, dc->State.Brush.get(), PATCOPY);
        return TRUE;
    }
    const TPen& pen = *dc->State.Pen;
    const int w = std::min({pen.Width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
    FillSurfaceRect(*dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, dc->State.Brush.get(),
                    PATCOPY);
    if (w <= 0) return TRUE;
    const int rop = dc->State.Rop2;
    PenSurfaceRect(*dc, RECT{r.left, r.top, r.right, r.top + w}, pen.Color, rop);
    PenSurfaceRect(*dc, RECT{r.left, std::max(r.top + w, r.bottom - w), r.right, r.bottom}, pen.Color, rop);
    PenSurfaceRect(*dc, RECT{r.left, r.top + w, r.left + w, r.bottom - w}, pen.Color, rop);
    PenSurfaceRect(*dc, RECT{std::max(r.left + w, r.right - w), r.top + w, r.right, r.bottom - w}, pen.Color,
                   rop);
    return TRUE;
}

// The ellipse and the rounded rectangle: each row's span from the corner
// ellipses (EllipseW x EllipseH, the whole box for an ellipse) through the
// pixel centres, then the pen ring and the brush inside.
static BOOL RoundedShape(HDC Dc, RECT Box, int EllipseW, int EllipseH) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    RECT r = dc->ToSurface(Ordered(Box));
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || w > (1 << 15) || h > (1 << 15)) return w >= 0 && h >= 0 ? TRUE : FALSE;
    const double a = std::clamp(EllipseW, 0, w) / 2.0, b = std::clamp(EllipseH, 0, h) / 2.0;
    const double cx = r.left + w / 2.0;
    std::vector<int> x0(h), x1(h);
    for (int i = 0; i < h; ++i) {
        const double y = r.top + i + 0.5;
        double inset = 0;
        if (b > 0 && (y < r.top + b || y > r.bottom - b)) {
            const double yy = (y < r.top + b ? r.top + b - y : y - (r.bottom - b)) / b;
            inset = a - a * std::sqrt(std::max(0.0, 1.0 - yy * yy));
        }
        x0[i] = static_cast<int>(std::lround(r.left + inset));
        x1[i] = static_cast<int>(std::lround(r.right - inset));
        if (x1[i] <= x0[i]) {
            x0[i] = static_cast<int>(std::floor(cx - 0.5));
            x1[i] = x0[i] + 1;
        }
    }
    auto inside = [&](int x, int i) { return i >= 0 && i < h && x >= x0[i] && x < x1[i]; };
    const bool pen = PenVisible(dc->State);
    const int pw = pen ? dc->State.Pen->Width : 0;
    auto onEdge = [&](int x, int i) {
        for (int k = 1; k <= pw; ++k)
            if (!inside(x - k, i) || !inside(x + k, i) || !inside(x, i - k) || !inside(x, i + k)) return true;
        return false;
    };
    const TBrush* brush = dc->State.Brush.get();
    for (int i = 0; i < h; ++i) {
        const int y = r.top + i;
        int x = x0[i];
        while (x < x1[i]) {
            // Runs of edge or interior pixels, drawn a run at a time.
            const bool edge = pen && onEdge(x, i);
            int e = x + 1;
            while (e < x1[i] && (pen && onEdge(e, i)) == edge)
                ++e;
            if (edge)
                PenSurfaceRect(*dc, RECT{x, y, e, y + 1}, dc->State.Pen->Color, dc->State.Rop2);
            else
                FillSurfaceRect(*dc, RECT{x, y, e, y + 1}, brush, PATCOPY);
            x = e;
        }
    }
    return TRUE;
}

BOOL Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom) {
    // The whole box is the corner ellipse; the shape clamps it to the box's size.
    return RoundedShape(Dc, RECT{Left, Top, Right, Bottom}, INT_MAX, INT_MAX);
}

BOOL RoundRect(HDC Dc, int Left, int Top, int Right, int Bottom, int Width, int Height) {
    return RoundedShape(Dc, RECT{Left, Top, Right, Bottom}, Width, Height);
}

BOOL Polygon(HDC Dc, const POINT* Points, int Count) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Points || Count < 2) return FALSE;
    std::vector<POINT> pts(Count);
    int minY = INT32_MAX, maxY = INT32_MIN;
    for (int i = 0; i < Count; ++i) {
        pts[i] = dc->ToSurface(Points[i].x, Points[i].y);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // Even-odd fill sampled at pixel centres.
    const TBrush* brush = dc->State.Brush.get();
    if (brush && brush->Style != BS_NULL) {
        const RECT clipBox = dc->ClipBounds();
        const int y0 = std::max(minY, clipBox.top), y1 = std::min(maxY, clipBox.bottom);
        std::vector<double> xs;
        for (int y = y0; y < y1; ++y) {
            const double sy = y + 0.5;
            xs.clear();
            for (int i = 0; i < Count; ++i) {
                POINT a = pts[i], b = pts[(i + 1) % Count];
                if ((a.y <= sy) == (b.y <= sy)) continue;
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                int xa = static_cast<int>(std::ceil(xs[k] - 0.5));
                int xb = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
                if (xb > xa) FillSurfaceRect(*dc, RECT{xa, y, xb, y + 1}, brush, PATCOPY);
            }
        }
    }
    if (PenVisible(dc->State))
        for (int i = 0; i < Count; ++i)
            SurfaceLine(*dc, pts[i], pts[(i + 1) % Count]);
    return TRUE;
}

int FillRect(HDC Dc, const RECT* R, HBRUSH Brush) {
    TDc* dc = FindDc(Dc);
    const TBrush* brush = BrushObject(Brush);
    if (!dc || !R || !brush) return 0;
    FillSurfaceRect(*dc, dc->ToSurface(*R), brush, PATCOPY);
    return 1;
}

int FrameRect(HDC Dc, const RECT* R, HBRUSH Brush) {
    TDc* dc = FindDc(Dc);
    const TBrush* b = BrushObject(Brush);
    if (!dc || !R || !b) return 0;
    if (R->right <= R->left || R->bottom <= R->top) return 1;
    RECT r = dc->ToSurface(*R);
    FillSurfaceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, b, PATCOPY);
    if (r.bottom - r.top > 1) FillSurfaceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b, PATCOPY);
    FillSurfaceRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, b, PATCOPY);
    if (r.right - r.left > 1)
        FillSurfaceRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, b, PATCOPY);
    return 1;
}

BOOL InvertRect(HDC Dc, const RECT* R) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R) return FALSE;
    FillSurfaceRect(*dc, dc->ToSurface(*R), nullptr, DSTINVERT);
    return TRUE;
}

BOOL PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    const unsigned table = (Rop >> 16) & 0xFF;
    // PatBlt has no source: the operation may use only pattern and destination.
    if (((table >> 2) & 0x33) != (table & 0x33)) return FALSE;
    const POINT a = dc->ToSurface(X, Y);
    const int x2 = TDc::ClampCoord(static_cast<long long>(a.x) + Width);
    const int y2 = TDc::ClampCoord(static_cast<long long>(a.y) + Height);
    FillSurfaceRect(*dc, Ordered(RECT{a.x, a.y, x2, y2}), dc->State.Brush.get(), Rop);
    return TRUE;
}

} // namespace win
