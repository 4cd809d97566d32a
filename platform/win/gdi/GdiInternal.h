// SPDX-License-Identifier: MIT
// Internal to the graphics side: the object and DC tables the Gdi*.cpp,
// Dc.cpp, Draw*.cpp and Text*.cpp files share.
#pragma once

#include "win/Gdi.h"
#include "win/Surface.h"

#include <memory>
#include <optional>
#include <vector>

namespace win::gdi {

enum class TKind { Pen, Brush, Font, Bitmap, Region };

struct TObject {
    explicit TObject(TKind Kind) : Kind(Kind) {}
    virtual ~TObject() = default;
    TKind Kind;
    bool Stock = false; // survives DeleteObject
};

struct TBrush : TObject {
    TBrush() : TObject(TKind::Brush) {}
    UINT Style = BS_SOLID;
    COLORREF Color = 0;
    int SysIndex = -1; // a system colour brush follows SetSysColors
    std::shared_ptr<const TSurface> Pattern;
    COLORREF CurrentColor() const;
};

struct TPen : TObject {
    TPen() : TObject(TKind::Pen) {}
    int Style = PS_SOLID;
    int Width = 1;
    COLORREF Color = 0;
};

class TSizedFace; // Text/FontCache: a matched face at one pixel size

struct TFont : TObject {
    TFont() : TObject(TKind::Font) {}
    LOGFONT Log;
    std::shared_ptr<TSizedFace> Face; // resolved on first use
};

struct TBitmap : TObject {
    TBitmap() : TObject(TKind::Bitmap) {}
    TSurface Surface;
    int BitsPerPixel = 32;
    std::vector<std::uint32_t> Palette;
    HDC SelectedIn = nullptr;
};

struct TRegion : TObject {
    TRegion() : TObject(TKind::Region) {}
    std::vector<RECT> Rects; // disjoint, non-empty
};

HGDIOBJ Insert(std::shared_ptr<TObject> Object);
std::shared_ptr<TObject> Find(HGDIOBJ Handle);
template <class T> std::shared_ptr<T> FindAs(HGDIOBJ Handle, TKind Kind) {
    std::shared_ptr<TObject> o = Find(Handle);
    if (!o || o->Kind != Kind) return nullptr;
    return std::static_pointer_cast<T>(o);
}
// The object without taking a reference: for use within one call, when
// nothing can delete it meanwhile.
TObject* FindObject(HGDIOBJ Handle);
template <class T> T* FindObjectAs(HGDIOBJ Handle, TKind Kind) {
    TObject* o = FindObject(Handle);
    return o && o->Kind == Kind ? static_cast<T*>(o) : nullptr;
}
int RegionComplexity(const std::vector<RECT>& Rects);
// The next handle value, shared by GDI objects, DCs and icons so that no two
// kinds of handle ever collide.
std::uintptr_t NextHandleValue();
// The default GUI font object (what a fresh DC has selected).
HFONT DefaultFont();

// ---- Device contexts ------------------------------------------------------------

struct TDcState {
    POINT ViewportOrg;
    POINT WindowOrg;
    POINT BrushOrg;
    POINT CurPos;
    std::optional<std::vector<RECT>> AppClip; // device coordinates
    COLORREF TextColor = 0;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    UINT TextAlign = TA_LEFT | TA_TOP;
    int Rop2 = R2_COPYPEN;
    HPEN PenHandle = nullptr;
    std::shared_ptr<TPen> Pen;
    HBRUSH BrushHandle = nullptr;
    std::shared_ptr<TBrush> Brush;
    HFONT FontHandle = nullptr;
    std::shared_ptr<TFont> Font;
    HBITMAP BitmapHandle = nullptr; // memory DCs
    std::shared_ptr<TBitmap> Bitmap;
};

struct TDc {
    bool Memory = false;
    HDC Handle = nullptr;
    TSurface* Target = nullptr;   // surface DCs; nullptr once detached
    POINT Origin;                 // where device (0, 0) lies on the surface
    std::vector<RECT> SystemClip; // surface coordinates (surface DCs)
    TDcState State;
    std::vector<TDcState> Saved;

    // Back to the fields of a new DC, keeping the buffers' capacity.
    void Reset() {
        Memory = false;
        Handle = nullptr;
        Target = nullptr;
        Origin = {};
        SystemClip.clear();
        State = TDcState{};
        Saved.clear();
        FSysClip.clear();
        FSysValid = false;
        FSysSurface = nullptr;
        FSysW = FSysH = -1;
        FClip.clear();
        FClipValid = FClipIsSys = FBoundsValid = false;
        FBounds = {};
    }

    // The surface drawn into (the selected bitmap's for memory DCs).
    TSurface* Surface() {
        if (Memory) return State.Bitmap ? &State.Bitmap->Surface : nullptr;
        return Target;
    }
    // Effective clip in surface coordinates, cached until the clip changes.
    const std::vector<RECT>& Clip() {
        return ClipCurrent() ? (FClipIsSys ? FSysClip : FClip) : ComputeClip();
    }
    // Its bounding box, cached with it (empty when nothing can be drawn).
    const RECT& ClipBounds() {
        if (!FBoundsValid || !ClipCurrent()) ComputeClipBounds();
        return FBounds;
    }
    // The application's part changed (or the saved state came back).
    void ClipChanged() { FClipValid = false; }
    // The system part changed: SystemClip, Origin or the target surface.
    void SystemClipChanged() {
        FSysValid = false;
        FClipValid = false;
    }

    // Logical point to surface coordinates. Results are clamped to +-2^29, far
    // outside any surface, so that no later arithmetic on them can overflow.
    POINT ToSurface(int X, int Y) const {
        return POINT{
            ClampCoord(static_cast<long long>(X) - State.WindowOrg.x + State.ViewportOrg.x + Origin.x),
            ClampCoord(static_cast<long long>(Y) - State.WindowOrg.y + State.ViewportOrg.y + Origin.y)};
    }
    RECT ToSurface(const RECT& R) const {
        POINT a = ToSurface(R.left, R.top);
        POINT b = ToSurface(R.right, R.bottom);
        return RECT{a.x, a.y, b.x, b.y};
    }
    // Logical to device (the DC's own space) and back.
    POINT ToDevice(int X, int Y) const {
        return POINT{ClampCoord(static_cast<long long>(X) - State.WindowOrg.x + State.ViewportOrg.x),
                     ClampCoord(static_cast<long long>(Y) - State.WindowOrg.y + State.ViewportOrg.y)};
    }
    static int ClampCoord(long long V) {
        constexpr long long Limit = 1LL << 29;
        return static_cast<int>(V < -Limit ? -Limit : V > Limit ? Limit : V);
    }

private:
    bool ClipCurrent() const {
        if (!FClipValid || !FSysValid) return false;
        const TSurface* s = Memory ? (State.Bitmap ? &State.Bitmap->Surface : nullptr) : Target;
        return s && s == FSysSurface && s->Width() == FSysW && s->Height() == FSysH;
    }
    const std::vector<RECT>& ComputeClip();
    void ComputeClipBounds();

    // SystemClip cut to the surface (the surface's bounds for memory DCs):
    // what every change of the application clip starts again from, and the
    // whole clip while there is none.
    std::vector<RECT> FSysClip;
    bool FSysValid = false;
    const TSurface* FSysSurface = nullptr;
    int FSysW = -1, FSysH = -1;
    std::vector<RECT> FClip; // with the application clip
    bool FClipValid = false;
    bool FClipIsSys = false;
    bool FBoundsValid = false;
    RECT FBounds{};
};

TDc* FindDc(HDC Dc);

// ---- Pixel work on a DC (surface coordinates, already clipped by callers or here) ----

// Fills R (surface coordinates) within the clip: Op(pixel&) for each pixel.
// The same a row piece at a time: Op(row, left, right, y) for the pixels
// row[left] to row[right - 1] of surface row y.
template <class Op> void ForEachClippedRow(TDc& Dc, const RECT& R, Op&& Fn) {
    TSurface* s = Dc.Surface();
    if (!s) return;
    const RECT& box = Dc.ClipBounds();
    if (R.right <= box.left || R.left >= box.right || R.bottom <= box.top || R.top >= box.bottom) return;
    for (const RECT& c : Dc.Clip()) {
        RECT r{std::max(R.left, c.left), std::max(R.top, c.top), std::min(R.right, c.right),
               std::min(R.bottom, c.bottom)};
        if (r.right <= r.left || r.bottom <= r.top) continue;
        for (int y = r.top; y < r.bottom; ++y)
            Fn(s->Row(y), static_cast<int>(r.left), static_cast<int>(r.right), y);
        s->MarkDirty(r);
    }
}

template <class Op> void ForEachClipped(TDc& Dc, const RECT& R, Op&& Fn) {
    ForEachClippedRow(Dc, R, [&Fn](std::uint32_t* Row, int Left, int Right, int Y) {
        for (int x = Left; x < Right; ++x)
            Fn(Row[x], x, Y);
    });
}

// Brush fill of a surface rectangle with a raster operation on pattern P and
// destination D: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS, and the
// pen mix modes used for lines (as R2_*, when IsRop2).
void FillSurfaceRect(TDc& Dc, const RECT& R, const TBrush* Brush, DWORD Rop);
void PenSurfaceRect(TDc& Dc, const RECT& R, COLORREF Color, int Rop2);
// Solid colour, fast path.
void SolidSurfaceRect(TDc& Dc, const RECT& R, COLORREF Color);
// The raster operation's truth table (bits of P, S, D as in 0xF0, 0xCC, 0xAA)
// applied bit-wise.
std::uint32_t Rop3(DWORD Rop, std::uint32_t P, std::uint32_t S, std::uint32_t D);
// The brush of a handle, also of a system colour index + 1 (no reference taken).
const TBrush* BrushObject(HBRUSH Brush);

} // namespace win::gdi

namespace win {
// Leaves every DC drawing into Surface without a target: the surface is going.
void DetachSurfaceDCs(TSurface* Surface);
} // namespace win
