// SPDX-License-Identifier: MIT
// The pointer: mouse enter and leave from the idle work, passed on to the
// parent with the control they concern; mouse messages handed to windowless
// children and the capture they take through their parent's window.
#include "controls_fixture.h"

using namespace vcl;
using namespace controls_test;

namespace {

class Pointer : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Box = Add<TProbe>(Form.get(), "Box", TRect{20, 20, 220, 120}, &Events);
        Spot = Add<TSpot>(Box, "Spot", TRect{100, 10, 140, 50}, &Events);
        ShowForm();
        MoveTo(Form.get(), 5, 5);
        Events.clear();
    }

    TProbe* Box = nullptr;
    TSpot* Spot = nullptr;
    Log Events;
};

} // namespace

TEST_F(Pointer, EnterAndLeaveArePassedUpWithTheChildThatCausedThem) {
    // The same over a custom control and over an edit holding a flat button.
    auto* Edit = Add<TEditProbe>(Form.get(), "Edit", TRect{20, 140, 220, 170}, &Events);
    auto* Button = Add<TSpot>(Edit, "Button", TRect{150, 0, 170, 20}, &Events);
    struct Container {
        TWinControl* Box;
        TControl* Child;
        int ChildX, ChildY;
    };
    for (const Container& C : {Container{Box, Spot, 110, 20}, Container{Edit, Button, 160, 5}}) {
        const std::string B = C.Box->GetName();
        const std::string S = C.Child->GetName();
        struct Step {
            const char* Name;
            TControl* Over;
            int X, Y;
            Log Want;
        };
        const std::vector<Step> Steps = {
            {"onto the windowed control", C.Box, 10, 10, {B + " enter -"}},
            {"within it: nothing new", C.Box, 30, 12, {}},
            {"onto its windowless child: leave, then the enter passed up from the child",
             C.Box,
             C.ChildX,
             C.ChildY,
             {B + " leave -", S + " enter -", B + " enter " + S}},
            {"back onto the windowed control",
             C.Box,
             10,
             15,
             {S + " leave -", B + " leave " + S, B + " enter -"}},
            {"off it", Form.get(), 5, 5, {B + " leave -"}},
        };
        for (const Step& Each : Steps) {
            SCOPED_TRACE(B + ": " + Each.Name);
            Events.clear();
            MoveTo(Each.Over, Each.X, Each.Y);
            EXPECT_EQ(Events, Each.Want);
        }
    }
}

TEST_F(Pointer, OnlyTheCaptureHolderHearsOfThePointer) {
    MoveTo(Spot, 5, 5);
    win::headless::ButtonDown();
    ASSERT_EQ(GetCaptureControl(), Spot);
    Events.clear();
    MoveTo(Box, 10, 80);
    MoveTo(Form.get(), 5, 5);
    EXPECT_EQ(Events, (Log{"Spot leave -", "Box leave Spot"}));
    Events.clear();
    win::headless::ButtonUp();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    MoveTo(Box, 10, 10);
    EXPECT_EQ(Events, (Log{"Box enter -"}));
}

TEST_F(Pointer, ParentHandsMouseMessagesToItsWindowlessChild) {
    Log Mouse;
    Spot->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
        Mouse.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                        (S.Contains(ssLeft) ? " left" : ""));
    };
    Spot->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, int X, int Y) {
        Mouse.push_back("up " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    Spot->OnClick = [&](TObject*) { Mouse.push_back("click"); };
    Box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Mouse.push_back("box down " + std::to_string(X) + "," + std::to_string(Y));
    };

    // The click comes before the release's own event.
    ClickAt(Spot, 3, 4);
    EXPECT_EQ(Mouse, (Log{"down 0 3,4 left", "click", "up 0 3,4"}));

    // Held inside, released outside the parent's window: the capture still
    // brings the release, in the child's coordinates, and it is no click.
    Mouse.clear();
    MoveTo(Spot, 5, 5);
    win::headless::ButtonDown();
    MoveTo(Form.get(), 300, 200);
    win::headless::ButtonUp();
    const TPoint Release = Spot->ScreenToClient(Form->ClientToScreen(TPoint{300, 200}));
    EXPECT_EQ(Mouse, (Log{"down 0 5,5 left",
                          "up 0 " + std::to_string(Release.x) + "," + std::to_string(Release.y)}));

    // A press beside the child goes to the parent itself.
    Mouse.clear();
    ClickAt(Box, 10, 10);
    EXPECT_EQ(Mouse, (Log{"box down 10,10"}));

    // A disabled child lets its parent have the press.
    Mouse.clear();
    Spot->SetEnabled(false);
    ClickAt(Spot, 3, 4);
    EXPECT_EQ(Mouse, (Log{"box down 103,14"}));
}

TEST_F(Pointer, ADisabledFormHearsNothing) {
    Form->SetEnabled(false);
    MoveTo(Box, 10, 10);
    EXPECT_EQ(Events, Log{});
}
