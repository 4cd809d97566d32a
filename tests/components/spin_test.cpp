// SPDX-License-Identifier: MIT
// TSpin97 on a form: construction and glyphs, the two arrangements, the event
// pattern of presses with and without auto-repeat on the virtual clock, the
// focus control (destroyed, refusing the focus), hover per button, and the
// stored form.
#include "plusedit_fixture.h"

#include "components/Spin97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

using TLog = std::vector<std::string>;

// An edit that counts the calls of SetFocus made on it.
class TFocusCounter : public TEdit {
public:
    using TEdit::TEdit;
    // Counts before forwarding, so a call that ends in an exception is counted too.
    void SetFocus() override {
        ++Calls;
        TEdit::SetFocus();
    }
    int Calls = 0;
};

// A test builds one pair with MakeSpin, shows the form, empties the log with Take, drives the
// mouse and the virtual clock, and compares what Steps or Take returns. Events arrive in Log as
// words, exceptions in Errors as text.
class SpinTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        // An exception that leaves a message handler ends up here and not in the test body, which
        // is why a refusal is checked through Errors and not with EXPECT_THROW.
        Application->OnException = [this](TObject*, const std::exception& E) { Errors.push_back(E.what()); };
    }
    void TearDown() override {
        // The handler captures this, so it must not outlive the fixture and is taken off before
        // the base takes down the rest.
        Application->OnException = nullptr;
        EditFixture::TearDown();
    }

    // The form owns the pair. Width and height stay as the constructor left them, and the
    // arrangement tests count on that. The handlers compare the sender with Spin, which is
    // assigned last, so an event sent by anything but the newest pair, one of its buttons for
    // instance, shows up under a different word.
    TSpin97* MakeSpin(int Left = 20, int Top = 20) {
        auto* S = new TSpin97(Form.get());
        S->SetName("Spin");
        S->SetParent(Form.get());
        S->SetLeft(Left);
        S->SetTop(Top);
        S->OnUpClick = [this](TObject* Sender) {
            Log.push_back(Sender == Spin ? "up" : "up from elsewhere");
        };
        S->OnDownClick = [this](TObject* Sender) {
            Log.push_back(Sender == Spin ? "down" : "down from elsewhere");
        };
        S->OnMouseEnter = [this](TObject* Sender) { Log.push_back(Sender == Spin ? "enter" : "enter?"); };
        S->OnMouseExit = [this](TObject* Sender) { Log.push_back(Sender == Spin ? "exit" : "exit?"); };
        // The pair's window events never fire for presses on the buttons.
        S->TControl::OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Log.push_back("pair window down");
        };
        Spin = S;
        return S;
    }
    // The up button is child 0 and the down button child 1. The cast gives null for a child of
    // another type, which Construction checks.
    static TToolbarButton97* UpOf(TSpin97* S) { return dynamic_cast<TToolbarButton97*>(S->GetControl(0)); }
    static TToolbarButton97* DownOf(TSpin97* S) { return dynamic_cast<TToolbarButton97*>(S->GetControl(1)); }
    // Leaves an empty log behind, so each call returns only what happened since the one before.
    TLog Take() { return std::exchange(Log, {}); }
    // The log without the hover events, for the tests about steps.
    TLog Steps() {
        // Takes the whole log: the hover events are thrown away here, not kept for a later Take.
        // They are in it because PressOn moves the pointer before it presses.
        TLog Got = Take();
        std::erase_if(Got, [](const std::string& E) { return E == "enter" || E == "exit"; });
        return Got;
    }

    // A press and release far enough apart from the last one to be no double click.
    static void PressOn(TControl* C, win::TMouseButton B = win::TMouseButton::Left) {
        // Without the wait, two presses in one test could count as a double click. It comes before
        // the press, so it uses up nothing of the repeat delay. The button stays down until
        // Release.
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        MoveTo(C, 3, 3);
        win::headless::ButtonDown(B);
    }
    // Releases wherever the pointer is now, so a MoveTo between PressOn and this call makes a
    // release outside the button.
    static void Release(win::TMouseButton B = win::TMouseButton::Left) { win::headless::ButtonUp(B); }

    TSpin97* Spin = nullptr;
    TLog Log;
    std::vector<std::string> Errors;
};

// Relative to the parent, with right and bottom just past the last pixel: {0, 12, 20, 25} is 13
// rows high.
TRect BoundsOf(TControl* C) {
    return C->GetBoundsRect();
}

} // namespace

TEST_F(SpinTest, Construction) {
    TSpin97* S = MakeSpin();
    EXPECT_EQ(S->GetWidth(), 20);
    EXPECT_EQ(S->GetHeight(), 25);
    EXPECT_EQ(S->GetIncrement(), 0.0);
    EXPECT_EQ(S->GetKind(), skVertical);
    EXPECT_FALSE(S->GetRepeating());
    // These are the pair's own defaults. The buttons start with a delay of 400 and get the pair's
    // values only when they are pressed.
    EXPECT_EQ(S->GetRepeatDelay(), 100);
    EXPECT_EQ(S->GetRepeatInterval(), 100);
    EXPECT_EQ(S->GetFocusControl(), nullptr);
    EXPECT_FALSE(S->GetControlStyle().Contains(csAcceptsControls));
    // With csSetCaption the name given in MakeSpin would have become the caption as well.
    EXPECT_FALSE(S->GetControlStyle().Contains(csSetCaption));
    EXPECT_TRUE(S->GetControlStyle().Contains(csOpaque));
    // Asserted, because the loop below fetches the children by index.
    ASSERT_EQ(S->GetControlCount(), 2);
    // Owned and parented by the pair; the glyphs come from this module's resources.
    for (auto [B, Name] : {std::pair{UpOf(S), "up"}, std::pair{DownOf(S), "down"}}) {
        SCOPED_TRACE(Name);
        ASSERT_NE(B, nullptr);
        EXPECT_EQ(B->GetOwner(), S);
        EXPECT_EQ(B->GetParent(), S);
        EXPECT_EQ(B->GetGlyph()->GetWidth(), 7);
        EXPECT_EQ(B->GetGlyph()->GetHeight(), 4);
        EXPECT_EQ(B->GetNumGlyphs(), 1);
        EXPECT_FALSE(B->Repeating);
        EXPECT_EQ(B->RepeatDelay, 400);
    }
    // The up triangle points up, the down one down (black apex in row 1 or 3).
    EXPECT_EQ(UpOf(S)->GetGlyph()->GetPixel(3, 1), clBlack);
    // Column 1 of row 1 lies beside the apex of the up triangle but inside the wide part of the
    // down one, so swapped glyphs would fail here.
    EXPECT_NE(UpOf(S)->GetGlyph()->GetPixel(1, 1), clBlack);
    EXPECT_EQ(DownOf(S)->GetGlyph()->GetPixel(1, 1), clBlack);
    EXPECT_EQ(S->GetUpLayout(), toolbar97::blGlyphLeft);
    EXPECT_EQ(S->GetDownMargin(), -1);
    EXPECT_EQ(S->GetUpSpacing(), 4);
    EXPECT_TRUE(S->GetUpMask()->GetEmpty());
    // Not placed until the window reports its first size.
    EXPECT_EQ(BoundsOf(UpOf(S)), (TRect{0, 0, 23, 22}));
    ShowForm();
    // 25 / 2 = 12 rows go to the up button and the remaining 13 to the down button.
    EXPECT_EQ(BoundsOf(UpOf(S)), (TRect{0, 0, 20, 12}));
    EXPECT_EQ(BoundsOf(DownOf(S)), (TRect{0, 12, 20, 25}));
}

TEST_F(SpinTest, UpAndDownGroupsLiveInTheButtons) {
    TSpin97* S = MakeSpin();
    // Both passes use the same pair, so the second one starts with what the first has left in the
    // up button.
    for (bool Up : {true, false}) {
        SCOPED_TRACE(Up ? "up" : "down");
        TToolbarButton97* B = Up ? UpOf(S) : DownOf(S);
        TToolbarButton97* Other = Up ? DownOf(S) : UpOf(S);
        // Written through the pair, seen in the button ...
        Up ? S->SetUpCaption("More") : S->SetDownCaption("Less");
        Up ? S->SetUpLayout(toolbar97::blGlyphTop) : S->SetDownLayout(toolbar97::blGlyphTop);
        Up ? S->SetUpMargin(2) : S->SetDownMargin(2);
        Up ? S->SetUpSpacing(-1) : S->SetDownSpacing(-1);
        Up ? S->SetUpNumGlyphs(2) : S->SetDownNumGlyphs(2);
        TBitmap Mask;
        Mask.SetSize(7, 4);
        Up ? S->SetUpMask(&Mask) : S->SetDownMask(&Mask);
        EXPECT_EQ(B->GetCaption(), Up ? "More" : "Less");
        EXPECT_EQ(B->GetLayout(), toolbar97::blGlyphTop);
        EXPECT_EQ(B->GetMargin(), 2);
        EXPECT_EQ(B->GetSpacing(), -1);
        EXPECT_EQ(B->GetNumGlyphs(), 2);
        EXPECT_EQ(B->GetGlyphMask()->GetWidth(), 7);
        // ... and written in the button, read through the pair: no copy.
        B->SetMargin(5);
        B->SetCaption("x");
        EXPECT_EQ(Up ? S->GetUpMargin() : S->GetDownMargin(), 5);
        EXPECT_EQ(Up ? S->GetUpCaption() : S->GetDownCaption(), "x");
        // Compares addresses, not pixels: a bitmap with equal content would not do.
        EXPECT_EQ(Up ? S->GetUpGlyph() : S->GetDownGlyph(), B->GetGlyph());
        // In the up pass the down button still has its initial -1; in the down pass the up button
        // has the 5 written one pass earlier.
        EXPECT_EQ(Other->GetMargin(), Up ? -1 : 5) << "the other button keeps its own";
    }
}

TEST_F(SpinTest, ArrangementsCoverTheClientArea) {
    struct Row {
        const char* Name;
        TSpin97Kind Kind;
        int W, H;
        TRect Up, Down;
    };
    // Vertically the up button gets H / 2 rows, horizontally W / 2 - 1 columns but not less than
    // 0. The down button begins where the up button ends and runs to the edge. So a width of 35
    // gives 17 - 1 = 16 and 19 columns, and a width of 1 gives 0 - 1, raised to 0, and 1.
    const std::vector<Row> Rows = {
        {"vertical 20x25: odd pixel to the down button", skVertical, 20, 25, {0, 0, 20, 12}, {0, 12, 20, 25}},
        {"vertical 20x24", skVertical, 20, 24, {0, 0, 20, 12}, {0, 12, 20, 24}},
        {"horizontal 35x17: up one short of half", skHorizontal, 35, 17, {0, 0, 16, 17}, {16, 0, 35, 17}},
        {"horizontal 20x25", skHorizontal, 20, 25, {0, 0, 9, 25}, {9, 0, 20, 25}},
        {"horizontal 2 wide", skHorizontal, 2, 10, {0, 0, 0, 10}, {0, 0, 2, 10}},
        {"horizontal 1 wide: up clamped at 0", skHorizontal, 1, 10, {0, 0, 0, 10}, {0, 0, 1, 10}},
        {"horizontal 0 wide", skHorizontal, 0, 10, {0, 0, 0, 10}, {0, 0, 0, 10}},
        {"vertical 1 tall", skVertical, 8, 1, {0, 0, 8, 0}, {0, 0, 8, 1}},
    };
    TSpin97* S = MakeSpin();
    // The buttons are placed when the window reports its size, so the form is shown before the
    // rows run.
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The pair is reused from row to row, so a row also shows that nothing of the previous
        // arrangement stays behind. Kind and size are both set before the bounds are compared.
        S->SetKind(R.Kind);
        S->SetBounds(20, 20, R.W, R.H);
        EXPECT_EQ(BoundsOf(UpOf(S)), R.Up);
        EXPECT_EQ(BoundsOf(DownOf(S)), R.Down);
        // The glyphs do not swap with the arrangement.
        EXPECT_EQ(UpOf(S)->GetGlyph()->GetPixel(3, 1), clBlack);
    }
}

TEST_F(SpinTest, ReArrangedOnSizeAndKindChangesOnly) {
    TSpin97* S = MakeSpin();
    ShowForm();
    // Moved by hand, so that a re-arrangement shows.
    UpOf(S)->SetBounds(1, 1, 5, 5);
    S->SetKind(skVertical);
    EXPECT_EQ(BoundsOf(UpOf(S)), (TRect{1, 1, 6, 6})) << "same Kind: nothing re-arranged";
    // A real change of Kind replaces the bounds set by hand: 20 / 2 - 1 = 9 columns for the up
    // button.
    S->SetKind(skHorizontal);
    EXPECT_EQ(BoundsOf(UpOf(S)), (TRect{0, 0, 9, 25}));
    // One pixel per step, as the demonstration's click handlers resize their pairs.
    S->OnUpClick = [S](TObject*) { S->SetWidth(S->GetWidth() + 1); };
    // The handler resizes the pair from inside the click, so the buttons are re-arranged while the
    // release is still being handled.
    PressOn(UpOf(S));
    Release();
    EXPECT_EQ(S->GetWidth(), 21);
    // 21 / 2 - 1 is still 9, so the added pixel goes to the down button.
    EXPECT_EQ(BoundsOf(UpOf(S)), (TRect{0, 0, 9, 25}));
    EXPECT_EQ(BoundsOf(DownOf(S)), (TRect{9, 0, 21, 25}));
    S->SetHeight(30);
    EXPECT_EQ(BoundsOf(DownOf(S)), (TRect{9, 0, 21, 30}));
}

TEST_F(SpinTest, EventPatternOfPresses) {
    struct Row {
        const char* Name;
        bool Repeating;
        bool UpButton;
        std::uint64_t Hold; // ms between press and release
        bool ReleaseOutside;
        TLog Want;
    };
    // With the pair's defaults of 100 ms for both delay and interval, ticks fall at 100, 200 and
    // 300 ms. A hold of 350 ms gives these three and one more event for the release, while 99 ms
    // ends before the first tick and leaves the release alone.
    const std::vector<Row> Rows = {
        {"plain click: one event on release", false, true, 0, false, {"up"}},
        {"plain click on the down button", false, false, 0, false, {"down"}},
        {"plain, held long: still one", false, true, 1000, false, {"up"}},
        {"plain, released outside: none", false, true, 0, true, {}},
        {"repeating, click shorter than the delay: one", true, true, 99, false, {"up"}},
        {"repeating, held 350 ms: three ticks and the release",
         true,
         true,
         350,
         false,
         {"up", "up", "up", "up"}},
        {"repeating, held 350 ms, released outside: the ticks only",
         true,
         false,
         350,
         true,
         {"down", "down"}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // A fresh form for each row, so that no pressed button or running repeat carries over.
        // Spin is stale until MakeSpin assigns it again.
        TearDown();
        SetUp();
        TSpin97* S = MakeSpin();
        // The pair passes this on to the button at the press, so it has to be set before PressOn.
        S->SetRepeating(R.Repeating);
        ShowForm();
        TToolbarButton97* B = R.UpButton ? UpOf(S) : DownOf(S);
        PressOn(B);
        // Drops the hover event of the move and whatever else the press has logged, so that Steps
        // covers the hold and the release.
        Take();
        // Of 350 ms, 250 pass inside, enough for the ticks at 100 and 200, and 100 outside, where
        // the one due at 300 does not come. For a hold of 0 both waits are 0.
        if (R.ReleaseOutside) {
            // Held inside for the ticks, then out for the rest of the hold.
            win::headless::AdvanceTime(R.Hold > 100 ? 250 : 0);
            MoveTo(B, 60, 60);
            win::headless::AdvanceTime(R.Hold > 100 ? R.Hold - 250 : R.Hold);
        } else {
            win::headless::AdvanceTime(R.Hold);
        }
        Release();
        EXPECT_EQ(Steps(), R.Want);
        // A repeat left running would log its ticks during this second.
        win::headless::AdvanceTime(1000);
        EXPECT_EQ(Steps(), TLog{}) << "nothing after the release";
        EXPECT_FALSE(B->Repeating) << "only the button's Repeating is reset at the release";
    }
}

TEST_F(SpinTest, RepeatTimingIsWrittenIntoThePressedButton) {
    TSpin97* S = MakeSpin();
    S->SetRepeating(true);
    // The two values differ from each other and from the pair's defaults, so a swap or a value not
    // passed on would show.
    S->SetRepeatDelay(50);
    S->SetRepeatInterval(70);
    ShowForm();
    PressOn(DownOf(S));
    EXPECT_TRUE(DownOf(S)->Repeating);
    EXPECT_EQ(DownOf(S)->RepeatDelay, 50);
    EXPECT_EQ(DownOf(S)->RepeatInterval, 70);
    EXPECT_EQ(UpOf(S)->RepeatDelay, 400) << "the other button is left alone";
    Take();
    // Ticks at 50, 120 and 190 ms.
    win::headless::AdvanceTime(49);
    EXPECT_TRUE(Take().empty());
    // Completes the delay of 50 ms and brings the first tick. The 140 ms after it reach 50 + 70 +
    // 70 = 190, exactly the third.
    win::headless::AdvanceTime(1);
    win::headless::AdvanceTime(140);
    EXPECT_EQ(Take(), (TLog{"down", "down", "down"}));
    Release();
    // The release steps once more on top of the ticks.
    EXPECT_EQ(Take(), (TLog{"down"}));
    // The timing stays in the button; only Repeating went back.
    EXPECT_FALSE(DownOf(S)->Repeating);
    EXPECT_EQ(DownOf(S)->RepeatDelay, 50);
    win::headless::AdvanceTime(1000);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SpinTest, PressFocusesTheFocusControlFirst) {
    auto* Edit = Add<TFocusCounter>(100, 20, 80, 22);
    auto* Other = Add<TEdit>(100, 60, 80, 22);
    TSpin97* S = MakeSpin();
    S->SetFocusControl(Edit);
    S->SetRepeating(true);
    ShowForm();
    // SetFocus raises for a control that is not showing, so it has to wait for ShowForm.
    Other->SetFocus();
    // Replaces the handler from MakeSpin. The focus is asked for during the step itself, so the
    // logged word proves the order: first the focus, then the event.
    S->OnUpClick = [&](TObject*) { Log.push_back(Edit->Focused() ? "up, edit focused" : "up"); };
    for (auto [Button, Name] : {std::pair{win::TMouseButton::Left, "left"},
                                std::pair{win::TMouseButton::Right, "right: focus, no step"}}) {
        SCOPED_TRACE(Name);
        // Moves the focus away, so that the press has to bring it back in both passes.
        Other->SetFocus();
        Edit->Calls = 0;
        Take();
        PressOn(UpOf(S), Button);
        EXPECT_TRUE(Edit->Focused());
        EXPECT_EQ(Edit->Calls, 1);
        Release(Button);
        EXPECT_EQ(Steps(), Button == win::TMouseButton::Left ? TLog{"up, edit focused"} : TLog{});
    }
    // Already focused: SetFocus is not called again.
    Edit->Calls = 0;
    PressOn(UpOf(S));
    Release();
    EXPECT_EQ(Edit->Calls, 0);
    EXPECT_EQ(Steps(), (TLog{"up, edit focused"}));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SpinTest, ClicksFireWhateverTheIncrement) {
    TSpin97* S = MakeSpin();
    ShowForm();
    // The pair reports clicks and does not judge the step, so zero, a negative and a huge
    // Increment must neither block an event nor add one.
    for (double Increment : {0.0, -2.5, 1e300}) {
        S->SetIncrement(Increment);
        PressOn(DownOf(S));
        Release();
        EXPECT_EQ(Steps(), (TLog{"down"})) << Increment;
        EXPECT_EQ(S->GetIncrement(), Increment);
    }
}

TEST_F(SpinTest, DestroyedFocusControlIsForgotten) {
    // Owned by the form, as the pair is, and owned by nobody: both are heard of.
    auto* Sibling = Add<TEdit>(100, 20, 80, 22);
    // An owner tells its components when one of them goes. A control without an owner is heard of
    // only if the pair has asked it for notice itself.
    auto Stranger = std::make_unique<TEdit>(nullptr);
    Stranger->SetParent(Form.get());
    Stranger->SetBounds(100, 60, 80, 22);
    TSpin97* S = MakeSpin();
    S->SetRepeating(true);
    ShowForm();
    for (TWinControl* Target :
         {static_cast<TWinControl*>(Sibling), static_cast<TWinControl*>(Stranger.get())}) {
        S->SetFocusControl(Target);
        if (Target == Sibling)
            delete Sibling;
        else
            Stranger.reset();
        // Checked before the press, which would otherwise go to a deleted control.
        EXPECT_EQ(S->GetFocusControl(), nullptr);
        // The press focuses nothing and still steps.
        Take();
        PressOn(UpOf(S));
        Release();
        EXPECT_EQ(Steps(), (TLog{"up"}));
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SpinTest, ReplacedFocusControlIsNoLongerTracked) {
    auto Old = std::make_unique<TEdit>(nullptr);
    auto* New = Add<TEdit>(100, 20, 80, 22);
    TSpin97* S = MakeSpin();
    // Only the reference matters here: Old has neither owner nor parent and never takes the focus.
    S->SetFocusControl(Old.get());
    S->SetFocusControl(New);
    // The end of Old must not clear the reference, which by now belongs to New.
    Old.reset();
    EXPECT_EQ(S->GetFocusControl(), New);
    // And the pair going first leaves nothing behind in the control it pointed at.
    auto Kept = std::make_unique<TEdit>(nullptr);
    S->SetFocusControl(Kept.get());
    // A component takes itself off its owner's list, so the form will not delete the pair again.
    // Spin dangles from here on and must not be used.
    delete S;
    // The check is that this runs through: a registration left in Kept would lead to the deleted
    // pair.
    Kept.reset();
}

TEST_F(SpinTest, RefusedFocusIsReportedAndArmsNoRepeat) {
    auto* Hidden = Add<TEdit>(100, 20, 80, 22);
    // An invisible control makes SetFocus raise, which serves as the refusal.
    Hidden->SetVisible(false);
    TSpin97* S = MakeSpin();
    S->SetRepeating(true);
    S->SetFocusControl(Hidden);
    ShowForm();
    Take();
    PressOn(UpOf(S));
    // Asserted, because the next line reads Errors[0].
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Cannot focus"), std::string::npos) << Errors[0];
    // The focus is tried before the button is armed, so the exception leaves Repeating off.
    EXPECT_FALSE(UpOf(S)->Repeating);
    // With a delay and an interval of 100 ms an armed button would tick five times in this span.
    win::headless::AdvanceTime(500);
    Release();
    EXPECT_EQ(Steps(), TLog{}) << "no tick, no click for the refused press";
    // The program goes on: once the control can take the focus, presses work.
    Hidden->SetVisible(true);
    PressOn(UpOf(S));
    // Long enough for the tick at 100 ms only; the release adds the second event.
    win::headless::AdvanceTime(150);
    Release();
    EXPECT_EQ(Steps(), (TLog{"up", "up"}));
    EXPECT_TRUE(Hidden->Focused());
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(SpinTest, HoverIsReportedPerButton) {
    TSpin97* S = MakeSpin();
    S->SetKind(skHorizontal);
    // Gives the up button 40 / 2 - 1 = 19 columns, on which the positions below depend.
    S->SetWidth(40);
    std::vector<std::tuple<int, int>> Moves;
    // The sender is the pair, while X and Y count from the button under the pointer, so a handler
    // cannot use them as positions in the pair.
    S->OnMouseMove = [&](TObject* Sender, TShiftState, int X, int Y) {
        if (Sender == S) Moves.emplace_back(X, Y);
    };
    ShowForm();
    MoveTo(S, 2, 5);
    EXPECT_EQ(Take(), (TLog{"enter"}));
    // Straight from one button to the other: exit, then enter.
    MoveTo(S, 25, 6);
    EXPECT_EQ(Take(), (TLog{"exit", "enter"}));
    ASSERT_FALSE(Moves.empty());
    // Relative to the button under the pointer (the down button starts at 19).
    EXPECT_EQ(Moves.back(), (std::tuple{6, 6}));
    MoveTo(S, 200, 200);
    EXPECT_EQ(Take(), (TLog{"exit"}));
    // Taken and dropped on request, through the button's own operations.
    S->MouseEntered(true);
    // The argument true stands for the up button, false for the down button.
    EXPECT_TRUE(UpOf(S)->GetMouseInControl());
    EXPECT_FALSE(DownOf(S)->GetMouseInControl());
    S->MouseLeft(true);
    S->MouseEntered(false);
    EXPECT_TRUE(DownOf(S)->GetMouseInControl());
    S->MouseLeft(false);
    EXPECT_FALSE(DownOf(S)->GetMouseInControl());
    // One event for each of the four calls, although the real pointer is still at (200, 200).
    EXPECT_EQ(Take(), (TLog{"enter", "exit", "enter", "exit"}));
}

TEST_F(SpinTest, StoredForm) {
    Form->SetName("Host");
    // Needs a name, so that the stored FocusControl can refer to it and find it again on reading.
    auto* Edit = Add<TEdit>(100, 20, 80, 22);
    Edit->SetName("Edit");
    TSpin97* S = MakeSpin();
    std::string Text = WriteComponent(Form.get());
    // A fresh pair stores both glyphs and both layouts, no Increment, no Kind.
    EXPECT_NE(Text.find("UpGlyph.Data"), std::string::npos) << Text;
    EXPECT_NE(Text.find("DownGlyph.Data"), std::string::npos);
    EXPECT_NE(Text.find("UpLayout = blGlyphLeft"), std::string::npos);
    EXPECT_NE(Text.find("DownLayout = blGlyphLeft"), std::string::npos);
    EXPECT_EQ(Text.find("Increment"), std::string::npos);
    EXPECT_EQ(Text.find("Kind"), std::string::npos);
    EXPECT_EQ(Text.find("RepeatDelay"), std::string::npos);
    EXPECT_EQ(Text.find("object TToolbarButton97"), std::string::npos) << "the buttons are not stored";

    // 0.1 has no exact binary form, so the comparison after reading holds only if the text carries
    // enough digits.
    S->SetIncrement(0.1);
    S->SetKind(skHorizontal);
    S->SetFocusControl(Edit);
    S->SetRepeating(true);
    S->SetRepeatDelay(50);
    S->SetUpCaption("More");
    S->SetDownLayout(toolbar97::blGlyphRight);
    S->SetUpGlyph(nullptr);
    Text = WriteComponent(Form.get());
    TForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    auto* R = dynamic_cast<TSpin97*>(Copy.FindComponent("Spin"));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->GetIncrement(), 0.1);
    EXPECT_EQ(R->GetKind(), skHorizontal);
    // Must be the edit inside Copy: the reference is resolved in the new form and does not lead
    // back to the original one.
    EXPECT_EQ(R->GetFocusControl(), Copy.FindComponent("Edit"));
    EXPECT_TRUE(R->GetRepeating());
    EXPECT_EQ(R->GetRepeatDelay(), 50);
    EXPECT_EQ(R->GetRepeatInterval(), 100);
    EXPECT_EQ(R->GetUpCaption(), "More");
    EXPECT_EQ(R->GetDownLayout(), toolbar97::blGlyphRight);
    EXPECT_EQ(R->GetDownGlyph()->GetWidth(), 7);
    // A cleared glyph is not stored, so the reader leaves the constructor's.
    EXPECT_EQ(Text.find("UpGlyph.Data"), std::string::npos);
    EXPECT_EQ(R->GetUpGlyph()->GetWidth(), 7);
    // The constructor has made both buttons already, and reading must not add to them.
    EXPECT_EQ(R->GetControlCount(), 2);
}
