// SPDX-License-Identifier: MIT
// TSpinEdit97 on a form: construction, the demonstration's geometry with the
// frame around the pair in both looks, the minimum width and a height too
// small for the pair, stepping by buttons and keys with clamping, read-only
// refusals, the focus on a press, the virtual click handlers, the mouse-over
// frame under both behaviours, and the stored form.
#include "plusedit_fixture.h"

#include "components/SpinEdit97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

using TLog = std::vector<std::string>;

// Counts window creations, and takes the clicks of the pair itself.
class TProbeSpinEdit : public TSpinEdit97 {
public:
    using TSpinEdit97::TSpinEdit97;
    // Records the call before deciding about the step. With PassOn false the click ends here and
    // the value stays as it was.
    void UpClick(TObject* Sender) override {
        ++Ups;
        UpSender = Sender;
        if (PassOn) TSpinEdit97::UpClick(Sender);
    }
    int Creates = 0;
    int Ups = 0;
    TObject* UpSender = nullptr;
    bool PassOn = true;

protected:
    // Runs for the first window too, so a test compares with a count taken after ShowForm.
    void CreateWnd() override {
        ++Creates;
        TSpinEdit97::CreateWnd();
    }
};

// The members are public because the rows of SteppingByButtonsAndKeys hold lambdas that call them
// through a SpinEditTest reference, and a test class derived from the fixture could not reach
// protected members that way. Edit is the control under test; Other is there to take the focus
// away from it.
class SpinEditTest : public EditFixture {
public:
    // The form owns both controls, and names must be unique within an owner. A test that calls
    // this more than once therefore rebuilds the fixture or deletes the two controls first.
    TSpinEdit97* MakeEdit(int Width = 121, int Height = 22) {
        Edit = Add<TProbeSpinEdit>(20, 20, Width, Height);
        Edit->SetName("SpinEdit");
        Other = Add<TPlusEdit97>(20, 120, 121, 22);
        Other->SetName("Other");
        return Edit;
    }
    // The demonstration's spin edit.
    TSpinEdit97* MakeDemoEdit() {
        // With a pair of 35 in an edit of 185 the pair starts at 185 - 35 - 5 = 145, the figure
        // behind the frame points below.
        MakeEdit(185, 22);
        Edit->SetSpinWidth(35);
        Edit->SetSpinKind(skHorizontal);
        return Edit;
    }
    // Leaves the edit without the focus and lets pending painting finish, so that the pixels read
    // next show the inactive look.
    void ShowAndFocusOther() {
        ShowForm();
        Other->SetFocus();
        win::PumpMessages();
    }
    TSpin97* Pair() const { return FindChild<TSpin97>(); }
    // Finds the strip by exclusion: the first child window that is not the pair, or null if there
    // is none.
    TWinControl* Strip() const {
        for (int I = 0; I < Edit->GetControlCount(); ++I)
            if (auto* W = dynamic_cast<TWinControl*>(Edit->GetControl(I)); W && !dynamic_cast<TSpin97*>(W))
                return W;
        return nullptr;
    }
    // Needs an existing pair, since the result of Pair() is used at once. Child 0 is the up
    // button, child 1 the down button.
    TToolbarButton97* Button(bool Up) const {
        return dynamic_cast<TToolbarButton97*>(Pair()->GetControl(Up ? 0 : 1));
    }
    template <class T> T* FindChild() const {
        for (int I = 0; I < Edit->GetControlCount(); ++I)
            if (auto* C = dynamic_cast<T*>(Edit->GetControl(I))) return C;
        return nullptr;
    }
    // A pixel of the edit's window, border included.
    win::COLORREF WindowPixel(int X, int Y) const {
        // The border is 3 pixels wide, so the window's pixel (146, 2) is the client point (143,
        // -1). The colour is read from the screen, so the window must be showing and already
        // painted.
        const TPoint P = Edit->ClientToScreen(TPoint{X - 3, Y - 3});
        return win::GetScreenPixel(P.x, P.y);
    }
    void PressButton(bool Up) {
        // Keeps this press from joining the last one into a double click. The wait ends before the
        // button goes down and does not count towards the repeat.
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        MoveTo(Button(Up), 4, 4);
        win::headless::ButtonDown();
    }
    void ClickButton(bool Up) {
        PressButton(Up);
        win::headless::ButtonUp();
    }
    // Returns the beeps since the previous call and moves the mark. Called for its effect alone,
    // it makes the next call forget the beeps of the set-up.
    int NewBeeps() {
        const int Now = win::headless::BeepCount();
        return Now - std::exchange(BeepsSeen, Now);
    }

    TProbeSpinEdit* Edit = nullptr;
    TPlusEdit97* Other = nullptr;
    int BeepsSeen = 0;
};

TRect BoundsOf(TControl* C) {
    return C->GetBoundsRect();
}

// The frame around the demonstration's pair, (146, 2, 183, 20) in window
// coordinates, in both looks. Where the frame's left columns cross the white
// separator strip (rows 3 to 18), the strip shows.
struct TFramePoint {
    const char* Name;
    int X, Y;
    win::COLORREF Inactive, Active;
};
// Right and bottom are exclusive, so the last column is 182 and the last row 19. The pair starts
// at 145 + 3 = 148 in the window; the frame begins two columns to its left, over the strip, and
// one row above it. The inactive look is the single colour Light, so only points with another
// active colour tell the looks apart.
const std::vector<TFramePoint> FramePoints = {
    {"top-left corner", 146, 2, Light, Face},
    {"top line", 160, 2, Light, Light},
    {"top-right corner", 182, 2, Light, Shadow},
    {"right line", 182, 10, Light, Shadow},
    {"bottom-left corner", 146, 19, Light, Face},
    {"bottom line", 160, 19, Light, Shadow},
    {"bottom line's second column", 147, 19, Light, Shadow},
    {"left line over the strip", 146, 10, Light, Light},
};

// Uses EXPECT, so that one run names each wrong point. The pixel reader is passed in because this
// function stands outside the fixture.
void ExpectFrame(bool Active, const std::function<win::COLORREF(int, int)>& Pixel) {
    for (const TFramePoint& P : FramePoints)
        EXPECT_EQ(Pixel(P.X, P.Y), Active ? P.Active : P.Inactive)
            << P.Name << " (" << P.X << ", " << P.Y << ") in the " << (Active ? "active" : "inactive")
            << " look";
}

} // namespace

TEST_F(SpinEditTest, Construction) {
    MakeEdit();
    // The name given in MakeEdit does not replace the text, because csSetCaption is off.
    EXPECT_EQ(Edit->GetText(), "0");
    EXPECT_FALSE(Edit->GetControlStyle().Contains(csSetCaption));
    EXPECT_EQ(Edit->GetSpinWidth(), 15);
    EXPECT_EQ(Edit->GetSpinKind(), skVertical);
    EXPECT_EQ(Edit->GetIncrement(), 0.0);
    ASSERT_NE(Pair(), nullptr);
    ASSERT_NE(Strip(), nullptr);
    // Owned by the edit and its children; the pair repeats and focuses the edit.
    for (TControl* C : {static_cast<TControl*>(Pair()), static_cast<TControl*>(Strip())}) {
        EXPECT_EQ(C->GetOwner(), Edit);
        EXPECT_EQ(C->GetParent(), Edit);
    }
    EXPECT_TRUE(Pair()->GetRepeating());
    EXPECT_EQ(Pair()->GetRepeatDelay(), 100);
    EXPECT_EQ(Pair()->GetRepeatInterval(), 100);
    // This is how a press on one of the buttons brings the focus to the edit.
    EXPECT_EQ(Pair()->GetFocusControl(), Edit);
    // The form is not shown in this test, so the pair has its SpinWidth of 15 but no place yet,
    // and keeps the height of 25 it was built with. The strip's -2 is the pair's left edge less 2.
    EXPECT_EQ(BoundsOf(Pair()), (TRect{0, 0, 15, 25})) << "placed at the first size handling";
    EXPECT_EQ(BoundsOf(Strip()), (TRect{-2, 0, 0, 29}));
    EXPECT_EQ(Strip()->GetBrush()->GetColor(), clWhite);
    EXPECT_EQ(Edit->GetUpGlyph()->GetWidth(), 7);
    EXPECT_EQ(Edit->GetDownGlyph()->GetHeight(), 4);
    EXPECT_EQ(Edit->GetUpLayout(), toolbar97::blGlyphLeft);
    EXPECT_EQ(Edit->GetDownMargin(), -1);
    EXPECT_EQ(Edit->GetUpNumGlyphs(), 1);
    EXPECT_EQ(Edit->GetDownSpacing(), 4);
}

TEST_F(SpinEditTest, DemonstrationGeometryAndFrame) {
    MakeDemoEdit();
    ShowAndFocusOther();
    // 22 less a border of 3 pixels above and below.
    EXPECT_EQ(Edit->GetClientHeight(), 16);
    // The right edge is 185 - 5 = 180 and the bottom 22 - 5 = 17, one row more than the client
    // area shows.
    EXPECT_EQ(BoundsOf(Pair()), (TRect{145, 0, 180, 17}));
    // 35 / 2 - 1 = 16 columns for the up button and the remaining 19 for the down button.
    EXPECT_EQ(BoundsOf(Button(true)), (TRect{0, 0, 16, 17}));
    EXPECT_EQ(BoundsOf(Button(false)), (TRect{16, 0, 35, 17}));
    EXPECT_EQ(Strip()->GetLeft(), 143);
    EXPECT_EQ(Strip()->GetTop(), 0);
    EXPECT_EQ(Strip()->GetHeight(), 29) << "the strip's height is set once";
    win::RECT Format{};
    // The formatting rectangle ends 3 pixels before the pair, at 145 - 3 = 142, which keeps the
    // text clear of the strip at 143.
    win::SendMessage(Edit->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    EXPECT_EQ(Format, (TRect{0, 0, 142, 17}));

    auto Pixel = [this](int X, int Y) { return WindowPixel(X, Y); };
    ExpectFrame(false, Pixel);
    Edit->SetFocus();
    win::PumpMessages();
    ExpectFrame(true, Pixel);
    // Drawn after the edit's own border: leaving repaints both.
    Other->SetFocus();
    win::PumpMessages();
    ExpectFrame(false, Pixel);
    // And after a full repaint of the border.
    Edit->SetFocus();
    // RDW_FRAME has the border painted again and RDW_UPDATENOW does it at once, so a frame drawn
    // only on a change of focus would be gone after this call.
    win::RedrawWindow(Edit->GetHandle(), nullptr, nullptr,
                      win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    win::PumpMessages();
    ExpectFrame(true, Pixel);
}

// The strip divides text from pair whatever colour the edit takes.
TEST_F(SpinEditTest, TheStripStaysWhite) {
    // Setup runs on an edit that is showing without the focus. EditColour is what the text area
    // must show afterwards, which proves that the edit's colour has really changed around the
    // strip.
    struct TRow {
        const char* Name;
        std::function<void(TSpinEdit97*)> Setup;
        win::COLORREF EditColour;
    };
    const TRow Rows[] = {
        {"a colour of its own", [](TSpinEdit97* E) { E->SetColor(clYellow); }, win::RGB(255, 255, 0)},
        {"the focus colours",
         [](TSpinEdit97* E) {
             // Switched on before the focus arrives, so that entering the edit already brings the
             // colours.
             E->SetChangeColorOnFocus(true);
             E->SetFocus();
         },
         win::RGB(0, 0, 128)},
        {"disabled", [](TSpinEdit97* E) { E->SetEnabled(false); }, Face},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        MakeDemoEdit();
        // Empty, so that no character covers the sampled pixel of the text area.
        Edit->SetText("");
        ShowAndFocusOther();
        Row.Setup(Edit);
        win::PumpMessages();
        // Client (100, 8) is text area, columns 143 and 144 the strip.
        EXPECT_EQ(WindowPixel(103, 11), Row.EditColour);
        // Samples both columns of the strip at the top, the middle and the bottom of a client area
        // 16 rows high. Adding 3 turns client into window coordinates.
        for (int X : {143, 144})
            for (int Y : {0, 8, 15})
                EXPECT_EQ(WindowPixel(X + 3, Y + 3), Light) << X << ", " << Y;
        // Frees the names and the place for the next MakeEdit, since the form itself is kept from
        // row to row.
        delete Edit;
        delete Other;
    }
}

TEST_F(SpinEditTest, ExponentStepShowsFifteenDigits) {
    // Fixes the decimal separator, so that the expected text does not depend on the machine's
    // settings.
    SetSeparators('.', ',');
    MakeDemoEdit();
    Edit->SetDisplayFormat(ffExponent);
    Edit->SetIncrement(123456789);
    ShowAndFocusOther();
    ClickButton(true);
    EXPECT_EQ(Edit->GetValue(), 123456789.0);
    // One digit before the point and 14 after it make the fifteen.
    EXPECT_EQ(Edit->GetText(), "1.23456789000000E+8");
    ClickButton(false);
    ClickButton(false);
    // One step up and two down: 123456789, 0, -123456789.
    EXPECT_EQ(Edit->GetValue(), -123456789.0);
    EXPECT_EQ(NewBeeps(), 0);
}

TEST_F(SpinEditTest, ZeroIncrementReformatsTheText) {
    MakeEdit();
    ShowForm();
    Edit->SetFocus();
    // Taking the focus selects the text, so the typing replaces the initial "0".
    Type("007");
    EXPECT_EQ(Edit->GetText(), "007");
    // Adds 0 but still writes the value back through the formatting, which drops the leading
    // zeros.
    Press(win::VK_UP);
    EXPECT_EQ(Edit->GetText(), "7");
    EXPECT_EQ(Edit->GetValue(), 7.0);
}

TEST_F(SpinEditTest, SizeHandling) {
    struct Row {
        const char* Name;
        int SpinWidth, Width, Height;
        int WantWidth;
        TRect WantPair;
    };
    // The edit is kept at least SpinWidth + 4 wide. The pair's right edge is Width - 5, its left
    // edge lies SpinWidth before that, and its height is Height - 5 but not less than 0. So a
    // SpinWidth of 15 in an edit set to 10 gives a width of 19 and a pair from -1 to 14.
    const std::vector<Row> Rows = {
        {"ordinary", 15, 121, 22, 121, {101, 0, 116, 17}},
        {"narrower than SpinWidth + 4 grows back", 15, 10, 22, 19, {-1, 0, 14, 17}},
        {"wide pair, narrow edit", 35, 20, 22, 39, {-1, 0, 34, 17}},
        {"5 tall: an empty pair", 15, 121, 5, 121, {101, 0, 116, 0}},
        {"3 tall: clamped at 0, not inverted", 15, 121, 3, 121, {101, 0, 116, 0}},
        {"widest pair a window can carry",
         std::numeric_limits<int>::max(),
         121,
         22,
         32767,
         {-1, 0, 32762, 17}},
        {"negative SpinWidth is an empty pair",
         std::numeric_limits<int>::min(),
         121,
         22,
         121,
         {116, 0, 116, 17}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        MakeEdit();
        ShowForm();
        // The largest int is the hard case: adding 4 to it does not fit an int, so the value has
        // to be limited before the sum. The result is a pair of 32763 in a window of 32767. The
        // smallest int counts as a width of 0.
        Edit->SetSpinWidth(R.SpinWidth);
        Edit->SetBounds(20, 20, R.Width, R.Height);
        EXPECT_EQ(Edit->GetWidth(), R.WantWidth);
        EXPECT_EQ(BoundsOf(Pair()), R.WantPair);
        EXPECT_EQ(Strip()->GetLeft(), R.WantPair.left - 2);
        // An empty pair must give empty buttons, not buttons of negative height.
        EXPECT_GE(Button(true)->GetHeight(), 0);
        EXPECT_GE(Button(false)->GetHeight(), 0);
        win::RECT Format{};
        win::SendMessage(Edit->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
        // The text area follows the pair even where that puts its right edge outside, as with a
        // left edge of -1, which gives -4.
        EXPECT_EQ(Format.right, R.WantPair.left - 3);
    }
}

TEST_F(SpinEditTest, SpinWidthRecreatesTheWindowOnlyOnAChange) {
    MakeEdit();
    ShowForm();
    Edit->SetValue(42);
    // Taken after ShowForm, because the first window counts too.
    const int Before = Edit->Creates;
    Edit->SetSpinWidth(15);
    // 15 is the width the edit already has, so the window must stay.
    EXPECT_EQ(Edit->Creates, Before);
    Edit->SetSpinWidth(30);
    EXPECT_EQ(Edit->Creates, Before + 1);
    EXPECT_EQ(Edit->GetSpinWidth(), 30);
    EXPECT_EQ(BoundsOf(Pair()), (TRect{86, 0, 116, 17}));
    // The value was set before the new window was made and must survive it.
    EXPECT_EQ(Edit->GetText(), "42");
    // Kind re-arranges the buttons and keeps the glyphs.
    Edit->SetSpinKind(skHorizontal);
    // 30 / 2 - 1 = 14 columns for the up button.
    EXPECT_EQ(BoundsOf(Button(true)), (TRect{0, 0, 14, 17}));
    EXPECT_EQ(Edit->GetUpGlyph()->GetPixel(3, 1), clBlack);
    // A change of Kind moves the buttons within the pair and needs no new window.
    EXPECT_EQ(Edit->Creates, Before + 1);
}

TEST_F(SpinEditTest, SpinWidthBeforeTheEditIsPlaced) {
    // Set in code before the edit has a parent: the formatting rectangle
    // waits for the window instead of failing for the want of one.
    auto* E = new TSpinEdit97(Form.get());
    E->SetSpinWidth(20);
    EXPECT_EQ(E->GetSpinWidth(), 20);
    // Shows that setting the width has not created a window on its own.
    EXPECT_FALSE(E->HandleAllocated());
    E->SetParent(Form.get());
    E->SetBounds(20, 20, 121, 22);
    ShowForm();
    EXPECT_EQ(E->GetSpinWidth(), 20);
    win::RECT Format{};
    win::SendMessage(E->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    // The pair starts at 121 - 5 - 20 = 96, and 3 less is 93: the width set early is applied once
    // the window exists.
    EXPECT_EQ(Format, (TRect{0, 0, 93, 17}));
}

TEST_F(SpinEditTest, SteppingByButtonsAndKeys) {
    using TAction = std::function<void(SpinEditTest&)>;
    // Builds an action that presses one key while others are held. Held and Key are captured by
    // value because the action runs after this call has returned. The held keys are let go at the
    // end, so they do not reach into the next row.
    auto Keys = [](std::vector<win::WORD> Held, win::WORD Key) {
        return [Held, Key](SpinEditTest&) {
            for (win::WORD H : Held)
                win::headless::KeyDown(H);
            Press(Key);
            for (win::WORD H : Held)
                win::headless::KeyUp(H);
        };
    };
    struct Row {
        const char* Name;
        double Start, Increment;
        TAction Act;
        double Want;
        int Beeps;
    };
    // The limits are -10 and 10. 8 + 4 = 12 is cut to 10 with a beep, while 6 + 4 = 10 is itself
    // an allowed value and stays silent. Ctrl and Shift do not change the size of the step.
    const std::vector<Row> Rows = {
        {"up button", 1, 2.5, [](SpinEditTest& T) { T.ClickButton(true); }, 3.5, 0},
        {"down button", 1, 2.5, [](SpinEditTest& T) { T.ClickButton(false); }, -1.5, 0},
        {"Up key", 1, 2, Keys({}, win::VK_UP), 3, 0},
        {"Down key", 1, 2, Keys({}, win::VK_DOWN), -1, 0},
        {"Ctrl+Up", 1, 2, Keys({win::VK_CONTROL}, win::VK_UP), 3, 0},
        {"Shift+Down", 1, 2, Keys({win::VK_SHIFT}, win::VK_DOWN), -1, 0},
        {"clamped at the upper limit, one beep", 8, 4, [](SpinEditTest& T) { T.ClickButton(true); }, 10, 1},
        {"clamped at the lower limit by key", -8, 4, Keys({}, win::VK_DOWN), -10, 1},
        {"landing on the limit: no beep", 6, 4, Keys({}, win::VK_UP), 10, 0},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        MakeEdit();
        // The start values lie within the limits, so the clamping seen in a row comes from its
        // step and not from the set-up.
        Edit->SetMinValue(-10);
        Edit->SetMaxValue(10);
        Edit->SetValue(R.Start);
        Edit->SetIncrement(R.Increment);
        ShowForm();
        Edit->SetFocus();
        // Starts the count afresh, so that only the beeps of the action are compared.
        NewBeeps();
        R.Act(*this);
        EXPECT_EQ(Edit->GetValue(), R.Want);
        EXPECT_EQ(NewBeeps(), R.Beeps);
    }
}

TEST_F(SpinEditTest, KeysStepBeforeOnKeyDownAndPassOn) {
    MakeEdit();
    Edit->SetIncrement(1);
    TLog Log;
    // Notes the text at the moment the handler runs, so "38 at 1" means that the step from 0 has
    // already been made.
    Edit->OnKeyDown = [&](TObject*, win::WORD& Key, TShiftState) {
        Log.push_back(std::to_string(Key) + " at " + Edit->GetText());
    };
    ShowForm();
    Edit->SetFocus();
    Press(win::VK_UP);
    Press(win::VK_DOWN);
    Press(win::VK_DOWN);
    Press(win::VK_LEFT);
    // 38, 40 and 37 are VK_UP, VK_DOWN and VK_LEFT. The left arrow reaches the handler without a
    // step.
    EXPECT_EQ(Log, (TLog{"38 at 1", "40 at 0", "40 at -1", "37 at -1"}));
}

TEST_F(SpinEditTest, PressFocusesTheEditThenStepsOnRelease) {
    MakeEdit();
    Edit->SetIncrement(1);
    ShowAndFocusOther();
    TLog Log;
    // Both handlers are installed after the focus has gone to Other, so the log begins with the
    // press.
    Edit->OnEnter = [&](TObject*) { Log.push_back("enter"); };
    Edit->OnChange = [&](TObject*) { Log.push_back("change " + Edit->GetText()); };
    PressButton(true);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Log, (TLog{"enter"})) << "the click at the press is swallowed";
    win::headless::ButtonUp();
    EXPECT_EQ(Log, (TLog{"enter", "change 1"}));
    // Held: one step per tick, one more at the release.
    PressButton(false);
    // The ticks at 100 and 200 ms and the release make three steps down from 1, which ends at -2.
    win::headless::AdvanceTime(250);
    win::headless::ButtonUp();
    EXPECT_EQ(Edit->GetValue(), -2.0);
}

// One press and release of the up button of an unfocused spin edit, from the
// focus it takes at the press to the OnChange of the clamped value.
TEST_F(SpinEditTest, OnePressOfTheUpButtonEndToEnd) {
    SetSeparators('.', ',');
    MakeDemoEdit();
    Edit->SetChangeColorOnFocus(true);
    Edit->SetMaxValue(10);
    Edit->SetValue(9.5);
    Edit->SetIncrement(1);
    ShowAndFocusOther();
    // The focus colours change the font, which fits the edit's height to it:
    // the frame's bottom and right lines are found from the height.
    auto ExpectFrameAt = [this](bool Active) {
        // Read on each call, because the focus can alter it. At a height of 22 the bottom line is
        // row 22 - 3 = 19, as in FramePoints.
        const int H = Edit->GetHeight();
        for (const TFramePoint& P : {TFramePoint{"top-left corner", 146, 2, Light, Face},
                                     TFramePoint{"top line", 160, 2, Light, Light},
                                     TFramePoint{"right line", 182, H / 2, Light, Shadow},
                                     TFramePoint{"bottom line", 160, H - 3, Light, Shadow}})
            EXPECT_EQ(WindowPixel(P.X, P.Y), Active ? P.Active : P.Inactive)
                << P.Name << (Active ? ", active" : ", inactive");
    };
    ExpectFrameAt(false);
    TLog Log;
    Edit->OnEnter = [&](TObject*) { Log.push_back("enter"); };
    Edit->OnChange = [&](TObject*) {
        // Notes the running total of beeps while OnChange runs, which shows whether the beep came
        // before the change or after it.
        Log.push_back("change " + Edit->GetText() + ", beeps " + std::to_string(win::headless::BeepCount()));
    };
    // Sets BeepsSeen to the total before the press, from which the expected log line below is
    // built.
    NewBeeps();

    // The press: focus with its select-all, colours, caret and active frame;
    // the repeat armed and its first click swallowed.
    PressButton(true);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->GetSelStart(), 0);
    // The three characters of "9.5".
    EXPECT_EQ(Edit->GetSelLength(), 3);
    EXPECT_EQ(Edit->GetColor(), clHighlight);
    EXPECT_EQ(Edit->GetFont()->GetColor(), clHighlightText);
    EXPECT_EQ(win::GetCaretOwner(), Edit->GetHandle());
    ExpectFrameAt(true);
    EXPECT_TRUE(Button(true)->Repeating);
    // The pair's delay, in place of the 400 a button starts with.
    EXPECT_EQ(Button(true)->RepeatDelay, 100);
    EXPECT_EQ(Edit->Ups, 0);
    EXPECT_EQ(Log, (TLog{"enter"}));

    // The release: repeat off, one OnUpClick from the pair, 10.5 clamped to
    // 10 with its beep before the text changes.
    win::headless::ButtonUp();
    EXPECT_FALSE(Button(true)->Repeating);
    EXPECT_EQ(Edit->Ups, 1);
    // The pair names itself as the sender, not the button that was pressed.
    EXPECT_EQ(Edit->UpSender, Pair());
    EXPECT_EQ(Edit->GetValue(), 10.0);
    EXPECT_EQ(Edit->GetText(), "10");
    // BeepsSeen still holds the total from before the press, so this comparison must come before
    // NewBeeps moves the mark.
    EXPECT_EQ(Log, (TLog{"enter", "change 10, beeps " + std::to_string(BeepsSeen + 1)}));
    EXPECT_EQ(NewBeeps(), 1);
    EXPECT_EQ(win::headless::Beeps().back(), win::MB_OK);
    ExpectFrameAt(true);
    // A repeat left armed would call UpClick again during this second.
    win::headless::AdvanceTime(1000);
    EXPECT_EQ(Edit->Ups, 1);
}

TEST_F(SpinEditTest, ReadOnlyRefusesEveryStepWithABeep) {
    MakeEdit();
    Edit->SetIncrement(1);
    Edit->SetValue(5);
    Edit->SetReadOnly(true);
    ShowForm();
    Edit->SetFocus();
    NewBeeps();
    ClickButton(true);
    EXPECT_EQ(NewBeeps(), 1) << "a click";
    PressButton(false);
    // The repeat goes on although its steps are refused, and the release is one more step to
    // refuse.
    win::headless::AdvanceTime(350);
    EXPECT_EQ(NewBeeps(), 3) << "a tick at 100, 200 and 300 ms";
    win::headless::ButtonUp();
    EXPECT_EQ(NewBeeps(), 1) << "the release";
    Press(win::VK_UP);
    Press(win::VK_DOWN);
    EXPECT_EQ(NewBeeps(), 2) << "the keys";
    EXPECT_EQ(Edit->GetText(), "5");
    EXPECT_EQ(Edit->GetValue(), 5.0);
    // Paste and cut are dropped: not even the cut's copy reaches the clipboard.
    win::SetClipboardText("99");
    // With the whole text selected, a cut that went through would change both the text and the
    // clipboard.
    Edit->SelectAll();
    Ctrl('V');
    Ctrl('X');
    // Sends the message directly, past the key handling, so the refusal cannot rest on the
    // shortcut alone.
    Edit->Perform(win::WM_CUT);
    EXPECT_EQ(Edit->GetText(), "5");
    EXPECT_EQ(win::GetClipboardText(), "99");
    // Unlike the steps, these are refused in silence.
    EXPECT_EQ(NewBeeps(), 0);
}

TEST_F(SpinEditTest, EditorDisabledStillStepsAndPastes) {
    MakeEdit();
    Edit->SetIncrement(1);
    Edit->SetEditorEnabled(false);
    ShowForm();
    Edit->SetFocus();
    // The key and the click take one step each, from 0 to 2.
    Press(win::VK_UP);
    ClickButton(true);
    EXPECT_EQ(Edit->GetValue(), 2.0);
    win::SetClipboardText("12");
    Edit->SelectAll();
    // The pasted text replaces the selection, so the result is "12" and not "122" or "212".
    Edit->Perform(win::WM_PASTE);
    EXPECT_EQ(Edit->GetText(), "12");
    Edit->SelectAll();
    Edit->Perform(win::WM_CUT);
    EXPECT_EQ(Edit->GetText(), "");
    EXPECT_EQ(win::GetClipboardText(), "12");
}

TEST_F(SpinEditTest, ClickHandlersAreTheVirtualOnes) {
    MakeEdit();
    Edit->SetIncrement(1);
    Edit->PassOn = false;
    ShowForm();
    ClickButton(true);
    // The key takes the same virtual way as the button, so both land in the override, and with
    // PassOn off the value stays 0.
    Press(win::VK_UP);
    EXPECT_EQ(Edit->Ups, 2);
    EXPECT_EQ(Edit->GetValue(), 0.0);
}

TEST_F(SpinEditTest, FrameUnderThePointerFollowsTheBehaviour) {
    struct Row {
        const char* Name;
        TBehaviour Behaviour;
        bool ActiveWhileOver;
    };
    for (const Row& R : {Row{"mb97Style: the pointer alone changes nothing", mb97Style, false},
                         Row{"mbEasyStyle: active while over the edit or its pair", mbEasyStyle, true}}) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        MakeDemoEdit();
        Edit->SetBehaviour(R.Behaviour);
        int Enters = 0;
        Edit->OnMouseEnter = [&](TObject*) { ++Enters; };
        // The focus stays with Other, so the pointer is the only thing left that could change the
        // look.
        ShowAndFocusOther();
        auto Pixel = [this](int X, int Y) { return WindowPixel(X, Y); };
        MoveTo(Edit, 20, 8);
        ExpectFrame(R.ActiveWhileOver, Pixel);
        // Onto the pair: the edit hears a leave, then the button's enter.
        MoveTo(Button(true), 5, 5);
        ExpectFrame(R.ActiveWhileOver, Pixel);
        // One enter for the edit and one for the button, under both behaviours: the behaviour
        // decides about the look, not about the events.
        EXPECT_EQ(Enters, 2);
        EXPECT_FALSE(Button(true)->GetMouseInControl()) << "the button drops its hover look";
        MoveTo(Button(false), 5, 5);
        EXPECT_FALSE(Button(false)->GetMouseInControl());
        ExpectFrame(R.ActiveWhileOver, Pixel);
        MoveTo(Edit, 300, 300);
        ExpectFrame(false, Pixel);
    }
}

TEST_F(SpinEditTest, ExitChecksTheRangeAndRedraws) {
    SetSeparators('.', ',');
    MakeDemoEdit();
    Edit->SetMinValue(0);
    Edit->SetMaxValue(10);
    ShowAndFocusOther();
    Edit->SetFocus();
    // A value above the maximum may stand in the text while it is being typed.
    Type("12");
    NewBeeps();
    // Tab moves the focus on, and leaving the edit runs the range check that turns 12 into 10.
    Press(win::VK_TAB);
    EXPECT_FALSE(Edit->Focused());
    EXPECT_EQ(Edit->GetText(), "10");
    EXPECT_EQ(NewBeeps(), 2) << "the numeric edit's two; the second check finds nothing";
    ExpectFrame(false, [this](int X, int Y) { return WindowPixel(X, Y); });
}

TEST_F(SpinEditTest, DestroyedWhileFocusedAndHovered) {
    MakeDemoEdit();
    Edit->SetBehaviour(mbEasyStyle);
    ShowForm();
    Edit->SetFocus();
    MoveTo(Button(true), 5, 5);
    // From here the edit has the focus and the pointer, and one of its buttons is held down.
    win::headless::ButtonDown();
    // Destroyed in the middle of the press. The release, the 500 ms in which a repeat would tick
    // and the pending messages must not reach the edit or its children. The pointer Edit is stale
    // afterwards.
    delete Edit;
    win::headless::ButtonUp();
    win::headless::AdvanceTime(500);
    win::PumpMessages();
    // Looked up by name, because the pointer can no longer be used.
    EXPECT_EQ(Form->FindComponent("SpinEdit"), nullptr);
}

TEST_F(SpinEditTest, StoredForm) {
    Form->SetName("Host");
    MakeDemoEdit();
    Edit->SetIncrement(123456789);
    Edit->SetDownCaption("less");
    // Takes the up glyph, 7 pixels wide, as the source of the mask, which explains the width
    // expected after reading.
    Edit->SetupMask(Edit->GetUpGlyph());
    const std::string Text = WriteComponent(Form.get());
    EXPECT_NE(Text.find("SpinWidth = 35"), std::string::npos) << Text;
    EXPECT_NE(Text.find("SpinKind = skHorizontal"), std::string::npos);
    EXPECT_EQ(Text.find("object TSpin97"), std::string::npos) << "the pair is not stored";
    TForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    auto* R = dynamic_cast<TSpinEdit97*>(Copy.FindComponent("SpinEdit"));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->GetSpinWidth(), 35);
    EXPECT_EQ(R->GetSpinKind(), skHorizontal);
    EXPECT_EQ(R->GetIncrement(), 123456789.0);
    EXPECT_EQ(R->GetDownCaption(), "less");
    EXPECT_EQ(R->GetUpMask()->GetWidth(), 7);
    // The pair and the strip come from the constructor, and reading must not add a second set.
    EXPECT_EQ(R->GetControlCount(), 2);
}

TEST_F(SpinEditTest, DragSettingsAreStoredAtTheirInheritedPlaces) {
    // Both the spin edit and a pair of its own, as a designer would store them.
    Form->SetName("Host");
    MakeEdit();
    auto* Spin = Add<TSpin97>(200, 20, 20, 25);
    Spin->SetName("Spin");
    for (TControl* C : {static_cast<TControl*>(Edit), static_cast<TControl*>(Spin)}) {
        C->SetDragMode(dmAutomatic);
        C->SetDragCursor(crHandPoint);
    }
    const std::string Text = WriteComponent(Form.get());
    // Matching both lines as one string also fixes their order and that nothing stands between
    // them.
    const std::string Pair = "DragCursor = crHandPoint\n    DragMode = dmAutomatic\n";
    const auto InEdit = Text.find(Pair);
    // If the first search fails, npos + 1 wraps to 0 and this search fails as well, so one
    // assertion covers both. The edit was created first and is expected first in the text.
    const auto InSpin = Text.find(Pair, InEdit + 1);
    ASSERT_NE(InSpin, std::string::npos) << Text;
    // The edit's come with the flat edit's, before the spin edit's own; the
    // pair's after its Down group.
    EXPECT_LT(InEdit, Text.find("DownGlyph.Data")) << Text;
    // The edit stores a DownLayout and an UpGlyph of its own, so the searches for the pair's must
    // start at its object line.
    const auto SpinStart = Text.find("object Spin:");
    EXPECT_LT(Text.find("DownLayout", SpinStart), InSpin) << Text;
    EXPECT_GT(Text.find("UpGlyph", SpinStart), InSpin) << Text;

    TForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    for (const char* Name : {"SpinEdit", "Spin"}) {
        auto* C = dynamic_cast<TControl*>(Copy.FindComponent(Name));
        ASSERT_NE(C, nullptr) << Name;
        EXPECT_EQ(C->GetDragMode(), dmAutomatic) << Name;
        EXPECT_EQ(C->GetDragCursor(), crHandPoint) << Name;
    }
}
