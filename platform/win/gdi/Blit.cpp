// SPDX-License-Identifier: MIT
// Copies between device contexts: BitBlt, StretchBlt and the transparent copies.
#include "win/Bitmap.h"
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace win {
using namespace gdi;

namespace {

// The source pixels a blit reads, copied out first so that a copy within one
// surface reads what was there before it started.
struct TSource {
    int X0 = 0, Y0 = 0; // surface coordinates of Pixels(0, 0)
    int W = 0, H = 0;
    std::vector<std::uint32_t> Pixels;
    // The right and bottom edges are exclusive. At does no check of its own, so this must hold
    // first.
    bool Has(int X, int Y) const { return X >= X0 && Y >= Y0 && X < X0 + W && Y < Y0 + H; }
    // Rows lie one after another: with X0 5, Y0 2 and W 10, the pixel 7,3 is at index 1 * 10 + 2 =
    // 12.
    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y - Y0) * W + (X - X0)]; }
};

// Copies the part of Area (source surface coordinates) that lies on the surface.
bool Capture(TDc& Src, const RECT& Area, TSource& Out) {
    TSurface* s = Src.Surface();
    if (!s) return false;
    RECT r{std::max(Area.left, 0), std::max(Area.top, 0), std::min(Area.right, s->Width()),
           std::min(Area.bottom, s->Height())};
    // Nothing of the area lies on the surface. Out stays as it was, and Stretch takes the false as
    // nothing to draw, not as a failure.
    if (r.right <= r.left || r.bottom <= r.top) return false;
    Out.X0 = r.left;
    Out.Y0 = r.top;
    Out.W = r.right - r.left;
    Out.H = r.bottom - r.top;
    Out.Pixels.resize(static_cast<std::size_t>(Out.W) * Out.H);
    // Copied row by row, because the captured part may be narrower than the surface's rows.
    for (int y = 0; y < Out.H; ++y)
        std::memcpy(Out.Pixels.data() + static_cast<std::size_t>(y) * Out.W, s->Row(r.top + y) + r.left,
                    Out.W * sizeof(std::uint32_t));
    return true;
}

// Destination span [D, D + |N|) walking from D in the direction of N's sign is
// normalised to a left edge and a step; the same for the source.
struct TAxis {
    int DestStart; // leftmost destination pixel
    int DestCount; // pixels
    int SrcOrigin; // source pixel of the first destination index
    int SrcCount;  // |source extent|
    bool Mirror;   // destination and source run in opposite directions
};

bool MakeAxis(int D, int N, int S, int SN, TAxis& A) {
    constexpr int Limit = 1 << 28;
    // A zero extent has nothing to draw. The limit of 2^28 keeps 2 * I + 1 in SrcAt within an int.
    if (N == 0 || SN == 0 || N > Limit || N < -Limit || SN > Limit || SN < -Limit) return false;
    // Position 10 with extent -4 covers pixels 7 to 10, so the start below becomes 10 - 4 + 1 = 7.
    A.DestCount = std::abs(N);
    A.SrcCount = std::abs(SN);
    // A negative extent starts at the given pixel and runs back from it.
    A.DestStart = N > 0 ? D : D + N + 1;
    A.SrcOrigin = SN > 0 ? S : S + SN + 1;
    // Two negative extents cancel out, and the copy isn't mirrored.
    A.Mirror = (N > 0) != (SN > 0);
    return true;
}

// Source coordinate (surface) for destination index I along an axis.
inline int SrcAt(const TAxis& A, int I) {
    // Samples at the centre of the destination pixel. Two source pixels over four destination
    // pixels give 0, 0, 1, 1; four over two give 1 and 3. The result stays below SrcCount for
    // every index below DestCount.
    int k = static_cast<int>((static_cast<long long>(2 * I + 1) * A.SrcCount) / (2LL * A.DestCount));
    // Counts from the far end instead, so the sequence 0, 0, 1, 1 becomes 1, 1, 0, 0.
    if (A.Mirror) k = A.SrcCount - 1 - k;
    return A.SrcOrigin + k;
}

// The plain copy, told apart so that unscaled rows go as one move each.
struct TCopyPixel {
    void operator()(std::uint32_t& D, std::uint32_t S, int, int, TDc&) const { D = S; }
};

// The core of the copies between two DCs. Fn gets the destination pixel by reference, the source
// pixel, the destination's surface coordinates and its DC, and decides what is written. Only a bad
// DC handle gives FALSE; a copy that touches no pixel succeeds.
template <class Pixel>
BOOL Stretch(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY, int SrcWidth,
             int SrcHeight, Pixel&& Fn) {
    TDc* d = FindDc(Dest);
    TDc* s = FindDc(Src);
    if (!d || !s) return FALSE;
    TAxis ax, ay;
    POINT dp = d->ToSurface(X, Y);
    POINT sp = s->ToSurface(SrcX, SrcY);
    if (!MakeAxis(dp.x, Width, sp.x, SrcWidth, ax) || !MakeAxis(dp.y, Height, sp.y, SrcHeight, ay))
        return TRUE;
    RECT dr{ax.DestStart, ay.DestStart, ax.DestStart + ax.DestCount, ay.DestStart + ay.DestCount};
    TSurface* ss = s->Surface();
    // Within one surface, reading in place could pick up pixels already overwritten, so that case
    // goes through the captured copy below, as scaling and mirroring do.
    if (ss && ss != d->Surface() && ax.SrcCount == ax.DestCount && ay.SrcCount == ay.DestCount &&
        !ax.Mirror && !ay.Mirror) {
        // An unscaled copy between two surfaces (glyphs, off-screen buffers):
        // source rows are read in place at a fixed offset.
        const int dx = ax.SrcOrigin - ax.DestStart, dy = ay.SrcOrigin - ay.DestStart;
        // Keeps only pixels whose source x + dx lies on the source surface. With a source origin
        // of 3 and a destination start of 10, dx is -7, so x begins no lower than 7.
        RECT on{std::max(dr.left, -dx), std::max(dr.top, -dy), std::min(dr.right, ss->Width() - dx),
                std::min(dr.bottom, ss->Height() - dy)};
        if (on.right <= on.left || on.bottom <= on.top) return TRUE;
        ForEachClippedRow(*d, on, [&](std::uint32_t* Row, int Left, int Right, int Y) {
            // Moved by dx, so the same x indexes both rows.
            const std::uint32_t* from = ss->Row(Y + dy) + dx;
            // Decided at compile time: the plain copy becomes one memcpy per row, any other
            // operation runs pixel by pixel.
            if constexpr (std::is_same_v<std::decay_t<Pixel>, TCopyPixel>) {
                std::memcpy(Row + Left, from + Left,
                            static_cast<std::size_t>(Right - Left) * sizeof(std::uint32_t));
            } else {
                for (int x = Left; x < Right; ++x)
                    Fn(Row[x], from[x], x, Y, *d);
            }
        });
        return TRUE;
    }
    TSource src;
    if (!Capture(*s, RECT{ax.SrcOrigin, ay.SrcOrigin, ax.SrcOrigin + ax.SrcCount, ay.SrcOrigin + ay.SrcCount},
                 src))
        return TRUE;
    ForEachClipped(*d, dr, [&](std::uint32_t& px, int x, int y) {
        const int sx = SrcAt(ax, x - ax.DestStart), sy = SrcAt(ay, y - ay.DestStart);
        // Destination pixels whose source falls outside the captured part are left as they are.
        if (src.Has(sx, sy)) Fn(px, src.At(sx, sy), x, y, *d);
    });
    return TRUE;
}

std::uint32_t BrushPixel(const TBrush& B, const TDc& Dc, int X, int Y) {
    if (B.Style == BS_PATTERN && B.Pattern && !B.Pattern->Empty()) {
        const TSurface& pat = *B.Pattern;
        // The pattern is anchored to the DC's origin and brush origin, not to the rectangle being
        // drawn, so neighbouring blits continue it without a seam.
        const int ox = Dc.Origin.x + Dc.State.BrushOrg.x, oy = Dc.Origin.y + Dc.State.BrushOrg.y;
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: -3 in a pattern 8 wide gives 5.
        int px = ((X - ox) % pat.Width() + pat.Width()) % pat.Width();
        int py = ((Y - oy) % pat.Height() + pat.Height()) % pat.Height();
        return pat.Row(py)[px];
    }
    // Other styles, and a pattern brush without pixels, give one colour for every position.
    return PixelFromColor(B.CurrentColor());
}

} // namespace

BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY, int SrcWidth,
                int SrcHeight, DWORD Rop) {
    TDc* d = FindDc(Dest);
    if (!d) return FALSE;
    // These eight bits are a truth table, indexed by pattern (4), source (2) and destination (1).
    const unsigned table = (Rop >> 16) & 0xFF;
    // Compares the entries with the source bit set to those with it clear; if they are equal the
    // source has no effect. 0xCC gives 0x33 against 0, so it counts; 0xF0 gives 0x30 both times,
    // so it doesn't.
    const bool usesSource = ((table >> 2) & 0x33) != (table & 0x33);
    // Src isn't looked at on this path, so it may be null for operations that need no source.
    if (!usesSource) return PatBlt(Dest, X, Y, Width, Height, Rop);
    const TBrush* brush = d->State.Brush.get();
    // The same test for the pattern bit: 0xF0 gives 0x0F against 0, while 0xCC gives 0x0C twice.
    const bool usesPattern = ((table >> 4) & 0x0F) != (table & 0x0F);
    // This table yields the source unchanged, so it takes the path that can move whole rows.
    if (table == 0xCC) {
        return Stretch(Dest, X, Y, Width, Height, Src, SrcX, SrcY, SrcWidth, SrcHeight, TCopyPixel{});
    }
    return Stretch(Dest, X, Y, Width, Height, Src, SrcX, SrcY, SrcWidth, SrcHeight,
                   [&](std::uint32_t& D, std::uint32_t S, int x, int y, TDc& dc) {
                       // The brush is worked out only when the operation depends on it; with no
                       // brush or a null brush the pattern counts as 0.
                       std::uint32_t p =
                           usesPattern && brush && brush->Style != BS_NULL ? BrushPixel(*brush, dc, x, y) : 0;
                       D = Rop3(Rop, p, S, D);
                   });
}

BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY, DWORD Rop) {
    // Negative extents, which StretchBlt takes as mirroring, are refused here.
    if (Width < 0 || Height < 0) return FALSE;
    return StretchBlt(Dest, X, Y, Width, Height, Src, SrcX, SrcY, Width, Height, Rop);
}

BOOL TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY, int SrcWidth,
                    int SrcHeight, UINT Transparent) {
    if (Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0) return FALSE;
    const std::uint32_t key = PixelFromColor(Transparent & 0xFFFFFF);
    // The key is compared after sampling, and sampling picks whole source pixels without blending,
    // so scaling makes no in-between colours at the edges of the transparent part.
    return Stretch(Dest, X, Y, Width, Height, Src, SrcX, SrcY, SrcWidth, SrcHeight,
                   [key](std::uint32_t& D, std::uint32_t S, int, int, TDc&) {
                       // A select rather than a branch, so rows vectorise.
                       D = S != key ? S : D;
                   });
}

BOOL BrushCopyBlt(HDC Dest, const RECT* DestRect, HDC Src, const RECT* SrcRect, COLORREF Transparent,
                  HBRUSH Brush) {
    if (!DestRect || !SrcRect) return FALSE;
    const TBrush* brush = Brush ? BrushObject(Brush) : nullptr;
    // No brush at all is allowed, but a handle that names no brush is an error.
    if (Brush && !brush) return FALSE;
    const std::uint32_t key = PixelFromColor(Transparent & 0xFFFFFF);
    // A null brush counts as none: pixels of the transparent colour then leave the destination as
    // it was.
    const TBrush* b = brush && brush->Style != BS_NULL ? brush : nullptr;
    return Stretch(Dest, DestRect->left, DestRect->top, DestRect->right - DestRect->left,
                   DestRect->bottom - DestRect->top, Src, SrcRect->left, SrcRect->top,
                   SrcRect->right - SrcRect->left, SrcRect->bottom - SrcRect->top,
                   [key, b](std::uint32_t& D, std::uint32_t S, int x, int y, TDc& dc) {
                       if (S != key)
                           D = S;
                       else if (b)
                           D = BrushPixel(*b, dc, x, y);
                   });
}

BOOL StretchDib(HDC Dest, int X, int Y, int Width, int Height, const TDib& Src) {
    TDc* d = FindDc(Dest);
    if (!d) return FALSE;
    const std::size_t count = static_cast<std::size_t>(std::max(Src.Width, 0)) * std::max(Src.Height, 0);
    // There must be one pixel for each position, and alpha is either absent or just as long, since
    // the loop indexes both with the same i.
    if (Src.Pixels.size() != count || (!Src.Alpha.empty() && Src.Alpha.size() != count)) return FALSE;
    TAxis ax, ay;
    POINT dp = d->ToSurface(X, Y);
    // The source axes start at 0 because the image has no DC to map through. An extent of zero
    // draws nothing and still succeeds.
    if (!MakeAxis(dp.x, Width, 0, Src.Width, ax) || !MakeAxis(dp.y, Height, 0, Src.Height, ay)) return TRUE;
    RECT dr{ax.DestStart, ay.DestStart, ax.DestStart + ax.DestCount, ay.DestStart + ay.DestCount};
    const bool blend = !Src.Alpha.empty();
    ForEachClipped(*d, dr, [&](std::uint32_t& px, int x, int y) {
        const int sx = SrcAt(ax, x - ax.DestStart), sy = SrcAt(ay, y - ay.DestStart);
        const std::size_t i = static_cast<std::size_t>(sy) * Src.Width + sx;
        const std::uint32_t s = Src.Pixels[i] & 0xFFFFFF;
        if (!blend) {
            px = s;
            return;
        }
        const std::uint32_t a = Src.Alpha[i];
        // Full and zero alpha need no arithmetic: the first replaces the pixel, the second leaves
        // it alone.
        if (a == 255) {
            px = s;
        } else if (a != 0) {
            std::uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                // Blends each channel by itself, with 127 added to round to the nearest: source
                // 200 over 100 at alpha 128 is (25600 + 12700 + 127) / 255 = 150. The source
                // colours are weighted here, so they must not be multiplied by alpha beforehand.
                const std::uint32_t sc = (s >> shift) & 0xFF, dc = (px >> shift) & 0xFF;
                out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
            }
            px = out;
        }
    });
    return TRUE;
}

} // namespace win
