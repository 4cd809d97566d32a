// SPDX-License-Identifier: MIT
// The BMP codec: round trips at every depth, hand-made variants, and a table
// of malformed files that must be refused without reading out of bounds.
#include "win/Bitmap.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace win;

// Tests reading and writing of BMP data held in memory, with a short look at files on disk.
// Pictures come from a pattern generator for round trips, or from builders that lay out header,
// colour table and pixels byte by byte, so the reader is also checked against data the writer did
// not make. Tables of cases then patch or cut such data and expect a refusal with a message.
// Pixels are compared as 0x00RRGGBB values, top row first, however the data stored them.
TDib Picture(int W, int H, std::initializer_list<std::uint32_t> Colours) {
    TDib d;
    d.Width = W;
    d.Height = H;
    std::vector<std::uint32_t> cols(Colours);
    // Adding the row number shifts the pattern from row to row. With 9 columns and 3 colours the
    // rows begin at 0, 64 % 3 = 1 and 128 % 3 = 2, so swapped rows would show. At least one colour
    // is needed, or the remainder divides by zero.
    for (int i = 0; i < W * H; ++i)
        d.Pixels.push_back(cols[static_cast<std::size_t>(i * 7 + i / W) % cols.size()]);
    return d;
}

TEST(Bmp, RoundTripsAtEveryDepth) {
    // 0x808000 is in here twice, at 2 and 11, so a palette that merged equal entries would fail
    // the comparison.
    const std::vector<std::uint32_t> pal = {0x000000, 0xFFFFFF, 0x808000, 0xFF0000, 0x00FF00, 0x0000FF,
                                            0x808080, 0xC0C0C0, 0x800000, 0x008000, 0x000080, 0x808000,
                                            0x800080, 0x008080, 0xFFFF00, 0xFF00FF};
    struct {
        // Most widths leave a row short of a multiple of 4 bytes, to exercise padding: 9 pixels at
        // 1 bit take 2 bytes, 5 at 4 bits take 3, and 5 at 24 bits take 15. Four pixels at 32 bits
        // fill 16 bytes and need none.
        int Bpp;
        std::size_t Colours;
        int W, H;
    } cases[] = {{1, 2, 9, 3}, {4, 16, 5, 4}, {8, 16, 3, 5}, {24, 16, 5, 2}, {32, 16, 4, 3}, {24, 16, 1, 1}};
    for (auto& c : cases) {
        std::vector<std::uint32_t> used(pal.begin(), pal.begin() + c.Colours);
        // The first, second and last palette entries, so the highest index is written too; at 1
        // bit the last two are the same entry.
        TDib in = Picture(c.W, c.H, {used[0], used[1], used[c.Colours - 1]});
        // The reader is not told which form it gets and has to see from the data whether a file
        // header comes first.
        for (TBmpForm form : {TBmpForm::File, TBmpForm::DibOnly}) {
            std::vector<std::uint8_t> data;
            std::string err;
            ASSERT_TRUE(
                WriteBmp(in, c.Bpp,
                         c.Bpp <= 8 ? std::span<const std::uint32_t>(used) : std::span<const std::uint32_t>(),
                         form, data, err))
                << err;
            TDib out;
            ASSERT_TRUE(ReadBmp(data, out, err)) << c.Bpp << ": " << err;
            EXPECT_EQ(out.Width, c.W);
            EXPECT_EQ(out.Height, c.H);
            EXPECT_EQ(out.BitsPerPixel, c.Bpp);
            EXPECT_EQ(out.Pixels, in.Pixels) << c.Bpp;
            // At 8 bits only 16 of 256 possible entries are given, and exactly those 16 must come
            // back.
            if (c.Bpp <= 8) {
                EXPECT_EQ(out.Palette, used);
            }
        }
    }
}

// A hand-written 2 x 2 picture, top row red/green, bottom row blue/white.
std::vector<std::uint8_t> Handmade(int Bpp, bool TopDown, bool Bitfields = false) {
    auto put32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    auto put16 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        v.push_back(static_cast<std::uint8_t>(x));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
    };
    std::vector<std::uint8_t> v;
    // The fields add up to the 40 bytes announced here: three of 4 bytes, two of 2, the
    // compression, and five more of 4 left at zero.
    put32(v, 40);
    put32(v, 2);
    // A negative height marks rows stored top first; a positive one means the bottom row comes
    // first.
    put32(v, static_cast<std::uint32_t>(TopDown ? -2 : 2));
    put16(v, 1);
    put16(v, static_cast<std::uint32_t>(Bpp));
    put32(v, Bitfields ? BI_BITFIELDS : BI_RGB);
    for (int i = 0; i < 5; ++i)
        put32(v, 0);
    if (Bitfields) {
        // Channels in unusual places: red in the low byte, blue in the high one.
        put32(v, 0x000000FF);
        put32(v, 0x0000FF00);
        put32(v, 0xFF000000);
    }
    const std::uint32_t top[2] = {0xFF0000, 0x00FF00}, bottom[2] = {0x0000FF, 0xFFFFFF};
    for (int row = 0; row < 2; ++row) {
        // Bottom-up, row 0 gives true == false and takes the bottom row, then row 1 gives false ==
        // false and takes the top one. Top-down reverses both.
        const std::uint32_t* px = (row == 0) == TopDown ? top : bottom;
        for (int x = 0; x < 2; ++x) {
            const std::uint32_t p = px[x];
            if (Bitfields) {
                // Moves the channels to where the masks above say: red 0xFF0000 becomes 0x000000FF
                // and blue 0x0000FF becomes 0xFF000000, while green stays. This branch writes 4
                // bytes a pixel whatever Bpp is, so Bitfields needs a depth of 32.
                put32(v, ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 24));
            } else {
                // Without masks the bytes of a pixel are stored blue, green, red.
                v.push_back(p & 0xFF);
                v.push_back((p >> 8) & 0xFF);
                v.push_back((p >> 16) & 0xFF);
                // A fourth byte that is neither 0 nor 0xFF, so it would show if it leaked into the
                // pixel.
                if (Bpp == 32) v.push_back(0x7F);
            }
        }
        if (Bpp == 24) v.insert(v.end(), {0, 0}); // rows padded to 4 bytes
    }
    return v;
}

TEST(Bmp, ReadsBottomUpTopDownAndBitfields) {
    const std::vector<std::uint32_t> expected = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
    } cases[] = {{"24 bpp bottom-up", Handmade(24, false)},
                 {"24 bpp top-down", Handmade(24, true)},
                 {"32 bpp alpha ignored", Handmade(32, false)},
                 {"32 bpp bit fields", Handmade(32, true, true)}};
    for (auto& c : cases) {
        TDib d;
        std::string err;
        ASSERT_TRUE(ReadBmp(c.Data, d, err)) << c.Name << ": " << err;
        EXPECT_EQ(d.Pixels, expected) << c.Name;
    }
}

TEST(Bmp, RunLengthEncodedEightBit) {
    // 4 x 2, palette {black, red}: bottom row "run of 4 red", top row "0 1 0 1" absolute.
    std::vector<std::uint8_t> v(40, 0);
    // Header fields are little-endian and these values fit in one byte, so setting the lowest byte
    // of each is enough: width at 4, height at 8, planes at 12, depth at 14, compression at 16,
    // palette size at 32.
    v[0] = 40;
    v[4] = 4;
    v[8] = 2;
    v[12] = 1;
    v[14] = 8;
    v[16] = BI_RLE8;
    v[32] = 2;
    v.insert(v.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0});
    // Read in pairs: 4,1 is the run, 0,0 ends the row, 0,4 announces four literal indices, and 0,1
    // ends the picture. An even number of literals needs no padding byte. The row decoded first is
    // the bottom one, so it comes last in the expected pixels.
    v.insert(v.end(), {4, 1, 0, 0, 0, 4, 0, 1, 0, 1, 0, 1});
    TDib d;
    std::string err;
    ASSERT_TRUE(ReadBmp(v, d, err)) << err;
    EXPECT_EQ(d.Pixels,
              (std::vector<std::uint32_t>{0, 0xFF0000, 0, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}));
}

TEST(Bmp, MalformedFilesAreRefused) {
    const std::vector<std::uint8_t> good = Handmade(24, false);
    // Overwrites bytes of a copy in place without growing it, so At plus the number of bytes must
    // stay within the 56 bytes of good.
    auto with = [&](std::size_t At, std::initializer_list<std::uint8_t> Bytes) {
        std::vector<std::uint8_t> v = good;
        std::size_t i = At;
        for (std::uint8_t b : Bytes)
            v[i++] = b;
        return v;
    };
    std::vector<std::uint8_t> fileHeaderOnly = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    // The pixel offset in the last four bytes is 0xFFFF, or 65535, while header and picture
    // together make only 70 bytes.
    std::vector<std::uint8_t> filed = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0};
    filed.insert(filed.end(), good.begin(), good.end());
    std::vector<std::uint8_t> rleNoEnd = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0};
    rleNoEnd.resize(40, 0);
    rleNoEnd[32] = 1;                                    // one palette entry
    // The run fills the whole 2 x 1 picture, so the absent end mark is the only thing wrong.
    rleNoEnd.insert(rleNoEnd.end(), {0, 0, 0, 0, 2, 0}); // a run of two, then nothing
    std::vector<std::uint8_t> rleOverrun = rleNoEnd;
    // Keeps the 40-byte header and the one 4-byte palette entry and drops the old run. The new
    // data does have its end mark, which leaves the overlong run as the only error.
    rleOverrun.resize(44);
    rleOverrun.insert(rleOverrun.end(), {200, 0, 0, 1}); // a run of 200 in a 2-pixel row
    struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
    } cases[] = {
        {"empty", {}},
        {"three bytes", {40, 0, 0}},
        {"file header only", fileHeaderOnly},
        {"pixel offset beyond the end", filed},
        {"unknown header size", with(0, {41})},
        {"header longer than the data", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"zero width", with(4, {0, 0, 0, 0})},
        {"negative width", with(4, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"zero height", with(8, {0, 0, 0, 0})},
        {"huge size", with(4, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge height", with(8, {0x00, 0x00, 0x00, 0x80})},
        {"two planes", with(12, {2})},
        {"bad depth", with(14, {7})},
        {"unknown compression", with(16, {9})},
        {"bit fields on 24 bpp", with(16, {BI_BITFIELDS})},
        {"run-length on 24 bpp", with(16, {BI_RLE8})},
        {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"palette too large",
         [] {
             std::vector<std::uint8_t> v(40, 0);
             // Three colours where 1 bit can address two. The data is long enough for all three
             // and a row of pixels, so only the count is at odds.
             v[0] = 40, v[4] = 1, v[8] = 1, v[12] = 1, v[14] = 1, v[32] = 3;
             v.resize(40 + 12 + 4, 0);
             return v;
         }()},
        {"palette truncated",
         [] {
             std::vector<std::uint8_t> v(40, 0);
             // A palette size left at zero means the full 256 entries at this depth, which is 1024
             // bytes, and only 100 follow.
             v[0] = 40, v[4] = 1, v[8] = 1, v[12] = 1, v[14] = 8;
             v.resize(40 + 100, 0);
             return v;
         }()},
        {"run-length without end mark", rleNoEnd},
        {"run-length past the picture", rleOverrun},
    };
    for (auto& c : cases) {
        TDib d;
        std::string err;
        EXPECT_FALSE(ReadBmp(c.Data, d, err)) << c.Name;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(err.rfind("BMP: ", 0), 0u) << c.Name << ": " << err;
        std::string err2;
        EXPECT_EQ(LoadBitmapFromBmp(c.Data, &err2), nullptr) << c.Name;
    }
}

// A bare 40-byte header, then Rest (colour table or masks, and pixel data).
std::vector<std::uint8_t> Header(std::int32_t W, std::int32_t H, int Bpp, std::uint32_t Compression,
                                 std::uint32_t Colours, std::initializer_list<std::uint32_t> Rest) {
    std::vector<std::uint8_t> v;
    auto put32 = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    put32(40);
    put32(static_cast<std::uint32_t>(W));
    put32(static_cast<std::uint32_t>(H));
    // Two 16-bit fields written as one: planes in the low half, depth in the high half. For 24
    // bits that is 0x00180001, stored as 01 00 18 00.
    put32(1u | (static_cast<std::uint32_t>(Bpp) << 16));
    put32(Compression);
    put32(0), put32(0), put32(0), put32(Colours), put32(0);
    // Values go out lowest byte first, so run-length codes read backwards in the cases: 0x01000402
    // is stored as 02 04 00 01, a run of two and then the end mark.
    for (std::uint32_t x : Rest)
        put32(x);
    return v;
}

// Files that claim more than they hold: refused with the reason, before the
// claimed picture is allocated (a sanitizer build would report the gigabytes).
TEST(Bmp, PicturesAreBoundedAndCheckedBeforeDecoding) {
    const std::uint32_t grey = 0x808080;
    // The added zeros serve as pixel data of index 0. The widest picture needs 16384 / 8 = 2048 of
    // them for its single row.
    auto withZeros = [](std::vector<std::uint8_t> v, std::size_t n) {
        v.resize(v.size() + n, 0);
        return v;
    };
    // The sizes sit right at the limits. 16384 x 4097 passes the side limit but is one row over
    // the total, while 8192 x 8192 is exactly 67108864 and so gets as far as the check on the
    // data's length.
    struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
        const char* Error; // nullptr: accepted
    } cases[] = {
        {"widest picture", withZeros(Header(16384, 1, 1, BI_RGB, 1, {grey}), 2048), nullptr},
        {"one more than the widest", Header(16385, 1, 1, BI_RGB, 1, {grey}),
         "BMP: picture too large (at most 16384 pixels a side and 67108864 in all)"},
        {"more pixels than allowed", Header(16384, 4097, 1, BI_RGB, 1, {grey}),
         "BMP: picture too large (at most 16384 pixels a side and 67108864 in all)"},
        {"large picture, two rows of data", Header(8192, 8192, 24, BI_RGB, 0, {0, 0}),
         "BMP: truncated pixel data"},
        {"run-length end mark before the last row", Header(4096, 4096, 8, BI_RLE8, 1, {grey, 0x01000402u}),
         "BMP: run-length data ends before the last row"},
        {"run-length end mark on the last row", Header(2, 2, 8, BI_RLE8, 1, {grey, 0x00000002u, 0x01000002u}),
         nullptr},
        {"mask with a gap",
         Header(1, 1, 32, BI_BITFIELDS, 0, {0x00FF0000, 0x0000FF00, 0x080000FF, 0xFFFFFFFF}),
         "BMP: colour mask is not one run of bits"},
        {"masks in one run each",
         Header(1, 1, 32, BI_BITFIELDS, 0, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFFFFFFFF}), nullptr},
    };
    for (auto& c : cases) {
        TDib d;
        std::string err;
        const bool ok = ReadBmp(c.Data, d, err);
        EXPECT_EQ(ok, c.Error == nullptr) << c.Name << ": " << err;
        // An accepted picture must have nothing above its three colour bytes, even where the
        // stored pixel was 0xFFFFFFFF.
        if (c.Error)
            EXPECT_EQ(err, c.Error) << c.Name;
        else
            for (std::uint32_t p : d.Pixels)
                ASSERT_EQ(p & 0xFF000000u, 0u) << c.Name;
    }
}

TEST(Bmp, BitmapsRememberTheirDepthAndWriterRefusesBadInput) {
    TDib in = Picture(3, 2, {0x000000, 0xFFFFFF});
    std::vector<std::uint8_t> data;
    std::string err;
    const std::uint32_t bw[] = {0x000000, 0xFFFFFF};
    ASSERT_TRUE(WriteBmp(in, 4, bw, TBmpForm::File, data, err));
    HBITMAP b = LoadBitmapFromBmp(data);
    ASSERT_NE(b, nullptr);
    BITMAP info;
    // The depth reported is that of the BMP the bitmap was loaded from.
    GetObject(b, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 4);
    EXPECT_EQ(info.bmWidth, 3);
    TDib back;
    ASSERT_TRUE(GetBitmapDib(b, back));
    EXPECT_EQ(back.Pixels, in.Pixels);
    EXPECT_EQ(back.Palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    DeleteObject(b);

    EXPECT_FALSE(WriteBmp(in, 16, {}, TBmpForm::File, data, err));
    EXPECT_FALSE(WriteBmp(in, 8, {}, TBmpForm::File, data, err)); // no palette
    // One bit a pixel can address two entries, so a third makes the palette unusable.
    const std::uint32_t three[] = {0, 1, 2};
    EXPECT_FALSE(WriteBmp(in, 1, three, TBmpForm::File, data, err));
    TDib broken = in;
    // Leaves 5 pixels for a 3 x 2 picture; the writer insists on width times height.
    broken.Pixels.pop_back();
    EXPECT_FALSE(WriteBmp(broken, 24, {}, TBmpForm::File, data, err));
    // Colours outside the palette go to the nearest entry.
    TDib grey;
    grey.Width = grey.Height = 1;
    // Each channel is 32 away from black and 223 from white, so black is the nearest.
    grey.Pixels = {0x202020};
    ASSERT_TRUE(WriteBmp(grey, 1, bw, TBmpForm::DibOnly, data, err));
    TDib out;
    ASSERT_TRUE(ReadBmp(data, out, err));
    EXPECT_EQ(out.Pixels[0], 0x000000u);
}

TEST(Bmp, FileErrorsSayWhichFile) {
    TDib d;
    std::string err;
    EXPECT_FALSE(ReadBmpFile("/nonexistent/x.bmp", d, err));
    EXPECT_NE(err.find("/nonexistent/x.bmp"), std::string::npos);
    // The picture and depth are valid here, so only the missing folder can make the write fail.
    EXPECT_FALSE(WriteBmpFile("/nonexistent/x.bmp", Picture(1, 1, {0}), 24, {}, err));
}

} // namespace
