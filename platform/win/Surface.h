// SPDX-License-Identifier: MIT
// Internal to the window system: the pixel buffers device contexts draw into.
// Includes the rectangle-list arithmetic and the surface DC hook that go with
// them, so users of the surfaces get all three.
#pragma once

#include "win/Backend.h"
#include "win/Export.h"
#include "win/Rects.h"
#include "win/SurfaceDC.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <vector>

namespace win {

/// A 32-bit pixel buffer, 0x00RRGGBB per pixel (the high byte is kept as zero by
/// every drawing function), rows Stride pixels apart, top row first. Drawing
/// records the touched areas so that only they need presenting.
class VANTREL_API TSurface {
public:
    TSurface() = default;
    TSurface(int Width, int Height, std::uint32_t Fill = 0);
    /// Device contexts still open on a dying surface are detached (they then draw
    /// nothing), so a late ReleaseDC or stray draw never reaches freed pixels.
    ~TSurface();
    TSurface(const TSurface& Other);
    TSurface& operator=(const TSurface& Other);
    TSurface(TSurface&&) = delete;
    TSurface& operator=(TSurface&&) = delete;

    /// Keeps the overlapping top-left part; new pixels get Fill. Negative sizes
    /// count as 0. Marks everything dirty.
    void Resize(int Width, int Height, std::uint32_t Fill = 0);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Stride() const { return FWidth; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    RECT Bounds() const { return RECT{0, 0, FWidth, FHeight}; }

    std::uint32_t* Pixels() {
        Need();
        return FPixels.data();
    }
    const std::uint32_t* Pixels() const {
        Need();
        return FPixels.data();
    }
    /// Unchecked row access; Y must be within [0, Height).
    std::uint32_t* Row(int Y) {
        Need();
        return FPixels.data() + static_cast<std::size_t>(Y) * FWidth;
    }
    const std::uint32_t* Row(int Y) const {
        Need();
        return FPixels.data() + static_cast<std::size_t>(Y) * FWidth;
    }
    /// Checked access: 0 outside (reads), nothing outside (writes).
    std::uint32_t At(int X, int Y) const;
    void Set(int X, int Y, std::uint32_t Pixel);
    void Fill(const RECT& Area, std::uint32_t Pixel); // clipped to the surface; marks dirty

    TPixelView View() const { return TPixelView{Pixels(), FWidth, FHeight, FWidth}; }

    /// Dirty tracking, surface coordinates. Rectangles are clipped to the surface;
    /// the list is kept short by merging a new rectangle into one it overlaps.
    void MarkDirty(const RECT& Area);
    void MarkAllDirty() { MarkDirty(Bounds()); }
    const std::vector<RECT>& Dirty() const { return FDirty; }
    void ClearDirty() { FDirty.clear(); }

private:
    /// The pixels are allocated on first access: until then every one of them
    /// is FBlankFill, so a window that is made and sized but not yet shown
    /// costs no memory.
    void Need() const {
        if (FBlank) Materialize();
    }
    void Materialize() const;

    int FWidth = 0;
    int FHeight = 0;
    mutable std::vector<std::uint32_t> FPixels;
    mutable bool FBlank = false;
    std::uint32_t FBlankFill = 0;
    std::vector<RECT> FDirty;
};

/// Colour conversion between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
inline constexpr std::uint32_t PixelFromColor(COLORREF C) {
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}
inline constexpr COLORREF ColorFromPixel(std::uint32_t P) {
    return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16);
}

} // namespace win
