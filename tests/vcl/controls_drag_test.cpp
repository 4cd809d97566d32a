// SPDX-License-Identifier: MIT
// Drag and drop: the source holds the capture, targets accept through
// OnDragOver, the cursor tells, and a drop, Escape, a right click or the
// source going away end the drag.
#include "controls_fixture.h"

#include "vcl/Menus.h"

using namespace vcl;
using namespace controls_test;
namespace headless = win::headless;

namespace {

// Plays out drags with a simulated pointer and compares the log of events they cause. The fixture
// puts two windowed controls, Source and Target, and the windowless Spot on a form, and their
// handlers write to Events in the order they are called. A test usually sets a drag mode, calls
// PressAndMove, then releases or cancels, and checks the log, the cursor and the capture. NameOf
// turns a sender or source into text: its name for a component, "object" for another object and
// "nil" for null.
std::string NameOf(TObject* O) {
    auto* C = dynamic_cast<TComponent*>(O);
    return C ? C->GetName() : O ? "object" : "nil";
}

const char* StateName(TDragState S) {
    return S == dsDragEnter ? "enter" : S == dsDragLeave ? "leave" : "move";
}

class Drag : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Source = Add<TProbe>(Form.get(), "Source", TRect{20, 20, 100, 80}, nullptr);
        Target = Add<TProbe>(Form.get(), "Target", TRect{160, 20, 300, 80}, nullptr);
        Spot = Add<TSpot>(Form.get(), "Spot", TRect{20, 120, 80, 160}, nullptr);
        // The casts give the list one element type, since a TProbe pointer and a TSpot pointer
        // have no common type to deduce.
        for (TControl* C :
             {static_cast<TControl*>(Source), static_cast<TControl*>(Target), static_cast<TControl*>(Spot)})
            Watch(C);
        Target->OnDragOver = [this](TObject* Sender, TObject* Src, int X, int Y, TDragState State,
                                    bool& Accept) {
            Events.push_back(NameOf(Sender) + " over " + StateName(State) + " " + NameOf(Src) + " " +
                             std::to_string(X) + "," + std::to_string(Y));
            // Read afresh on each call, so a test can change the answer in the middle of a drag.
            Accept = TargetAccepts;
            Cursors.push_back(win::GetCursor());
        };
        Target->OnDragDrop = [this](TObject* Sender, TObject* Src, int X, int Y) {
            Events.push_back(NameOf(Sender) + " drop " + NameOf(Src) + " " + std::to_string(X) + "," +
                             std::to_string(Y));
        };
        ShowForm();
        // Parks the pointer on bare form, outside the three controls, so each test starts from the
        // same place.
        MoveTo(Form.get(), 5, 5);
    }

    void Watch(TControl* C) {
        // The drag object parameter is left alone, so the source control itself is what the
        // target's handlers receive.
        C->OnStartDrag = [this](TObject* Sender, TDragObject*&) {
            Events.push_back(NameOf(Sender) + " start");
        };
        C->OnEndDrag = [this](TObject* Sender, TObject* To, int X, int Y) {
            Events.push_back(NameOf(Sender) + " end " + NameOf(To) + " " + std::to_string(X) + "," +
                             std::to_string(Y));
        };
        C->OnClick = [this](TObject* Sender) { Events.push_back(NameOf(Sender) + " click"); };
    }

    // Presses on the control and moves, with the button held, to (X, Y) of Over.
    void PressAndMove(TControl* From, TControl* Over, int X, int Y) {
        // The press is at 10,10 of From, so the distance to X, Y decides whether a drag threshold
        // is passed.
        MoveTo(From, 10, 10);
        headless::ButtonDown();
        MoveTo(Over, X, Y);
    }

    static win::HCURSOR Shape(TCursor C) { return Screen->GetCursors(C); }

    TProbe* Source = nullptr;
    TProbe* Target = nullptr;
    TSpot* Spot = nullptr;
    bool TargetAccepts = true;
    Log Events;
    std::vector<win::HCURSOR> Cursors;
};

} // namespace

TEST_F(Drag, AnAutomaticDragDropsOnTheControlThatAccepts) {
    Source->SetDragMode(dmAutomatic);
    PressAndMove(Source, Target, 30, 15);
    EXPECT_TRUE(Source->Dragging());
    // The source keeps the capture although the pointer is over the target.
    EXPECT_EQ(GetCaptureControl(), Source);
    EXPECT_EQ(win::GetCursor(), Shape(crDrag));
    MoveTo(Target, 40, 20);
    headless::ButtonUp();
    // The positions are in the target's own coordinates. The drop is reported before the end, and
    // the end names the control that took it.
    EXPECT_EQ(Events, (Log{"Source start", "Target over enter Source 30,15", "Target over move Source 40,20",
                           "Target drop Source 40,20", "Source end Target 40,20"}));
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The press was the drag's: no click for the source.
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "Source click"), 0);
}

TEST_F(Drag, TheCursorShowsWhetherTheControlUnderThePointerAccepts) {
    Source->SetDragMode(dmAutomatic);
    Source->SetDragCursor(crHandPoint);
    // 130,50 lies in the gap between Source, which ends at 100, and Target, which begins at 160.
    PressAndMove(Source, Form.get(), 130, 50); // the form has no OnDragOver
    EXPECT_EQ(win::GetCursor(), Shape(crNoDrop));
    MoveTo(Target, 10, 10);
    EXPECT_EQ(win::GetCursor(), Shape(crHandPoint));
    TargetAccepts = false;
    // The answer is asked for again on a move, so two pixels are enough for the cursor to change.
    MoveTo(Target, 12, 10);
    EXPECT_EQ(win::GetCursor(), Shape(crNoDrop));
    headless::ButtonUp();
    // A release over a control that refuses is no drop: the target is told of a leave at the last
    // position, and the end has no target and 0,0.
    EXPECT_EQ(Events.back(), "Source end nil 0,0");
    EXPECT_EQ(Events[Events.size() - 2], "Target over leave Source 12,10");
}

TEST_F(Drag, EscapeARightClickOrALostCaptureEndTheDragWithoutADrop) {
    struct Row {
        const char* Name;
        std::function<void()> Cancel;
    };
    // Each way out must give the same four events, so the rows differ only in the call that
    // cancels.
    const std::vector<Row> Rows = {
        {"Escape", [] { headless::Key(win::VK_ESCAPE); }},
        {"right click",
         [] {
             headless::ButtonDown(win::TMouseButton::Right);
             headless::ButtonUp(win::TMouseButton::Right);
         }},
        {"another window takes the capture", [this] { win::SetCapture(Target->GetHandle()); }},
        {"CancelDrag", [] { CancelDrag(); }},
        {"EndDrag(false)", [this] { Source->EndDrag(false); }},
    };
    Source->SetDragMode(dmAutomatic);
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Events.clear();
        PressAndMove(Source, Target, 30, 15);
        ASSERT_TRUE(Source->Dragging());
        R.Cancel();
        EXPECT_FALSE(Source->Dragging());
        // The left button is still down after the cancel. Its release must add neither a drop nor
        // a click to the log.
        headless::ButtonUp();
        // In the capture row Target still holds the capture, which would disturb the next row.
        win::ReleaseCapture();
        EXPECT_EQ(Events, (Log{"Source start", "Target over enter Source 30,15",
                               "Target over leave Source 30,15", "Source end nil 0,0"}));
    }
}

TEST_F(Drag, TheRightClickThatCancelsADragOpensNoMenu) {
    TPopupMenu Menu(nullptr);
    auto* Only = new TMenuItem(&Menu);
    Only->SetCaption("Only");
    Menu.GetItems()->Add(Only);
    Form->SetPopupMenu(&Menu); // every control of the form asks its parent
    Source->SetDragMode(dmAutomatic);
    // The pointer is over another control in one round and over the source itself in the other, as
    // both would find the form's menu.
    for (TControl* Over : {static_cast<TControl*>(Target), static_cast<TControl*>(Source)}) {
        SCOPED_TRACE(Over->GetName());
        PressAndMove(Source, Over, 30, 15);
        ASSERT_TRUE(Source->Dragging());
        headless::ButtonDown(win::TMouseButton::Right);
        headless::ButtonUp(win::TMouseButton::Right);
        EXPECT_FALSE(Source->Dragging());
        EXPECT_FALSE(Menu.IsOpen()) << "the release belongs to the cancelling press";
        // The left button, held since the drag began, is let go last and must not open the menu
        // either.
        headless::ButtonUp();
        EXPECT_FALSE(Menu.IsOpen());
        Menu.CloseMenu();
    }
    // Without a drag the same click still opens the menu.
    MoveTo(Target, 30, 15);
    headless::ButtonDown(win::TMouseButton::Right);
    headless::ButtonUp(win::TMouseButton::Right);
    EXPECT_TRUE(Menu.IsOpen());
    Menu.CloseMenu();
    // The menu is a local and goes before the form does, so the form must not keep its address.
    Form->SetPopupMenu(nullptr);
}

TEST_F(Drag, AManualDragWaitsForTheThresholdAndAShortPressStaysAClick) {
    for (TControl* C : {static_cast<TControl*>(Source), static_cast<TControl*>(Spot)})
        C->OnMouseDown = [C](TObject*, TMouseButton Button, TShiftState, int, int) {
            // False asks for a drag that waits for movement, unlike the automatic mode of the
            // other tests.
            if (Button == mbLeft) C->BeginDrag(false);
        };
    for (TControl* C : {static_cast<TControl*>(Source), static_cast<TControl*>(Spot)}) {
        SCOPED_TRACE(C->GetName());
        const std::string N = C->GetName();
        Events.clear();
        // Moves the clock on so that this press does not pair with an earlier one as a double
        // click.
        headless::AdvanceTime(1000);
        MoveTo(C, 10, 10);
        headless::ButtonDown();
        MoveTo(C, 14, 13); // 4 pixels: not yet
        // The drag counts as begun while it still waits, so even a short press logs a start and an
        // end before its click.
        EXPECT_TRUE(C->Dragging());
        headless::ButtonUp();
        EXPECT_EQ(Events, (Log{N + " start", N + " end nil 0,0", N + " click"}));

        Events.clear();
        headless::AdvanceTime(1000);
        MoveTo(C, 10, 10);
        headless::ButtonDown();
        // From 10 to 15 is 5 pixels, which passes the threshold; the click is then gone from the
        // log.
        MoveTo(C, 15, 10); // 5 pixels: a drag, still over the source
        MoveTo(Target, 5, 6);
        headless::ButtonUp();
        EXPECT_EQ(Events, (Log{N + " start", "Target over enter " + N + " 5,6", "Target drop " + N + " 5,6",
                               N + " end Target 5,6"}));
    }
}

TEST_F(Drag, ADragObjectFromOnStartDragStandsForTheSource) {
    struct TParcel : TDragObject {
        TCursor GetDragCursor(bool Accepted, int, int) override { return Accepted ? crCross : crNo; }
    } Parcel;
    Source->SetDragMode(dmAutomatic);
    // Replaces the logging handler, so no start is logged. The parcel is not a component and
    // appears as "object" in the target's events, while the end still goes to Source.
    Source->OnStartDrag = [&](TObject*, TDragObject*& Object) { Object = &Parcel; };
    PressAndMove(Source, Target, 30, 15);
    EXPECT_EQ(win::GetCursor(), Shape(crCross));
    headless::ButtonUp();
    EXPECT_EQ(Events,
              (Log{"Target over enter object 30,15", "Target drop object 30,15", "Source end Target 30,15"}));
}

TEST_F(Drag, ControlsThatGoDuringADragAreForgotten) {
    Source->SetDragMode(dmAutomatic);
    PressAndMove(Source, Target, 30, 15);
    // Target is the control under the pointer at this moment. The drag must drop its pointer to
    // it, or the next move would reach a deleted control.
    delete Target;
    Target = nullptr;
    MoveTo(Form.get(), 200, 50);
    headless::ButtonUp();
    EXPECT_EQ(Events.back(), "Source end nil 0,0");

    Events.clear();
    PressAndMove(Source, Form.get(), 200, 50);
    // Deleting the source ends the drag and frees the capture. No end event follows, as there is
    // no control left to send it to.
    delete Source;
    Source = nullptr;
    EXPECT_EQ(win::GetCapture(), nullptr);
    headless::ButtonUp();
    MoveTo(Spot, 5, 5);
    EXPECT_EQ(Events, (Log{"Source start"}));
}
