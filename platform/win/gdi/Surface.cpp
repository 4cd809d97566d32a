// SPDX-License-Identifier: MIT
#include "win/Surface.h"
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <cstring>

namespace win {

using rects::Clip;
using rects::IsEmpty;

TSurface::TSurface(int Width, int Height, std::uint32_t Fill) {
    Resize(Width, Height, Fill);
}

TSurface::~TSurface() {
    DetachSurfaceDCs(this);
}

TSurface::TSurface(const TSurface& Other)
    : FWidth(Other.FWidth), FHeight(Other.FHeight), FPixels(Other.FPixels), FBlank(Other.FBlank),
      FBlankFill(Other.FBlankFill), FDirty(Other.FDirty) {}

TSurface& TSurface::operator=(const TSurface& Other) {
    if (this != &Other) {
        FWidth = Other.FWidth;
        FHeight = Other.FHeight;
        FPixels = Other.FPixels;
        FBlank = Other.FBlank;
        FBlankFill = Other.FBlankFill;
        MarkAllDirty();
    }
    return *this;
}

void TSurface::Materialize() const {
    FPixels.assign(static_cast<std::size_t>(FWidth) * FHeight, FBlankFill);
    FBlank = false;
}

void TSurface::Resize(int Width, int Height, std::uint32_t Fill) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight) return;
    Fill &= 0xFFFFFF;
    // Nothing drawn yet (or nothing to keep) and one colour all over: the
    // surface stays blank, so sizing a window before it shows touches no pixels.
    if ((FBlank && Fill == FBlankFill) || Empty()) {
        std::vector<std::uint32_t>().swap(FPixels);
        FWidth = Width;
        FHeight = Height;
        FBlankFill = Fill;
        FBlank = !Empty();
        FDirty.clear();
        MarkAllDirty();
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Width) * Height, Fill);
    const int w = std::min(Width, FWidth);
    const int h = std::min(Height, FHeight);
    for (int y = 0; w > 0 && y < h; ++y) // a surface 0 wide has no rows to copy from
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * Width, Row(y), w * sizeof(std::uint32_t));
    FPixels = std::move(pixels);
    FWidth = Width;
    FHeight = Height;
    FDirty.clear();
    MarkAllDirty();
}

std::uint32_t TSurface::At(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
    if (FBlank) return FBlankFill;
    return Row(Y)[X];
}

void TSurface::Set(int X, int Y, std::uint32_t Pixel) {
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
    Row(Y)[X] = Pixel & 0xFFFFFF;
    MarkDirty(RECT{X, Y, X + 1, Y + 1});
}

void TSurface::Fill(const RECT& Area, std::uint32_t Pixel) {
    RECT r = Clip(Area, Bounds());
    if (IsEmpty(r)) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(Row(y) + r.left, Row(y) + r.right, Pixel & 0xFFFFFF);
    MarkDirty(r);
}

void TSurface::MarkDirty(const RECT& Area) {
    RECT r = Clip(Area, Bounds());
    if (IsEmpty(r)) return;
    // No two rectangles of the list touch, so one that holds r whole would
    // only be merged with r and go to the back of the list: do just that.
    for (auto it = FDirty.begin(); it != FDirty.end(); ++it)
        if (it->left <= r.left && it->top <= r.top && r.right <= it->right && r.bottom <= it->bottom) {
            std::rotate(it, it + 1, FDirty.end());
            return;
        }
    // Merging into an overlapping or touching rectangle keeps the list short;
    // presenting a little more than changed is cheaper than a long list.
    for (auto it = FDirty.begin(); it != FDirty.end(); ++it) {
        const RECT& d = *it;
        if (r.left <= d.right && d.left <= r.right && r.top <= d.bottom && d.top <= r.bottom) {
            RECT u{std::min(r.left, d.left), std::min(r.top, d.top), std::max(r.right, d.right),
                   std::max(r.bottom, d.bottom)};
            FDirty.erase(it);
            MarkDirty(u); // the grown rectangle may now touch others
            return;
        }
    }
    if (FDirty.size() >= 32) {
        // Too many scattered pieces: one bounding box is cheaper to handle.
        RECT u = r;
        for (const RECT& d : FDirty)
            u = RECT{std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                     std::max(u.bottom, d.bottom)};
        FDirty.assign(1, u);
        return;
    }
    FDirty.push_back(r);
}

} // namespace win
