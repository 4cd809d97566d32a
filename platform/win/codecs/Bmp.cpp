// SPDX-License-Identifier: MIT
// The BMP codec. Every read goes through a bounds-checked cursor and every
// size is computed in 64 bits before it is trusted, so a malformed file can
// only ever produce an error.
#include "win/Bitmap.h"
#include "win/Files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace win {

namespace {

// Decodes BMP bytes into a TDib and encodes a TDib back. ReadBmp parses the header, then the
// colour masks or table, then the rows, moving one position along as it goes, because without a
// file header that position is what locates the pixels. Run-length data passes through DecodeRle
// twice, first to check it and then to store it. WriteBmp builds an uncompressed picture in memory
// and, at 8 bits and below, matches each pixel to its nearest palette entry. The file variants add
// reading or writing a path. A failure returns false with the reason in Error, and ReadBmp then
// leaves Out as it was.
constexpr std::int64_t MaxSide = MaxBmpSide;
constexpr std::uint64_t MaxPixels = MaxBmpPixels;

// Has is the only member that checks bounds; the getters index the span directly, so a caller must
// first have passed Has for the bytes it reads. Values are little-endian: the bytes 34 12 read as
// 0x1234.
struct TReader {
    std::span<const std::uint8_t> Data;
    // The subtraction runs only once Offset is known to lie within the data, so it cannot wrap,
    // and no sum that might overflow is formed. With 100 bytes, offset 98 passes with count 2 and
    // fails with count 3.
    bool Has(std::uint64_t Offset, std::uint64_t Count) const {
        return Offset <= Data.size() && Count <= Data.size() - Offset;
    }
    std::uint32_t U8(std::size_t At) const { return Data[At]; }
    std::uint32_t U16(std::size_t At) const { return Data[At] | (Data[At + 1] << 8); }
    // The top byte is made unsigned before its shift; as a promoted int, a value of 0x80 or more
    // would be shifted into the sign bit.
    std::uint32_t U32(std::size_t At) const {
        return Data[At] | (Data[At + 1] << 8) | (Data[At + 2] << 16) |
               (static_cast<std::uint32_t>(Data[At + 3]) << 24);
    }
    std::int32_t S32(std::size_t At) const { return static_cast<std::int32_t>(U32(At)); }
};

// Returns false so that a check can set the reason and leave in one statement.
bool Fail(std::string& Error, const char* Why) {
    Error = std::string("BMP: ") + Why;
    return false;
}

// A channel mask must be one run of set bits: a mask with gaps would carry
// bits of other channels into this one, so such files are refused.
struct TMask {
    std::uint32_t Mask = 0;
    int Shift = 0;
    // Length of the run that starts at Shift. Bits beyond a gap are not counted, which is how
    // Contiguous notices them.
    int Bits = 0;
    // 0x07E0 gives Shift 5 and Bits 6. A zero mask must return early, since the first loop would
    // find no set bit to stop at.
    explicit TMask(std::uint32_t M = 0) : Mask(M) {
        if (!M) return;
        while (!((M >> Shift) & 1))
            ++Shift;
        while (Shift + Bits < 32 && ((M >> (Shift + Bits)) & 1))
            ++Bits;
    }
    // 0x0505 has Shift 0 and Bits 1, and 0x0505 is not 1, so it is refused. Bits of 32 is tested
    // first because shifting a 32-bit value by 32 is undefined. An empty mask passes, as 0 equals
    // 0.
    bool Contiguous() const { return Bits == 32 || (Mask >> Shift) == (1u << Bits) - 1; }
    // An absent channel reads as 0. A five-bit 16 becomes 16 * 255 / 31 = 131 and a five-bit 31
    // becomes 255, while a longer field keeps its top 8 bits, so a ten-bit 1023 becomes 255.
    std::uint32_t Get(std::uint32_t V) const {
        if (!Bits) return 0;
        std::uint32_t x = (V & Mask) >> Shift;
        if (Bits >= 8) return x >> (Bits - 8);
        // Scale a short field to the full 0..255 range.
        return static_cast<std::uint32_t>((x * 255u) / ((1u << Bits) - 1));
    }
};

// Run-length decoding: Put(offset, index) takes each pixel (offset counts
// from the top-left). A Put that drops them only walks the data, so that a
// file is checked in full before its picture is allocated. The data must
// reach the last row: an end mark earlier would leave most of a claimed
// picture undescribed, which is how a few hundred bytes pass for gigabytes.
template <class TPut>
bool DecodeRle(const TReader& In, std::size_t Pos, int Width, int Height, int Bpp, TPut&& Put,
               std::string& Error) {
    int x = 0, y = 0; // y counts rows from the bottom, as RLE data does
    // Checks the position before each pixel reaches Put, so Put may index without a check of its
    // own. Rows do not wrap: once x equals Width, only an end-of-line mark brings it back to 0.
    auto put = [&](int v) -> bool {
        if (x >= Width || y >= Height) return false;
        // Turns the bottom-up row into a top-down one: with Height 3, y = 0 lands in row 2.
        Put(static_cast<std::size_t>(Height - 1 - y) * Width + x, v);
        ++x;
        return true;
    };
    for (;;) {
        if (!In.Has(Pos, 2)) return Fail(Error, "run-length data ends without an end-of-bitmap mark");
        const int n = static_cast<int>(In.U8(Pos)), v = static_cast<int>(In.U8(Pos + 1));
        Pos += 2;
        if (n > 0) {
            // At 8 bits one index is repeated n times. At 4 bits the two halves of the byte
            // alternate, high half first: a count of 3 with 0x12 gives 1, 2, 1.
            for (int k = 0; k < n; ++k) {
                const int idx = Bpp == 8 ? v : (k % 2 == 0 ? v >> 4 : v & 0x0F);
                if (!put(idx)) return Fail(Error, "run-length data runs outside the picture");
            }
            continue;
        }
        if (v == 0) { // end of line
            x = 0;
            ++y;
        } else if (v == 1) { // end of bitmap
            // Only reaching the last row is required, not filling it: with Height 3, y must be at
            // least 2.
            if (y < Height - 1) return Fail(Error, "run-length data ends before the last row");
            return true;
        } else if (v == 2) { // delta
            if (!In.Has(Pos, 2)) return Fail(Error, "truncated run-length delta");
            x += static_cast<int>(In.U8(Pos));
            y += static_cast<int>(In.U8(Pos + 1));
            Pos += 2;
            // Landing exactly on Width or Height is accepted because no pixel is written by the
            // move itself; a pixel put there would be refused.
            if (x > Width || y > Height) return Fail(Error, "run-length delta moves outside the picture");
        } else { // absolute run of v pixels, padded to 16 bits
            const std::size_t bytes =
                Bpp == 8 ? static_cast<std::size_t>(v) : (static_cast<std::size_t>(v) + 1) / 2;
            // Rounds up to an even byte count. Five 4-bit pixels take 3 bytes and one of padding,
            // so Pos has to advance by 4 or the next pair would be read out of step.
            const std::size_t padded = (bytes + 1) & ~static_cast<std::size_t>(1);
            if (!In.Has(Pos, padded)) return Fail(Error, "truncated run-length data");
            for (int k = 0; k < v; ++k) {
                const int b = static_cast<int>(In.U8(Pos + (Bpp == 8 ? k : k / 2)));
                const int idx = Bpp == 8 ? b : (k % 2 == 0 ? b >> 4 : b & 0x0F);
                if (!put(idx)) return Fail(Error, "run-length data runs outside the picture");
            }
            Pos += padded;
        }
    }
}

} // namespace

// Accepts a whole file or a bare DIB, told apart by the leading "BM". With a file header the pixel
// offset comes from it; otherwise the pixels are taken to follow the header, masks and colour
// table directly.
bool ReadBmp(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error) {
    TReader in{Data};
    std::size_t dib = 0;
    std::uint64_t bitsOffset = 0;
    bool haveOffset = false;
    if (in.Has(0, 2) && Data[0] == 'B' && Data[1] == 'M') {
        if (!in.Has(0, 14)) return Fail(Error, "truncated file header");
        bitsOffset = in.U32(10);
        haveOffset = true;
        dib = 14;
    }
    if (!in.Has(dib, 4)) return Fail(Error, "truncated bitmap header");
    // The size tells the header layouts apart. The 12-byte one has 16-bit sides and no compression
    // field, so compression and colorsUsed keep their zeros; the longer ones agree on the first 40
    // bytes.
    const std::uint32_t headerSize = in.U32(dib);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return Fail(Error, "unknown bitmap header size");
    if (!in.Has(dib, headerSize)) return Fail(Error, "truncated bitmap header");

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bpp = 0, compression = 0, colorsUsed = 0;
    const bool core = headerSize == 12;
    if (core) {
        width = in.U16(dib + 4);
        height = in.U16(dib + 6);
        planes = in.U16(dib + 8);
        bpp = in.U16(dib + 10);
    } else {
        width = in.S32(dib + 4);
        height = in.S32(dib + 8);
        planes = in.U16(dib + 12);
        bpp = in.U16(dib + 14);
        compression = in.U32(dib + 16);
        colorsUsed = in.U32(dib + 32);
    }
    const bool topDown = height < 0;
    // A negative height means that the top row comes first. The value is held in 64 bits, so even
    // -2147483648 can be negated.
    if (topDown) height = -height;
    if (planes != 1) return Fail(Error, "plane count is not 1");
    if (width <= 0 || height <= 0) return Fail(Error, "empty or negative picture size");
    // The sides are tested before the product, which keeps the multiplication within small
    // numbers.
    if (width > MaxSide || height > MaxSide || static_cast<std::uint64_t>(width * height) > MaxPixels)
        return Fail(Error, "picture too large (at most 16384 pixels a side and 67108864 in all)");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return Fail(Error, "unsupported bits per pixel");
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression == BI_RLE8 && bpp != 8) return Fail(Error, "RLE8 compression needs 8 bits per pixel");
    if (compression == BI_RLE4 && bpp != 4) return Fail(Error, "RLE4 compression needs 4 bits per pixel");
    if (compression == BI_BITFIELDS && bpp != 16 && bpp != 32)
        return Fail(Error, "bit fields need 16 or 32 bits per pixel");
    if (compression != BI_RGB && !rle && compression != BI_BITFIELDS)
        return Fail(Error, "unsupported compression");
    if (rle && topDown) return Fail(Error, "run-length pictures cannot be top-down");

    std::size_t pos = dib + headerSize;
    TMask red(0x00FF0000), green(0x0000FF00), blue(0x000000FF);
    // Default layout for 16-bit pixels: five bits a channel, with the top bit unused. Masks in the
    // file replace it below.
    if (bpp == 16) red = TMask(0x7C00), green = TMask(0x03E0), blue = TMask(0x001F);
    if (compression == BI_BITFIELDS) {
        // Headers of 52 bytes and more hold the masks within themselves, at byte 40. After a
        // 40-byte header they follow separately, and pos must step over those 12 bytes to stay in
        // line with the data.
        std::size_t at = dib + 40;
        if (headerSize == 40) {
            if (!in.Has(pos, 12)) return Fail(Error, "truncated colour masks");
            at = pos;
            pos += 12;
        }
        red = TMask(in.U32(at));
        green = TMask(in.U32(at + 4));
        blue = TMask(in.U32(at + 8));
        if (!red.Contiguous() || !green.Contiguous() || !blue.Contiguous())
            return Fail(Error, "colour mask is not one run of bits");
    }

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        const std::uint64_t maxColors = 1u << bpp;
        // Zero in the header stands for a full table, such as 16 entries at 4 bits. The count is
        // therefore at least 1 here.
        std::uint64_t count = colorsUsed ? colorsUsed : maxColors;
        if (count > maxColors) return Fail(Error, "colour table larger than the depth allows");
        const std::size_t entry = core ? 3 : 4;
        if (!in.Has(pos, count * entry)) return Fail(Error, "truncated colour table");
        palette.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = pos + i * entry;
            // Entries are stored blue, green, red; the fourth byte of the longer kind is ignored.
            palette[i] = (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at);
        }
        pos += count * entry;
    }
    if (!haveOffset) bitsOffset = pos;
    if (bitsOffset > Data.size()) return Fail(Error, "pixel data offset beyond the end");

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, which round up to
    // 96, or 12 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(w) * bpp + 31) / 32) * 4;
    // The data is checked before the picture is allocated, so a short file
    // claiming a large picture costs nothing.
    const auto ignore = [](std::size_t, int) {};
    if (rle) {
        if (!DecodeRle(in, static_cast<std::size_t>(bitsOffset), w, h, static_cast<int>(bpp), ignore, Error))
            return false;
    } else if (!in.Has(bitsOffset, stride * h)) {
        return Fail(Error, "truncated pixel data");
    }

    // Built apart and moved into Out at the end, so that a caller sees either the whole picture or
    // no change.
    TDib dib2;
    dib2.Width = w;
    dib2.Height = h;
    dib2.BitsPerPixel = static_cast<int>(bpp);
    dib2.Palette = palette;
    // An index past the table reads as black rather than failing the file.
    auto colour = [&](std::uint32_t index) -> std::uint32_t {
        return index < palette.size() ? palette[index] : 0;
    };
    if (rle) {
        // Pixels the data skips over take colour 0, as index 0 would give them.
        dib2.Pixels.assign(static_cast<std::size_t>(w) * h, colour(0));
        auto store = [&](std::size_t At, int Index) {
            dib2.Pixels[At] = colour(static_cast<std::uint32_t>(Index));
        };
        // The result can be ignored: the same bytes and limits passed in the checking run, and
        // only the Put differs.
        DecodeRle(in, static_cast<std::size_t>(bitsOffset), w, h, static_cast<int>(bpp), store, Error);
        Out = std::move(dib2);
        return true;
    }

    dib2.Pixels.assign(static_cast<std::size_t>(w) * h, 0);
    for (int row = 0; row < h; ++row) {
        const std::size_t src = static_cast<std::size_t>(bitsOffset + stride * row);
        // With three bottom-up rows, the first one stored belongs at y = 2.
        const int y = topDown ? row : h - 1 - row;
        std::uint32_t* out = dib2.Pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            case 1: out[x] = colour((in.U8(src + x / 8) >> (7 - x % 8)) & 1); break;
            case 4: out[x] = colour((in.U8(src + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F); break;
            case 8: out[x] = colour(in.U8(src + x)); break;
            case 16: {
                std::uint32_t v = in.U16(src + 2 * static_cast<std::size_t>(x));
                out[x] = (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
                break;
            }
            case 24: {
                const std::size_t at = src + 3 * static_cast<std::size_t>(x);
                out[x] = (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at);
                break;
            }
            default: {
                std::uint32_t v = in.U32(src + 4 * static_cast<std::size_t>(x));
                out[x] = (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
                break;
            }
            }
        }
    }
    Out = std::move(dib2);
    return true;
}

bool ReadBmpFile(const std::string& Path, TDib& Out, std::string& Error) {
    std::ifstream f(Path, std::ios::binary);
    if (!f) return Fail(Error, ("cannot open " + Path).c_str());
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return Fail(Error, ("cannot read " + Path).c_str());
    // ReadBmp knows nothing of the path, so it is added to the reason here.
    if (!ReadBmp(data, Out, Error)) {
        Error += " (" + Path + ")";
        return false;
    }
    return true;
}

namespace {

// Low byte first: 0x1234 is written as 34 12. Put32 relies on this and sends its low half first.
void Put16(std::vector<std::uint8_t>& Out, std::uint32_t V) {
    Out.push_back(V & 0xFF);
    Out.push_back((V >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V) {
    Put16(Out, V & 0xFFFF);
    Put16(Out, V >> 16);
}

// Squared distance, which orders colours as the true distance would without a root. Its maximum, 3
// * 255 * 255 = 195075, fits an int easily.
int ChannelDistance(std::uint32_t A, std::uint32_t B) {
    int dr = static_cast<int>((A >> 16) & 0xFF) - static_cast<int>((B >> 16) & 0xFF);
    int dg = static_cast<int>((A >> 8) & 0xFF) - static_cast<int>((B >> 8) & 0xFF);
    int db = static_cast<int>(A & 0xFF) - static_cast<int>(B & 0xFF);
    return dr * dr + dg * dg + db * db;
}

} // namespace

// The checks come before Out is touched, so a refused picture leaves the caller's bytes in place.
// A Palette argument takes precedence over the picture's own; at 24 and 32 bits neither is used.
bool WriteBmp(const TDib& Dib, int BitsPerPixel, std::span<const std::uint32_t> Palette, TBmpForm Form,
              std::vector<std::uint8_t>& Out, std::string& Error) {
    const int bpp = BitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail(Error, "can write only 1, 4, 8, 24 or 32 bits per pixel");
    if (Dib.Width <= 0 || Dib.Height <= 0 || Dib.Width > MaxSide || Dib.Height > MaxSide ||
        static_cast<std::uint64_t>(Dib.Width) * Dib.Height > MaxPixels)
        return Fail(Error, "picture size out of range");
    if (Dib.Pixels.size() != static_cast<std::size_t>(Dib.Width) * Dib.Height)
        return Fail(Error, "pixel count does not match the size");
    std::span<const std::uint32_t> pal =
        Palette.empty() ? std::span<const std::uint32_t>(Dib.Palette) : Palette;
    if (bpp <= 8) {
        if (pal.empty()) return Fail(Error, "an indexed picture needs a palette");
        if (pal.size() > (1u << bpp)) return Fail(Error, "palette larger than the depth allows");
    } else {
        pal = {};
    }

    const std::uint64_t stride = ((static_cast<std::uint64_t>(Dib.Width) * bpp + 31) / 32) * 4;
    const std::uint64_t imageSize = stride * Dib.Height;
    // With 256 colours this is 40 + 1024 = 1064, so in a file the pixels start at 1078; with no
    // palette they start at 54.
    const std::uint32_t headerBytes = 40 + static_cast<std::uint32_t>(pal.size() * 4);
    const std::uint32_t fileHeader = Form == TBmpForm::File ? 14 : 0;
    Out.clear();
    Out.reserve(fileHeader + headerBytes + imageSize);
    if (Form == TBmpForm::File) {
        Out.push_back('B');
        Out.push_back('M');
        Put32(Out, static_cast<std::uint32_t>(fileHeader + headerBytes + imageSize));
        Put32(Out, 0);
        Put32(Out, fileHeader + headerBytes);
    }
    // The 40-byte info header begins here, and its fields must keep this order.
    Put32(Out, 40);
    Put32(Out, static_cast<std::uint32_t>(Dib.Width));
    Put32(Out, static_cast<std::uint32_t>(Dib.Height)); // bottom-up
    Put16(Out, 1);
    Put16(Out, static_cast<std::uint32_t>(bpp));
    Put32(Out, BI_RGB);
    Put32(Out, static_cast<std::uint32_t>(imageSize));
    Put32(Out, 0);
    Put32(Out, 0);
    // The real entry count has to be stored, because a reader takes 0 as a full table and would
    // look for the pixels too far on when the palette is shorter.
    Put32(Out, static_cast<std::uint32_t>(pal.size()));
    Put32(Out, 0);
    for (std::uint32_t c : pal)
        Put32(Out, c & 0xFFFFFF);

    // Remembers the match for each distinct colour, so the palette is searched once per colour and
    // not once per pixel. A byte can hold the index since the palette has at most 256 entries
    // here.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    auto indexOf = [&](std::uint32_t px) -> std::uint8_t {
        px &= 0xFFFFFF;
        auto it = nearest.find(px);
        if (it != nearest.end()) return it->second;
        std::size_t best = 0;
        int bestD = INT32_MAX;
        for (std::size_t i = 0; i < pal.size(); ++i) {
            int d = ChannelDistance(px, pal[i] & 0xFFFFFF);
            // The strict comparison keeps the first of equally near entries. With black and white,
            // 0x808080 is 49152 from black and 48387 from white, so white is chosen.
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        nearest.emplace(px, static_cast<std::uint8_t>(best));
        return static_cast<std::uint8_t>(best);
    };

    std::vector<std::uint8_t> row(stride);
    for (int y = Dib.Height - 1; y >= 0; --y) {
        // The buffer is shared by all rows and the 1 and 4 bit cases only OR bits in, so old bits
        // would show through without this. It also leaves the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < Dib.Width; ++x) {
            const std::uint32_t px = Dib.At(x, y);
            switch (bpp) {
            case 1: row[x / 8] |= static_cast<std::uint8_t>((indexOf(px) & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= static_cast<std::uint8_t>((indexOf(px) & 0x0F) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = indexOf(px); break;
            case 24:
                row[3 * x] = px & 0xFF;
                row[3 * x + 1] = (px >> 8) & 0xFF;
                row[3 * x + 2] = (px >> 16) & 0xFF;
                break;
            default:
                row[4 * x] = px & 0xFF;
                row[4 * x + 1] = (px >> 8) & 0xFF;
                row[4 * x + 2] = (px >> 16) & 0xFF;
                // The fourth byte is unused in this form; the picture's alpha is not written.
                row[4 * x + 3] = 0;
                break;
            }
        }
        Out.insert(Out.end(), row.begin(), row.end());
    }
    return true;
}

// The whole file is encoded in memory first, so a picture that WriteBmp refuses does not reach the
// disk at all.
bool WriteBmpFile(const std::string& Path, const TDib& Dib, int BitsPerPixel,
                  std::span<const std::uint32_t> Palette, std::string& Error) {
    std::vector<std::uint8_t> data;
    if (!WriteBmp(Dib, BitsPerPixel, Palette, TBmpForm::File, data, Error)) return false;
    std::string why;
    if (WriteFileAtomic(Path, {reinterpret_cast<const char*>(data.data()), data.size()}, why)) return true;
    return Fail(Error, why.c_str());
}

} // namespace win
