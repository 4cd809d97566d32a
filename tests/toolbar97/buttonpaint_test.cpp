// SPDX-License-Identifier: MIT
// The flat button's pixels: its edge in each state, the glyph with its
// transparent colour or mask, the disabled images, and where glyph and caption
// go for each layout.
#include "toolbar97_fixture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace toolbar97;
using namespace toolbar97_test;

namespace {

constexpr TColor Olive = clOlive; // the glyphs' transparent ground
constexpr win::COLORREF Red = win::RGB(255, 0, 0);
constexpr win::COLORREF Green = win::RGB(0, 255, 0);

// Builds a glyph from rows of letters: o olive (transparent), r red, g green,
// k black, w white.
void SetGlyph(TBitmap* Glyph, const std::vector<std::string>& Rows) {
    Glyph->SetSize(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
    for (int Y = 0; Y < static_cast<int>(Rows.size()); ++Y)
        for (int X = 0; X < static_cast<int>(Rows[Y].size()); ++X) {
            char C = Rows[Y][X];
            Glyph->SetPixel(X, Y,
                            C == 'r'   ? clRed
                            : C == 'g' ? clLime
                            : C == 'k' ? clBlack
                            : C == 'w' ? clWhite
                                       : Olive);
        }
}

class ButtonPaint : public FormFixture {
protected:
    TToolbarButton97* Make(int Width = 23, int Height = 22) {
        B = Add<TToolbarButton97>(20, 20, Width, Height);
        ShowForm();
        return B;
    }
    win::COLORREF At(int X, int Y) { return PixelAt(B, X, Y); }

    struct Edge {
        win::COLORREF TopLeft, BottomRight;
    };
    Edge EdgeColours() { return Edge{At(5, 0), At(5, B->GetHeight() - 1)}; }

    TToolbarButton97* B = nullptr;
};

} // namespace

TEST_F(ButtonPaint, EdgeFollowsTheState) {
    struct Row {
        const char* Name;
        std::function<void(TToolbarButton97*)> Setup;
        win::COLORREF TopLeft, BottomRight;
    };
    const std::vector<Row> Rows = {
        {"flat while the pointer is elsewhere", [](TToolbarButton97*) {}, Face, Face},
        {"raised while hot", [](TToolbarButton97* X) { MoveTo(X, 5, 5); }, Highlight, Shadow},
        {"sunken while held",
         [](TToolbarButton97* X) {
             MoveTo(X, 5, 5);
             win::headless::ButtonDown();
         },
         Shadow, Highlight},
        {"still raised while held but dragged off",
         [](TToolbarButton97* X) {
             MoveTo(X, 5, 5);
             win::headless::ButtonDown();
             MoveTo(X, 60, 60);
         },
         Highlight, Shadow},
        {"sunken while down",
         [](TToolbarButton97* X) {
             X->SetGroupIndex(1);
             X->SetDown(true);
         },
         Shadow, Highlight},
        {"flat when disabled under the pointer",
         [](TToolbarButton97* X) {
             X->SetEnabled(false);
             MoveTo(X, 5, 5);
         },
         Face, Face},
        {"flat again after MouseLeft",
         [](TToolbarButton97* X) {
             MoveTo(X, 5, 5);
             X->MouseLeft();
         },
         Face, Face},
    };
    for (const Row& R : Rows) {
        TearDown();
        SetUp();
        Make();
        R.Setup(B);
        win::PumpMessages();
        Edge E = EdgeColours();
        EXPECT_EQ(E.TopLeft, R.TopLeft) << R.Name;
        EXPECT_EQ(E.BottomRight, R.BottomRight) << R.Name;
        win::headless::ButtonUp();
    }
}

TEST_F(ButtonPaint, GlyphCentredWithItsGroundTransparent) {
    Make();
    SetGlyph(B->GetGlyph(), {"rgr", "grg", "orr"});
    win::PumpMessages();
    // A 3 x 3 glyph in 23 x 22 sits at (10, 10).
    EXPECT_EQ(At(10, 10), Red);
    EXPECT_EQ(At(11, 10), Green);
    EXPECT_EQ(At(10, 12), Face) << "the bottom-left colour is transparent";
    EXPECT_EQ(At(9, 10), Face);
    // Pressed, the glyph moves one pixel down and right.
    MoveTo(B, 2, 2);
    win::headless::ButtonDown();
    EXPECT_EQ(At(11, 11), Red);
    EXPECT_EQ(At(12, 11), Green);
    win::headless::ButtonUp();
}

// A face is kept with the glyph on it; what it was made of changing must show
// at the next paint, and a glyph over the edge keeps the edge under it.
TEST_F(ButtonPaint, KeptFaceFollowsColourGlyphSizeAndEdge) {
    Make();
    SetGlyph(B->GetGlyph(), {"rgr", "grg", "orr"});
    win::PumpMessages();
    ASSERT_EQ(At(10, 10), Red);
    ASSERT_EQ(At(9, 10), Face);

    B->SetColor(clYellow);
    win::PumpMessages();
    EXPECT_EQ(At(9, 10), win::RGB(255, 255, 0)) << "new colour";
    EXPECT_EQ(At(10, 12), win::RGB(255, 255, 0)) << "new colour under the transparent ground";
    EXPECT_EQ(At(10, 10), Red);
    B->SetColor(clBtnFace);

    SetGlyph(B->GetGlyph(), {"ggg", "ggg", "ogg"});
    win::PumpMessages();
    EXPECT_EQ(At(10, 10), Green) << "new glyph";

    B->SetBounds(20, 20, 33, 22);
    win::PumpMessages();
    EXPECT_EQ(At(15, 10), Green) << "re-centred in the wider face";
    EXPECT_EQ(At(10, 10), Face) << "nothing left of the old place";

    // A glyph as large as the button covers the hot edge.
    std::vector<std::string> Full(22, std::string(33, 'r'));
    Full[21][0] = 'o'; // the transparent ground
    SetGlyph(B->GetGlyph(), Full);
    MoveTo(B, 5, 5);
    win::PumpMessages();
    EXPECT_EQ(At(5, 0), Red) << "the glyph is drawn after the edge";
    EXPECT_EQ(At(5, 21), Red);
}

TEST_F(ButtonPaint, MaskDecidesTransparency) {
    Make();
    SetGlyph(B->GetGlyph(), {"rrr", "rrr", "orr"});
    TBitmap Mask;
    Mask.SetSize(3, 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 3; ++X)
            Mask.SetPixel(X, Y, X == 1 && Y == 1 ? clWhite : clBlack);
    B->SetGlyphMask(&Mask);
    win::PumpMessages();
    EXPECT_EQ(At(10, 10), Red);
    EXPECT_EQ(At(11, 11), Face) << "white in the mask";
    EXPECT_EQ(At(10, 12), win::RGB(128, 128, 0)) << "black in the mask: drawn, even in the ground colour";
}

TEST_F(ButtonPaint, DisabledImages) {
    struct Row {
        const char* Name;
        std::vector<std::string> Glyph;
        int NumGlyphs;
        std::vector<std::pair<win::POINT, win::COLORREF>> Want;
    };
    const std::vector<Row> Rows = {
        {"its own disabled image", {"rrrggg", "rrrggg", "orrogg"}, 2, {{{10, 10}, Green}, {{11, 11}, Green}}},
        // A single dark pixel at (11, 11): shadow in place, highlight below right.
        {"embossed from the up image", {"ooo", "oko", "ooo"}, 1, {{{11, 11}, Shadow}, {{12, 12}, Highlight}}},
        {"embossing leaves light pixels out", {"ooo", "owo", "ooo"}, 1, {{{11, 11}, Face}, {{12, 12}, Face}}},
    };
    for (const Row& R : Rows) {
        TearDown();
        SetUp();
        Make();
        SetGlyph(B->GetGlyph(), R.Glyph);
        B->SetNumGlyphs(R.NumGlyphs);
        B->SetEnabled(false);
        win::PumpMessages();
        for (auto [P, Colour] : R.Want)
            EXPECT_EQ(At(P.x, P.y), Colour) << R.Name << " at " << P.x << "," << P.y;
    }
}

TEST_F(ButtonPaint, NumGlyphsOutOfRangeIsClamped) {
    Make();
    B->SetNumGlyphs(0);
    EXPECT_EQ(B->GetNumGlyphs(), 1);
    B->SetNumGlyphs(9);
    EXPECT_EQ(B->GetNumGlyphs(), 4);
    // A glyph narrower than its image count shows nothing, without harm.
    SetGlyph(B->GetGlyph(), {"rr", "rr"});
    win::PumpMessages();
    EXPECT_EQ(At(11, 11), Face);
}

TEST_F(ButtonPaint, LayoutPlacesGlyphAndCaption) {
    struct Row {
        TButtonLayout Layout;
        int Width, Height;
        // Which way the glyph lies from the caption.
        int Dx, Dy;
    };
    const std::vector<Row> Rows = {
        {blGlyphLeft, 97, 15, -1, 0},
        {blGlyphRight, 97, 15, 1, 0},
        {blGlyphTop, 97, 40, 0, -1},
        {blGlyphBottom, 97, 40, 0, 1},
    };
    for (const Row& R : Rows) {
        TearDown();
        SetUp();
        Make(R.Width, R.Height);
        SetGlyph(B->GetGlyph(), {"rrrrrrrr", "orrrrrro", "oorrrroo", "ooorrooo", "oooooooo"});
        B->SetCaption("More Money");
        B->SetLayout(R.Layout);
        win::PumpMessages();
        // Bounds of the red glyph and of the dark caption pixels.
        TRect G{1000, 1000, -1, -1}, T{1000, 1000, -1, -1};
        for (int Y = 0; Y < R.Height; ++Y)
            for (int X = 0; X < R.Width; ++X) {
                win::COLORREF C = At(X, Y);
                TRect& Box = C == Red ? G : T;
                if (C == Face) continue;
                Box.left = std::min<int>(Box.left, X);
                Box.top = std::min<int>(Box.top, Y);
                Box.right = std::max<int>(Box.right, X + 1);
                Box.bottom = std::max<int>(Box.bottom, Y + 1);
            }
        ASSERT_EQ(G.right - G.left, 8) << "layout " << R.Layout;
        ASSERT_GT(T.right, T.left) << "no caption pixels, layout " << R.Layout;
        // The glyph lies wholly on its side of the caption.
        bool Apart = R.Dx < 0   ? G.right <= T.left
                     : R.Dx > 0 ? G.left >= T.right
                     : R.Dy < 0 ? G.bottom <= T.top
                                : G.top >= T.bottom;
        EXPECT_TRUE(Apart) << "layout " << R.Layout;
        // Centred as a pair (Margin -1): the same room on both sides, give or take a pixel.
        int Before = R.Dx ? std::min<int>(G.left, T.left) : std::min<int>(G.top, T.top);
        int After =
            R.Dx ? R.Width - std::max<int>(G.right, T.right) : R.Height - std::max<int>(G.bottom, T.bottom);
        EXPECT_LE(std::abs(Before - After), 2) << "layout " << R.Layout;
    }
}

TEST_F(ButtonPaint, MarginPlacesTheGlyphFromTheEdge) {
    Make(60, 22);
    SetGlyph(B->GetGlyph(), {"rrr", "rrr", "orr"});
    B->SetMargin(2);
    win::PumpMessages();
    EXPECT_EQ(At(1, 10), Face);
    EXPECT_EQ(At(2, 10), Red);
    B->SetLayout(blGlyphRight);
    win::PumpMessages();
    EXPECT_EQ(At(60 - 2 - 3, 10), Red);
    EXPECT_EQ(At(60 - 2 - 1, 10), Red);
    EXPECT_EQ(At(60 - 2, 10), Face);
}

// Whatever a user stores as margin and spacing, the layout stays arithmetic on
// real numbers (the sanitizer build checks) and the glyph lands outside.
TEST_F(ButtonPaint, ExtremeMarginsAndSpacingsLayOutWithoutOverflow) {
    Make(60, 22);
    SetGlyph(B->GetGlyph(), {"rrr", "rrr", "orr"});
    B->SetCaption("x");
    const int Extremes[] = {INT_MAX, INT_MIN, -2, INT_MAX - 1};
    for (TButtonLayout Layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom})
        for (int Margin : Extremes)
            for (int Spacing : {-1, INT_MAX, INT_MIN}) {
                B->SetLayout(Layout);
                B->SetMargin(Margin);
                B->SetSpacing(Spacing);
                win::PumpMessages();
            }
    B->SetLayout(blGlyphLeft);
    B->SetMargin(INT_MAX);
    win::PumpMessages();
    for (int X = 0; X < 60; ++X)
        EXPECT_NE(At(X, 10), Red) << X;
}

TEST_F(ButtonPaint, NewCaptionOrFontLaysOutAgain) {
    Make(97, 15);
    SetGlyph(B->GetGlyph(), {"rrr", "rrr", "orr"});
    auto GlyphLeft = [this] {
        for (int X = 0; X < 97; ++X)
            if (At(X, 7) == Red) return X;
        return -1;
    };
    B->SetCaption("M");
    win::PumpMessages();
    int Short = GlyphLeft();
    B->SetCaption("More Money");
    win::PumpMessages();
    int Long = GlyphLeft();
    // The pair stays centred, so a longer caption pushes the glyph left.
    EXPECT_LT(Long, Short);
    B->GetFont()->SetHeight(-20);
    win::PumpMessages();
    EXPECT_LT(GlyphLeft(), Long);
}
