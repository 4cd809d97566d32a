// SPDX-License-Identifier: MIT
// The resource compiler on its own: pixel-map parsing, the bytes of the BMP
// and icon formats, and the text resources.
#include "Bitmap.h"
#include "PixelMap.h"
#include "TextResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace respack;

namespace {

// Puts four bytes together lowest first, as the BMP and icon formats store them. The top byte is
// widened to unsigned before its shift, because as a promoted int a value of 0x80 or more would
// run into the sign bit. There is no bounds check, so At + 3 must lie inside B.
std::uint32_t U32At(const std::vector<std::uint8_t>& B, std::size_t At) {
    return B[At] | B[At + 1] << 8 | B[At + 2] << 16 | static_cast<std::uint32_t>(B[At + 3]) << 24;
}
std::uint16_t U16At(const std::vector<std::uint8_t>& B, std::size_t At) {
    return static_cast<std::uint16_t>(B[At] | B[At + 1] << 8);
}

// Gives the message of the TRespackError that parsing raises, or an empty string if the text is
// accepted. Any other exception passes through and fails the calling test.
std::string ErrorOf(const std::string& Text) {
    try {
        ParsePixelMap(Text, "m.txt");
    } catch (const TRespackError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// The legend line for '=' stands below the row that uses it, so rows can be resolved only once the
// whole text is read. It also has '=' as its own key, while ".#=" must still count as a row.
// Pixels hold palette indexes, top row first: black 0, olive 3, gray 8.
TEST(PixelMap, ReadsLegendRowsAndComments) {
    auto map = ParsePixelMap("; a comment\n"
                             "size = 3x2\n"
                             ". = olive\r\n"
                             "# = black\n"
                             "\n"
                             "#..\n"
                             ".#=\n"
                             "= = gray\n",
                             "m.txt");
    EXPECT_EQ(map.Width, 3);
    EXPECT_EQ(map.Height, 2);
    EXPECT_EQ(map.Pixels, (std::vector<std::int8_t>{0, 3, 3, 3, 0, 8}));
}

TEST(PixelMap, RefusesBadSourcesNamingTheLine) {
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Expected;
    };
    // Expected is only a part of the message. Lines count from 1 but columns from 0: in "..x" the
    // 'x' is at column 2. The faults of the picture as a whole, a wrong size or no rows, are
    // matched without a line number.
    const TCase cases[] = {
        {"unknown colour", ". = ochre\n...\n", "m.txt:1: unknown colour 'ochre'"},
        {"character without colour", ". = olive\n..x\n", "m.txt:2: character 'x' at column 2"},
        {"ragged row", ". = olive\n...\n..\n", "m.txt:3: row is 2 wide"},
        {"size disagrees", "size = 3x3\n. = olive\n...\n", "picture is 3x1, size says 3x3"},
        {"bad size", "size = 3 by 3\n", "m.txt:1: size must read"},
        {"colour given twice", ". = olive\n. = black\n", "m.txt:2: character '.' is given twice"},
        {"long legend key", "ab = olive\n", "m.txt:1: a legend line names one character"},
        {"blank inside a row", ". = olive\n. .\n", "m.txt:2: a pixel row holds no blanks"},
        {"no rows", ". = olive\n", "no pixel rows"},
    };
    for (const auto& c : cases) {
        // A source that is wrongly accepted gives an empty string, which holds none of the
        // expected texts, so the case fails.
        auto error = ErrorOf(c.Text);
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Name << ": " << error;
    }
}

TEST(Bitmap, FourBitFileLaysOutHeadersPaletteAndRows) {
    // 3x2: top row red, white, blue; bottom row black, silver, navy.
    auto map =
        ParsePixelMap("r = red\nw = white\nb = blue\nk = black\ns = silver\nn = navy\nrwb\nksn\n", "m");
    auto bmp = EncodeBmpFile(map);
    // Three 4-bit pixels take 2 bytes, padded to 4 per row, so the file has 14 + 40 + 64 + 8 = 126
    // bytes. This must be an ASSERT, as the reads below index without checks.
    ASSERT_EQ(bmp.size(), 14u + 40 + 64 + 2 * 4);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(U32At(bmp, 2), bmp.size());
    EXPECT_EQ(U32At(bmp, 10), 14u + 40 + 64); // offset of the pixels
    EXPECT_EQ(U32At(bmp, 14), 40u);
    EXPECT_EQ(U32At(bmp, 18), 3u);
    EXPECT_EQ(U32At(bmp, 22), 2u); // positive height: bottom-up
    EXPECT_EQ(U16At(bmp, 26), 1);
    EXPECT_EQ(U16At(bmp, 28), 4);
    EXPECT_EQ(U32At(bmp, 30), 0u); // uncompressed
    EXPECT_EQ(U32At(bmp, 34), 8u);
    EXPECT_EQ(U32At(bmp, 46), 16u);

    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        // A palette entry is stored as blue, green, red and a zero byte; the shifts turn it back
        // into 0xRRGGBB.
        EXPECT_EQ(static_cast<std::uint32_t>(bmp[at + 2] << 16 | bmp[at + 1] << 8 | bmp[at]), palette[i])
            << i;
        EXPECT_EQ(bmp[at + 3], 0) << i;
    }
    // Bottom row first, left pixel in the high nibble, rows padded to 4 bytes.
    const std::vector<std::uint8_t> rows(bmp.begin() + 118, bmp.end());
    // Black, silver, navy are indexes 0, 7, 4, giving 07 40; red, white, blue are 9, 15, 12,
    // giving 9F C0.
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{0x07, 0x40, 0, 0, 0x9F, 0xC0, 0, 0}));

    // The resource form is the same without the file header.
    auto dib = EncodeDib4(map);
    // With both end iterators given, the lengths must agree too, so a DIB that is cut short fails.
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), bmp.begin() + 14, bmp.end()));
}

TEST(Bitmap, TransparentPixelsOnlyInIcons) {
    auto map = ParsePixelMap("- = transparent\nw = white\n-w\nw-\n", "m");
    // A plain bitmap has no mask to carry transparency, so the encoder must refuse the map rather
    // than pick a colour.
    EXPECT_THROW(EncodeDib4(map), TRespackError);

    auto image = EncodeIconImage(map);
    ASSERT_EQ(image.size(), 40u + 64 + 2 * 4 + 2 * 4);
    EXPECT_EQ(U32At(image, 8), 4u); // twice the height: colour rows and mask
    // 8 bytes of colour rows plus 8 of mask, each row padded to 4 bytes.
    EXPECT_EQ(U32At(image, 20), 16u);
    // Colour rows (bottom first) carry black under the mask; mask bit set = transparent.
    EXPECT_EQ(image[104], 0xF0);
    EXPECT_EQ(image[108], 0x0F);
    // The mask starts at 40 + 64 + 8 = 112 and is bottom-up as well, with the leftmost pixel in
    // the highest bit.
    EXPECT_EQ(image[112], 0x40); // bottom row: column 1 transparent
    EXPECT_EQ(image[116], 0x80); // top row: column 0

    auto group = EncodeIconGroup(map, 7, static_cast<std::uint32_t>(image.size()));
    ASSERT_EQ(group.size(), 6u + 14);
    EXPECT_EQ(U16At(group, 2), 1); // icon
    EXPECT_EQ(U16At(group, 4), 1); // one image
    EXPECT_EQ(group[6], 2);
    // The group entry gives the real height, not the doubled one of the image header.
    EXPECT_EQ(group[7], 2);
    EXPECT_EQ(group[8], 16);
    EXPECT_EQ(U16At(group, 12), 4);
    EXPECT_EQ(U32At(group, 14), image.size());
    EXPECT_EQ(U16At(group, 18), 7);

    auto ico = EncodeIcoFile(map);
    // In a file the entry is 16 bytes, ending in a 32-bit offset where the resource form has a
    // 16-bit id, so the image starts at 6 + 16 = 22.
    EXPECT_EQ(U32At(ico, 18), 22u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), ico.begin() + 22, ico.end()));
}

TEST(Text, Utf16WithTerminatingZero) {
    // The two-byte sequence becomes the single unit 00E9, and the four-byte one, U+1F600, the
    // surrogate pair D83D DE00, low byte first. The line end at the close is dropped before the
    // zero is added.
    auto bytes = EncodeTextResource("Vantrel \xC3\xA9\xF0\x9F\x98\x80\r\n", "t");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'V', 0, 'a', 0, 'n',  0, 't',  0,    'r',  0,    'e', 0,
                                                'l', 0, ' ', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0,   0}));
    EXPECT_THROW(EncodeTextResource("two\nlines\n", "t"), TRespackError);
    // In order: two overlong forms of '/', an encoded surrogate, a value above U+10FFFF, a
    // sequence cut off at the end, and a byte that UTF-8 does not use.
    for (const char* bad :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE2\x82", "\xFF"})
        EXPECT_THROW(Utf8ToUtf16(bad, "t"), TRespackError) << bad;
}

TEST(Text, OptionRecordRepeatsAFile) {
    auto dir = std::filesystem::temp_directory_path() / "respack_test_options";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // encoder reads it.
    std::ofstream(dir / "d.txt") << "Pkg\n";
    auto bytes = EncodeOptionRecord("; c\nDescription = @d.txt\nX = 1\n", "o", dir);
    // The comment, the blanks around '=' and the line end of d.txt are gone. Each name=value ends
    // in a zero, and one more zero ends the list.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'D', 0, 'e', 0, 's', 0, 'c', 0, 'r', 0, 'i', 0, 'p', 0,
                                                't', 0, 'i', 0, 'o', 0, 'n', 0, '=', 0, 'P', 0, 'k', 0,
                                                'g', 0, 0,   0, 'X', 0, '=', 0, '1', 0, 0,   0, 0,   0}));
    EXPECT_THROW(EncodeOptionRecord("Description = @missing.txt\n", "o", dir), TRespackError);
    std::filesystem::remove_all(dir);
}

TEST(Version, RefusesBadSources) {
    const std::string base =
        "FileVersion = 1.0.0.0\nProductVersion = 1.0.0.0\nLanguage = 0x040C\nCodePage = 1252\n";
    // The base has to pass by itself, or the throws below could come from it instead of the added
    // line.
    EXPECT_NO_THROW(ParseVersionSource(base, "v"));
    // Among these, 70000 is more than the 65535 a 16-bit version part can hold, and "a"b" has a
    // quote inside it without a backslash.
    const char* bad[] = {
        "FileVersion = 1.0.0\n",
        "FileVersion = 1.0.0.70000\n",
        "FileVersion = 1..0.0\n",
        "Language = 0x1FFFF\n",
        "Language = 12z\n",
        "FileType = exe\n",
        "String.Name = unquoted\n",
        "String.Name = \"a\"b\"\n",
        "String.A = \"\"\nString.A = \"\"\n",
        "Colour = red\n",
        "just text\n",
    };
    for (const char* line : bad)
        EXPECT_THROW(ParseVersionSource(base + line, "v"), TRespackError) << line;
    EXPECT_THROW(ParseVersionSource("FileVersion = 1.0.0.0\n", "v"), TRespackError);
    // After the C++ escapes the source reads "say \"hi\" \\", and the parser then takes off the
    // outer quotes and one backslash from each pair.
    auto source = ParseVersionSource(base + "String.Comments = \"say \\\"hi\\\" \\\\\"\n", "v");
    EXPECT_EQ(source.Strings.at(0).second, "say \"hi\" \\");
    EXPECT_EQ(source.FileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(source.Language, 0x040C);
    EXPECT_EQ(source.CodePage, 1252);
}
