// SPDX-License-Identifier: MIT
// Bitmaps: device-independent 32-bit pixel buffers behind HBITMAP handles, and
// the BMP codec that reads and writes them.
#pragma once

#include "win/Export.h"
#include "win/Surface.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace win {

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

/// A decoded picture: pixels top row first, 0x00RRGGBB, Width * Height of them;
/// BitsPerPixel is the depth it came from (1, 4, 8, 24 or 32) and Palette the
/// colour table of an indexed picture (0x00RRGGBB), so it can be written back
/// as it was. Alpha, one byte a pixel (255 opaque, 0 clear) in the order of
/// Pixels, is kept only for pictures that have transparency of their own (PNG,
/// icons); it is empty for an opaque picture and every BMP.
struct VANTREL_API TDib {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 32;
    std::vector<std::uint32_t> Pixels;
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Alpha;

    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
};

// ---- BMP codec ------------------------------------------------------------------------

/// The largest picture the codec reads or writes: far beyond any glyph or form
/// picture, and small enough that decoding one costs at most 256 MB.
constexpr int MaxBmpSide = 16384;
constexpr std::uint64_t MaxBmpPixels = std::uint64_t{1} << 26;

/// Reads a BMP file image, or the bare DIB that bitmap resources carry (a
/// BITMAPINFOHEADER, colour table and bits, no file header). 1, 4 and 8 bpp with
/// palettes (uncompressed or RLE), 16, 24 and 32 bpp (BI_RGB or BI_BITFIELDS),
/// bottom-up and top-down; header versions 12 (core), 40, 52, 56, 108 and 124.
/// Malformed or truncated data is refused with a message in Error; nothing is
/// read outside Data and every size is overflow-checked. The data is checked
/// before anything is allocated for the picture, and pictures beyond the
/// bounds above are refused. BI_BITFIELDS masks
/// must each be one run of bits (a mask with gaps is refused rather than
/// guessed at); run-length data must reach the last row before its end mark.
VANTREL_API bool ReadBmp(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error);
VANTREL_API bool ReadBmpFile(const std::string& Path, TDib& Out, std::string& Error);

enum class TBmpForm { File, DibOnly };

/// Writes Dib at BitsPerPixel 1, 4, 8 (with Palette: every pixel is mapped to
/// the nearest entry; an empty palette means Dib.Palette), 24 or 32 (BI_RGB),
/// bottom-up. Form File adds the BITMAPFILEHEADER.
VANTREL_API bool WriteBmp(const TDib& Dib, int BitsPerPixel, std::span<const std::uint32_t> Palette,
                          TBmpForm Form, std::vector<std::uint8_t>& Out, std::string& Error);
VANTREL_API bool WriteBmpFile(const std::string& Path, const TDib& Dib, int BitsPerPixel,
                              std::span<const std::uint32_t> Palette, std::string& Error);

// ---- Bitmap objects ---------------------------------------------------------------------

/// A bitmap of the given size. BitsPerPixel is remembered as its depth (any of
/// 1, 4, 8, 16, 24, 32); Bits, when given, are rows in that depth as the
/// platform lays them out (each row padded to 16 bits), 1 bpp meaning
/// black/white. nullptr for a size below 0 or above 32767.
VANTREL_API HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits);
/// A 32-bit bitmap, black.
VANTREL_API HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height);
/// The picture as a new bitmap remembering its depth.
VANTREL_API HBITMAP CreateBitmapFromDib(const TDib& Dib);
/// Decodes BMP data into a new bitmap; nullptr with a message in Error.
VANTREL_API HBITMAP LoadBitmapFromBmp(std::span<const std::uint8_t> Data, std::string* Error = nullptr);

/// The pixels of a bitmap, for the class library's TBitmap: valid while the
/// handle is, including while the bitmap is selected into a DC. nullptr for an
/// invalid handle. Drawing into a selected bitmap through its DC and through
/// this pointer shows the same pixels.
VANTREL_API TSurface* GetBitmapSurface(HBITMAP Bitmap);
/// The remembered depth (what GetObject reports as bmBitsPixel), 0 if invalid.
VANTREL_API int GetBitmapBitsPerPixel(HBITMAP Bitmap);
VANTREL_API BOOL SetBitmapBitsPerPixel(HBITMAP Bitmap, int BitsPerPixel);
/// A copy as a picture (Palette kept from loading, when the depth is indexed).
VANTREL_API bool GetBitmapDib(HBITMAP Bitmap, TDib& Out);
/// Changes the size, keeping the top-left pixels, new pixels black.
VANTREL_API BOOL ResizeBitmap(HBITMAP Bitmap, int Width, int Height);

} // namespace win
