// SPDX-License-Identifier: MIT
// Drawing through TCanvas onto bitmaps, and the bitmap's own behaviour:
// pixels, sizes, transparency, BMP files and the stored Data property.
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// A bitmap painted from rows of characters, each a colour of the legend.
std::unique_ptr<TBitmap> Picture(const std::vector<std::string>& Rows) {
    auto B = std::make_unique<TBitmap>();
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    B->SetSize(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
    for (int Y = 0; Y < B->GetHeight(); ++Y)
        for (int X = 0; X < B->GetWidth(); ++X) {
            char C = Rows[Y][X];
            // Letters other than '#', 'w' and 'r' become olive; the tests write 'o' for it.
            B->SetPixel(X, Y, C == '#' ? clBlack : C == 'w' ? clWhite : C == 'r' ? clRed : clOlive);
        }
    return B;
}

// The reverse of Picture: turns the pixels back into rows of characters, so a failed comparison
// prints as a small drawing. A colour missing from the legend shows as '?'. The search does not
// stop at a match, so of two entries with the same colour the later one counts.
std::vector<std::string> Rows(TBitmap& B, std::initializer_list<std::pair<TColor, char>> Legend) {
    std::vector<std::string> Out;
    for (int Y = 0; Y < B.GetHeight(); ++Y) {
        std::string Row;
        for (int X = 0; X < B.GetWidth(); ++X) {
            char C = '?';
            for (auto [Color, Ch] : Legend)
                if (B.GetPixel(X, Y) == Color) C = Ch;
            Row += C;
        }
        Out.push_back(Row);
    }
    return Out;
}

} // namespace

TEST(Canvas, FrameRectDrawsOnePixelRingInTheBrushColour) {
    TBitmap B;
    B.SetSize(6, 5);
    TCanvas* C = B.GetCanvas();
    C->GetBrush()->SetColor(clBtnFace);
    // The right and bottom edges are exclusive: the ring covers columns 1 to 4 and rows 1 to 3,
    // and the two pixels inside it stay white.
    C->FrameRect(Rect(1, 1, 5, 4));
    // A pixel holds a plain RGB value while clBtnFace names a system colour, so the legend needs
    // the resolved value to match.
    EXPECT_EQ(Rows(B, {{clWhite, '.'}, {static_cast<TColor>(ColorToRGB(clBtnFace)), 'f'}}),
              (std::vector<std::string>{"......", ".ffff.", ".f..f.", ".ffff.", "......"}));
}

TEST(Canvas, FillRectAndPixelsUseResolvedColours) {
    TBitmap B;
    B.SetSize(4, 4);
    TCanvas* C = B.GetCanvas();
    C->GetBrush()->SetColor(clHighlight);
    // Fills columns 0 and 1 only; the checks take the last filled column and the first one
    // outside.
    C->FillRect(Rect(0, 0, 2, 4));
    EXPECT_EQ(C->GetPixels(1, 3), static_cast<TColor>(ColorToRGB(clHighlight)));
    EXPECT_EQ(C->GetPixels(2, 0), clWhite);
    C->SetPixels(3, 3, clRed);
    EXPECT_EQ(B.GetPixel(3, 3), clRed);
    // Reading outside the 4 by 4 bitmap gives clNone rather than an exception.
    EXPECT_EQ(C->GetPixels(10, 10), clNone);
}

TEST(Canvas, BrushCopyStretchesAndPaintsTheTransparentColourWithTheBrush) {
    // Like the TrueType sign: a 2 x 2 glyph drawn into a 3 x 3 square.
    auto Sign = Picture({"#w", "w#"});
    TBitmap Dest;
    Dest.SetSize(5, 5);
    TCanvas* C = Dest.GetCanvas();
    C->GetBrush()->SetColor(clNavy);
    C->FillRect(Rect(0, 0, 5, 5));
    C->GetBrush()->SetColor(clRed);
    // The white of Sign is the transparent colour, so those pixels take the red of the brush while
    // the black ones are copied.
    C->BrushCopy(Rect(1, 1, 4, 4), Sign.get(), Rect(0, 0, 2, 2), clWhite);
    // White is in the legend although none is expected, so a leftover shows as 'w' and not as '?'.
    auto Got = Rows(Dest, {{clNavy, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clWhite, 'w'}});
    EXPECT_EQ(Got[0], ".....");
    EXPECT_EQ(Got[4], ".....");
    // Each row of the destination is inside the stretched picture: no white
    // survives, every former white pixel has the brush colour.
    for (int Y = 1; Y < 4; ++Y) {
        EXPECT_EQ(Got[Y][0], '.');
        EXPECT_EQ(Got[Y][4], '.');
        for (int X = 1; X < 4; ++X)
            EXPECT_TRUE(Got[Y][X] == '#' || Got[Y][X] == 'r') << Y << "," << X;
    }
    // Going from 2 to 3 pixels leaves open which source pixel the middle row and column take. Only
    // the corners are certain, so black is checked there and the rest may be black or red.
    EXPECT_EQ(Got[1][1], '#');
    EXPECT_EQ(Got[3][3], '#');

    // A clear brush leaves what was under the transparent pixels.
    C->GetBrush()->SetColor(clNavy);
    C->FillRect(Rect(0, 0, 5, 5));
    C->GetBrush()->SetStyle(bsClear);
    // Drawn at its own size, so each pixel is certain: black is copied, and navy stays where Sign
    // is white.
    C->BrushCopy(Rect(0, 0, 2, 2), Sign.get(), Rect(0, 0, 2, 2), clWhite);
    EXPECT_EQ(Rows(Dest, {{clNavy, '.'}, {clBlack, '#'}})[0], "#....");
    EXPECT_EQ(Rows(Dest, {{clNavy, '.'}, {clBlack, '#'}})[1], ".#...");
}

TEST(Canvas, DrawHonoursTransparencyWithTheBottomLeftColour) {
    auto Glyph = Picture({"o#o", "###", "o#o"});
    // No transparent colour has been set yet, so it is taken from the bottom left pixel, an 'o'.
    EXPECT_EQ(Glyph->GetTransparentColor(), clOlive);
    TBitmap Dest;
    Dest.SetSize(3, 3);
    // Transparent is still off, so the olive corners are copied like any other pixel.
    Dest.GetCanvas()->Draw(0, 0, Glyph.get());
    EXPECT_EQ(Dest.GetPixel(0, 0), clOlive);
    // A white ground makes a skipped corner differ from a copied olive one in the next drawing.
    Dest.GetCanvas()->GetBrush()->SetColor(clWhite);
    Dest.GetCanvas()->FillRect(Rect(0, 0, 3, 3));
    Glyph->SetTransparent(true);
    Dest.GetCanvas()->Draw(0, 0, Glyph.get());
    EXPECT_EQ(Rows(Dest, {{clWhite, '.'}, {clBlack, '#'}}), (std::vector<std::string>{".#.", "###", ".#."}));
    // Choosing a colour switches from the automatic bottom left pixel to a fixed one. Olive is now
    // drawn and black is skipped, so the corners turn olive.
    Glyph->SetTransparentColor(clBlack);
    EXPECT_EQ(Glyph->GetTransparentMode(), tmFixed);
    Dest.GetCanvas()->StretchDraw(Rect(0, 0, 3, 3), Glyph.get());
    EXPECT_EQ(Dest.GetPixel(0, 0), clOlive);
    EXPECT_EQ(Dest.GetPixel(1, 1), clBlack); // left from the previous drawing
}

TEST(Canvas, TextMovesThePenAndMeasuresWider) {
    TBitmap B;
    B.SetSize(200, 30);
    TCanvas* C = B.GetCanvas();
    // The widths depend on the fonts of the machine, so they are compared with each other and not
    // with fixed numbers.
    int Short = C->TextWidth("Vantrel");
    int Long = C->TextWidth("Vantrel DEMO");
    EXPECT_GT(Short, 0);
    EXPECT_GT(Long, Short);
    EXPECT_GT(C->TextHeight("Vg"), 0);
    C->GetFont()->SetStyle(TFontStyles{fsBold});
    EXPECT_GE(C->TextWidth("Vantrel DEMO"), Long);
    C->TextOut(5, 2, "Vantrel");
    // The width is measured after the change to bold, the same font TextOut used; an earlier
    // measurement could differ.
    EXPECT_EQ(C->GetPenPos().x, 5 + C->TextWidth("Vantrel"));
}

TEST(Canvas, WithoutADeviceContextDrawingIsRefused) {
    // This canvas belongs to no bitmap, so it has nothing to draw on and must throw.
    TCanvas C;
    EXPECT_THROW(C.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST(Bitmap, ResizeKeepsPixelsAndAddsWhite) {
    auto B = Picture({"#r", "r#"});
    // Growing keeps the old picture in the top left corner and fills the new column and row with
    // white.
    B->SetSize(3, 3);
    EXPECT_EQ(Rows(*B, {{clBlack, '#'}, {clRed, 'r'}, {clWhite, '.'}}),
              (std::vector<std::string>{"#r.", "r#.", "..."}));
    // A refused size must leave the bitmap as it was, which the width of 3 after the three
    // attempts confirms.
    EXPECT_THROW(B->SetSize(20000, 20000), EInvalidGraphic);
    EXPECT_THROW(B->SetSize(40000, 1), EInvalidGraphic);
    EXPECT_THROW(B->SetSize(16385, 1), EInvalidGraphic) << "a side the BMP codec cannot store";
    EXPECT_EQ(B->GetWidth(), 3);
    // Setting the width alone keeps the height and the pixels of the column that remains.
    B->SetWidth(1);
    EXPECT_EQ(B->GetWidth(), 1);
    EXPECT_EQ(B->GetHeight(), 3);
    EXPECT_EQ(B->GetPixel(0, 0), clBlack);
    B->SetSize(0, 0);
    EXPECT_TRUE(B->GetEmpty());
}

TEST(Bitmap, HandleOwnershipAndAssign) {
    auto Source = Picture({"#o", "ro"});
    TBitmap Copy;
    int Changes = 0;
    Copy.OnChange = [&](TObject*) { ++Changes; };
    Copy.Assign(Source.get());
    // At least one change is asked for, not an exact count, as Assign may report more than one
    // step.
    EXPECT_GE(Changes, 1);
    EXPECT_NE(Copy.GetHandle(), Source->GetHandle());
    EXPECT_EQ(Copy.GetPixel(0, 1), clRed);
    Source->SetPixel(0, 1, clBlack);
    EXPECT_EQ(Copy.GetPixel(0, 1), clRed); // a copy, not a share

    // Source gives up the bitmap and becomes empty, so it will not free H. Until SetHandle below
    // takes it over, no object owns it.
    win::HBITMAP H = Source->ReleaseHandle();
    EXPECT_TRUE(Source->GetEmpty());
    TBitmap Owner;
    Owner.SetHandle(H); // takes it over and frees it
    EXPECT_EQ(Owner.GetWidth(), 2);
    Copy.Assign(nullptr);
    EXPECT_TRUE(Copy.GetEmpty());
}

TEST(Bitmap, DataCarriesALengthBeforeTheBmpAndReadsBothForms) {
    auto B = Picture({"#rw", "wr#"});
    std::vector<std::uint8_t> Data = B->WriteData();
    // The bytes up to index 5 are read below, so a shorter result must stop the test here.
    ASSERT_GT(Data.size(), 6u);
    // The length is stored lowest byte first and does not count its own four bytes. The last byte
    // is cast before the shift so that a high bit does not land in the sign of an int.
    std::uint32_t Length = Data[0] | Data[1] << 8 | Data[2] << 16 | static_cast<std::uint32_t>(Data[3]) << 24;
    EXPECT_EQ(Length, Data.size() - 4);
    EXPECT_EQ(Data[4], 'B');
    EXPECT_EQ(Data[5], 'M');

    TBitmap Prefixed;
    Prefixed.ReadData(Data);
    TBitmap Bare;
    // Skipping the four length bytes leaves data that starts with "BM", the second form ReadData
    // has to recognise.
    Bare.ReadData(std::vector<std::uint8_t>(Data.begin() + 4, Data.end()));
    for (TBitmap* R : {&Prefixed, &Bare}) {
        ASSERT_EQ(R->GetWidth(), 3);
        ASSERT_EQ(R->GetHeight(), 2);
        for (int Y = 0; Y < 2; ++Y)
            for (int X = 0; X < 3; ++X)
                EXPECT_EQ(R->GetPixel(X, Y), B->GetPixel(X, Y));
    }

    TBitmap Empty;
    // An empty bitmap is stored as a length of 0 with nothing after it, and reading that back must
    // clear a bitmap that had pixels.
    EXPECT_EQ(Empty.WriteData(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    Prefixed.ReadData({0, 0, 0, 0});
    EXPECT_TRUE(Prefixed.GetEmpty());
}

TEST(Bitmap, BadDataIsRefusedAndLeavesTheBitmapAsItWas) {
    auto B = Picture({"#r"});
    std::vector<std::uint8_t> Good = B->WriteData();
    std::vector<std::vector<std::uint8_t>> Bad = {
        {1, 2},                                                  // shorter than the length
        {0xFF, 0xFF, 0xFF, 0x7F, 'B', 'M'},                      // length beyond the data
        std::vector<std::uint8_t>(Good.begin(), Good.end() - 3), // truncated pixels
        {'B', 'M', 0, 0},                                        // header only
    };
    // Announce the truncated length so only the BMP itself is short.
    std::uint32_t Short = static_cast<std::uint32_t>(Bad[2].size() - 4);
    // Writes the length lowest byte first: I = 0 takes bits 0 to 7 and I = 3 takes bits 24 to 31.
    // Without this the data would already be refused for its length, and the truncated pixels
    // would go untested.
    for (int I = 0; I < 4; ++I)
        Bad[2][I] = static_cast<std::uint8_t>(Short >> (8 * I));
    // One bitmap goes through all the cases, so damage done by any refused read shows in its width
    // or its red pixel.
    for (std::size_t I = 0; I < Bad.size(); ++I) {
        EXPECT_THROW(B->ReadData(Bad[I]), EInvalidGraphic) << "case " << I;
        EXPECT_EQ(B->GetWidth(), 2) << "case " << I;
        EXPECT_EQ(B->GetPixel(1, 0), clRed) << "case " << I;
    }
}

TEST(Bitmap, FilesRoundTripAndMissingResourcesAreReported) {
    auto B = Picture({"#rwo", "owr#", "rrrr"});
    std::string Path = ::testing::TempDir() + "vantrel_graphics_test.bmp";
    B->SaveToFile(Path);
    TBitmap L;
    L.LoadFromFile(Path);
    ASSERT_EQ(L.GetWidth(), 4);
    ASSERT_EQ(L.GetHeight(), 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(L.GetPixel(X, Y), B->GetPixel(X, Y));
    // Removing the file cleans up and also sets up the next check, which loads the same path. The
    // failed load must leave L with its width of 4.
    std::remove(Path.c_str());
    EXPECT_THROW(L.LoadFromFile(Path), EInvalidGraphic);
    EXPECT_EQ(L.GetWidth(), 4);
    EXPECT_THROW(L.LoadFromResourceName(nullptr, "NO_SUCH_BITMAP"), EResNotFound);
}
