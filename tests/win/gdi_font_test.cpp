// SPDX-License-Identifier: MIT
// Fonts: enumeration from an injected source and from this machine, face-name
// fields, matching, metrics and text output.
#include "gdi_canvas.h"

#include "win/Fonts.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace gditest {
namespace {

// A copy of what the callback was given, so results can be examined after the enumeration has
// ended.
struct TReport {
    std::string Face;
    BYTE Charset;
    DWORD Type;
    std::size_t FieldBytes; // bytes used of the 32-byte field
};

// Data carries the address of the caller's vector, since a plain function pointer can't hold
// state. Returning 1 asks for the next font; 0 would end the enumeration.
int CollectProc(const ENUMLOGFONTEX* Font, const NEWTEXTMETRICEX*, DWORD Type, LPARAM Data) {
    auto* out = reinterpret_cast<std::vector<TReport>*>(Data);
    // A name may take up all 32 bytes and leave no room for a terminator, so the field can't be
    // read as an ordinary C string.
    std::string face = FaceNameFromField(Font->elfLogFont.lfFaceName);
    out->push_back({face, Font->elfLogFont.lfCharSet, Type, face.size()});
    return 1;
}

// Gathers the reports in the order they arrive. The callback runs inside EnumFontFamiliesEx, so
// handing it the address of a local vector is enough.
std::vector<TReport> Enumerate(BYTE Charset = DEFAULT_CHARSET, const char* Face = "") {
    LOGFONT lf;
    lf.lfCharSet = Charset;
    SetFaceNameField(lf.lfFaceName, Face);
    std::vector<TReport> out;
    EnumFontFamiliesEx(nullptr, &lf, CollectProc, reinterpret_cast<LPARAM>(&out), 0);
    return out;
}

// Range1 is a bit mask, not a character set: 1 means bit 0 (ANSI) and 1u << 2 means bit 2
// (Russian). With no usable bit the face is reported once, as symbol if Symbol is set and as ANSI
// otherwise.
TFontFaceInfo Face(std::string Family, DWORD Range1, DWORD Type = TRUETYPE_FONTTYPE, bool Symbol = false) {
    TFontFaceInfo f;
    f.Family = std::move(Family);
    f.CodePageRange1 = Range1;
    f.FontType = Type;
    f.Symbol = Symbol;
    return f;
}

// The injected source replaces the machine's fonts while it is in scope. Bits 0, 1, 2, 17 and 31
// of "Multi" give five reports, lowest bit first. Bits 9 and 29 belong to no character set, so
// "Ignored bits" ends up like "Plain", with a single ANSI report.
TEST(FontEnum, OneReportPerCharacterSetBitInBitOrder) {
    TScopedFontSource source({Face("Multi", (1u << 0) | (1u << 1) | (1u << 2) | (1u << 17) | (1u << 31)),
                              Face("Plain", 0), Face("Signs", 0, TRUETYPE_FONTTYPE, true),
                              Face("Ignored bits", (1u << 9) | (1u << 29))});
    std::vector<TReport> r = Enumerate();
    std::vector<std::pair<std::string, int>> got;
    for (auto& x : r)
        got.emplace_back(x.Face, x.Charset);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"Multi", ANSI_CHARSET},
                                                             {"Multi", EASTEUROPE_CHARSET},
                                                             {"Multi", RUSSIAN_CHARSET},
                                                             {"Multi", SHIFTJIS_CHARSET},
                                                             {"Multi", SYMBOL_CHARSET},
                                                             {"Plain", ANSI_CHARSET},
                                                             {"Signs", SYMBOL_CHARSET},
                                                             {"Ignored bits", ANSI_CHARSET}}));
}

// -1 marks a bit without a character set. Bits 9 and 21 each sit just past a run of assigned ones.
TEST(FontEnum, EveryCodePageBitMapsToItsCharacterSet) {
    const std::pair<int, int> bits[] = {{0, ANSI_CHARSET},
                                        {1, EASTEUROPE_CHARSET},
                                        {2, RUSSIAN_CHARSET},
                                        {3, GREEK_CHARSET},
                                        {4, TURKISH_CHARSET},
                                        {5, HEBREW_CHARSET},
                                        {6, ARABIC_CHARSET},
                                        {7, BALTIC_CHARSET},
                                        {8, VIETNAMESE_CHARSET},
                                        {16, THAI_CHARSET},
                                        {17, SHIFTJIS_CHARSET},
                                        {18, GB2312_CHARSET},
                                        {19, HANGUL_CHARSET},
                                        {20, CHINESEBIG5_CHARSET},
                                        {31, SYMBOL_CHARSET},
                                        {9, -1},
                                        {21, -1}};
    for (auto [bit, charset] : bits)
        EXPECT_EQ(CharsetFromCodePageBit(bit), charset) << bit;
}

// The type comes back as supplied, even 6, which equals no single named type. "Twice" and "twice"
// differ only in case and count as one family under the first spelling; five faces still give five
// reports because that family covers two character sets.
TEST(FontEnum, TypesPassThroughAndFamiliesMerge) {
    TScopedFontSource source({Face("Odd", 1, 6), Face("Raster", 1, RASTER_FONTTYPE),
                              Face("Device", 1, DEVICE_FONTTYPE), Face("Twice", 1), Face("twice", 1u << 2)});
    std::vector<TReport> r = Enumerate();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].Type, 6u);
    EXPECT_EQ(r[1].Type, static_cast<DWORD>(RASTER_FONTTYPE));
    EXPECT_EQ(r[2].Type, static_cast<DWORD>(DEVICE_FONTTYPE));
    // Two faces of one family: one family, the union of their character sets.
    EXPECT_EQ(r[3].Face, "Twice");
    EXPECT_EQ(r[3].Charset, ANSI_CHARSET);
    EXPECT_EQ(r[4].Charset, RUSSIAN_CHARSET);
}

TEST(FontEnum, FaceNamesFillTheFieldWithoutSplittingCharacters) {
    const std::string forty(40, 'A');
    // Exactly fills the field. The differing last letter shows that byte 32 is kept and not given
    // up for a terminator.
    const std::string thirtyTwo = std::string(31, 'b') + "c";
    // 30 ASCII bytes then a 3-byte character: only 30 bytes fit whole.
    const std::string utf8 = std::string(30, 'x') + "\xE2\x82\xAC" + "yz";
    TScopedFontSource source({Face(forty, 1), Face(thirtyTwo, 1), Face(utf8, 1), Face("", 1)});
    std::vector<TReport> r = Enumerate();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Face, std::string(32, 'A'));
    EXPECT_EQ(r[1].Face, thirtyTwo);
    EXPECT_EQ(r[2].Face, std::string(30, 'x'));

    char field[LF_FACESIZE];
    // The result counts bytes, not characters: two letters and a two-byte character make 4. The
    // field is uninitialised beforehand, so reading back just those bytes shows that the setter
    // also marks where the name ends.
    EXPECT_EQ(SetFaceNameField(field, "ab\xC3\xA9"), 4u);
    EXPECT_EQ(FaceNameFromField(field), "ab\xC3\xA9");
    // The first character takes four bytes. A limit of 3 can't hold it whole and yields nothing; a
    // limit of 4 keeps it and drops the '!'.
    EXPECT_EQ(CutUtf8("\xF0\x9F\x98\x80!", 3), "");
    EXPECT_EQ(CutUtf8("\xF0\x9F\x98\x80!", 4), "\xF0\x9F\x98\x80");
}

// Alpha has both ANSI and Russian, yet the Russian filter reports it once, for that set alone.
// Faces match regardless of case, and the report keeps the source's spelling.
TEST(FontEnum, FiltersByCharacterSetAndFaceAndStopsOnZero) {
    TScopedFontSource source({Face("Alpha", (1u << 0) | (1u << 2)), Face("Beta", 1u << 2), Face("Gamma", 1)});
    std::vector<TReport> russian = Enumerate(RUSSIAN_CHARSET);
    ASSERT_EQ(russian.size(), 2u);
    EXPECT_EQ(russian[0].Face, "Alpha");
    EXPECT_EQ(russian[1].Face, "Beta");
    std::vector<TReport> beta = Enumerate(DEFAULT_CHARSET, "BETA");
    ASSERT_EQ(beta.size(), 1u);
    EXPECT_EQ(beta[0].Face, "Beta");
    EXPECT_TRUE(Enumerate(DEFAULT_CHARSET, "Nothing").empty());

    int calls = 0;
    // Counts through Data, because only a lambda without captures converts to the callback type.
    // The first call makes the count 1 and returns 1; the second makes it 2 and returns 0. Four
    // reports are available, so a count of 2 shows the stop took effect.
    auto stopAfterTwo = [](const ENUMLOGFONTEX*, const NEWTEXTMETRICEX*, DWORD, LPARAM Data) -> int {
        return ++*reinterpret_cast<int*>(Data) < 2 ? 1 : 0;
    };
    LOGFONT lf;
    // Passes on the callback's last result, so 0 here means it was stopped.
    EXPECT_EQ(EnumFontFamiliesEx(nullptr, &lf, stopAfterTwo, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EnumFontFamiliesEx(nullptr, &lf, nullptr, 0, 0), 0);
}

// No source is injected, so this reads the installed fonts and fails, not skips, where DejaVu Sans
// is absent.
TEST(FontEnum, ThisMachinesFontsThroughFontconfig) {
    std::vector<TReport> r = Enumerate();
    ASSERT_FALSE(r.empty());
    auto dejavu = std::find_if(r.begin(), r.end(), [](const TReport& x) { return x.Face == "DejaVu Sans"; });
    ASSERT_NE(dejavu, r.end());
    EXPECT_EQ(dejavu->Type & TRUETYPE_FONTTYPE, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    // DejaVu Sans covers Latin and Cyrillic, so it is reported more than once.
    std::set<int> sets;
    for (auto& x : r)
        if (x.Face == "DejaVu Sans") sets.insert(x.Charset);
    EXPECT_TRUE(sets.count(ANSI_CHARSET));
    EXPECT_TRUE(sets.count(RUSSIAN_CHARSET));
    // insert reports false for a pair already present. A family may appear several times, but only
    // once per character set, even when several of its faces cover the same one.
    std::set<std::pair<std::string, int>> unique;
    for (auto& x : r)
        EXPECT_TRUE(unique.insert({x.Face, x.Charset}).second)
            << x.Face << " reported twice for " << int(x.Charset);
}

class TextTest : public ::testing::Test {
protected:
    // The fixture owns the font: callers select the handle but don't delete it. It stays alive
    // until TearDown, after the test body and its canvases are gone. A negative height asks for a
    // character height, a positive one for a cell height and 0 for the default.
    HFONT Make(LONG Height, LONG Weight = FW_NORMAL, const char* Face = "DejaVu Sans",
               bool Underline = false) {
        LOGFONT lf;
        lf.lfHeight = Height;
        lf.lfWeight = Weight;
        lf.lfUnderline = Underline ? 1 : 0;
        SetFaceNameField(lf.lfFaceName, Face);
        HFONT f = CreateFontIndirect(&lf);
        Fonts.push_back(f);
        return f;
    }
    void TearDown() override {
        for (HFONT f : Fonts)
            DeleteObject(f);
    }
    std::vector<HFONT> Fonts;
};

TEST_F(TextTest, HeightSignConvention) {
    TCanvas c(1, 1);
    TEXTMETRIC tm;
    SelectObject(c.Dc, Make(-11));
    ASSERT_TRUE(GetTextMetrics(c.Dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11); // negative: the character height
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    SelectObject(c.Dc, Make(20));
    ASSERT_TRUE(GetTextMetrics(c.Dc, &tm));
    EXPECT_EQ(tm.tmHeight, 20); // positive: the cell height
    // Zero leaves the height to the implementation, which is expected to settle on a 13-pixel
    // cell.
    SelectObject(c.Dc, Make(0));
    ASSERT_TRUE(GetTextMetrics(c.Dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    // Puts a stock font back so that the DC is not still holding a font that TearDown will delete.
    SelectObject(c.Dc, GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(TextTest, ExtentGrowsWithLengthAndBoldAndMissingFacesStillDraw) {
    TCanvas c(1, 1);
    SIZE a, b, bold;
    SelectObject(c.Dc, Make(-13));
    GetTextExtentPoint32(c.Dc, "Hello", 5, &a);
    GetTextExtentPoint32(c.Dc, "Hello, world", 12, &b);
    EXPECT_GT(a.cx, 0);
    EXPECT_GT(b.cx, a.cx);
    EXPECT_EQ(a.cy, b.cy);
    SelectObject(c.Dc, Make(-13, FW_BOLD));
    GetTextExtentPoint32(c.Dc, "Hello", 5, &bold);
    // The text and height are the same as for a, so the extra width comes from the weight alone.
    EXPECT_GT(bold.cx, a.cx);
    // A face this machine lacks is drawn with the best match, keeping its name.
    HFONT missing = Make(-13, FW_NORMAL, "MS Sans Serif");
    SelectObject(c.Dc, missing);
    SIZE m;
    GetTextExtentPoint32(c.Dc, "Hello", 5, &m);
    EXPECT_GT(m.cx, 0);
    char name[LF_FACESIZE];
    // The DC reports the name that was asked for; which font really draws is only visible through
    // GetFontMatch below.
    GetTextFace(c.Dc, sizeof name, name);
    EXPECT_STREQ(name, "MS Sans Serif");
    TFontMatch match;
    ASSERT_TRUE(GetFontMatch(missing, match));
    EXPECT_FALSE(match.File.empty());
    // UTF-8 text, including invalid bytes, measures without trouble.
    SIZE u;
    // The length is in bytes: three letters, two bytes for the accented one, a space and two bytes
    // that never occur in UTF-8 make 8.
    EXPECT_TRUE(GetTextExtentPoint32(c.Dc, "caf\xC3\xA9 \xFF\xFE", 8, &u));
    EXPECT_GT(u.cx, 0);
    SelectObject(c.Dc, GetStockObject(DEFAULT_GUI_FONT));
}

// Ascent and descent are each rounded up from the face's window metrics; the
// classic dialog faces, missing here, are drawn with a sans of the same
// widths and keep their cells of 13 and 16 pixels, under the asked name.
TEST_F(TextTest, MetricsRoundUpAndClassicFacesKeepTheirCells) {
    TFontMatch liberation;
    // A successful match isn't enough, because a missing face is matched to another one. Only the
    // family name tells whether the font these numbers depend on is present.
    if (!GetFontMatch(Make(-13, FW_NORMAL, "Liberation Sans"), liberation) ||
        liberation.Family != "Liberation Sans")
        GTEST_SKIP() << "Liberation Sans is not installed";
    struct TRow {
        const char* Face;
        LONG Height;
        LONG Weight;
        int Cell;
        int Ascent;
    };
    // Ascent and descent are rounded up separately and then added. At 13 that gives 11.77 to 12
    // and 2.75 to 3, a cell of 15, so the classic faces' 16 and 13 are an exception to the font's
    // own metrics. At 11 the same sum gives 10 and 3, already the classic 13.
    const TRow Rows[] = {
        // 1854 and 434 of 2048 units: 19.01 and 4.45 pixels at 21.
        {"Liberation Sans", -21, FW_NORMAL, 25, 20},
        {"Liberation Sans", -13, FW_BOLD, 15, 12},
        {"MS Sans Serif", -11, FW_NORMAL, 13, 10},
        {"MS Sans Serif", -11, FW_BOLD, 13, 10},
        {"MS Sans Serif", -13, FW_NORMAL, 16, 13},
        {"MS Shell Dlg", -13, FW_NORMAL, 16, 13},
        {"MS Shell Dlg 2", -11, FW_NORMAL, 13, 10},
        {"Microsoft Sans Serif", -13, FW_NORMAL, 16, 13},
        // Other sizes keep the stand-in's own metrics.
        {"MS Sans Serif", -21, FW_NORMAL, 25, 20},
    };
    TCanvas c(1, 1);
    for (const TRow& Row : Rows) {
        // Adds the face and height to any failure in this pass, since all rows share the same
        // checks.
        SCOPED_TRACE(std::string(Row.Face) + " " + std::to_string(Row.Height));
        HFONT f = Make(Row.Height, Row.Weight, Row.Face);
        SelectObject(c.Dc, f);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(c.Dc, &tm));
        EXPECT_EQ(tm.tmHeight, Row.Cell);
        EXPECT_EQ(tm.tmAscent, Row.Ascent);
        char name[LF_FACESIZE];
        GetTextFace(c.Dc, sizeof name, name);
        EXPECT_STREQ(name, Row.Face);
        TFontMatch match;
        ASSERT_TRUE(GetFontMatch(f, match));
        EXPECT_EQ(match.Family, "Liberation Sans");
        // The same widths as the stand-in drawn under its own name.
        SIZE asked, own;
        GetTextExtentPoint32(c.Dc, "0.00000000000000E+0", 19, &asked);
        // Replaces the font under test, so its metrics, name and width have to be read before this
        // point. Height and weight stay the same, leaving the face name as the only difference.
        SelectObject(c.Dc, Make(Row.Height, Row.Weight, "Liberation Sans"));
        GetTextExtentPoint32(c.Dc, "0.00000000000000E+0", 19, &own);
        EXPECT_EQ(asked.cx, own.cx);
    }
    SelectObject(c.Dc, GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(TextTest, TextOutDrawsInTheTextColourWithinClipAndOpaqueFillsTheCell) {
    TCanvas c(60, 20, RGB(255, 255, 255));
    SelectObject(c.Dc, Make(-14));
    SetTextColor(c.Dc, RGB(0, 0, 0));
    SetBkMode(c.Dc, TRANSPARENT);
    // The right edge is exclusive, so column 29 is the last that may be drawn. Eight wide letters
    // starting at x = 2 run well past it.
    IntersectClipRect(c.Dc, 0, 0, 30, 20);
    ASSERT_TRUE(TextOut(c.Dc, 2, 2, "WWWWWWWW", 8));
    int dark = 0, darkOutside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (c.At(x, y) == RGB(0, 0, 0)) (x < 30 ? dark : darkOutside)++;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(darkOutside, 0);
    // A null region removes the clipping altogether.
    SelectClipRgn(c.Dc, nullptr);

    TCanvas d(40, 20, RGB(255, 255, 255));
    SelectObject(d.Dc, Make(-14));
    SetBkMode(d.Dc, OPAQUE);
    SetBkColor(d.Dc, RGB(0, 0, 128));
    SetTextColor(d.Dc, RGB(255, 255, 255));
    TextOut(d.Dc, 0, 0, "i", 1);
    SIZE s;
    GetTextExtentPoint32(d.Dc, "i", 1, &s);
    // The filled cell starts at the text origin and measures s.cx by s.cy, so s.cx - 1 and s.cy -
    // 1 are its last column and row, and s.cx and s.cy the first ones outside.
    EXPECT_EQ(d.At(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(d.At(s.cx - 1, s.cy - 1), RGB(0, 0, 128));
    EXPECT_EQ(d.At(s.cx, 0), RGB(255, 255, 255));
    EXPECT_EQ(d.At(0, s.cy), RGB(255, 255, 255));
    for (TCanvas* k : {&c, &d})
        SelectObject(k->Dc, GetStockObject(DEFAULT_GUI_FONT));
}

// With TA_UPDATECP the text starts at the current position and moves it on by
// its width, leftwards when right-aligned.
TEST_F(TextTest, TextAlignUpdatesTheCurrentPosition) {
    TCanvas c(80, 20, RGB(255, 255, 255));
    SelectObject(c.Dc, Make(-14));
    SIZE ab;
    ASSERT_TRUE(GetTextExtentPoint32(c.Dc, "ab", 2, &ab));
    MoveToEx(c.Dc, 5, 0, nullptr);
    // Returns the previous setting, which for a new DC is left and top.
    EXPECT_EQ(SetTextAlign(c.Dc, TA_UPDATECP), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(c.Dc), TA_UPDATECP);
    TextOut(c.Dc, 60, 0, "ab", 2); // X and Y are ignored
    POINT p;
    GetCurrentPositionEx(c.Dc, &p);
    EXPECT_EQ(p.x, 5 + ab.cx);
    // Now the text ends at the current position, which moves left by the same width: from 5 +
    // ab.cx back to 5.
    SetTextAlign(c.Dc, TA_UPDATECP | TA_RIGHT);
    TextOut(c.Dc, 0, 0, "ab", 2);
    GetCurrentPositionEx(c.Dc, &p);
    EXPECT_EQ(p.x, 5);
    // Failure needs a value of its own, since 0 is a valid setting: TA_LEFT | TA_TOP.
    EXPECT_EQ(SetTextAlign(nullptr, TA_LEFT), 0xFFFFFFFFu);
}

TEST_F(TextTest, DrawTextMeasuresAlignsAndBreaks) {
    TCanvas c(200, 100, RGB(255, 255, 255));
    SelectObject(c.Dc, Make(-12));
    TEXTMETRIC tm;
    GetTextMetrics(c.Dc, &tm);
    SIZE one;
    GetTextExtentPoint32(c.Dc, "Open", 4, &one);
    RECT calc{10, 10, 10, 10};
    // DT_CALCRECT draws nothing. It resizes the rectangle to fit and returns the text height, here
    // one line.
    EXPECT_EQ(DrawText(c.Dc, "&Open", -1, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(calc.right - calc.left, one.cx); // the prefix marker takes no room
    RECT noPrefix{0, 0, 0, 0};
    // Without prefix handling the '&' is an ordinary character and adds its width. The rectangle
    // starts at 0, so right is the width itself.
    DrawText(c.Dc, "&Open", -1, &noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(noPrefix.right, one.cx);
    RECT lines{0, 0, 0, 0};
    // A lone \n and the pair \r\n each end one line. Counting the pair as two breaks would give
    // four lines instead of three.
    EXPECT_EQ(DrawText(c.Dc, "a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
    SIZE word;
    GetTextExtentPoint32(c.Dc, "word", 4, &word);
    // Two pixels more than one word leaves no room for a space and a second word, so each of the
    // three gets its own line. The zero bottom doesn't matter, as the height is computed.
    RECT narrow{0, 0, word.cx + 2, 0};
    EXPECT_EQ(DrawText(c.Dc, "word word word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 3 * tm.tmHeight);

    // Right alignment puts the last ink near the right edge.
    SetBkMode(c.Dc, TRANSPARENT);
    SetTextColor(c.Dc, RGB(0, 0, 0));
    RECT box{0, 0, 200, 20};
    DrawText(c.Dc, "Right", -1, &box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    int minX = 200;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.At(x, y) != RGB(255, 255, 255)) minX = std::min(minX, x);
    EXPECT_GT(minX, 120);
    SelectObject(c.Dc, GetStockObject(DEFAULT_GUI_FONT));
}

// Text layout keeps its buffers from one call to the next: nothing of an
// earlier text (its lines, breaks, mnemonic, ellipsis) may show in a later one.
TEST_F(TextTest, DrawTextLeavesNothingForTheNextCall) {
    // Lays out the earlier text on one canvas, then measures and draws "Ab" on another. With
    // separate canvases and fonts, a changed result can come only from state kept between calls.
    // Height, width and pixels are returned together, so one comparison covers all three.
    auto draw = [this](const char* Before, UINT BeforeFormat) {
        TCanvas c(120, 60, RGB(255, 255, 255));
        SelectObject(c.Dc, Make(-12));
        SetBkMode(c.Dc, TRANSPARENT);
        SetTextColor(c.Dc, RGB(0, 0, 0));
        // Only 40 pixels wide, so the longer texts have to wrap or be shortened and leave more
        // layout data behind than "Ab" needs.
        RECT scratch{0, 0, 40, 60};
        if (Before) DrawText(c.Dc, Before, -1, &scratch, BeforeFormat);
        TCanvas out(120, 60, RGB(255, 255, 255));
        SelectObject(out.Dc, Make(-12));
        SetBkMode(out.Dc, TRANSPARENT);
        SetTextColor(out.Dc, RGB(0, 0, 0));
        RECT calc{0, 0, 120, 0};
        const int height = DrawText(out.Dc, "Ab", -1, &calc, DT_CALCRECT | DT_WORDBREAK);
        RECT box{0, 0, 120, 60};
        DrawText(out.Dc, "Ab", -1, &box, DT_WORDBREAK);
        std::string map = out.Map({{RGB(255, 255, 255), '.'}});
        SelectObject(c.Dc, GetStockObject(DEFAULT_GUI_FONT));
        SelectObject(out.Dc, GetStockObject(DEFAULT_GUI_FONT));
        return std::make_tuple(height, calc.right, map);
    };
    // The baseline: the same steps with no earlier text drawn in this run.
    const auto alone = draw(nullptr, 0);
    // Has to outlive the table below, which keeps only a pointer to its characters.
    const std::string longText(20000, 'w'); // past what the buffers keep
    // Each entry leaves something different behind: wrapped lines, explicit breaks with a trailing
    // one, a mnemonic next to a doubled '&', an ellipsis, and a single word too long for any line.
    const struct {
        const char* Text;
        UINT Format;
    } before[] = {
        {"one two three four five six", DT_WORDBREAK},
        {"a\r\nb\nc\r\n", 0},
        {"&Underlined &&", DT_SINGLELINE},
        {"a long line cut short", DT_SINGLELINE | DT_END_ELLIPSIS},
        {longText.c_str(), DT_WORDBREAK},
    };
    for (const auto& b : before)
        EXPECT_EQ(draw(b.Text, b.Format), alone) << b.Text;
}

} // namespace
} // namespace gditest
