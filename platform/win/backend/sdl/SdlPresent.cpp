// SPDX-License-Identifier: MIT
// Presenting: the dirty parts of a window surface copied into the SDL window's
// own surface, each pixel made Scale x Scale, and only those parts sent to the
// screen. The SDL surface is retained by the desktop side, so nothing is ever
// cleared first and nothing flickers.
#include "win/backend/sdl/SdlInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace win {

namespace {

// Copies Area (surface coordinates) of Src into Dst, scaled, Offset (the
// shown part's corner on the surface) to the top-left of Dst.
void CopyArea(const TPixelView& Src, SDL_Surface& Dst, const RECT& Area, POINT Offset, int Scale,
              std::vector<std::uint32_t>& Row) {
    const Uint32 format = Dst.format->format;
    // Our pixels are 0x00RRGGBB: the same bits as SDL's RGB888 (and ARGB8888
    // once the alpha byte is made opaque).
    const bool xrgb = format == SDL_PIXELFORMAT_RGB888;
    const bool argb = format == SDL_PIXELFORMAT_ARGB8888;
    const int width = static_cast<int>(Area.right - Area.left);
    const int dstWidth = width * Scale;
    Row.resize(static_cast<size_t>(dstWidth));
    for (LONG y = Area.top; y < Area.bottom; ++y) {
        const std::uint32_t* src =
            Src.Pixels + static_cast<size_t>(y) * static_cast<size_t>(Src.Stride) + Area.left;
        const std::uint32_t* line = src;
        if (Scale != 1 || argb) {
            const std::uint32_t alpha = argb ? 0xFF000000u : 0;
            std::uint32_t* out = Row.data();
            if (Scale == 2) {
                for (int x = 0; x < width; ++x, out += 2)
                    out[0] = out[1] = src[x] | alpha;
            } else {
                for (int x = 0; x < width; ++x)
                    for (int k = 0; k < Scale; ++k)
                        *out++ = src[x] | alpha;
            }
            line = Row.data();
        }
        for (int k = 0; k < Scale; ++k) {
            auto* dst = static_cast<Uint8*>(Dst.pixels) +
                        static_cast<size_t>((y - Offset.y) * Scale + k) * static_cast<size_t>(Dst.pitch);
            const LONG left = Area.left - Offset.x;
            if (xrgb || argb) {
                std::memcpy(reinterpret_cast<std::uint32_t*>(dst) + left * Scale, line,
                            static_cast<size_t>(dstWidth) * sizeof(std::uint32_t));
            } else {
                dst += static_cast<size_t>(left * Scale) * Dst.format->BytesPerPixel;
                Sdl.ConvertPixels(dstWidth, 1, SDL_PIXELFORMAT_RGB888, line, dstWidth * 4, format, dst,
                                  Dst.pitch);
            }
        }
    }
}

} // namespace

void TSdlBackend::Present(HWND Wnd, const TPixelView& Surface, std::span<const RECT> Dirty) {
    TSdlWindow* w = Find(Wnd);
    if (!w || !w->Window || !w->Shown || !Surface.Pixels) return;
    CopyToWindow(*w, Surface, Dirty);
}

void TSdlBackend::CopyToWindow(TSdlWindow& W, const TPixelView& Surface, std::span<const RECT> Dirty) {
    SDL_Surface* dst = Sdl.GetWindowSurface(W.Window);
    if (!dst) {
        std::fprintf(stderr, "vantrel: no SDL window surface: %s\n", Sdl.GetError());
        return;
    }
    // The part of the surface the twin shows: all of it, or the client area
    // inside the desktop's frame.
    const RECT shown = ShownRect(W);
    const POINT offset{shown.left - W.Info.Rect.left, shown.top - W.Info.Rect.top};
    // A new SDL surface (the window was resized) holds nothing of ours yet.
    RECT whole{0, 0, Surface.Width, Surface.Height};
    bool fresh = dst->w != W.SurfaceW || dst->h != W.SurfaceH;
    std::span<const RECT> areas = fresh ? std::span<const RECT>(&whole, 1) : Dirty;
    W.SurfaceW = dst->w;
    W.SurfaceH = dst->h;

    // The desktop may have made the window another size than ours for a
    // moment: only the part both have is copied.
    RECT limit{offset.x, offset.y, std::min<LONG>(Surface.Width, offset.x + dst->w / FScale),
               std::min<LONG>(Surface.Height, offset.y + dst->h / FScale)};
    std::vector<SDL_Rect> sent;
    sent.reserve(areas.size());
    std::vector<std::uint32_t> row;
    if (SDL_MUSTLOCK(dst) && Sdl.LockSurface(dst) != 0) return;
    for (const RECT& a : areas) {
        RECT r{std::max(a.left, limit.left), std::max(a.top, limit.top), std::min(a.right, limit.right),
               std::min(a.bottom, limit.bottom)};
        if (r.right <= r.left || r.bottom <= r.top) continue;
        CopyArea(Surface, *dst, r, offset, FScale, row);
        sent.push_back(
            {static_cast<int>(r.left - offset.x) * FScale, static_cast<int>(r.top - offset.y) * FScale,
             static_cast<int>(r.right - r.left) * FScale, static_cast<int>(r.bottom - r.top) * FScale});
    }
    if (SDL_MUSTLOCK(dst)) Sdl.UnlockSurface(dst);
    if (sent.empty()) return;
    if (Sdl.UpdateWindowSurfaceRects(W.Window, sent.data(), static_cast<int>(sent.size())) != 0) {
        // A surface that went stale in between: the next present sends it all.
        W.SurfaceW = W.SurfaceH = 0;
    }
}

} // namespace win
