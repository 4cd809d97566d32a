// SPDX-License-Identifier: MIT
// TToolbarButton97 on a form, driven with the pointer and the virtual clock:
// the order of events in one press, auto-repeat, Down with groups, the hover
// state, and its looks.
#include "toolbar97_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace toolbar97;
using namespace toolbar97_test;

namespace {

using TLog = std::vector<std::string>;

// Each test drives the pointer and the virtual clock, then compares the names collected in Log
// with the exact sequence it expects, so a missing, extra or misplaced event fails it.
class ButtonTest : public FormFixture {
protected:
    // The empty tag leaves bare names such as "down" in Log. A test that assigns its own handler
    // afterwards replaces the recording of that one event only; the other events still reach Log.
    TToolbarButton97* MakeButton(int Left = 20, int Top = 20) {
        auto* B = Add<TToolbarButton97>(Left, Top, 23, 22);
        Hook(B, "");
        return B;
    }
    // Records every event of the button, prefixed with Tag.
    void Hook(TToolbarButton97* B, const std::string& Tag) {
        // Tag is captured by value, because the handler runs long after Hook has returned and a
        // reference to the parameter would dangle. Any button other than the left one is logged
        // with the "r" prefix.
        B->OnMouseDown = [this, Tag](TObject*, TMouseButton Btn, TShiftState, int, int) {
            Log.push_back(Tag + (Btn == mbLeft ? "down" : "rdown"));
        };
        B->OnMouseUp = [this, Tag](TObject*, TMouseButton Btn, TShiftState, int, int) {
            Log.push_back(Tag + (Btn == mbLeft ? "up" : "rup"));
        };
        B->OnClick = [this, Tag](TObject*) { Log.push_back(Tag + "click"); };
        B->OnMouseEnter = [this, Tag](TObject*) { Log.push_back(Tag + "enter"); };
        B->OnMouseExit = [this, Tag](TObject*) { Log.push_back(Tag + "exit"); };
    }
    // Empties Log while returning it, so each check sees only what happened since the previous
    // call. Called with the result ignored, it throws away the events of the preparation.
    TLog Take() { return std::exchange(Log, {}); }

    TLog Log;
};

// Moves before pressing, so on a button that is not yet hot "enter" is logged ahead of "down". The
// button stays held until the test calls Release.
void PressOn(TToolbarButton97* B, win::TMouseButton Button = win::TMouseButton::Left) {
    MoveTo(B, 5, 5);
    win::headless::ButtonDown(Button);
}
// Releases wherever the pointer stands at the moment; to let go outside the button, a test calls
// MoveTo first.
void Release(win::TMouseButton Button = win::TMouseButton::Left) {
    win::headless::ButtonUp(Button);
}

} // namespace

TEST_F(ButtonTest, InitialValues) {
    TToolbarButton97 B(nullptr);
    EXPECT_EQ(B.GetWidth(), 23);
    EXPECT_EQ(B.GetHeight(), 22);
    EXPECT_EQ(B.GetLayout(), blGlyphLeft);
    EXPECT_EQ(B.GetMargin(), -1);
    EXPECT_EQ(B.GetSpacing(), 4);
    EXPECT_EQ(B.GetNumGlyphs(), 1);
    EXPECT_FALSE(B.Repeating);
    EXPECT_EQ(B.RepeatDelay, 400);
    EXPECT_EQ(B.RepeatInterval, 100);
    EXPECT_FALSE(B.GetDown());
    EXPECT_EQ(B.GetGroupIndex(), 0);
    EXPECT_FALSE(B.GetAllowAllUp());
    EXPECT_TRUE(B.GetGlyph()->GetEmpty());
}

TEST_F(ButtonTest, EventOrderOfOnePress) {
    struct Row {
        const char* Name;
        bool Repeating;
        win::TMouseButton Button;
        bool ReleaseOutside;
        // The complete log of the press, not a subset. When the release is outside, "exit" comes
        // after "up", because the hover lasts as long as the button is held.
        TLog Want;
    };
    const std::vector<Row> Rows = {
        {"left click: down, up, then click", false, win::TMouseButton::Left, false, {"down", "up", "click"}},
        {"released outside: no click", false, win::TMouseButton::Left, true, {"down", "up", "exit"}},
        {"repeating: click at the press, none at the release",
         true,
         win::TMouseButton::Left,
         false,
         {"down", "click", "up"}},
        {"right button: only down and up", false, win::TMouseButton::Right, false, {"rdown", "rup"}},
    };
    for (const Row& R : Rows) {
        // Every row gets a fresh form. The order matters: the framework has already run SetUp once
        // and will run TearDown once more after the body, so tearing down first keeps the calls
        // paired.
        TearDown();
        SetUp();
        TToolbarButton97* B = MakeButton();
        ShowForm();
        B->Repeating = R.Repeating;
        // Turns the button hot ahead of time and drops the "enter", which also clears what the
        // previous row may have left in Log. The move inside PressOn goes to the same point and
        // adds no second "enter".
        MoveTo(B, 5, 5);
        Take();
        PressOn(B, R.Button);
        // The point (60, 60) lies outside the 23 x 22 button, which is still held at this time.
        if (R.ReleaseOutside) MoveTo(B, 60, 60);
        Release(R.Button);
        EXPECT_EQ(Take(), R.Want) << R.Name;
    }
}

TEST_F(ButtonTest, RepeatingIsReadAfterOnMouseDown) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    // Switched on by the press handler, as a spin pair does it.
    B->OnMouseDown = [this, B](TObject*, TMouseButton, TShiftState, int, int) {
        Log.push_back("down");
        B->Repeating = true;
    };
    // Switched off before the button decides about a click at the release, so the release counts
    // as that of an ordinary button.
    B->OnMouseUp = [this, B](TObject*, TMouseButton, TShiftState, int, int) {
        Log.push_back("up");
        B->Repeating = false;
    };
    PressOn(B);
    Release();
    // The first click shows that Repeating was read after the press handler, the second that it
    // was read again after the release handler. With Repeating on throughout, the second click
    // would not come.
    EXPECT_EQ(Take(), (TLog{"enter", "down", "click", "up", "click"}));
}

namespace {

// The pattern a spin pair builds on the button: Repeating on at the press, off
// at the release, the click at the press swallowed.
struct TRepeatUser {
    // Replaces the press, release and click handlers set by Hook, so these events no longer reach
    // Log. The handlers keep a pointer to this object, which must therefore outlive any use of the
    // button.
    explicit TRepeatUser(TToolbarButton97* B) {
        B->OnMouseDown = [this, B](TObject*, TMouseButton, TShiftState, int, int) {
            // Turning Repeating on here makes the button click as soon as this handler returns;
            // Skip marks that click as one not to count.
            Skip = true;
            B->RepeatInterval = 100;
            B->RepeatDelay = 400;
            B->Repeating = true;
        };
        B->OnMouseUp = [B](TObject*, TMouseButton, TShiftState, int, int) { B->Repeating = false; };
        B->OnClick = [this](TObject*) {
            // Only the first click after a press is swallowed. Later ones count, whether they come
            // from the timer or from the release.
            if (!Skip) ++Steps;
            Skip = false;
        };
    }
    bool Skip = false;
    int Steps = 0;
};

} // namespace

TEST_F(ButtonTest, ShortClickWithRepeatGivesOneStepOnRelease) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    TRepeatUser User(B);
    PressOn(B);
    EXPECT_EQ(User.Steps, 0);
    // One millisecond short of RepeatDelay, so the timer has not clicked yet and the single step
    // below can only come from the release.
    win::headless::AdvanceTime(399);
    EXPECT_EQ(User.Steps, 0);
    Release();
    EXPECT_EQ(User.Steps, 1);
    // Long enough for several repeats, had the timer survived the release.
    win::headless::AdvanceTime(1000);
    EXPECT_EQ(User.Steps, 1);
}

TEST_F(ButtonTest, HoldRepeatsOncePerTickPlusOneOnRelease) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    TRepeatUser User(B);
    PressOn(B);
    struct Tick {
        // Milliseconds added to the clock by this row, whereas Steps is the running total since
        // the press.
        std::uint64_t Advance;
        int Steps;
    };
    // At 400 ms the first repeat, then one every 100 ms.
    for (Tick T : {Tick{399, 0}, Tick{1, 1}, Tick{99, 1}, Tick{1, 2}, Tick{100, 3}, Tick{250, 5}}) {
        // The rows reach 399, 400, 499, 500, 600 and 850 ms after the press. The last one passes
        // the ticks at 700 and 800 in a single advance, taking the total from 3 to 5.
        win::headless::AdvanceTime(T.Advance);
        EXPECT_EQ(User.Steps, T.Steps) << "at " << win::headless::Now();
    }
    Release();
    // Five ticks plus the click at the release, which comes because the release handler has
    // switched Repeating off.
    EXPECT_EQ(User.Steps, 6);
    win::headless::AdvanceTime(1000);
    EXPECT_EQ(User.Steps, 6);
}

TEST_F(ButtonTest, RepeatPausesWhileThePointerIsOutside) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    TRepeatUser User(B);
    PressOn(B);
    win::headless::AdvanceTime(400);
    EXPECT_EQ(User.Steps, 1);
    MoveTo(B, 60, 60);
    // Three intervals pass without a step, although the button is still held.
    win::headless::AdvanceTime(300);
    EXPECT_EQ(User.Steps, 1);
    MoveTo(B, 5, 5);
    // One interval is enough after the return: the repeat goes on at its 100 ms pace and does not
    // wait for the 400 ms delay again.
    win::headless::AdvanceTime(100);
    EXPECT_EQ(User.Steps, 2);
    Release();
    EXPECT_EQ(User.Steps, 3);
}

TEST_F(ButtonTest, ClickHandlerThatDisablesStopsTheRepeat) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    // Set before the press and without TRepeatUser, so the click at the press counts as the first
    // and the tick at 400 ms as the second.
    B->Repeating = true;
    int Clicks = 0;
    B->OnClick = [&Clicks, B](TObject*) {
        // Disables the button from inside a click fired by its own timer, so the repeat has to
        // notice the change when the handler returns.
        if (++Clicks == 2) B->SetEnabled(false);
    };
    PressOn(B);
    // Without the disabling there would be 18 clicks by now: one at the press and 17 ticks from
    // 400 to 2000 ms.
    win::headless::AdvanceTime(2000);
    EXPECT_EQ(Clicks, 2);
    EXPECT_FALSE(B->GetPressed());
    Release();
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ButtonTest, DownWithGroups) {
    struct Row {
        const char* Name;
        int GroupIndex;
        bool AllowAllUp;
        // Its length also sets how many clicks the row performs.
        std::vector<bool> DownAfterEachClick;
    };
    const std::vector<Row> Rows = {
        {"no group: never stays down", 0, false, {false, false}},
        {"group: stays down, a second click keeps it", 1, false, {true, true}},
        {"group with AllowAllUp: clicks toggle", 1, true, {true, false, true}},
    };
    for (const Row& R : Rows) {
        TearDown();
        SetUp();
        TToolbarButton97* B = MakeButton();
        B->SetGroupIndex(R.GroupIndex);
        B->SetAllowAllUp(R.AllowAllUp);
        bool DownInClick = false;
        // Notes the state as the handler sees it, which tells a toggle made before OnClick from
        // one made after it.
        B->OnClick = [&DownInClick, B](TObject*) { DownInClick = B->GetDown(); };
        ShowForm();
        for (std::size_t I = 0; I < R.DownAfterEachClick.size(); ++I) {
            PressOn(B);
            Release();
            EXPECT_EQ(B->GetDown(), R.DownAfterEachClick[I]) << R.Name << ", click " << I + 1;
            // The toggle comes before OnClick.
            EXPECT_EQ(DownInClick, R.DownAfterEachClick[I]) << R.Name << ", click " << I + 1;
        }
    }
}

TEST_F(ButtonTest, GroupedButtonsReleaseEachOther) {
    TToolbarButton97* A = MakeButton(20, 20);
    TToolbarButton97* B = MakeButton(60, 20);
    // Has the same parent as the other two but another group index, so it must keep its state
    // while they change theirs.
    TToolbarButton97* Elsewhere = MakeButton(100, 20);
    for (TToolbarButton97* X : {A, B})
        X->SetGroupIndex(3);
    Elsewhere->SetGroupIndex(4);
    Elsewhere->SetDown(true);

    A->SetDown(true);
    EXPECT_TRUE(A->GetDown());
    // Without AllowAllUp only another button of the group releases it.
    A->SetDown(false);
    EXPECT_TRUE(A->GetDown());
    B->SetDown(true);
    EXPECT_FALSE(A->GetDown());
    EXPECT_TRUE(B->GetDown());
    EXPECT_TRUE(Elsewhere->GetDown());

    // AllowAllUp is the group's: set on one, it holds for the other.
    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->GetAllowAllUp());
    // The same request was refused for A above; now that the group allows all up, it is granted.
    B->SetDown(false);
    EXPECT_FALSE(B->GetDown());

    // A button without a group cannot be put down.
    TToolbarButton97* Loose = MakeButton(140, 20);
    Loose->SetDown(true);
    EXPECT_FALSE(Loose->GetDown());
    // Leaving the group lets go of Down.
    Elsewhere->SetGroupIndex(0);
    EXPECT_FALSE(Elsewhere->GetDown());
}

TEST_F(ButtonTest, HoverStateAndItsEvents) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    MoveTo(B, 5, 5);
    EXPECT_TRUE(B->GetMouseInControl());
    EXPECT_EQ(Take(), (TLog{"enter"}));
    B->MouseEntered();
    EXPECT_EQ(Take(), TLog{}) << "already hot";
    B->MouseLeft();
    EXPECT_FALSE(B->GetMouseInControl());
    EXPECT_EQ(Take(), (TLog{"exit"}));
    B->MouseLeft();
    EXPECT_EQ(Take(), TLog{}) << "not hot: no exit";
    // A button whose hover was cancelled turns hot again as the pointer moves on it.
    MoveTo(B, 6, 6);
    EXPECT_TRUE(B->GetMouseInControl());
    EXPECT_EQ(Take(), (TLog{"enter"}));
    // Cancels the hover while the pointer is still on the button, so the move away that follows
    // finds nothing to end.
    B->MouseLeft();
    Take();
    MoveTo(B, 60, 60);
    EXPECT_EQ(Take(), TLog{}) << "leaving a button that is not hot";
    B->SetEnabled(false);
    B->MouseEntered();
    EXPECT_FALSE(B->GetMouseInControl());
    EXPECT_EQ(Take(), TLog{}) << "a disabled button does not turn hot";
}

TEST_F(ButtonTest, MouseLeftDoesNothingWhileHeld) {
    TToolbarButton97* B = MakeButton();
    ShowForm();
    PressOn(B);
    Take();
    // The press keeps the button hot. The same call after the release does end the hover, so it is
    // the holding that blocks it.
    B->MouseLeft();
    EXPECT_TRUE(B->GetMouseInControl());
    EXPECT_TRUE(B->GetPressed());
    EXPECT_EQ(Take(), TLog{});
    Release();
    EXPECT_EQ(Take(), (TLog{"up", "click"}));
    B->MouseLeft();
    EXPECT_EQ(Take(), (TLog{"exit"}));
}

TEST_F(ButtonTest, ReadFromADescription) {
    // The About form's Close button.
    TForm Host(nullptr);
    ReadComponent(&Host, R"(object Host: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object ToolbarButton971: TToolbarButton97
    Left = 4
    Top = 110
    Width = 281
    Height = 22
    Caption = 'Close'
    Layout = blGlyphRight
    Repeating = True
  end
end
)");
    auto* B = dynamic_cast<TToolbarButton97*>(Host.FindComponent("ToolbarButton971"));
    ASSERT_NE(B, nullptr);
    // Right and bottom are derived: 4 + 281 = 285 and 110 + 22 = 132.
    EXPECT_EQ(B->GetBoundsRect(), (TRect{4, 110, 285, 132}));
    EXPECT_EQ(B->GetCaption(), "Close");
    EXPECT_EQ(B->GetLayout(), blGlyphRight);
    EXPECT_TRUE(B->Repeating);
    // Absent from the description, so the constructor's value must remain.
    EXPECT_EQ(B->RepeatDelay, 400);
}

TEST_F(ButtonTest, DoubleClick) {
    TToolbarButton97* B = MakeButton();
    B->OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
    ShowForm();
    MoveTo(B, 5, 5);
    Take();
    // The clock does not advance between the two presses, so the second one counts as a double
    // click. It still gives its own "down" and "click", with "dblclick" right after the "down".
    for (int I = 0; I < 2; ++I) {
        win::headless::ButtonDown();
        win::headless::ButtonUp();
    }
    EXPECT_EQ(Take(), (TLog{"down", "up", "click", "down", "dblclick", "up", "click"}));
}

TEST_F(ButtonTest, PressRefusedByItsHandlerLeavesNothingHeld) {
    TToolbarButton97* B = MakeButton();
    // With repeat on, a click could come at the press or from the timer; the test shows that the
    // exception stops both.
    B->Repeating = true;
    B->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    };
    std::vector<std::string> Reported;
    // The exception thrown by the handler ends up here instead of leaving ButtonDown and failing
    // the test.
    Application->OnException = [&Reported](TObject*, const std::exception& E) {
        Reported.push_back(E.what());
    };
    ShowForm();
    PressOn(B);
    EXPECT_FALSE(B->GetPressed());
    win::headless::AdvanceTime(1000);
    Release();
    // Application outlives the test and the handler refers to the local Reported, so it must be
    // removed before the function returns.
    Application->OnException = nullptr;
    EXPECT_EQ(Reported, (std::vector<std::string>{"Cannot focus a disabled or invisible window"}));
    // "down" is missing because the throwing handler replaced the one that logs it; "up" is still
    // reported for the refused press.
    EXPECT_EQ(Take(), (TLog{"enter", "up"}))
        << "no click: not at the press, not by the timer, not at the release";
}

TEST_F(ButtonTest, StoredAndReadBack) {
    TForm Source(nullptr);
    static_cast<TComponent&>(Source).SetName("Host");
    auto* Plain = new TToolbarButton97(&Source);
    Plain->SetParent(&Source);
    static_cast<TComponent*>(Plain)->SetName("Plain");
    auto* Set = new TToolbarButton97(&Source);
    Set->SetParent(&Source);
    static_cast<TComponent*>(Set)->SetName("Set");
    Set->SetBounds(4, 110, 281, 22);
    Set->SetCaption("Less Money");
    Set->SetLayout(blGlyphRight);
    Set->SetMargin(2);
    Set->SetSpacing(-1);
    Set->SetNumGlyphs(2);
    // Down needs its group: the group index is stored first.
    Set->SetGroupIndex(1);
    Set->SetAllowAllUp(true);
    Set->SetDown(true);
    Set->Repeating = true;
    // RepeatInterval is left at its default on purpose: the check after reading shows that it
    // comes back as 100 as well.
    Set->RepeatDelay = 100;
    Set->GetGlyph()->SetSize(4, 2);
    Set->GetGlyph()->SetPixel(1, 0, clRed);

    std::string Text = WriteComponent(&Source);
    // Cuts from the object's header to the next "end", so it suits an object without children
    // whose values do not contain that word. An unknown name makes substr throw. The search below
    // is by substring: "Repeat" covers Repeating, RepeatDelay and RepeatInterval at once.
    auto Block = [&Text](const std::string& Name) {
        std::size_t At = Text.find("object " + Name + ":");
        return Text.substr(At, Text.find("end", At) - At);
    };
    // A fresh button stores nothing of its own.
    for (const char* Prop : {"Caption", "Layout", "Margin", "Spacing", "NumGlyphs", "Glyph", "Repeat", "Down",
                             "GroupIndex", "AllowAllUp", "Font"})
        EXPECT_EQ(Block("Plain").find(Prop), std::string::npos) << Prop << " in\n" << Block("Plain");

    TForm Target(nullptr);
    ReadComponent(&Target, Text);
    auto* Back = dynamic_cast<TToolbarButton97*>(Target.FindComponent("Set"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->GetBoundsRect(), (TRect{4, 110, 285, 132}));
    EXPECT_EQ(Back->GetCaption(), "Less Money");
    EXPECT_EQ(Back->GetLayout(), blGlyphRight);
    EXPECT_EQ(Back->GetMargin(), 2);
    EXPECT_EQ(Back->GetSpacing(), -1);
    EXPECT_EQ(Back->GetNumGlyphs(), 2);
    EXPECT_EQ(Back->GetGroupIndex(), 1);
    EXPECT_TRUE(Back->GetAllowAllUp());
    // Holds only if the group index was applied before Down while reading, since a button without
    // a group refuses it.
    EXPECT_TRUE(Back->GetDown());
    EXPECT_TRUE(Back->Repeating);
    EXPECT_EQ(Back->RepeatDelay, 100);
    EXPECT_EQ(Back->RepeatInterval, 100);
    EXPECT_EQ(Back->GetGlyph()->GetWidth(), 4);
    EXPECT_EQ(Back->GetGlyph()->GetPixel(1, 0), clRed);
}
