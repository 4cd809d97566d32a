// SPDX-License-Identifier: MIT
// Bitmap objects: 32-bit pixel buffers that remember the depth they came in.
#include "win/Bitmap.h"
#include "win/gdi/GdiInternal.h"

#include <cstring>

namespace win {

using namespace gdi;

namespace {

// Creates bitmap objects and gives access to their pixels, depth and palette. Whatever depth a
// bitmap came in, import stores its pixels as 0x00RRGGBB, and BitsPerPixel is only a remembered
// number. Raw rows enter through CreateBitmap and ImportBits, while BMP data is decoded into a
// TDib and enters through CreateBitmapFromDib; GetBitmapDib copies the other way. Most calls look
// the handle up through Bmp, whose shared pointer keeps the object alive until they return.
constexpr int MaxSide = 32767;

bool ValidDepth(UINT Bpp) {
    return Bpp == 1 || Bpp == 4 || Bpp == 8 || Bpp == 16 || Bpp == 24 || Bpp == 32;
}

std::shared_ptr<TBitmap> Bmp(HBITMAP B) {
    return FindAs<TBitmap>(B, TKind::Bitmap);
}

// Reads platform-layout rows (16-bit aligned) of the given depth.
void ImportBits(TBitmap& B, UINT Bpp, const std::uint8_t* Bits) {
    const int w = B.Surface.Width(), h = B.Surface.Height();
    // Rounds a row up to whole 16-bit words: 17 pixels at 1 bit take 4 bytes, and one pixel at 24
    // bits also takes 4. Bits must hold this many bytes for each row.
    const std::size_t stride = ((static_cast<std::size_t>(w) * Bpp + 15) / 16) * 2;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = Bits + stride * y;
        std::uint32_t* out = B.Surface.Row(y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            switch (Bpp) {
            // The leftmost pixel is the top bit of its byte; a set bit becomes white and a clear
            // one black.
            case 1: px = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0; break;
            // Two pixels share a byte, the left one in the high half.
            case 4: {
                // Without a palette the 16 classic colours' index is read as grey.
                int v = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
                // Times 17 spreads 0 to 15 evenly over 0 to 255, and the second factor copies the
                // grey into all three channels: 15 gives 0xFFFFFF.
                px = static_cast<std::uint32_t>(v * 17) * 0x010101;
                break;
            }
            case 8: px = static_cast<std::uint32_t>(row[x]) * 0x010101; break;
            case 16: {
                unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                // Five bits for each channel with red highest; the top bit is ignored. Scaling by
                // 255/31 takes 31 to 255 and 16 to 131.
                unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                px = ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
                break;
            }
            // Bytes lie in the order blue, green, red. The 32-bit case below is the same with a
            // fourth byte that is dropped.
            case 24: px = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x]; break;
            default: px = (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x]; break;
            }
            out[x] = px;
        }
    }
}

} // namespace

HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits) {
    // A width or height of zero passes; negative sides, sides above MaxSide and more than one
    // plane are refused.
    if (Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide || Planes != 1 ||
        !ValidDepth(BitsPerPixel))
        return nullptr;
    auto b = std::make_shared<TBitmap>();
    b->Surface.Resize(Width, Height, 0);
    b->Surface.ClearDirty();
    b->BitsPerPixel = static_cast<int>(BitsPerPixel);
    // Without Bits the pixels keep the 0 they were filled with, which is black.
    if (Bits) ImportBits(*b, BitsPerPixel, static_cast<const std::uint8_t*>(Bits));
    return Insert(std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height) {
    // The DC is only checked, not consulted for a format: the result has 32 bits whatever Dc is,
    // and a null Dc is accepted.
    if (Dc && !FindDc(Dc)) return nullptr;
    return CreateBitmap(Width, Height, 1, 32, nullptr);
}

HBITMAP CreateBitmapFromDib(const TDib& Dib) {
    // The pixel count must match the sides exactly, so that At stays inside the array below. The
    // product is taken in size_t, not int.
    if (Dib.Width < 0 || Dib.Height < 0 || Dib.Width > MaxSide || Dib.Height > MaxSide ||
        Dib.Pixels.size() != static_cast<std::size_t>(Dib.Width) * Dib.Height)
        return nullptr;
    auto b = std::make_shared<TBitmap>();
    b->Surface.Resize(Dib.Width, Dib.Height, 0);
    for (int y = 0; y < Dib.Height; ++y) {
        std::uint32_t* row = b->Surface.Row(y);
        for (int x = 0; x < Dib.Width; ++x)
            row[x] = Dib.At(x, y) & 0xFFFFFF;
    }
    b->Surface.ClearDirty();
    b->BitsPerPixel = Dib.BitsPerPixel;
    b->Palette = Dib.Palette;
    return Insert(std::move(b));
}

HBITMAP LoadBitmapFromBmp(std::span<const std::uint8_t> Data, std::string* Error) {
    TDib dib;
    std::string err;
    if (!ReadBmp(Data, dib, err)) {
        if (Error) *Error = err;
        return nullptr;
    }
    return CreateBitmapFromDib(dib);
}

TSurface* GetBitmapSurface(HBITMAP Bitmap) {
    // Returns a plain pointer into the object, which the caller doesn't own and must not use after
    // the bitmap is gone.
    TBitmap* b = FindObjectAs<TBitmap>(Bitmap, TKind::Bitmap);
    return b ? &b->Surface : nullptr;
}

int GetBitmapBitsPerPixel(HBITMAP Bitmap) {
    auto b = Bmp(Bitmap);
    return b ? b->BitsPerPixel : 0;
}

BOOL SetBitmapBitsPerPixel(HBITMAP Bitmap, int BitsPerPixel) {
    auto b = Bmp(Bitmap);
    if (!b || !ValidDepth(static_cast<UINT>(BitsPerPixel))) return FALSE;
    // A palette belongs to the depth it came with, so a new depth drops it. The stored pixels are
    // not converted.
    if (b->BitsPerPixel != BitsPerPixel) b->Palette.clear();
    b->BitsPerPixel = BitsPerPixel;
    return TRUE;
}

bool GetBitmapDib(HBITMAP Bitmap, TDib& Out) {
    auto b = Bmp(Bitmap);
    if (!b) return false;
    Out.Width = b->Surface.Width();
    Out.Height = b->Surface.Height();
    Out.BitsPerPixel = b->BitsPerPixel;
    Out.Palette = b->Palette;
    Out.Pixels.assign(b->Surface.Pixels(),
                      b->Surface.Pixels() + static_cast<std::size_t>(Out.Width) * Out.Height);
    return true;
}

BOOL ResizeBitmap(HBITMAP Bitmap, int Width, int Height) {
    auto b = Bmp(Bitmap);
    if (!b || Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide) return FALSE;
    b->Surface.Resize(Width, Height, 0);
    return TRUE;
}

} // namespace win
