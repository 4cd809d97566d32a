// SPDX-License-Identifier: MIT
// The panel, the radio group, the bevel, the shape, the paint box and the
// timer: their pixels, how the panel places its children, the radio group's
// buttons under pointer, keys and code, and the timer on the clock.
#include "stdctrls_fixture.h"

#include "vcl/ExtCtrls.h"

using namespace vcl;
using namespace stdctrls_test;
using namespace test_support;

namespace {

class ExtCtrlsTest : public FormFixture {};

constexpr win::COLORREF Black = win::RGB(0, 0, 0);
constexpr win::COLORREF Red = win::RGB(255, 0, 0);

// A point to check and its colour, counted from the control's client corner; negative values reach
// the frame outside the client area.
struct TPixel {
    int X, Y;
    win::COLORREF Colour;
};

} // namespace

TEST_F(ExtCtrlsTest, PanelBevelsAndBorderInTheClassicColours) {
    struct Row {
        const char* Name;
        TBevelCut Outer, Inner;
        int BorderWidth, BevelWidth;
        std::vector<TPixel> Pixels;
    };
    // Panels are 100 x 40, so the last column is 99 and the last row 39. The shadow owns both far
    // corners: in a raised bevel the highlight ends at 98 and 38. With a border of 2, the outer
    // bevel is at 0, the border at 1 and 2, and the inner bevel at 3, or 99 - 3 = 96 from the
    // other side.
    const Row Rows[] = {
        {"raised",
         bvRaised,
         bvNone,
         0,
         1,
         {{0, 0, Highlight},
          {98, 0, Highlight},
          {99, 0, Shadow},
          {0, 38, Highlight},
          {0, 39, Shadow},
          {1, 1, Face}}},
        {"lowered", bvLowered, bvNone, 0, 1, {{0, 0, Shadow}, {99, 20, Highlight}, {5, 39, Highlight}}},
        {"space draws raised", bvSpace, bvNone, 0, 1, {{0, 0, Highlight}, {99, 20, Shadow}}},
        {"inner behind a border",
         bvRaised,
         bvLowered,
         2,
         1,
         {{0, 0, Highlight}, {1, 1, Face}, {2, 2, Face}, {3, 3, Shadow}, {96, 20, Highlight}, {4, 4, Face}}},
        {"wide bevel", bvRaised, bvNone, 0, 2, {{1, 1, Highlight}, {98, 20, Shadow}, {2, 2, Face}}},
        {"no bevel", bvNone, bvNone, 0, 1, {{0, 0, Face}, {99, 39, Face}}},
    };
    // Shown before the loop, so each panel is added to a visible form and painted by the pump that
    // follows its settings.
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        auto* P = Add<TPanel>(10, 10, 100, 40);
        P->SetBevelOuter(R.Outer);
        P->SetBevelInner(R.Inner);
        P->SetBorderWidth(R.BorderWidth);
        P->SetBevelWidth(R.BevelWidth);
        win::PumpMessages();
        for (const TPixel& X : R.Pixels)
            EXPECT_EQ(PixelAt(P, X.X, X.Y), X.Colour) << X.X << "," << X.Y;
        // The next panel takes the same place, so this one must not stay there and cover it.
        delete P;
    }
}

TEST_F(ExtCtrlsTest, PanelFramesOutsideTheClientArea) {
    struct Row {
        const char* Name;
        TBorderStyle Border;
        TBevelKind Kind;
        int Inset; // on each side
        win::COLORREF Outer;
    };
    // Each kind of frame takes 2 pixels a side and the two add up: with both, the client area is
    // 100 - 8 = 92 by 40 - 8 = 32.
    const Row Rows[] = {
        {"sunken edge", bsSingle, bkNone, 2, Shadow},
        {"etched bevel kind", bsNone, bkTile, 2, Shadow},
        {"both", bsSingle, bkFlat, 4, Shadow},
    };
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        auto* P = Add<TPanel>(10, 10, 100, 40);
        P->SetBorderStyle(R.Border);
        P->SetBevelKind(R.Kind);
        win::PumpMessages();
        EXPECT_EQ(P->GetClientWidth(), 100 - 2 * R.Inset);
        EXPECT_EQ(P->GetClientHeight(), 40 - 2 * R.Inset);
        // The negative offset goes from the client corner back to the corner of the whole panel.
        EXPECT_EQ(PixelAt(P, -R.Inset, -R.Inset), R.Outer);
        EXPECT_EQ(PixelAt(P, 0, 0), Highlight); // the raised bevel inside
        delete P;
    }
    // The border type has more values than a panel accepts; bsDialog must be refused when it is
    // set.
    EXPECT_THROW(Add<TPanel>(0, 0, 10, 10)->SetBorderStyle(bsDialog), EPropertyError);
}

TEST_F(ExtCtrlsTest, PanelChildrenAlignInsideEdgesAndPaddingAndAutoSizeFits) {
    auto* P = Add<TPanel>(10, 10, 200, 100);
    P->SetBorderWidth(2);
    P->GetPadding()->SetLeft(4);
    P->GetPadding()->SetBottom(5);
    auto* Top = Add<TPanel>(0, 0, 50, 20, P);
    Top->SetAlign(alTop);
    auto* Client = Add<TButton>(0, 0, 10, 10, P);
    Client->SetAlign(alClient);
    // Raised bevel 1 + border 2 on each side, then the padding.
    EXPECT_EQ(Top->GetBoundsRect().left, 7);
    // Padding was set only at the left and bottom, so the top and right edges are inset by 3
    // alone. The top panel keeps its height of 20, and the client button starts below it at 3 + 20
    // = 23.
    EXPECT_EQ(Top->GetBoundsRect().top, 3);
    EXPECT_EQ(Top->GetBoundsRect().right, 197);
    EXPECT_EQ(Client->GetBoundsRect().top, 23);
    EXPECT_EQ(Client->GetBoundsRect().bottom, 100 - 3 - 5);

    auto* Fit = Add<TPanel>(10, 120, 200, 100);
    Add<TButton>(5, 5, 50, 20, Fit);
    Fit->SetAutoSize(true);
    // The panel shrinks to the far edge of its child plus one pixel for the bevel. The child keeps
    // its offset of 5, which therefore counts towards the size.
    EXPECT_EQ(Fit->GetWidth(), 5 + 50 + 1);
    EXPECT_EQ(Fit->GetHeight(), 5 + 20 + 1);
}

TEST_F(ExtCtrlsTest, PanelCaptionFollowsItsAlignments) {
    auto* P = Add<TPanel>(10, 10, 200, 60);
    P->SetCaption("WWW");
    ShowForm();
    // Scans from 2 pixels inside each edge, since the bevel would otherwise count as text. One
    // pixel that differs from the face marks a column, and a panel without text gives -1 for both
    // ends.
    auto InkColumns = [&] {
        // The leftmost and rightmost columns with text pixels.
        int First = -1, Last = -1;
        for (int X = 2; X < 198; ++X)
            for (int Y = 2; Y < 58; ++Y)
                if (PixelAt(P, X, Y) != Face) {
                    if (First < 0) First = X;
                    Last = X;
                    break;
                }
        return std::pair{First, Last};
    };
    auto [CentreFirst, CentreLast] = InkColumns();
    ASSERT_GT(CentreFirst, 0);
    // Compares the blank space on both sides, with 2 pixels of slack for rounding and the shape of
    // the letters: text from 80 to 119 gives 79 and 80.
    EXPECT_NEAR(CentreFirst - 1, 199 - CentreLast, 2);
    P->SetAlignment(taLeftJustify);
    win::PumpMessages();
    EXPECT_LT(InkColumns().first, 6);
    P->SetAlignment(taRightJustify);
    win::PumpMessages();
    EXPECT_GT(InkColumns().second, 192);
    P->SetShowCaption(false);
    win::PumpMessages();
    EXPECT_EQ(InkColumns().first, -1);
}

namespace {

class RadioGroupTest : public FormFixture {
protected:
    void SetUp() override {
        // The base class must set up first, because Add needs its form.
        FormFixture::SetUp();
        Group = Add<TRadioGroup>(10, 10, 200, 100);
        Group->SetCaption("Colour");
        for (const char* S : {"Red", "Green", "Blue"})
            Group->GetItems()->Add(S);
        // Stores the index as seen inside the event, so Clicks shows both how often it fired and
        // that ItemIndex had already changed.
        Group->OnClick = [this](TObject* Sender) {
            EXPECT_EQ(Sender, Group);
            Clicks.push_back(Group->GetItemIndex());
        };
    }
    TRadioGroup* Group = nullptr;
    std::vector<int> Clicks;
};

} // namespace

TEST_F(RadioGroupTest, ButtonsFollowItemsAndColumns) {
    ASSERT_EQ(Group->GetButtonCount(), 3);
    EXPECT_EQ(Group->GetButton(1)->GetCaption(), "Green");
    const int Left = Group->GetButton(0)->GetLeft();
    EXPECT_EQ(Group->GetButton(2)->GetLeft(), Left);
    EXPECT_GT(Group->GetButton(1)->GetTop(), Group->GetButton(0)->GetTop());
    Group->SetColumns(2);
    // Filled top to bottom: two in the first column, one in the second.
    EXPECT_EQ(Group->GetButton(1)->GetLeft(), Left);
    // Two columns share the width less 10, so the second starts (200 - 10) / 2 = 95 to the right
    // of the first.
    EXPECT_EQ(Group->GetButton(2)->GetLeft(), Left + (200 - 10) / 2);
    EXPECT_EQ(Group->GetButton(2)->GetTop(), Group->GetButton(0)->GetTop());
    // Deleting the selected last item moves the selection to the new last one, instead of leaving
    // an index past the end.
    Group->SetItemIndex(2);
    Group->GetItems()->Delete(2);
    EXPECT_EQ(Group->GetButtonCount(), 2);
    EXPECT_EQ(Group->GetItemIndex(), 1);
    Group->SetEnabled(false);
    EXPECT_FALSE(Group->GetButton(0)->GetEnabled());
}

TEST_F(RadioGroupTest, PointerKeysAndCodeCheckAnItemAndClick) {
    ShowForm();
    ClickAt(Group->GetButton(1), 5, 5);
    EXPECT_EQ(Group->GetItemIndex(), 1);
    EXPECT_TRUE(Group->GetButton(1)->Focused());
    // The arrow key works from the button that the pointer has just focused, and moves the check
    // as well as the focus.
    Press(win::VK_DOWN);
    EXPECT_EQ(Group->GetItemIndex(), 2);
    Group->SetItemIndex(0);
    EXPECT_TRUE(Group->GetButton(0)->GetChecked());
    EXPECT_FALSE(Group->GetButton(2)->GetChecked());
    Group->SetItemIndex(-1);
    EXPECT_FALSE(Group->GetButton(0)->GetChecked());
    // Pointer, key and code each fire once, but clearing the selection with -1 adds nothing.
    // Compared here because the later SetItemIndex(2) may add a click of its own.
    EXPECT_EQ(Clicks, (std::vector<int>{1, 2, 0}));
    // Tab enters the group at its checked button.
    auto* After = Add<TEdit>(10, 150, 100, 21);
    Group->SetItemIndex(2);
    // The edit comes after the group, so Tab wraps round from it to the group.
    After->SetFocus();
    Press(win::VK_TAB);
    EXPECT_TRUE(Group->GetButton(2)->Focused());
}

TEST_F(ExtCtrlsTest, BevelShapesAndStyles) {
    struct Row {
        const char* Name;
        TBevelShape Shape;
        TBevelStyle Style;
        std::vector<TPixel> Pixels;
    };
    // Bevels are 40 x 30. Each line is two pixels thick, dark then light when lowered and the
    // reverse when raised, so the bottom line takes rows 28 and 29 and the right line columns 38
    // and 39. A frame repeats that pair on every side, while a box uses one colour for the top and
    // left and the other for the rest.
    const Row Rows[] = {
        {"lowered box",
         bsBox,
         bsLowered,
         {{0, 0, Shadow}, {0, 28, Shadow}, {39, 0, Highlight}, {20, 29, Highlight}, {5, 5, Face}}},
        {"raised box", bsBox, bsRaised, {{0, 0, Highlight}, {39, 29, Shadow}}},
        {"lowered frame",
         bsFrame,
         bsLowered,
         {{0, 0, Shadow}, {1, 1, Highlight}, {38, 5, Shadow}, {39, 5, Highlight}}},
        {"top line",
         bsTopLine,
         bsLowered,
         {{10, 0, Shadow}, {10, 1, Highlight}, {10, 2, Face}, {10, 29, Face}}},
        {"bottom line", bsBottomLine, bsRaised, {{10, 28, Highlight}, {10, 29, Shadow}, {10, 0, Face}}},
        {"left line", bsLeftLine, bsLowered, {{0, 10, Shadow}, {1, 10, Highlight}, {39, 10, Face}}},
        {"right line", bsRightLine, bsLowered, {{38, 10, Shadow}, {39, 10, Highlight}}},
        {"spacer", bsSpacer, bsLowered, {{0, 0, Face}, {39, 29, Face}}},
    };
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        auto* B = Add<TBevel>(10, 10, 40, 30);
        B->SetShape(R.Shape);
        B->SetStyle(R.Style);
        win::PumpMessages();
        for (const TPixel& X : R.Pixels)
            EXPECT_EQ(PixelAt(B, X.X, X.Y), X.Colour) << X.X << "," << X.Y;
        delete B;
        // Lets the form repaint the empty place, so the face colour expected in a later row cannot
        // be mistaken for leftovers.
        win::PumpMessages();
    }
}

TEST_F(ExtCtrlsTest, ShapesOutlineWithThePenAndFillWithTheBrush) {
    struct Row {
        const char* Name;
        TShapeType Shape;
        std::vector<TPixel> Pixels;
    };
    // 40 x 20: the square kinds take 20 x 20 in the middle.
    const Row Rows[] = {
        {"rectangle", stRectangle, {{0, 0, Black}, {39, 19, Black}, {20, 10, Red}}},
        {"square",
         stSquare,
         {{9, 10, Face}, {10, 10, Black}, {29, 10, Black}, {30, 10, Face}, {20, 10, Red}}},
        {"ellipse", stEllipse, {{0, 0, Face}, {20, 0, Black}, {0, 10, Black}, {20, 10, Red}}},
        {"circle", stCircle, {{5, 10, Face}, {10, 10, Black}, {20, 10, Red}, {11, 1, Face}}},
        {"round rectangle", stRoundRect, {{0, 0, Face}, {20, 0, Black}, {0, 10, Black}, {3, 3, Red}}},
        {"round square", stRoundSquare, {{10, 0, Face}, {20, 0, Black}, {20, 10, Red}}},
    };
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        auto* S = Add<TShape>(10, 10, 40, 20);
        // Red differs from both the default white brush and the form, so a filled pixel cannot be
        // confused with either.
        S->GetBrush()->SetColor(clRed);
        S->SetShape(R.Shape);
        win::PumpMessages();
        for (const TPixel& X : R.Pixels)
            EXPECT_EQ(PixelAt(S, X.X, X.Y), X.Colour) << X.X << "," << X.Y;
        delete S;
        win::PumpMessages();
    }
}

TEST_F(ExtCtrlsTest, ShapeRepaintsWhenItsPenOrBrushChanges) {
    auto* S = Add<TShape>(10, 10, 40, 20);
    ShowForm();
    EXPECT_EQ(PixelAt(S, 20, 10), Highlight); // a white brush by default
    // Nothing here invalidates the shape: changing its brush or pen must itself cause the repaint
    // that the pump delivers.
    S->GetBrush()->SetColor(clRed);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(S, 20, 10), Red);
    S->GetPen()->SetWidth(3);
    win::PumpMessages();
    // A pen 3 wide covers columns 0 to 2, so the outline grows into the shape.
    EXPECT_EQ(PixelAt(S, 2, 10), Black);
}

TEST_F(ExtCtrlsTest, PaintBoxPaintsThroughOnPaintOnItsCanvas) {
    auto* Box = Add<TPaintBox>(10, 10, 30, 30);
    int Paints = 0;
    Box->OnPaint = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Box);
        ++Paints;
        Box->GetCanvas()->GetBrush()->SetColor(clRed);
        // The right and bottom edges are not filled, so (4, 4) is the last red pixel and (5, 5)
        // keeps the face colour.
        Box->GetCanvas()->FillRect(Rect(0, 0, 5, 5));
    };
    ShowForm();
    // The number of paints is not fixed, so only a lower limit is checked.
    EXPECT_GE(Paints, 1);
    EXPECT_EQ(PixelAt(Box, 4, 4), Red);
    EXPECT_EQ(PixelAt(Box, 5, 5), Face);
    // Clipped to the box.
    Box->OnPaint = [&](TObject*) { Box->GetCanvas()->FillRect(Rect(-10, -10, 100, 100)); };
    Box->Invalidate();
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Box, 31, 15), Face);
}

TEST_F(ExtCtrlsTest, TimerTicksOnTheClockWhileEnabledAndAssigned) {
    auto* Timer = new TTimer(Form.get());
    Timer->SetInterval(100);
    int Ticks = 0;
    // The clock is simulated, so time passes only through these calls and the counts are exact.
    win::headless::AdvanceTime(500);
    EXPECT_EQ(Ticks, 0); // no OnTimer, no timer
    Timer->SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(Sender, Timer);
        ++Ticks;
    });
    // At an interval of 100, 350 milliseconds give ticks at 100, 200 and 300.
    win::headless::AdvanceTime(350);
    EXPECT_EQ(Ticks, 3);
    Timer->SetEnabled(false);
    win::headless::AdvanceTime(300);
    EXPECT_EQ(Ticks, 3);
    Timer->SetEnabled(true);
    // An interval of 0 stops the ticks although Enabled is true.
    Timer->SetInterval(0);
    win::headless::AdvanceTime(300);
    EXPECT_EQ(Ticks, 3);
    Timer->SetInterval(50);
    // Two more ticks of 50 bring the count from 3 to 5.
    win::headless::AdvanceTime(100);
    EXPECT_EQ(Ticks, 5);
    // Time moves on once more after the delete: a tick left behind would call a handler whose
    // timer is gone.
    delete Timer;
    win::headless::AdvanceTime(100);
    EXPECT_EQ(Ticks, 5);
}

TEST_F(ExtCtrlsTest, PanelPaintBoxAndStaticTextTakeClicksAndDoubleClicks) {
    auto* Panel = Add<TPanel>(10, 10, 100, 40);
    auto* Box = Add<TPaintBox>(10, 60, 40, 40);
    auto* Text = Add<TStaticText>(60, 60, 60, 17);
    Text->SetCaption("Text");
    std::vector<std::string> Events;
    for (TControl* C : std::initializer_list<TControl*>{Panel, Box, Text}) {
        // C is captured by value, as it names another control on each pass; Events is captured by
        // reference so that all handlers add to one list in the order of the clicks.
        C->OnClick = [&Events, C](TObject* Sender) {
            EXPECT_EQ(Sender, C);
            Events.push_back(C->ClassName() + ".OnClick");
        };
        C->OnDblClick = [&Events, C](TObject*) { Events.push_back(C->ClassName() + ".OnDblClick"); };
    }
    ShowForm();
    ClickAt(Panel, 50, 20);
    ClickAt(Box, 5, 5);
    ClickAt(Text, 5, 5);
    // The second click arrives as OnDblClick in place of another OnClick, so four clicks give four
    // entries.
    ClickAt(Text, 5, 5); // within the double-click time
    EXPECT_EQ(Events, (std::vector<std::string>{"TPanel.OnClick", "TPaintBox.OnClick", "TStaticText.OnClick",
                                                "TStaticText.OnDblClick"}));
}
