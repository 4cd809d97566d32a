// SPDX-License-Identifier: MIT
// DrawEdge and the frames built from it, pixel by pixel.
#include "gdi_canvas.h"

namespace gditest {
namespace {

// Distinct colours for every role, so a map shows which role each pixel took.
class EdgeTest : public ::testing::Test {
protected:
    // The two arrays pair up by position, and the count passed below must match the length of
    // both. The palette outlives the fixture, so TearDown puts it back; googletest runs it even if
    // the assertion here fails.
    void SetUp() override {
        const int idx[] = {COLOR_3DLIGHT, COLOR_3DDKSHADOW,  COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,
                           COLOR_BTNFACE, COLOR_WINDOWFRAME, COLOR_WINDOW};
        const COLORREF col[] = {RGB(223, 223, 223), RGB(0, 0, 0),  RGB(255, 255, 255), RGB(128, 128, 128),
                                RGB(192, 192, 192), RGB(40, 0, 0), RGB(0, 40, 0)};
        ASSERT_TRUE(SetSysColors(7, idx, col));
    }
    void TearDown() override { ResetSysColors(); }

    // Must repeat the values from SetUp exactly, since the lookup is by colour. RGB(1, 2, 3) is
    // set for no role: it is what the canvas holds where nothing was drawn.
    const std::map<COLORREF, char> Legend{
        {RGB(1, 2, 3), '.'},       {RGB(223, 223, 223), 'L'}, {RGB(0, 0, 0), 'K'},  {RGB(255, 255, 255), 'W'},
        {RGB(128, 128, 128), 'S'}, {RGB(192, 192, 192), 'F'}, {RGB(40, 0, 0), 'M'}, {RGB(0, 40, 0), 'n'}};
};

struct TEdgeCase {
    const char* Name;
    UINT Edge;
    UINT Flags;
    std::string Expected; // 7 x 6 canvas, edge drawn on (1, 1, 6, 5)
    RECT Adjusted;        // the rectangle afterwards
};

// Two rings of one pixel each make up an EDGE_ style. Where sides meet, bottom and right win the
// shared corners: the raised top row is LLLLK and the bottom row KKKKK. With BF_TOPLEFT alone
// nothing competes, so the top runs the full width as LLLLL.
TEST_F(EdgeTest, EveryStyleAndFlagOnASmallRectangle) {
    // Right and bottom are exclusive: columns 1 to 5 and rows 1 to 4 are drawn, leaving a border
    // of one untouched pixel that would reveal drawing outside the rectangle.
    const RECT r0{1, 1, 6, 5};
    const TEdgeCase cases[] = {
        {"raised: light/dark-shadow outside, highlight/shadow inside", EDGE_RAISED, BF_RECT,
         Rows({".......", ".LLLLK.", ".LWWSK.", ".LSSSK.", ".KKKKK.", "......."}), r0},
        {"sunken: shadow/highlight outside, dark-shadow/light inside", EDGE_SUNKEN, BF_RECT,
         Rows({".......", ".SSSSW.", ".SKKLW.", ".SLLLW.", ".WWWWW.", "......."}), r0},
        {"etched", EDGE_ETCHED, BF_RECT,
         Rows({".......", ".SSSSW.", ".SWWSW.", ".SSSSW.", ".WWWWW.", "......."}), r0},
        {"bump", EDGE_BUMP, BF_RECT, Rows({".......", ".LLLLK.", ".LKKLK.", ".LLLLK.", ".KKKKK.", "......."}),
         r0},
        {"raised inner alone takes the outermost ring", BDR_RAISEDINNER, BF_RECT,
         Rows({".......", ".WWWWS.", ".W...S.", ".W...S.", ".SSSSS.", "......."}), r0},
        {"sunken inner alone", BDR_SUNKENINNER, BF_RECT,
         Rows({".......", ".KKKKL.", ".K...L.", ".K...L.", ".LLLLL.", "......."}), r0},
        {"sunken outer with adjust shrinks by one", BDR_SUNKENOUTER, BF_RECT | BF_ADJUST,
         Rows({".......", ".SSSSW.", ".S...W.", ".S...W.", ".WWWWW.", "......."}), RECT{2, 2, 5, 4}},
        {"raised, top and left only", EDGE_RAISED, BF_TOPLEFT,
         Rows({".......", ".LLLLL.", ".LWWWW.", ".LW....", ".LW....", "......."}), r0},
        {"raised, bottom and right only", EDGE_RAISED, BF_BOTTOMRIGHT,
         Rows({".......", "....SK.", "....SK.", ".SSSSK.", ".KKKKK.", "......."}), r0},
        {"left only with adjust moves only the left side", EDGE_RAISED, BF_LEFT | BF_ADJUST,
         Rows({".......", ".LW....", ".LW....", ".LW....", ".LW....", "......."}), RECT{3, 1, 6, 5}},
        {"middle fills the inside with the face", BDR_RAISEDINNER, BF_RECT | BF_MIDDLE,
         Rows({".......", ".WWWWS.", ".WFFFS.", ".WFFFS.", ".SSSSS.", "......."}), r0},
        {"flat: shadow outside, face inside", EDGE_RAISED, BF_RECT | BF_FLAT,
         Rows({".......", ".SSSSS.", ".SFFFS.", ".SFFFS.", ".SSSSS.", "......."}), r0},
        {"mono: frame outside, window inside", EDGE_SUNKEN, BF_RECT | BF_MONO,
         Rows({".......", ".MMMMM.", ".MnnnM.", ".MnnnM.", ".MMMMM.", "......."}), r0},
        {"soft swaps the top-left tones", EDGE_RAISED, BF_RECT | BF_SOFT,
         Rows({".......", ".WWWWK.", ".WLLSK.", ".WSSSK.", ".KKKKK.", "......."}), r0},
        {"both outer bits draw nothing", BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_ADJUST,
         Rows({".......", ".......", ".......", ".......", ".......", "......."}), r0},
        {"raised with adjust shrinks by two", EDGE_RAISED, BF_RECT | BF_ADJUST,
         Rows({".......", ".LLLLK.", ".LWWSK.", ".LSSSK.", ".KKKKK.", "......."}), RECT{3, 3, 4, 3}},
    };
    // Each case gets a new canvas and its own copy of r0, because BF_ADJUST writes to the
    // rectangle.
    for (const TEdgeCase& c : cases) {
        TCanvas canvas(7, 6);
        RECT r = r0;
        EXPECT_TRUE(DrawEdge(canvas.Dc, &r, c.Edge, c.Flags)) << c.Name;
        EXPECT_EQ(canvas.Map(Legend), c.Expected) << c.Name;
        // Only BF_ADJUST moves a side, by one pixel per ring drawn on it. Two raised rings turn
        // (1, 1, 6, 5) into (3, 3, 4, 3); with BF_LEFT alone just the left goes from 1 to 3. Both
        // outer bits together draw no ring, so nothing moves even with the flag.
        EXPECT_EQ(r, c.Adjusted) << c.Name;
    }
}

// Covers a rectangle without width, one a single pixel high, one with its sides reversed, one far
// larger than the canvas and a single pixel. Only the return value is checked, not what is
// painted.
TEST_F(EdgeTest, DegenerateAndDiagonalEdgesAreHarmless) {
    TCanvas canvas(7, 6);
    const RECT rects[] = {{1, 1, 1, 5}, {1, 1, 6, 2}, {6, 5, 1, 1}, {-100, -100, 100, 100}, {1, 1, 2, 2}};
    // r is copied per rectangle but not per flag set, so the diagonal calls start from whatever
    // the BF_ADJUST call left in it.
    for (RECT r : rects)
        for (UINT flags : {BF_RECT, BF_RECT | BF_ADJUST | BF_MIDDLE, BF_DIAGONAL | BF_TOP | BF_RIGHT,
                           BF_DIAGONAL | BF_BOTTOM | BF_LEFT | BF_MIDDLE | BF_SOFT})
            EXPECT_TRUE(DrawEdge(canvas.Dc, &r, EDGE_RAISED, flags));
    RECT r{0, 0, 4, 4};
    // A null DC or a null rectangle is reported as failure, unlike the odd rectangles above, which
    // count as success.
    EXPECT_FALSE(DrawEdge(nullptr, &r, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DrawEdge(canvas.Dc, nullptr, EDGE_RAISED, BF_RECT));
}

// In the classic scheme: the hover frame of the flat edit and the two looks of
// the frame around an embedded button, drawn as their controls draw them.
class ClassicFrameTest : public ::testing::Test {
protected:
    // Starts each test from the classic palette, whatever an earlier test left behind.
    void SetUp() override { ResetSysColors(); }
    // Letters stand for colours here, not roles: in this scheme W is both highlight and window,
    // and F both face and light.
    const std::map<COLORREF, char> Legend{{RGB(1, 2, 3), '.'},
                                          {RGB(255, 255, 255), 'W'},
                                          {RGB(128, 128, 128), 'S'},
                                          {RGB(192, 192, 192), 'F'},
                                          {RGB(0, 0, 0), 'K'}};
};

TEST_F(ClassicFrameTest, HoverFrameIsASunkenOutlineWithFaceInside) {
    TCanvas canvas(6, 5);
    RECT r{0, 0, 6, 5};
    // As the checks below show, this flag value draws all four sides and also moves r in by one
    // pixel.
    DrawEdge(canvas.Dc, &r, BDR_SUNKENOUTER, 0x200F);
    EXPECT_EQ(r, (RECT{1, 1, 5, 4}));
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // With exclusive right and bottom, left covers column 1 in rows 1 and 2, and top covers row 1
    // in columns 1 to 3. Both stop one pixel short of the inner area's far side, hence the '.' at
    // the end of row 1 and the bare row 3.
    RECT left{1, 1, 2, 5 - 2}, top{1, 1, 6 - 2, 2};
    FillRect(canvas.Dc, &left, face);
    FillRect(canvas.Dc, &top, face);
    EXPECT_EQ(canvas.Map(Legend), Rows({"SSSSSW", "SFFF.W", "SF...W", "S....W", "WWWWWW"}));
}

TEST_F(ClassicFrameTest, ButtonFrameActiveAndInactiveLooks) {
    {
        TCanvas canvas(6, 5);
        RECT r{0, 0, 6, 5};
        // The face-coloured frame goes round the whole rectangle first; the edge then starts one
        // column further in and paints over all of it except column 0.
        FrameRect(canvas.Dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        r.left += 1;
        DrawEdge(canvas.Dc, &r, BDR_RAISEDINNER, BF_TOPLEFT);
        // Has to follow the top-left call: both reach the top-right and bottom-left corners, and
        // the later one keeps them. In the other order those two pixels would be W instead of S.
        DrawEdge(canvas.Dc, &r, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
        EXPECT_EQ(canvas.Map(Legend), Rows({"FWWWWS", "FW...S", "FW...S", "FW...S", "FSSSSS"}));
    }
    {
        TCanvas canvas(6, 5);
        RECT r{0, 0, 6, 5};
        // Paints column 0 only. Without BF_ADJUST r stays put, so the next line moves it by hand
        // and the frame lands beside this column, making the left side two pixels wide.
        DrawEdge(canvas.Dc, &r, BDR_RAISEDINNER, BF_LEFT);
        r.left += 1;
        FrameRect(canvas.Dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.Map(Legend), Rows({"WWWWWW", "WW...W", "WW...W", "WW...W", "WWWWWW"}));
    }
}

TEST_F(ClassicFrameTest, ClassicSchemeColours) {
    const std::pair<int, COLORREF> expected[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DLIGHT, RGB(192, 192, 192)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {COLOR_BACKGROUND, RGB(0, 128, 128)},
    };
    for (auto [index, colour] : expected)
        EXPECT_EQ(GetSysColor(index), colour) << index;
    // An index out of range gives 0, which is also black, so the colour alone can't signal the
    // error. The brush lookup can, by returning null.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_COUNT), 0u);
    EXPECT_EQ(GetSysColorBrush(COLOR_COUNT), nullptr);
}

TEST_F(ClassicFrameTest, SystemBrushesAreSharedFollowTheSchemeAndSurviveDeletion) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
    // Deleting a system brush reports success yet leaves it usable: the same handle paints below.
    EXPECT_TRUE(DeleteObject(face));
    TCanvas canvas(2, 1);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(canvas.Dc, &r, face), 1);
    EXPECT_EQ(canvas.At(0, 0), RGB(192, 192, 192));
    const int idx = COLOR_BTNFACE;
    const COLORREF red = RGB(255, 0, 0);
    SetSysColors(1, &idx, &red);
    // The handle was fetched before the colour changed, so painting red shows that the brush looks
    // up its colour when used.
    FillRect(canvas.Dc, &r, face);
    EXPECT_EQ(canvas.At(0, 0), red);
    // This fixture has no TearDown, so without the reset a red button face would carry over into
    // tests outside it.
    ResetSysColors();
    // A system colour index + 1 in place of a brush, as class backgrounds use.
    RECT r2{1, 0, 2, 1};
    // The + 1 keeps colour index 0 distinct from a null brush. It fills only the second pixel,
    // which no earlier call touched.
    FillRect(canvas.Dc, &r2, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 128));
}

} // namespace
} // namespace gditest
