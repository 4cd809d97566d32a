// SPDX-License-Identifier: MIT
// The bit button and the speed button: kinds and what they set, modal results
// through ShowModal, glyph layout in pixels, groups of speed buttons and the
// flat look under the pointer.
#include "stdctrls_fixture.h"

#include "vcl/Buttons.h"

#include <deque>
#include <functional>

using namespace vcl;
using namespace stdctrls_test;
using namespace test_support;

namespace {

constexpr win::COLORREF Red = win::RGB(255, 0, 0);

class ButtonsTest : public FormFixture {
protected:
    // A 4 x 4 red glyph on an olive ground, which the bottom-left pixel makes transparent.
    std::unique_ptr<TBitmap> RedGlyph() {
        // The other 15 pixels stay red, so a test can find the glyph by its colour and recognise
        // its one transparent pixel.
        auto B = std::make_unique<TBitmap>();
        B->SetSize(4, 4);
        B->GetCanvas()->GetBrush()->SetColor(clRed);
        B->GetCanvas()->FillRect(Rect(0, 0, 4, 4));
        B->SetPixel(0, 3, clOlive);
        return B;
    }
};

} // namespace

TEST_F(ButtonsTest, EachKindSetsCaptionResultDefaultCancelAndGlyph) {
    struct Row {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default, Cancel;
    };
    const Row Rows[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Caption);
        // A new button for each row, so no value of the previous kind can make a check pass.
        TBitBtn B(nullptr);
        B.SetKind(R.Kind);
        EXPECT_EQ(B.GetKind(), R.Kind);
        EXPECT_EQ(B.GetCaption(), R.Caption);
        EXPECT_EQ(B.GetModalResult(), R.Result);
        EXPECT_EQ(B.GetDefault(), R.Default);
        EXPECT_EQ(B.GetCancel(), R.Cancel);
        EXPECT_FALSE(B.GetGlyph()->GetEmpty());
        EXPECT_FALSE(B.IsCustomCaption());
    }
}

TEST_F(ButtonsTest, ChangingWhatTheKindSetMakesTheButtonCustom) {
    TBitBtn B(nullptr);
    B.SetKind(bkOK);
    B.SetCaption("Fine");
    // A caption of one's own leaves the kind alone; only IsCustomCaption tells the difference.
    EXPECT_EQ(B.GetKind(), bkOK);
    EXPECT_TRUE(B.IsCustomCaption());
    // Contradicts what bkOK set, so the button can no longer pass for that kind.
    B.SetDefault(false);
    EXPECT_EQ(B.GetKind(), bkCustom);
    // Choosing a kind again overwrites the custom caption "Fine" as well.
    B.SetKind(bkCancel);
    EXPECT_EQ(B.GetCaption(), "Cancel");
    auto Glyph = RedGlyph();
    B.SetGlyph(Glyph.get());
    EXPECT_EQ(B.GetKind(), bkCustom);
}

TEST_F(ButtonsTest, CloseKindClosesTheFormInsteadOfClicking) {
    auto* B = Add<TBitBtn>(10, 10, 75, 25);
    B->SetKind(bkClose);
    int Clicks = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    ShowForm();
    EXPECT_TRUE(Form->GetVisible());
    ClickAt(B, 10, 10);
    // Closing only hides the form, which is why it can still be queried here.
    EXPECT_FALSE(Form->GetVisible());
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ButtonsTest, ShowModalReturnsWhatEnterOrEscapeReached) {
    struct Row {
        const char* Name;
        win::WORD Key;
        TModalResult Expected;
    };
    const Row Rows[] = {{"Enter: the default OK", win::VK_RETURN, mrOk},
                        {"Escape: the cancel button", win::VK_ESCAPE, mrCancel}};
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TForm Dialog(nullptr);
        Dialog.SetBounds(0, 0, 200, 100);
        // The keys are meant to arrive while an edit has the focus, so that Enter and Escape must
        // find their buttons through Default and Cancel, not through the focus.
        auto* Edit = new TEdit(&Dialog);
        Edit->SetParent(&Dialog);
        Edit->SetBounds(10, 10, 100, 21);
        for (TBitBtnKind Kind : {bkOK, bkCancel}) {
            auto* B = new TBitBtn(&Dialog);
            B->SetParent(&Dialog);
            B->SetBounds(Kind == bkOK ? 10 : 100, 50, 75, 25);
            B->SetKind(Kind);
        }
        // ShowModal does not return until the dialog ends, so the key press is queued here and
        // carried out from within its message loop.
        std::deque<std::function<void()>> Steps = {[&] { Press(R.Key); }};
        win::headless::SetIdleFeeder([&] {
            if (Steps.empty()) return false;
            // The step is taken off the queue before it runs, so a feeder call made during the
            // step cannot run it a second time.
            auto Step = std::move(Steps.front());
            Steps.pop_front();
            Step();
            return true;
        });
        EXPECT_EQ(Dialog.ShowModal(), R.Expected);
        // The feeder refers to locals of this row and must be gone before they are destroyed.
        win::headless::SetIdleFeeder(nullptr);
        EXPECT_TRUE(Edit->Focused() || !Dialog.GetVisible());
    }
}

TEST_F(ButtonsTest, GlyphSitsWhereLayoutAndMarginPutIt) {
    struct Row {
        const char* Name;
        TButtonLayout Layout;
        // Distance from the side of the content area that the layout names; -1 centres the glyph
        // instead.
        int Margin;
        // At the left X is 2 + 2 = 4, at the right 73 - 2 - 4 = 67; at the top Y is 4, at the
        // bottom 23 - 2 - 4 = 17. Centring rounds up: (71 - 4) / 2 gives 34, plus 2 is 36, and (21
        // - 4) / 2 gives 9, plus 2 is 11.
        int X, Y; // the glyph's top-left corner in the button
    };
    // 75 x 25 with no caption: the content area is (2, 2)-(73, 23).
    const Row Rows[] = {
        {"left", blGlyphLeft, 2, 4, 11},      {"right", blGlyphRight, 2, 67, 11},
        {"top", blGlyphTop, 2, 36, 4},        {"bottom", blGlyphBottom, 2, 36, 17},
        {"centred", blGlyphLeft, -1, 36, 11},
    };
    auto Glyph = RedGlyph();
    // The edit keeps the focus, so the button shows neither the default ring nor the focus frame.
    Add<TEdit>(10, 100, 100, 21);
    auto* B = Add<TBitBtn>(10, 10, 75, 25);
    B->SetGlyph(Glyph.get());
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        B->SetLayout(R.Layout);
        B->SetMargin(R.Margin);
        // The new layout shows only after the repaint has been processed, so this comes before any
        // pixel is read.
        win::PumpMessages();
        EXPECT_EQ(PixelAt(B, R.X, R.Y), Red);
        EXPECT_EQ(PixelAt(B, R.X + 3, R.Y + 2), Red);
        EXPECT_EQ(PixelAt(B, R.X, R.Y + 3), Face); // the transparent corner
        // Face just left of the glyph proves that the red starts exactly at X.
        EXPECT_EQ(PixelAt(B, R.X - 1, R.Y), Face);
    }
    // Held down, the glyph moves one pixel down and right; disabled it is engraved.
    MoveTo(B, 30, 12);
    // The last row's layout is still in force, so the glyph at rest has its corner at (36, 11).
    win::headless::ButtonDown();
    EXPECT_EQ(PixelAt(B, 36 + 1, 11 + 1), Red);
    win::headless::ButtonUp();
    B->SetEnabled(false);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(B, 36, 11), Shadow);
    // The engraving draws a highlight copy one pixel down and right of the shadow one. Column 36 +
    // 4 is past the glyph's own four columns, so only that copy reaches it.
    EXPECT_EQ(PixelAt(B, 36 + 4, 11 + 3), Highlight);
}

namespace {

class SpeedButtonTest : public ButtonsTest {
protected:
    TSpeedButton* MakeButton(int Left, int GroupIndex) {
        auto* B = Add<TSpeedButton>(Left, 10, 23, 22);
        B->SetGroupIndex(GroupIndex);
        // Also checks that the event names the button itself as its sender.
        B->OnClick = [this, B](TObject* Sender) {
            EXPECT_EQ(Sender, B);
            ++Clicks;
        };
        return B;
    }
    // Shared by all buttons of a test, so it gives the total and not the count of one button.
    int Clicks = 0;
};

} // namespace

TEST_F(SpeedButtonTest, AButtonOfNoGroupClicksAndComesBackUp) {
    auto* B = MakeButton(10, 0);
    ShowForm();
    MoveTo(B, 5, 5);
    win::headless::ButtonDown();
    // The state follows the press at once, whereas Down stays false for a button without a group.
    EXPECT_EQ(B->GetState(), bsDown);
    EXPECT_EQ(PixelAt(B, 0, 0), win::RGB(0, 0, 0)); // sunken: the dark shadow outside
    win::headless::ButtonUp();
    EXPECT_EQ(B->GetState(), bsUp);
    EXPECT_FALSE(B->GetDown());
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(PixelAt(B, 0, 0), Highlight); // raised again
    B->SetDown(true);                       // only a grouped button stays down
    EXPECT_FALSE(B->GetDown());
}

TEST_F(SpeedButtonTest, GroupedButtonsStayDownOneAtATime) {
    auto* A = MakeButton(10, 1);
    auto* B = MakeButton(40, 1);
    auto* Other = MakeButton(70, 2);
    // Put down in another group beforehand, to show that the clicks in group 1 leave it alone.
    Other->SetDown(true);
    ShowForm();
    ClickAt(A, 5, 5);
    EXPECT_TRUE(A->GetDown());
    ClickAt(B, 5, 5);
    EXPECT_TRUE(B->GetDown());
    EXPECT_FALSE(A->GetDown());
    EXPECT_TRUE(Other->GetDown());
    // The down one stays down, unless the group allows all up.
    ClickAt(B, 5, 5);
    EXPECT_TRUE(B->GetDown());
    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->GetAllowAllUp());
    ClickAt(B, 5, 5);
    EXPECT_FALSE(B->GetDown());
    // Every ClickAt counts, even the one on B that changed nothing; SetDown and SetAllowAllUp
    // raise no OnClick.
    EXPECT_EQ(Clicks, 4);
    // Down and not held: the face dithered with the highlight.
    A->SetDown(true);
    win::PumpMessages();
    // In the dither neighbouring pixels alternate, so two side by side differ, which they would
    // not on a plain face.
    EXPECT_NE(PixelAt(A, 5, 5), PixelAt(A, 6, 5));
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsEdgeOnlyUnderThePointer) {
    auto* B = MakeButton(10, 0);
    B->SetFlat(true);
    ShowForm();
    // Starts with the pointer off the 23 x 22 button, so the flat look does not depend on where
    // the pointer was before.
    MoveTo(B, 40, 40);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(B, 0, 0), Face);
    MoveTo(B, 5, 5);
    win::PumpMessages();
    EXPECT_TRUE(B->GetMouseInControl());
    EXPECT_EQ(PixelAt(B, 0, 0), Highlight);
    // The bottom-right pixel of the button: the edge is raised, light at the top left and dark at
    // the bottom right.
    EXPECT_EQ(PixelAt(B, 22, 21), Shadow);
    MoveTo(B, 60, 60);
    win::PumpMessages();
    EXPECT_FALSE(B->GetMouseInControl());
    EXPECT_EQ(PixelAt(B, 0, 0), Face);
}
