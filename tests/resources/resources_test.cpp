// SPDX-License-Identifier: MIT
// The package resources as the build attaches them to a module: the glyphs
// compared pixel by pixel with their descriptions, the palette images' sizes,
// and the description, option record, icon and version block.
#include "win/Bitmap.h"
#include "win/Gdi.h"
#include "win/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace win;

namespace {

// Checks the resources attached to the module that holds these tests against pictures, sizes and
// bytes written out here. Bitmaps are read in two ways: decoded through LoadDib or GetBitmapDib
// for their pixels, and raw through ResourceBytes for their stored headers. The version block is
// parsed by ReadNode into a tree of TVersionNode, which its test then searches by key. Raw lookups
// ask for this language explicitly, so a resource stored only under another one comes back empty.
constexpr LANGID French = 1036;

// Uses its own address to find the module, so the handle is that of the binary this code is linked
// into.
HMODULE ThisModule() {
    return ModuleFromAddress(reinterpret_cast<const void*>(&ThisModule));
}

// Lets unique_ptr free the bitmap on every way out, including the early return of a failed ASSERT.
struct TBitmapDeleter {
    void operator()(HGDIOBJ Bitmap) const { DeleteObject(Bitmap); }
};
using TBitmapHolder = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TBitmapDeleter>;

// Uses EXPECT because ASSERT can only return from a void function. After a failure the caller gets
// a TDib that was not filled in, and its own size checks must stop it.
TDib LoadDib(const char* Name) {
    TBitmapHolder bitmap(LoadBitmap(ThisModule(), Name));
    TDib dib;
    EXPECT_TRUE(bitmap) << Name;
    if (bitmap) {
        EXPECT_TRUE(GetBitmapDib(bitmap.get(), dib)) << Name;
    }
    return dib;
}

std::vector<std::uint8_t> ResourceBytes(WORD Type, const char* Name) {
    HMODULE module = ThisModule();
    HRSRC resource = FindResourceEx(module, Type, Name, French);
    // A missing resource gives an empty vector, so callers check the size before they index.
    if (!resource) return {};
    auto data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    // Pointers do not convert to bytes, so the braces pick the iterator-range constructor and copy
    // the whole resource.
    return {data, data + SizeofResource(module, resource)};
}

// Written as red, green, blue from the high byte down: olive is red 80, green 80, blue 00 in
// hexadecimal.
constexpr std::uint32_t Olive = 0x808000, Black = 0x000000, White = 0xFFFFFF, Grey = 0x808080;

std::uint32_t LegendColour(char C) {
    switch (C) {
    case '.': return Olive;
    case '#': return Black;
    case 'w': return White;
    case 'g': return Grey;
    }
    // A wrong letter in a picture is an error of the test itself, so it is reported here. The
    // value returned is none of the four colours.
    ADD_FAILURE() << "no colour for '" << C << "'";
    return 0xFFFFFFFF;
}

// Compares the picture with rows of '.' olive, '#' black, 'w' white, 'g' grey.
void ExpectPixels(const char* Name, const std::vector<std::string>& Rows) {
    TDib dib = LoadDib(Name);
    // Both sizes must be settled before the loop, which indexes Rows by the bitmap's size. Rows
    // needs at least one row, and all must be as long as the first.
    ASSERT_EQ(dib.Height, static_cast<int>(Rows.size())) << Name;
    ASSERT_EQ(dib.Width, static_cast<int>(Rows.front().size())) << Name;
    for (int y = 0; y < dib.Height; ++y)
        for (int x = 0; x < dib.Width; ++x)
            EXPECT_EQ(dib.At(x, y), LegendColour(Rows[y][x])) << Name << " at column " << x << ", row " << y;
}

// The TrueType mark as described: a grey T (bar on row 0, columns 0-7; stem
// columns 3-4; foot on row 8, columns 1-6) under a black T (bar on row 3,
// columns 4-11; stem columns 7-8; foot on row 11, columns 5-10), on white.
std::vector<std::string> TrueTypeMark() {
    std::vector<std::string> rows(12, std::string(12, 'w'));
    // Fills one row from From to To, both included.
    auto bar = [&](char C, int Row, int From, int To) {
        for (int x = From; x <= To; ++x)
            rows[Row][x] = C;
    };
    bar('g', 0, 0, 7);
    for (int y = 1; y < 8; ++y)
        bar('g', y, 3, 4);
    bar('g', 8, 1, 6);
    // Black is drawn after grey because the two letters cross: column 4 of row 3 belongs to the
    // grey stem and to the black bar, and must end up black.
    bar('#', 3, 4, 11);
    for (int y = 4; y < 11; ++y)
        bar('#', y, 7, 8);
    bar('#', 11, 5, 10);
    return rows;
}

} // namespace

TEST(PackageResources, GlyphsMatchTheirDescriptions) {
    ExpectPixels("UPBITMAP", {".......", //
                              "...#...", //
                              "..###..", //
                              ".#####."});
    // Both arrows have their empty row at the top, so this picture is not the other one turned
    // upside down.
    ExpectPixels("DOWNBITMAP", {".......", //
                                ".#####.", //
                                "..###..", //
                                "...#..."});
    ExpectPixels("ELLIPSIS", {".##.##.##", //
                              ".##.##.##"});
    ExpectPixels("TRUETYPESIGN2", TrueTypeMark());
    // Names are looked up without regard to case.
    EXPECT_EQ(LoadDib("upbitmap").Pixels, LoadDib("UPBITMAP").Pixels);
}

TEST(PackageResources, TrueTypeSignIsTheMarkWithAWhiteMargin) {
    auto rows = TrueTypeMark();
    // Widening comes before the two added rows, which are already 14 long. The 12 by 12 mark
    // becomes 14 by 14.
    for (auto& row : rows)
        row = "w" + row + "w";
    rows.insert(rows.begin(), std::string(14, 'w'));
    rows.push_back(std::string(14, 'w'));
    ExpectPixels("TRUETYPESIGN", rows);
}

TEST(PackageResources, AllTwelveBitmapsAreFourBitOnOliveInFrench) {
    struct TCase {
        const char* Name;
        int Width;
        int Height;
        bool OliveGround;
    };
    const TCase cases[] = {
        {"UPBITMAP", 7, 4, true},        {"DOWNBITMAP", 7, 4, true},       {"ELLIPSIS", 9, 2, true},
        {"TRUETYPESIGN", 14, 14, false}, {"TRUETYPESIGN2", 12, 12, false}, {"TPLUSEDIT97", 24, 24, true},
        {"TNUMEDIT97", 24, 24, true},    {"TSPIN97", 24, 24, true},        {"TSPINEDIT97", 24, 24, true},
        {"TLINKEDIT97", 26, 24, true},   {"TCOMBOBOX97", 24, 24, true},    {"TFONTCOMBOBOX97", 24, 24, true},
    };
    // Compared as a whole below, so the order of the 16 entries counts as well as their colours.
    const std::vector<std::uint32_t> standardPalette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HRSRC resource = FindResourceEx(ThisModule(), RT_BITMAP, c.Name, French);
        // A failed ASSERT leaves the whole test, so the bitmaps after this one are not looked at.
        ASSERT_TRUE(resource);
        // The resource itself, not only its decoded form, holds 4 bits per pixel.
        auto bytes = ResourceBytes(RT_BITMAP, c.Name);
        ASSERT_GE(bytes.size(), 40u);
        // A bitmap resource starts directly with its 40-byte info header, without a file header.
        // The bit count is the little-endian word at offset 14: bytes 4 and 0 give 4.
        EXPECT_EQ(bytes[14] | bytes[15] << 8, 4);

        TBitmapHolder bitmap(LoadBitmap(ThisModule(), c.Name));
        ASSERT_TRUE(bitmap);
        BITMAP info;
        ASSERT_NE(GetObject(bitmap.get(), sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, c.Width);
        EXPECT_EQ(info.bmHeight, c.Height);
        EXPECT_EQ(info.bmBitsPixel, 4);

        TDib dib;
        ASSERT_TRUE(GetBitmapDib(bitmap.get(), dib));
        EXPECT_EQ(dib.Palette, standardPalette);
        const bool hasOlive = std::find(dib.Pixels.begin(), dib.Pixels.end(), Olive) != dib.Pixels.end();
        if (c.OliveGround) {
            EXPECT_EQ(dib.At(0, dib.Height - 1), Olive);
            // A palette image stands on olive: its outermost rows and columns are olive.
            if (dib.Width >= 24)
                for (int i = 0; i < 24; ++i) {
                    EXPECT_EQ(dib.At(0, i), Olive) << "left, row " << i;
                    // The column comes from the image because one of them is 26 wide, which puts
                    // its right edge at column 25.
                    EXPECT_EQ(dib.At(dib.Width - 1, i), Olive) << "right, row " << i;
                    EXPECT_EQ(dib.At(i, 0), Olive) << "top, column " << i;
                    EXPECT_EQ(dib.At(i, dib.Height - 1), Olive) << "bottom, column " << i;
                }
        } else {
            EXPECT_FALSE(hasOlive);
        }
    }
}

TEST(PackageResources, EveryResourceIsFrenchAndTheSetIsComplete) {
    std::set<std::pair<WORD, std::string>> found;
    for (const auto& info : EnumModuleResources(ThisModule())) {
        EXPECT_EQ(info.Language, French) << info.Name;
        // The set merges equal pairs of type and name; the size test at the end counts distinct
        // ones.
        found.emplace(info.Type, info.Name);
    }
    const std::pair<WORD, std::string> expected[] = {
        {RT_BITMAP, "UPBITMAP"},     {RT_BITMAP, "DOWNBITMAP"},    {RT_BITMAP, "ELLIPSIS"},
        {RT_BITMAP, "TRUETYPESIGN"}, {RT_BITMAP, "TRUETYPESIGN2"}, {RT_BITMAP, "TPLUSEDIT97"},
        {RT_BITMAP, "TNUMEDIT97"},   {RT_BITMAP, "TSPIN97"},       {RT_BITMAP, "TSPINEDIT97"},
        {RT_BITMAP, "TLINKEDIT97"},  {RT_BITMAP, "TCOMBOBOX97"},   {RT_BITMAP, "TFONTCOMBOBOX97"},
        {RT_GROUP_ICON, "MAINICON"}, {RT_RCDATA, "DESCRIPTION"},   {RT_RCDATA, "PACKAGEOPTIONS"},
        {RT_VERSION, "#1"},
    };
    for (const auto& resource : expected)
        EXPECT_TRUE(found.count(resource)) << resource.second << " of type " << resource.first;
    // Together with the loop above this also catches extra resources: 16 are expected by name, so
    // exactly 17 may exist.
    EXPECT_EQ(found.size(), std::size(expected) + 1); // and the icon's image
}

TEST(PackageResources, DescriptionAndOptionRecord) {
    // The text in 16-bit units, low byte first, with its terminator: 8 units, 16 bytes.
    const std::vector<std::uint8_t> description = {'V', 0, 'a', 0, 'n', 0, 't', 0,
                                                   'r', 0, 'e', 0, 'l', 0, 0,   0};
    EXPECT_EQ(ResourceBytes(RT_RCDATA, "DESCRIPTION"), description);

    // The option record repeats the description as its "Description=" entry.
    auto options = ResourceBytes(RT_RCDATA, "PACKAGEOPTIONS");
    // Builds the 40 bytes to search for: 12 characters widened to 24 bytes, then the 16 of the
    // description. As the terminator is included, a longer text that merely begins the same way
    // does not match.
    std::vector<std::uint8_t> entry;
    for (char c : std::string("Description="))
        entry.insert(entry.end(), {static_cast<std::uint8_t>(c), 0});
    entry.insert(entry.end(), description.begin(), description.end());
    EXPECT_NE(std::search(options.begin(), options.end(), entry.begin(), entry.end()), options.end());
}

TEST(PackageResources, IconIsThirtyTwoSquareInSixteenColours) {
    auto group = ResourceBytes(RT_GROUP_ICON, "MAINICON");
    // The directory has a 6-byte header and 14 bytes for each image, so a size of 20 means exactly
    // one. Its entry starts at offset 6, which the indexes below count from.
    ASSERT_EQ(group.size(), 6u + 14);
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 16);
    EXPECT_EQ(group[12] | group[13] << 8, 4);
    // The last word of the entry is the number of the image's own RT_ICON resource, so the lookup
    // follows that link instead of assuming a number.
    auto image = ResourceBytes(RT_ICON, MAKEINTRESOURCE(static_cast<WORD>(group[18] | group[19] << 8)));
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(image[14], 4);

    HICON icon = LoadIcon(ThisModule(), "MAINICON");
    ASSERT_TRUE(icon);
    TIconImage pixels;
    ASSERT_TRUE(GetIconImage(icon, pixels));
    EXPECT_EQ(pixels.Width, 32);
    EXPECT_EQ(pixels.Height, 32);
}

namespace {

// One node of a version resource, read back from its bytes.
struct TVersionNode {
    std::u16string Key;
    WORD Type = 0;
    // As stored: 16-bit units when Type is 1, bytes otherwise. Value.size() is always in bytes.
    WORD ValueLength = 0;
    std::vector<std::uint8_t> Value;
    std::vector<TVersionNode> Children;

    // Looks at direct children only and gives the first match or null. The pointer leads into this
    // node's vector, so it lasts only while the tree is left alone.
    const TVersionNode* Child(std::u16string_view Name) const {
        for (const auto& c : Children)
            if (c.Key == Name) return &c;
        return nullptr;
    }
};

// Does not check bounds: At + 1 must lie inside B. Bytes 0C 04 give 0x040C.
WORD WordAt(const std::vector<std::uint8_t>& B, std::size_t At) {
    return static_cast<WORD>(B[At] | B[At + 1] << 8);
}
DWORD DwordAt(const std::vector<std::uint8_t>& B, std::size_t At) {
    // The cast comes before the shift so that a high word such as 0xFEEF is not shifted into the
    // sign bit of an int.
    return WordAt(B, At) | static_cast<DWORD>(WordAt(B, At + 2)) << 16;
}
// Rounds up to a multiple of four: 38 becomes 40, and 40 stays. Offsets count from the start of
// the buffer, so the root has to begin at 0.
std::size_t Align4(std::size_t At) {
    return (At + 3) & ~std::size_t{3};
}

// Blocks are length, value length, type, key, value, children; the value and
// each child start on a 4-byte boundary. Text values count 16-bit units.
bool ReadNode(const std::vector<std::uint8_t>& B, std::size_t At, std::size_t Limit, TVersionNode& Out) {
    // The three header words must fit before they are read. An empty buffer fails here, which is
    // how a missing resource shows.
    if (At + 6 > Limit) return false;
    const std::size_t end = At + WordAt(B, At);
    // A length below 6 would not even cover the header. Refusing it also guarantees that the child
    // loop moves forward.
    if (end > Limit || end < At + 6) return false;
    Out.ValueLength = WordAt(B, At + 2);
    Out.Type = WordAt(B, At + 4);
    std::size_t p = At + 6;
    for (;; p += 2) {
        // Stops a key without a terminator at the end of its own block.
        if (p + 2 > end) return false;
        if (WORD c = WordAt(B, p))
            Out.Key += static_cast<char16_t>(c);
        else
            break;
    }
    // Steps over the terminator, then pads. For the root key of 15 characters the zero unit is at
    // 36, so the value starts at 40.
    p = Align4(p + 2);
    const std::size_t valueBytes = Out.Type == 1 ? Out.ValueLength * 2u : Out.ValueLength;
    if (p + valueBytes > end) return false;
    Out.Value.assign(B.begin() + static_cast<std::ptrdiff_t>(p),
                     B.begin() + static_cast<std::ptrdiff_t>(p + valueBytes));
    // Padding after the last child may carry p past end, which simply ends the loop.
    for (p = Align4(p + valueBytes); p < end; p = Align4(p)) {
        TVersionNode child;
        // The child's limit is this block's end, so a child cannot claim bytes that belong to its
        // parent's neighbour.
        if (!ReadNode(B, p, end, child)) return false;
        // Advances by the child's stored length, not by how far its parsing got.
        p += WordAt(B, p);
        Out.Children.push_back(std::move(child));
    }
    return true;
}

std::u16string TextValue(const TVersionNode& Node) {
    std::u16string text;
    // Leaves out zero units, so a value that holds only its terminator equals an absent one: both
    // give an empty text.
    for (std::size_t i = 0; i + 1 < Node.Value.size(); i += 2)
        if (WORD c = WordAt(Node.Value, i)) text += static_cast<char16_t>(c);
    return text;
}

} // namespace

TEST(PackageResources, VersionBlockIsOneZeroZeroZeroInFrench) {
    auto bytes = ResourceBytes(RT_VERSION, MAKEINTRESOURCE(1));
    TVersionNode root;
    ASSERT_TRUE(ReadNode(bytes, 0, bytes.size(), root));
    EXPECT_EQ(root.Key, u"VS_VERSION_INFO");
    // The fixed part of a version resource is 13 double words, so the offsets read below are all
    // inside it.
    ASSERT_EQ(root.Value.size(), 52u);
    EXPECT_EQ(DwordAt(root.Value, 0), 0xFEEF04BDu);
    EXPECT_EQ(DwordAt(root.Value, 8), 0x00010000u);  // file version 1.0
    EXPECT_EQ(DwordAt(root.Value, 12), 0x00000000u); // .0.0
    EXPECT_EQ(DwordAt(root.Value, 16), 0x00010000u); // product version
    EXPECT_EQ(DwordAt(root.Value, 20), 0x00000000u);

    const TVersionNode* strings = root.Child(u"StringFileInfo");
    ASSERT_TRUE(strings);
    // The key joins language and code page in hexadecimal: 040C is 1036 and 04E4 is 1252, the same
    // pair that the Translation value holds as two words.
    const TVersionNode* table = strings->Child(u"040C04E4");
    ASSERT_TRUE(table);
    std::map<std::u16string, std::u16string> values;
    for (const auto& s : table->Children)
        values[s.Key] = TextValue(s);
    const std::map<std::u16string, std::u16string> expected = {
        {u"CompanyName", u""},      {u"FileDescription", u""}, {u"FileVersion", u"1.0.0.0"},
        {u"InternalName", u""},     {u"LegalCopyright", u""},  {u"LegalTrademarks", u""},
        {u"OriginalFilename", u""}, {u"ProductName", u""},     {u"ProductVersion", u"1.0.0.0"},
        {u"Comments", u""},
    };
    // Comparing whole maps fails on a missing or an additional string as well as on a wrong one.
    EXPECT_EQ(values, expected);

    const TVersionNode* vars = root.Child(u"VarFileInfo");
    ASSERT_TRUE(vars);
    const TVersionNode* translation = vars->Child(u"Translation");
    ASSERT_TRUE(translation);
    // Four bytes are exactly one pair of language and code page, so a second translation would
    // fail here.
    ASSERT_EQ(translation->Value.size(), 4u);
    EXPECT_EQ(WordAt(translation->Value, 0), 0x040C);
    EXPECT_EQ(WordAt(translation->Value, 2), 1252);
}
