// SPDX-License-Identifier: MIT
// Colours and their names, fonts, pens and brushes.
#include "vcl/Graphics.h"

#include "win/Fonts.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(Colors, SystemColorsResolveThroughTheSystemTable) {
    struct Row {
        TColor Color;
        win::COLORREF Rgb;
    };
    // The plain colours clRed and clTeal must come through as their own RGB values, and clNone
    // resolves to 0, the same value as black.
    const Row Rows[] = {
        {clBtnFace, win::RGB(192, 192, 192)},
        {clHighlight, win::RGB(0, 0, 128)},
        {clHighlightText, win::RGB(255, 255, 255)},
        {clWindow, win::RGB(255, 255, 255)},
        {clWindowText, win::RGB(0, 0, 0)},
        {clBtnShadow, win::RGB(128, 128, 128)},
        {clRed, win::RGB(255, 0, 0)},
        {clTeal, win::RGB(0, 128, 128)},
        {clNone, 0},
    };
    for (const Row& R : Rows)
        EXPECT_EQ(ColorToRGB(R.Color), R.Rgb) << ColorToString(R.Color);
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToRGB(clBtnFace), win::GetSysColor(win::COLOR_BTNFACE));
}

TEST(Colors, NamesAndNumbersConvertBothWays) {
    EXPECT_EQ(ColorToString(clWindow), "clWindow");
    EXPECT_EQ(ColorToString(clInfoBk), "clInfoBk");
    EXPECT_EQ(ColorToString(0x123456), "1193046");
    EXPECT_EQ(StringToColor("clBtnFace"), clBtnFace);
    EXPECT_EQ(StringToColor("CLYELLOW"), clYellow);
    EXPECT_EQ(StringToColor("1193046"), 0x123456);
    // Both spellings are one bit pattern: $FF00000F as a signed 32-bit number is 15 - 16777216 =
    // -16777201.
    EXPECT_EQ(StringToColor("$FF00000F"), clBtnFace);
    EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
    // In turn: no text, an unknown name, digits with a letter after them, a hexadecimal sign
    // without digits, and a number too large for 32 bits.
    for (const char* Bad : {"", "clNoSuchColour", "12x", "$", "99999999999"})
        EXPECT_THROW(StringToColor(Bad), EConvertError) << Bad;
    // Both lookups return optionals. The fallbacks differ from the expected results, so a failed
    // lookup cannot pass by chance.
    EXPECT_EQ(CharsetToIdent(win::DEFAULT_CHARSET).value_or(""), "DEFAULT_CHARSET");
    EXPECT_EQ(IdentToCharset("ANSI_CHARSET").value_or(99), win::ANSI_CHARSET);
}

TEST(Font, NewFontIsTheClassLibraryDefault) {
    TFont F;
    EXPECT_EQ(F.GetName(), "MS Sans Serif");
    EXPECT_EQ(F.GetHeight(), -11);
    EXPECT_EQ(F.GetSize(), 8);
    EXPECT_EQ(F.GetCharset(), win::DEFAULT_CHARSET);
    EXPECT_EQ(F.GetColor(), clWindowText);
    EXPECT_TRUE(F.GetStyle().Empty());
    EXPECT_EQ(F.GetPitch(), fpDefault);
}

TEST(Font, SizeAndHeightFollowEachOtherAt96Dpi) {
    struct Row {
        int Height;
        int Size;
    };
    // Size = -Height * 72 / 96 rounded; Size n gives Height -(n * 96 / 72) rounded.
    for (Row R :
         {Row{-11, 8}, Row{-13, 10}, Row{-21, 16}, Row{-16, 12}, Row{-12, 9}, Row{0, 0}, Row{13, -10}}) {
        TFont F;
        // For example, 13 * 72 / 96 = 9.75 gives size 10, and 11 * 72 / 96 = 8.25 gives 8. A
        // positive height gives a negative size.
        F.SetHeight(R.Height);
        EXPECT_EQ(F.GetSize(), R.Size) << "Height " << R.Height;
    }
    for (Row R : {Row{-11, 8}, Row{-13, 10}, Row{-16, 12}, Row{-12, 9}, Row{-32, 24}}) {
        TFont F;
        // The other way, size 8 is 8 * 96 / 72 = 10.67, stored as height -11, and size 10 is
        // 13.33, stored as -13.
        F.SetSize(R.Size);
        EXPECT_EQ(F.GetHeight(), R.Height) << "Size " << R.Size;
    }
}

TEST(Font, ChangeNotifiesOnceAndOnlyOnADifference) {
    TFont F;
    int Changes = 0;
    F.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &F);
        ++Changes;
    };
    // These repeat the values a new font already has, so each setter has to compare before it
    // notifies.
    F.SetName("MS Sans Serif");
    F.SetHeight(-11);
    F.SetStyle({});
    EXPECT_EQ(Changes, 0);
    F.SetName("Arial");
    F.SetStyle(TFontStyles{fsBold});
    F.SetColor(clRed);
    EXPECT_EQ(Changes, 3);

    TFont G;
    G.Assign(&F);
    EXPECT_EQ(G.GetName(), "Arial");
    EXPECT_TRUE(G.GetStyle().Contains(fsBold));
    EXPECT_EQ(G.GetColor(), clRed);
    Changes = 0;
    F.Assign(&G); // equal already
    EXPECT_EQ(Changes, 0);
}

TEST(Font, HandleIsCachedAndRemadeAfterAChange) {
    TFont F;
    win::HFONT H = F.GetHandle();
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(F.GetHandle(), H);
    F.SetColor(clRed); // not part of the window-system font
    EXPECT_EQ(F.GetHandle(), H);
    F.SetStyle(TFontStyles{fsBold});
    win::HFONT Bold = F.GetHandle();
    ASSERT_NE(Bold, nullptr);
    win::LOGFONT LF;
    // Reading the attributes back from the handle shows that it was remade: a stale one would
    // still have the old weight.
    ASSERT_GT(win::GetObject(Bold, sizeof LF, &LF), 0);
    EXPECT_EQ(LF.lfWeight, win::FW_BOLD);
    EXPECT_EQ(LF.lfHeight, -11);
    EXPECT_STREQ(LF.lfFaceName, "MS Sans Serif");
}

TEST(Font, LongFaceNameFillsTheWholeFieldWithoutSplittingACharacter) {
    const std::string A30(30, 'a');
    struct Row {
        const char* Name;
        std::string FaceName;
        std::string Kept;
    };
    // The field holds 32 bytes. After A30 a two-byte character takes bytes 31 and 32 and just
    // fits; with one more letter before it, it would need byte 33 and is dropped whole, leaving 31
    // bytes. The three-byte character would end at 33, so only A30 is left.
    const Row Rows[] = {
        {"ThirtyTwoBytesAreAllKept", std::string(32, 'b') + "cd", std::string(32, 'b')},
        {"TwoByteCharacterEndingAtByte32", A30 + "\xC3\xA9" + "x", A30 + "\xC3\xA9"},
        {"TwoByteCharacterAcrossTheEnd", A30 + "a\xC3\xA9", A30 + "a"},
        {"ThreeByteCharacterAcrossTheEnd", A30 + "\xE2\x82\xAC", A30},
    };
    for (const Row& R : Rows) {
        TFont F;
        F.SetName(R.FaceName);
        win::LOGFONT LF;
        ASSERT_GT(win::GetObject(F.GetHandle(), sizeof LF, &LF), 0) << R.Name;
        // A name of 32 bytes leaves no room for a terminating zero, so the field cannot be read as
        // a C string.
        EXPECT_EQ(win::FaceNameFromField(LF.lfFaceName), R.Kept) << R.Name;
        EXPECT_EQ(F.GetName(), R.FaceName) << R.Name; // the property keeps the whole name
    }
}

TEST(Brush, ColourOnAClearBrushMakesItSolid) {
    TBrush B;
    EXPECT_EQ(B.GetColor(), clWhite);
    EXPECT_EQ(B.GetStyle(), bsSolid);
    B.SetStyle(bsClear);
    EXPECT_EQ(win::GetObjectType(B.GetHandle()), win::OBJ_BRUSH);
    // The colour is already clWhite, so a setter that returned early on an equal colour would
    // leave the brush clear.
    B.SetColor(clWhite);
    EXPECT_EQ(B.GetStyle(), bsSolid);
}

TEST(Pen, DefaultsAndAssign) {
    TPen P;
    EXPECT_EQ(P.GetColor(), clBlack);
    EXPECT_EQ(P.GetWidth(), 1);
    EXPECT_EQ(P.GetStyle(), psSolid);
    EXPECT_EQ(P.GetMode(), pmCopy);
    TPen Q;
    Q.SetColor(clRed);
    Q.SetWidth(3);
    Q.SetMode(pmXor);
    P.Assign(&Q);
    EXPECT_EQ(P.GetColor(), clRed);
    EXPECT_EQ(P.GetWidth(), 3);
    EXPECT_EQ(P.GetMode(), pmXor);
}
