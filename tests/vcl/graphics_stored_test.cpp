// SPDX-License-Identifier: MIT
// Fonts and bitmaps as form descriptions store them.
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace vcl {

// A component holding the two kinds of graphics objects stored with forms.
class TGraphicsHolder : public TComponent {
    VCL_CLASS(TGraphicsHolder)
public:
    // Both objects are made here and live as long as the holder, so the getters never return null
    // and their pointers stay valid across a set.
    explicit TGraphicsHolder(TComponent* AOwner)
        : TComponent(AOwner), FFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()) {}
    TFont* GetFont() const { return FFont.get(); }
    // Copies into the holder's own font; the pointer the holder keeps does not change.
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBitmap> FGlyph;
};

VCL_PUBLISH(TGraphicsHolder, TComponent) {
    // The names given here become the prefixes in the text, as in Font.Color and Glyph.Data.
    Published.Object("Font", &T::GetFont, &T::SetFont).Object("Glyph", &T::GetGlyph, &T::SetGlyph);
}

} // namespace vcl

using namespace vcl;

TEST(StoredGraphics, FontStoresItsAttributesButNotSize) {
    TGraphicsHolder H(nullptr);
    H.SetName("Holder");
    std::string Text = WriteComponent(&H);
    EXPECT_NE(Text.find("Font.Charset = DEFAULT_CHARSET"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Font.Color = clWindowText"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Font.Height = -11"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Font.Name = 'MS Sans Serif'"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Font.Style = []"), std::string::npos) << Text;
    // These searches cover the whole text, so a class or component name containing Size, Pitch or
    // Glyph would make them fail.
    EXPECT_EQ(Text.find("Size"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Pitch"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Glyph"), std::string::npos) << "an empty glyph stores nothing\n" << Text;
    // find returns npos, the largest value, for missing text. The checks above have already shown
    // that all four names are there, so these compare real positions.
    EXPECT_LT(Text.find("Charset"), Text.find("Color"));
    EXPECT_LT(Text.find("Height"), Text.find("Name"));

    auto Read = ReadNewComponent<TGraphicsHolder>("object Holder: TGraphicsHolder\n"
                                                  "  Font.Charset = ANSI_CHARSET\n"
                                                  "  Font.Color = clRed\n"
                                                  "  Font.Height = -21\n"
                                                  "  Font.Name = 'Arial'\n"
                                                  "  Font.Style = [fsBold, fsItalic]\n"
                                                  "end\n");
    TFont* F = Read->GetFont();
    EXPECT_EQ(F->GetCharset(), win::ANSI_CHARSET);
    EXPECT_EQ(F->GetColor(), clRed);
    EXPECT_EQ(F->GetHeight(), -21);
    // Size is not in the text and follows from the height: 21 * 72 / 96 = 15.75, rounded to 16.
    EXPECT_EQ(F->GetSize(), 16);
    EXPECT_EQ(F->GetName(), "Arial");
    EXPECT_EQ(F->GetStyle(), (TFontStyles{fsBold, fsItalic}));
}

TEST(StoredGraphics, BitmapDataRoundTripsThroughADescription) {
    TGraphicsHolder H(nullptr);
    H.SetName("Holder");
    TBitmap* G = H.GetGlyph();
    G->SetSize(7, 4);
    const TColor Colors[] = {clOlive, clBlack, clRed, clWhite, clNavy};
    // Each row starts two colours further on, at entries 0, 2, 4 and 1 of Colors, so a shifted or
    // upside-down picture cannot match the original.
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 7; ++X)
            G->SetPixel(X, Y, Colors[(X + 2 * Y) % 5]);
    std::string Text = WriteComponent(&H);
    ASSERT_NE(Text.find("Glyph.Data = {"), std::string::npos) << Text;

    auto Read = ReadNewComponent<TGraphicsHolder>(Text);
    TBitmap* R = Read->GetGlyph();
    ASSERT_EQ(R->GetWidth(), 7);
    ASSERT_EQ(R->GetHeight(), 4);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 7; ++X)
            EXPECT_EQ(R->GetPixel(X, Y), G->GetPixel(X, Y)) << X << "," << Y;
    // (0 + 2 * 3) % 5 is 1, so this corner is clBlack, while the top left is clOlive.
    EXPECT_EQ(R->GetTransparentColor(), G->GetPixel(0, 3)); // bottom-left
    EXPECT_EQ(WriteComponent(Read.get()), Text);
}

TEST(StoredGraphics, UnreadableBitmapDataIsAReadError) {
    // Five bytes cannot hold even the 14-byte header of a bitmap file, so reading has to fail
    // instead of leaving an empty glyph.
    EXPECT_THROW(ReadNewComponent<TGraphicsHolder>("object Holder: TGraphicsHolder\n"
                                                   "  Glyph.Data = {0400000042}\n"
                                                   "end\n"),
                 Exception);
}
