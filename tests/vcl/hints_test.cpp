// SPDX-License-Identifier: MIT
// Hints on the virtual clock: when the hint window shows and goes, what it
// shows, where, and which control's hint counts.
#include "controls_fixture.h"

#include "vcl/HintWindow.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vcl;
using namespace controls_test;

namespace {

class Hints : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Set before each test, so that none depends on values another one left. The waits below
        // are worked out from these: 500 ms to show, 50 to switch, 2500 to hide.
        Application->SetShowHint(true);
        Application->SetHintPause(500);
        Application->SetHintShortPause(50);
        Application->SetHintHidePause(2500);
        Application->OnHint = nullptr;
        Panel = Add<TProbe>(Form.get(), "Panel", Rect(0, 0, 300, 100), nullptr);
        // A and B touch at x = 60 inside Panel, so the pointer can pass from one to the other with
        // no gap between them. Panel and Plain get no hint here and serve as places without one.
        A = Add<TProbe>(Panel, "A", Rect(10, 10, 60, 40), nullptr);
        B = Add<TProbe>(Panel, "B", Rect(60, 10, 110, 40), nullptr);
        Plain = Add<TProbe>(Form.get(), "Plain", Rect(0, 120, 100, 160), nullptr);
        A->SetHint("Alpha|The first control");
        A->SetShowHint(true);
        B->SetHint("Beta");
        B->SetShowHint(true);
        ShowForm();
    }
    void TearDown() override {
        // Comes before the base class's TearDown, so no hint is showing or pending when the
        // fixture goes.
        Application->CancelHint();
        FormFixture::TearDown();
    }
    // The text of the hint window while it shows.
    static std::optional<std::string> Showing() {
        THintWindow* W = Application->GetHintWindow();
        if (!W || !W->IsShowing()) return std::nullopt;
        return W->GetCaption();
    }
    static void Wait(std::uint64_t Ms) { win::headless::AdvanceTime(Ms); }

    TProbe* Panel = nullptr;
    TProbe* A = nullptr;
    TProbe* B = nullptr;
    TProbe* Plain = nullptr;
};

TEST_F(Hints, TheShortHintShowsAfterThePauseAndGoesAfterTheHidePause) {
    MoveTo(A, 5, 5);
    // The hint is due at 500 ms exactly and hides 2500 ms after it appeared, so each limit is
    // tried one millisecond early and then on time.
    Wait(499);
    EXPECT_EQ(Showing(), std::nullopt);
    Wait(1);
    EXPECT_EQ(Showing(), "Alpha");
    Wait(2499);
    EXPECT_EQ(Showing(), "Alpha");
    Wait(1);
    EXPECT_EQ(Showing(), std::nullopt);
    // It stays away while the pointer stays on the control.
    MoveTo(A, 6, 6);
    Wait(3000);
    EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(Hints, TheWindowLiesBelowThePointerInTheInfoColoursWithAFrame) {
    MoveTo(A, 5, 5);
    Wait(500);
    THintWindow* W = Application->GetHintWindow();
    ASSERT_TRUE(W && W->IsShowing());
    // Painting is done through messages, so they have to be handled before pixels are read.
    win::PumpMessages();
    win::RECT R;
    win::GetWindowRect(W->GetHandle(), &R);
    const TPoint P = A->ClientToScreen(TPoint{5, 5});
    EXPECT_EQ(R.left, P.x);
    EXPECT_EQ(R.top, P.y + 20);
    EXPECT_EQ(win::GetWindowPixel(W->GetHandle(), 0, 0), win::GetSysColor(win::COLOR_WINDOWFRAME));
    EXPECT_EQ(win::GetWindowPixel(W->GetHandle(), 1, 1), win::GetSysColor(win::COLOR_INFOBK));
    // right and bottom lie one past the last pixel, so the corner inside the window is at width -
    // 1, height - 1.
    EXPECT_EQ(win::GetWindowPixel(W->GetHandle(), R.right - R.left - 1, R.bottom - R.top - 1),
              win::GetSysColor(win::COLOR_WINDOWFRAME));
    char Class[32] = {};
    win::GetClassName(W->GetHandle(), Class, sizeof Class);
    EXPECT_STREQ(Class, "THintWindow");
    // The window takes no pointer input: what lies below it still does.
    EXPECT_EQ(win::WindowFromPoint(win::POINT{R.left + 2, R.top + 2}), A->GetHandle());
}

TEST_F(Hints, AtTheBottomOfTheScreenTheWindowLiesAboveThePointer) {
    const int ScreenH = win::GetSystemMetrics(win::SM_CYSCREEN);
    struct Row {
        const char* Name;
        int PointerFromBottom;
        bool Above;
    };
    // With the pointer 60 rows from the bottom the hint starts 40 rows from it and fits; at 25
    // only 5 rows would be left, and at 1 none.
    const Row Rows[] = {
        {"room for it below", 60, false}, {"no room below", 25, true}, {"at the last row", 1, true}};
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Application->CancelHint();
        // The panel's top edge at the pointer's row: A lies 10 pixels down it.
        const TPoint Origin = Panel->ClientToScreen(TPoint{0, 0});
        // The pointer will be 5 pixels down A, which is 10 down Panel, so Panel's top has to be 15
        // above the wanted row. The form moves by the distance from where Panel is now.
        Form->SetTop(Form->GetTop() + (ScreenH - R.PointerFromBottom - 15) - Origin.y);
        MoveTo(A, 5, 5);
        Wait(500);
        THintWindow* W = Application->GetHintWindow();
        ASSERT_TRUE(W && W->IsShowing());
        win::RECT Hint;
        win::GetWindowRect(W->GetHandle(), &Hint);
        const TPoint P = A->ClientToScreen(TPoint{5, 5});
        // Checks the placement itself, since the comparisons below mean nothing with the pointer
        // on another row.
        ASSERT_EQ(P.y, ScreenH - R.PointerFromBottom);
        if (R.Above) {
            EXPECT_EQ(Hint.bottom, P.y) << "its bottom edge at the pointer, nothing of it under the pointer";
        } else {
            EXPECT_EQ(Hint.top, P.y + 20);
        }
        EXPECT_LE(Hint.bottom, ScreenH);
    }
}

TEST_F(Hints, APressAKeyOrLeavingEndsTheHint) {
    struct TRow {
        const char* Name;
        std::function<void()> Act;
    };
    const TRow Rows[] = {
        {"press",
         [] {
             win::headless::ButtonDown();
             win::headless::ButtonUp();
         }},
        {"key", [] { win::headless::Key(win::VK_SHIFT); }},
        {"to a control without a hint", [this] { MoveTo(Plain, 5, 5); }},
        {"off every window", [] { win::headless::MovePointer(1000, 900); }},
        {"another program active",
         [] {
             win::headless::SetAppFocus(false);
             win::headless::SetAppFocus(true);
         }},
    };
    for (const TRow& Row : Rows) {
        // Starting over Panel, which has no hint, makes the move onto A a fresh entry that waits
        // the full pause.
        MoveTo(Panel, 200, 50);
        MoveTo(A, 5, 5);
        Wait(500);
        ASSERT_EQ(Showing(), "Alpha") << Row.Name;
        Row.Act();
        EXPECT_EQ(Showing(), std::nullopt) << Row.Name;
        // Longer than the pause and the hide pause together, so no timer of this row runs into the
        // next.
        Wait(5000);
    }
}

TEST_F(Hints, NoHintWhileAButtonIsHeld) {
    MoveTo(A, 5, 5);
    win::headless::ButtonDown();
    MoveTo(A, 6, 6);
    Wait(1000);
    EXPECT_EQ(Showing(), std::nullopt);
    win::headless::ButtonUp();
    MoveTo(A, 7, 7);
    Wait(500);
    EXPECT_EQ(Showing(), "Alpha");
}

TEST_F(Hints, NoHintWhileAWindowHoldsTheCapture) {
    // As a drop-down list or a drag does, with no button held.
    win::SetCapture(Plain->GetHandle());
    // With the capture held, pointer messages go to Plain although the pointer is over A.
    MoveTo(A, 5, 5);
    Wait(1000);
    EXPECT_EQ(Showing(), std::nullopt);
    win::ReleaseCapture();
    MoveTo(A, 6, 6);
    Wait(500);
    EXPECT_EQ(Showing(), "Alpha");
    win::SetCapture(Plain->GetHandle());
    // No time passes between taking the capture and the check, so the hint must go at once and not
    // by a timer.
    MoveTo(A, 7, 7);
    EXPECT_EQ(Showing(), std::nullopt) << "a hint that shows goes";
    win::ReleaseCapture();
}

TEST_F(Hints, MovingToAnotherHintSwitchesAfterTheShortPause) {
    MoveTo(A, 5, 5);
    Wait(500);
    MoveTo(B, 5, 5);
    Wait(49);
    // The old hint stays up during the short pause, so the text goes straight from Alpha to Beta.
    EXPECT_EQ(Showing(), "Alpha");
    Wait(1);
    EXPECT_EQ(Showing(), "Beta");
    // After a gap without a hint the full pause counts again.
    MoveTo(Plain, 5, 5);
    MoveTo(A, 5, 5);
    Wait(50);
    EXPECT_EQ(Showing(), std::nullopt);
    Wait(450);
    EXPECT_EQ(Showing(), "Alpha");
}

TEST_F(Hints, ShowHintIsInheritedAndTheHintTextComesFromUpTheTree) {
    // A child that follows its parent takes the parent's ShowHint, and shows
    // the parent's hint when it has none of its own.
    auto* Child = Add<TSpot>(Panel, "Child", Rect(150, 10, 200, 40), nullptr);
    Panel->SetHint("Panel hint");
    Panel->SetShowHint(true);
    EXPECT_TRUE(Child->GetShowHint());
    EXPECT_TRUE(Child->GetParentShowHint());
    MoveTo(Child, 5, 5);
    Wait(500);
    EXPECT_EQ(Showing(), "Panel hint");
    Application->CancelHint();
    Panel->SetShowHint(false);
    EXPECT_FALSE(Child->GetShowHint());
    MoveTo(Child, 6, 6);
    Wait(500);
    EXPECT_EQ(Showing(), std::nullopt);
    // Set on the child itself, it no longer follows.
    Child->SetShowHint(true);
    EXPECT_FALSE(Child->GetParentShowHint());
    // Panel is already off, so it is turned on first to make the next line a real change; Child
    // must stay on through it.
    Panel->SetShowHint(true);
    Panel->SetShowHint(false);
    EXPECT_TRUE(Child->GetShowHint());
}

TEST_F(Hints, NoHintWithoutTextOffForTheApplicationOrOnADesigner) {
    struct TRow {
        const char* Name;
        std::function<void()> Set;
        std::function<void()> Reset;
    };
    const TRow Rows[] = {
        {"empty short hint", [this] { A->SetHint("|only a long one"); }, [this] { A->SetHint("Alpha"); }},
        {"application ShowHint off", [] { Application->SetShowHint(false); },
         [] { Application->SetShowHint(true); }},
        {"designing", [this] { A->SetDesigning(true); }, [this] { A->SetDesigning(false); }},
    };
    for (const TRow& Row : Rows) {
        Row.Set();
        MoveTo(Plain, 5, 5);
        MoveTo(A, 5, 5);
        Wait(3000);
        EXPECT_EQ(Showing(), std::nullopt) << Row.Name;
        Row.Reset();
    }
}

TEST_F(Hints, TheApplicationsHintIsTheLongHintUnderThePointer) {
    std::vector<std::string> Seen;
    // No wait is needed: the long hint follows the pointer at once. The text of B has no bar, so
    // it serves as both parts, and Plain yields an empty string.
    Application->OnHint = [&](TObject*) { Seen.push_back(Application->GetHint()); };
    MoveTo(A, 5, 5);
    MoveTo(B, 5, 5);
    MoveTo(Plain, 5, 5);
    EXPECT_EQ(Seen, (std::vector<std::string>{"The first control", "Beta", ""}));
}

TEST(HintText, ShortAndLongParts) {
    struct TRow {
        const char* Hint;
        const char* Short;
        const char* Long;
    };
    // Only the first bar divides: a|b|c gives a and b|c. Without a bar the whole text is both
    // parts, and a leading bar leaves the short part empty.
    for (const TRow& R : {TRow{"Short|Long", "Short", "Long"}, TRow{"Both", "Both", "Both"},
                          TRow{"|Long only", "", "Long only"}, TRow{"a|b|c", "a", "b|c"}, TRow{"", "", ""}}) {
        EXPECT_EQ(GetShortHint(R.Hint), R.Short) << R.Hint;
        EXPECT_EQ(GetLongHint(R.Hint), R.Long) << R.Hint;
    }
}

} // namespace
