// SPDX-License-Identifier: MIT
#include "Bitmap.h"

#include "ByteWriter.h"

namespace respack {

namespace {

// Encodes a pixel map as 4-bit bitmap data, a bitmap file, an icon image, an icon group directory
// or an icon file. The pixel formats share one sequence of info header, palette and colour rows,
// and icon images add a mask after it. The file encoders put a header in front of what the
// resource encoders return. Sizes are calculated from the dimensions before any row is written, so
// the row size functions and the row writers must agree on the padding.
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 16 * 4;

// Four bits a pixel, rounded up to whole 32-bit words as bitmap rows require. A width of 9 is 36
// bits, which takes 2 words or 8 bytes.
std::uint32_t ColourRowBytes(int Width) {
    return ((static_cast<std::uint32_t>(Width) * 4 + 31) / 32) * 4;
}
// The same rounding at one bit a pixel: a width of 33 takes 2 words or 8 bytes.
std::uint32_t MaskRowBytes(int Width) {
    return ((static_cast<std::uint32_t>(Width) + 31) / 32) * 4;
}

// StoredHeight is passed apart from the map because an icon image states twice its real height.
// ImageBytes counts the pixel rows only, without header and palette.
void InfoHeader(TByteWriter& Out, const TPixelMap& Map, int StoredHeight, std::uint32_t ImageBytes) {
    Out.U32(InfoHeaderSize);
    Out.I32(Map.Width);
    Out.I32(StoredHeight); // positive: rows bottom-up
    Out.U16(1);            // planes
    Out.U16(4);            // bits per pixel
    Out.U32(0);            // BI_RGB
    Out.U32(ImageBytes);
    Out.I32(0);
    Out.I32(0);
    Out.U32(16); // colours used
    Out.U32(0);  // all of them important
}

// Entries are stored blue first with a zero fourth byte, so maroon is written as 0, 0, 128, 0.
void Palette(TByteWriter& Out) {
    for (const auto& entry : StandardPalette) {
        Out.U8(entry.Rgb.B);
        Out.U8(entry.Rgb.G);
        Out.U8(entry.Rgb.R);
        Out.U8(0);
    }
}

// Transparent pixels carry black in the colour rows; the mask covers them.
void ColourRows(TByteWriter& Out, const TPixelMap& Map) {
    const std::uint32_t rowBytes = ColourRowBytes(Map.Width);
    for (int y = Map.Height - 1; y >= 0; --y) {
        std::size_t rowStart = Out.Size();
        for (int x = 0; x < Map.Width; x += 2) {
            auto index = [&](int column) {
                // With an odd width the last byte has no right-hand pixel, and its low half is
                // filled with index 0.
                int p = column < Map.Width ? Map.At(column, y) : 0;
                return static_cast<std::uint8_t>(p < 0 ? 0 : p);
            };
            // The left pixel takes the high four bits: red (9) followed by white (15) gives 0x9F.
            Out.U8(static_cast<std::uint8_t>(index(x) << 4 | index(x + 1)));
        }
        // A width of 9 fills 5 bytes, and three zeros bring the row to 8.
        while (Out.Size() - rowStart < rowBytes)
            Out.U8(0);
    }
}

// Writes one bit a pixel, bottom row first like the colour rows. The leftmost pixel is the top bit
// of its byte, so x = 10 sets 0x20 in byte 1. The row buffer starts zeroed at its padded length
// and needs no filling afterwards.
void MaskRows(TByteWriter& Out, const TPixelMap& Map) {
    const std::uint32_t rowBytes = MaskRowBytes(Map.Width);
    for (int y = Map.Height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < Map.Width; ++x)
            if (Map.At(x, y) == TransparentIndex) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        Out.Bytes(row);
    }
}

// Must equal the number of bytes EncodeIconImage writes, as the directory entry states it. For
// 32x32 that is 40 + 64 + (16 + 4) * 32 = 744.
std::uint32_t IconImageSize(const TPixelMap& Map) {
    return InfoHeaderSize + PaletteSize + (ColourRowBytes(Map.Width) + MaskRowBytes(Map.Width)) * Map.Height;
}

void CheckIconSize(const TPixelMap& Map) {
    // The directory stores each side in one byte, 0 meaning 256.
    if (Map.Width > 256 || Map.Height > 256) throw TRespackError("an icon is at most 256x256");
}

} // namespace

std::vector<std::uint8_t> EncodeDib4(const TPixelMap& Map) {
    // Without this check ColourRows would quietly turn transparent pixels black.
    if (Map.HasTransparent()) throw TRespackError("a bitmap has no transparent pixels");
    TByteWriter out;
    InfoHeader(out, Map, Map.Height, ColourRowBytes(Map.Width) * Map.Height);
    Palette(out);
    ColourRows(out, Map);
    return out.Take();
}

std::vector<std::uint8_t> EncodeBmpFile(const TPixelMap& Map) {
    auto dib = EncodeDib4(Map);
    TByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(14 + dib.size()));
    out.U32(0);
    // Offset of the pixel rows from the start of the file: 14 + 40 + 64 = 118.
    out.U32(14 + InfoHeaderSize + PaletteSize);
    out.Bytes(dib);
    return out.Take();
}

std::vector<std::uint8_t> EncodeIconImage(const TPixelMap& Map) {
    CheckIconSize(Map);
    TByteWriter out;
    // The doubled height covers the colour rows and the mask rows together; the directory entry
    // carries the real height.
    InfoHeader(out, Map, Map.Height * 2,
               (ColourRowBytes(Map.Width) + MaskRowBytes(Map.Width)) *
                   static_cast<std::uint32_t>(Map.Height));
    Palette(out);
    ColourRows(out, Map);
    MaskRows(out, Map);
    return out.Take();
}

namespace {

void DirectoryHeader(TByteWriter& Out) {
    Out.U16(0); // reserved
    Out.U16(1); // icons, not cursors
    Out.U16(1); // one image
}

// Writes the directory entry except for its last field, which the caller must add: a 16-bit
// resource id in a group, a 32-bit file offset in an icon file.
void DirectoryEntryStart(TByteWriter& Out, const TPixelMap& Map, std::uint32_t ImageSize) {
    // Masking turns 256 into the 0 that stands for it; CheckIconSize has already refused larger
    // sides.
    Out.U8(static_cast<std::uint8_t>(Map.Width & 0xFF));
    Out.U8(static_cast<std::uint8_t>(Map.Height & 0xFF));
    Out.U8(16); // colours
    Out.U8(0);
    Out.U16(1); // planes
    Out.U16(4); // bits per pixel
    Out.U32(ImageSize);
}

} // namespace

std::vector<std::uint8_t> EncodeIconGroup(const TPixelMap& Map, std::uint16_t ImageId,
                                          std::uint32_t ImageSize) {
    CheckIconSize(Map);
    TByteWriter out;
    DirectoryHeader(out);
    DirectoryEntryStart(out, Map, ImageSize);
    out.U16(ImageId);
    return out.Take();
}

std::vector<std::uint8_t> EncodeIcoFile(const TPixelMap& Map) {
    auto image = EncodeIconImage(Map);
    TByteWriter out;
    DirectoryHeader(out);
    DirectoryEntryStart(out, Map, IconImageSize(Map));
    out.U32(6 + 16); // the image follows the one directory entry
    out.Bytes(image);
    return out.Take();
}

} // namespace respack
