// SPDX-License-Identifier: MIT
// TLabel sizing and painting, and TGroupBox's frame and client area.
#include "stdctrls_fixture.h"

using namespace vcl;
using namespace stdctrls_test;

namespace {

// The extent of Text in Font, measured on a bitmap's canvas.
win::SIZE Extent(TFont* Font, const std::string& Text) {
    // Text is measured as it stands, so a "&" counts as a character here. Font is read at the time
    // of the call, so a size kept in a variable belongs to the style set at that moment.
    TBitmap B;
    B.SetSize(1, 1);
    B.GetCanvas()->SetFont(Font);
    return B.GetCanvas()->TextExtent(Text);
}

class LabelTest : public FormFixture {};

} // namespace

TEST_F(LabelTest, AutoSizeFitsTheCaptionInItsFont) {
    auto* L = Add<TLabel>(52, 32, 10, 10);
    L->GetFont()->SetStyle(TFontStyles{fsBold});
    L->SetCaption("Version 1.50 (20/07/99)");
    // Measured while the font is bold. The width is compared again once the style is plain, and
    // the height once the caption is empty.
    win::SIZE Want = Extent(L->GetFont(), "Version 1.50 (20/07/99)");
    EXPECT_EQ(L->GetWidth(), Want.cx);
    EXPECT_EQ(L->GetHeight(), Want.cy);
    EXPECT_EQ(L->GetLeft(), 52);
    EXPECT_EQ(L->GetTop(), 32);

    // Bold text is wider than plain, and the label follows a font change.
    L->GetFont()->SetStyle({});
    // Nothing is called on the label after the style change, so it must have resized itself when
    // its font object changed.
    EXPECT_EQ(L->GetWidth(), Extent(L->GetFont(), "Version 1.50 (20/07/99)").cx);
    EXPECT_LT(L->GetWidth(), Want.cx);

    // The accelerator marker takes no room; without ShowAccelChar it is text.
    L->SetCaption("&Close");
    EXPECT_EQ(L->GetWidth(), Extent(L->GetFont(), "Close").cx);
    L->SetShowAccelChar(false);
    EXPECT_EQ(L->GetWidth(), Extent(L->GetFont(), "&Close").cx);

    // An empty caption still has the height of a line.
    L->SetCaption("");
    // Want was measured in bold and the font is plain by now, so the check also relies on both
    // styles having the same line height.
    EXPECT_EQ(L->GetHeight(), Want.cy);
}

TEST_F(LabelTest, RightAlignedLabelKeepsItsRightEdgeAndFixedSizeStays) {
    auto* R = Add<TLabel>(100, 10, 10, 10);
    R->SetCaption("ab");
    R->SetAlignment(taRightJustify);
    // Taken after the label has shrunk to "ab" and been right-aligned. From here on, growing must
    // move Left and not the right edge.
    int Right = R->GetLeft() + R->GetWidth();
    R->SetCaption("a much longer caption");
    EXPECT_EQ(R->GetLeft() + R->GetWidth(), Right);
    EXPECT_EQ(R->GetWidth(), Extent(R->GetFont(), "a much longer caption").cx);

    auto* F = Add<TLabel>(10, 50, 10, 10);
    // AutoSize goes off before the bounds are set, so that neither SetBounds nor the later caption
    // is overruled by a fit to the text.
    F->SetAutoSize(false);
    F->SetBounds(10, 50, 33, 44);
    F->SetCaption("a much longer caption");
    EXPECT_EQ(F->GetWidth(), 33);
    EXPECT_EQ(F->GetHeight(), 44);
}

TEST_F(LabelTest, OpaqueLabelFillsItsColourTransparentOneShowsTheParent) {
    Form->SetColor(clBtnFace);
    auto* Opaque = Add<TLabel>(10, 10, 10, 10);
    auto* Clear = Add<TLabel>(10, 60, 10, 10);
    // Both labels get the same yellow, so Transparent is the one setting that can explain a
    // different pixel.
    for (TLabel* L : {Opaque, Clear}) {
        L->SetAutoSize(false);
        L->SetBounds(L->GetLeft(), L->GetTop(), 80, 30);
        L->SetCaption("x");
        L->SetColor(clYellow);
    }
    Clear->SetTransparent(true);
    ShowForm();
    win::HWND H = Form->GetHandle();
    TPoint O = Form->ClientToScreen(TPoint{0, 0});
    win::RECT W;
    win::GetWindowRect(H, &W);
    // X and Y are client coordinates, while GetWindowPixel counts from the window's outer corner.
    // The client origin less the window rectangle's corner gives the width of the border and the
    // height of the title to add.
    auto Pixel = [&](int X, int Y) { return win::GetWindowPixel(H, O.x - W.left + X, O.y - W.top + Y); };
    // Far from the caption's ink, at the bottom right of each label.
    EXPECT_EQ(Pixel(10 + 75, 10 + 25), win::RGB(255, 255, 0));
    // The point (85, 85) lies inside the clear label, which covers 10 to 89 across and 60 to 89
    // down. Its own yellow must not show there.
    EXPECT_EQ(Pixel(10 + 75, 60 + 25), win::GetSysColor(win::COLOR_BTNFACE));
}

TEST_F(LabelTest, FocusControlIsForgottenWhenItGoes) {
    auto* L = Add<TLabel>(10, 10, 10, 10);
    auto* E = Add<TEdit>(10, 40, 100, 25);
    L->SetFocusControl(E);
    EXPECT_EQ(L->GetFocusControl(), E);
    delete E;
    EXPECT_EQ(L->GetFocusControl(), nullptr);
}

namespace {
class GroupBoxTest : public FormFixture {};
} // namespace

TEST_F(GroupBoxTest, EtchedFrameBelowHalfTheCaptionHeight) {
    Form->SetColor(clBtnFace);
    auto* G = Add<TGroupBox>(14, 8, 120, 80);
    G->SetCaption(" Vantrel DEMO");
    ShowForm();
    // The top line hangs on the height of a text line: with H = 13, the dark row would be 13 / 2 -
    // 1 = 5 and the light row 6.
    const int H = Extent(G->GetFont(), "0").cy;
    // Row 50 is well below the caption and above the bottom line at 78, so samples there meet the
    // side lines alone.
    const int Mid = 50;
    win::HWND Wnd = G->GetHandle();
    const win::COLORREF Shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF Light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF Face = win::GetSysColor(win::COLOR_BTNFACE);
    struct Row {
        int X, Y;
        win::COLORREF Want;
        const char* What;
    };
    // Points count from the box's own top left. The frame is two pixels thick, dark then light, so
    // a box of 120 by 80 has its right line at 118 and 119 and its bottom line at 78 and 79.
    const Row Rows[] = {
        {0, Mid, Shadow, "left line, dark"},
        {1, Mid, Light, "left line, light"},
        {118, Mid, Shadow, "right line, dark"},
        {119, Mid, Light, "right line, light"},
        {60, 78, Shadow, "bottom line, dark"},
        {60, 79, Light, "bottom line, light"},
        {4, H / 2 - 1, Shadow, "top line before the caption, dark"},
        {4, H / 2, Light, "top line before the caption, light"},
        {115, H / 2 - 1, Shadow, "top line after the caption"},
        {60, Mid, Face, "inside"},
        {4, 0, Face, "above the top line"},
    };
    for (const Row& R : Rows)
        EXPECT_EQ(win::GetWindowPixel(Wnd, R.X, R.Y), R.Want) << R.What;
}

TEST_F(GroupBoxTest, ChildrenAlignInsideTheFrameBelowTheCaption) {
    auto* G = Add<TGroupBox>(14, 8, 120, 80);
    G->SetCaption("Box");
    EXPECT_TRUE(G->GetControlStyle().Contains(csAcceptsControls));
    // The form owns the edit, while SetParent places it in the box, so alClient fills the box's
    // client area and not the form's.
    auto* Inner = new TEdit(Form.get());
    Inner->SetParent(G);
    // With AutoSize on, an edit takes its height from its font, which would compete with the
    // height the alignment gives it.
    Inner->SetAutoSize(false);
    Inner->SetAlign(alClient);
    ShowForm();
    const int H = Extent(G->GetFont(), "0").cy;
    EXPECT_EQ(Inner->GetLeft(), 2);
    EXPECT_EQ(Inner->GetTop(), H + 2);
    EXPECT_EQ(Inner->GetWidth(), 120 - 4);
    // Two pixels go to the frame at the bottom and two below the caption line. With H = 13 the
    // edit starts at 15 and is 63 high, so it ends at 78, where the bottom line begins.
    EXPECT_EQ(Inner->GetHeight(), 80 - H - 4);
}
