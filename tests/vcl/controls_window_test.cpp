// SPDX-License-Identifier: MIT
// The windows behind controls: made on demand (parents first), re-created
// keeping their state, sized through WM_SIZE; painting of windowless children
// over their parent; the parent's font and colour; naming with csSetCaption.
#include "controls_fixture.h"

#include "vcl/FormReader.h"
#include "win/Gdi.h"

#include <climits>
#include <functional>
#include <memory>

using namespace vcl;
using namespace controls_test;

namespace {

// Checks the control tree against what the headless window layer reports: parentage, bounds,
// visibility and pixels. Tests build controls on the fixture's form, change them, and read back
// the control, its window or both. TProbe stands for controls with a window and TSpot for those
// drawn by their parent, and several tests put both through the same steps. Windows come into
// being on demand or when the form is shown, and after a later change the messages have to be
// pumped before pixels are read.
class Windows : public FormFixture {};

// Maps the control's own coordinates to the screen and reads what is displayed there, so the
// answer is the colour of whatever lies on top, not necessarily of Control itself. The form must
// be shown first.
win::COLORREF PixelAt(TControl* Control, int X, int Y) {
    const TPoint P = Control->ClientToScreen(TPoint{X, Y});
    return win::GetScreenPixel(P.x, P.y);
}

} // namespace

TEST_F(Windows, AChildsHandleMakesItsParentsFirst) {
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{10, 10, 100, 100}, nullptr);
    auto* Edit = Add<TEdit>(Box, "Edit", TRect{5, 5, 60, 26});
    // Parenting alone creates no window; asking the innermost control for its handle sets off the
    // whole chain.
    EXPECT_FALSE(Form->HandleAllocated());
    const win::HWND Handle = Edit->GetHandle();
    ASSERT_TRUE(Form->HandleAllocated());
    ASSERT_TRUE(Box->HandleAllocated());
    EXPECT_EQ(win::GetParent(Handle), Box->GetHandle());
    EXPECT_EQ(win::GetParent(Box->GetHandle()), Form->GetHandle());
    // The way back from a window handle to its control must work as soon as the window exists.
    EXPECT_EQ(FindControl(Handle), Edit);
    // Nothing is shown until the form is.
    EXPECT_FALSE(win::IsWindowVisible(Handle));
    ShowForm();
    EXPECT_TRUE(win::IsWindowVisible(Handle));
}

TEST_F(Windows, RecreateWndKeepsTextBoundsStateAndFocus) {
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{10, 10, 200, 100}, nullptr);
    auto* Inner = Add<TEdit>(Box, "Inner", TRect{5, 5, 90, 26});
    auto* Edit = Add<TEdit>(Form.get(), "Edit", TRect{10, 120, 130, 141});
    Inner->SetText("inside");
    // Disabled before any window exists, so this state has to be carried into the first window and
    // again into its replacement.
    Inner->SetEnabled(false);
    Edit->SetText("hello");
    Log Events;
    Edit->OnEnter = [&](TObject*) { Events.push_back("enter"); };
    Edit->OnExit = [&](TObject*) { Events.push_back("exit"); };
    ShowForm();
    Edit->SetFocus();
    // Showing and focusing may have logged events; from here on only the re-creation can add one.
    Events.clear();

    // Kept to prove a real replacement: the new handle must differ and the old window must be
    // gone.
    const win::HWND OldEdit = Edit->GetHandle();
    Edit->RecreateWnd();
    EXPECT_NE(Edit->GetHandle(), OldEdit);
    EXPECT_FALSE(win::IsWindow(OldEdit));
    EXPECT_EQ(Edit->GetText(), "hello");
    EXPECT_EQ(Edit->GetBoundsRect(), (TRect{10, 120, 130, 141}));
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Events, Log{}) << "the form's focused control did not change";

    // Children's windows are made again with their parent's.
    const win::HWND OldInner = Inner->GetHandle();
    // Only Box is told to re-create itself, yet Inner's window hangs below it and must return with
    // its parent, text and disabled state.
    Box->RecreateWnd();
    EXPECT_NE(Inner->GetHandle(), OldInner);
    EXPECT_EQ(win::GetParent(Inner->GetHandle()), Box->GetHandle());
    EXPECT_EQ(Inner->GetText(), "inside");
    EXPECT_FALSE(win::IsWindowEnabled(Inner->GetHandle()));
    EXPECT_TRUE(win::IsWindowVisible(Inner->GetHandle()));
}

TEST_F(Windows, SizeChangesReachWindowedAndWindowlessControls) {
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{10, 10, 100, 100}, nullptr);
    auto* Spot = Add<TSpot>(Box, "Spot", TRect{0, 0, 10, 10}, nullptr);
    ShowForm();
    // Creating and showing the controls may already have counted messages, so both counters start
    // again from zero.
    Box->SizeMessages = Spot->SizeMessages = 0;
    // Box goes from 90x90 to 120x90 and Spot from 10x10 to 20x10; one changed dimension is enough
    // for a message, and each must get exactly one.
    Box->SetBounds(10, 10, 120, 90);
    Spot->SetBounds(0, 0, 20, 10);
    EXPECT_EQ(Box->SizeMessages, 1);
    EXPECT_EQ(Spot->SizeMessages, 1);
    EXPECT_EQ(Box->GetClientWidth(), 120);
    // A move alone is no size change; an equal size changes nothing.
    Spot->SetBounds(5, 5, 20, 10);
    Box->SetBounds(10, 10, 120, 90);
    EXPECT_EQ(Spot->SizeMessages, 1);
    EXPECT_EQ(Box->SizeMessages, 1);
}

// Bounds are kept to what a window holds (sizes 0..32767, positions within
// +-2^29), so that sums such as left + width, and points mapped through
// them, never overflow.
TEST_F(Windows, BoundsAndPointsStayInTheWindowSystemsRange) {
    // The outermost position allowed, 2^29 or 536870912. Adding the largest size, 32767, still
    // stays well below INT_MAX.
    constexpr int Far = 1 << 29;
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{10, 10, 100, 100}, nullptr);
    auto* Spot = Add<TSpot>(Box, "Spot", TRect{0, 0, 10, 10}, nullptr);
    ShowForm();
    for (TControl* C : std::initializer_list<TControl*>{Box, Spot}) {
        // Left is cut to Far and top to -Far, the width to 32767, and the height of -1 is raised
        // to 0, which is why top and bottom come out equal.
        C->SetBounds(INT_MAX, INT_MIN, INT_MAX, -1);
        EXPECT_EQ(C->GetBoundsRect(), (TRect{Far, -Far, Far + 32767, -Far})) << C->GetName();
        // Setting a client size must end in the same limits as SetBounds; it is not a way around
        // them.
        C->SetClientHeight(INT_MAX);
        EXPECT_EQ(C->GetHeight(), 32767) << C->GetName();
        C->SetClientWidth(INT_MIN);
        EXPECT_EQ(C->GetWidth(), 0) << C->GetName();
        constexpr int Screen = win::MaxScreenCoord;
        // The control sits at Far, so adding INT_MAX in plain int arithmetic would overflow. The
        // result has to stop at the screen limit instead.
        EXPECT_EQ(C->ClientToScreen(TPoint{INT_MAX, INT_MAX}), (TPoint{Screen, Screen})) << C->GetName();
        EXPECT_EQ(C->ScreenToClient(TPoint{INT_MIN, INT_MIN}), (TPoint{-Screen, -Screen})) << C->GetName();
    }
    Form->SetClientWidth(999999999);
    EXPECT_EQ(Form->GetWidth(), 32767);
}

TEST_F(Windows, WindowlessChildrenArePaintedOverTheParentInZOrder) {
    Form->SetColor(clWhite);
    // Red covers 10..30 and Blue 20..40 both ways, so the pixel at 25, 25 lies in both and tells
    // which was painted last.
    auto* Red = Add<TSpot>(Form.get(), "Red", TRect{10, 10, 30, 30}, nullptr);
    auto* Blue = Add<TSpot>(Form.get(), "Blue", TRect{20, 20, 40, 40}, nullptr);
    auto* Hidden = Add<TSpot>(Form.get(), "Hidden", TRect{50, 50, 60, 60}, nullptr);
    Red->SetColor(clRed);
    Blue->SetColor(clBlue);
    Hidden->SetColor(clLime);
    Hidden->SetVisible(false);
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{100, 10, 140, 50}, nullptr);
    Box->SetColor(clYellow);
    // A window class that paints itself still gets its windowless children on top.
    auto* Edit = Add<TEdit>(Form.get(), "Edit", TRect{150, 10, 250, 31});
    auto* OnEdit = Add<TSpot>(Edit, "OnEdit", TRect{60, 2, 70, 12}, nullptr);
    OnEdit->SetColor(clRed);
    ShowForm();

    EXPECT_EQ(PixelAt(Form.get(), 5, 5), win::RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(Form.get(), 15, 15), win::RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(Form.get(), 25, 25), win::RGB(0, 0, 255)) << "the later child lies on top";
    // Right and bottom edges are exclusive: 39 is Blue's last pixel and 40 belongs to the form
    // again.
    EXPECT_EQ(PixelAt(Form.get(), 39, 39), win::RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(Form.get(), 40, 40), win::RGB(255, 255, 255)) << "painting stays inside the bounds";
    EXPECT_EQ(PixelAt(Form.get(), 55, 55), win::RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(Box, 5, 5), win::RGB(255, 255, 0)) << "a window's background is its colour";

    EXPECT_EQ(PixelAt(OnEdit, 5, 5), win::RGB(255, 0, 0));
    // The new text makes the edit paint itself again, which would wipe out the windowless child
    // unless that is drawn once more afterwards.
    Edit->SetText("a text long enough to run under the child");
    win::PumpMessages();
    EXPECT_EQ(PixelAt(OnEdit, 5, 5), win::RGB(255, 0, 0)) << "the edit's repaint keeps the child on top";

    // Changing the order only asks for a repaint; the messages must be pumped before the pixel
    // shows it.
    Red->BringToFront();
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Form.get(), 25, 25), win::RGB(255, 0, 0));
    Red->SendToBack();
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Form.get(), 25, 25), win::RGB(0, 0, 255));
    // Index 0 is the bottom of the order and is painted first, so later entries cover earlier
    // ones.
    EXPECT_EQ(Form->GetControl(0), Red) << "first in the z-order";
}

TEST_F(Windows, FindChildControlLooksAtDirectChildrenByNameInAnyCase) {
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{10, 10, 100, 100}, nullptr);
    auto* Spot = Add<TSpot>(Form.get(), "Spot", TRect{120, 10, 130, 20}, nullptr);
    // A grandchild of the form, there to show that the search does not descend.
    Add<TSpot>(Box, "Inner", TRect{1, 1, 5, 5}, nullptr);
    EXPECT_EQ(Form->FindChildControl("box"), Box);
    EXPECT_EQ(Form->FindChildControl("SPOT"), Spot) << "windowless children count";
    EXPECT_EQ(Form->FindChildControl("Inner"), nullptr) << "a grandchild is not a child";
    // Names are compared whole, so a prefix of Spot finds nothing.
    EXPECT_EQ(Form->FindChildControl("Spo"), nullptr);
    EXPECT_EQ(Form->FindChildControl(""), nullptr);
}

TEST_F(Windows, WindowedSiblingsChangePlaceWithTheirWindows) {
    auto* Under = Add<TProbe>(Form.get(), "Under", TRect{10, 10, 50, 50}, nullptr);
    Under->SetColor(clRed);
    auto* Over = Add<TProbe>(Form.get(), "Over", TRect{30, 30, 70, 70}, nullptr);
    Over->SetColor(clBlue);
    ShowForm();
    // The point 40, 40 lies in both boxes, 10..50 and 30..70, so its colour names the upper
    // window.
    EXPECT_EQ(PixelAt(Form.get(), 40, 40), win::RGB(0, 0, 255));

    Under->BringToFront();
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Form.get(), 40, 40), win::RGB(255, 0, 0));
    // The last entry of the control list is the topmost one. Window order and list must change
    // together, or a written description would bring back another order.
    EXPECT_EQ(Form->GetControl(Form->GetControlCount() - 1), Under) << "the list follows, as descriptions do";
    Under->SendToBack();
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Form.get(), 40, 40), win::RGB(0, 0, 255));
    EXPECT_EQ(Form->GetControl(Form->GetControlCount() - 1), Over);
}

TEST_F(Windows, ChildrenFollowTheirParentsFontAndColourUntilGivenTheirOwn) {
    auto* Follows = Add<TProbe>(Form.get(), "Follows", TRect{10, 10, 100, 31}, nullptr);
    auto* Own = Add<TProbe>(Form.get(), "Own", TRect{10, 40, 100, 61}, nullptr);
    auto* Strip = Add<TWinControl>(Form.get(), "Strip", TRect{10, 70, 12, 90});
    Own->GetFont()->SetName("Arial");
    Own->SetColor(clYellow);
    // Setting a font name or a colour of its own is what switched these flags off; nothing here
    // clears them by hand.
    EXPECT_FALSE(Own->GetParentFont());
    EXPECT_FALSE(Own->GetParentColor());
    // Colours the brush directly instead of calling SetColor, so unlike Own, Strip still takes the
    // form's next colour.
    Strip->GetBrush()->SetColor(clWhite);

    // The children already exist, so these changes have to be handed down to them and not just
    // picked up at creation.
    Form->GetFont()->SetName("Courier New");
    Form->GetFont()->SetHeight(-13);
    Form->SetColor(clAqua);
    EXPECT_EQ(Follows->GetFont()->GetName(), "Courier New");
    EXPECT_EQ(Follows->GetFont()->GetHeight(), -13);
    EXPECT_TRUE(Follows->GetParentFont());
    EXPECT_EQ(Follows->GetColor(), clAqua);
    EXPECT_EQ(Own->GetFont()->GetName(), "Arial");
    EXPECT_EQ(Own->GetColor(), clYellow);
    // A brush coloured by hand gives way to the parent's next colour.
    EXPECT_EQ(Strip->GetBrush()->GetColor(), clAqua);

    // Switching the flag back on drops Arial at once, without waiting for the form's font to
    // change again.
    Own->SetParentFont(true);
    EXPECT_EQ(Own->GetFont()->GetName(), "Courier New");
}

TEST_F(Windows, NamingCopiesTheNameIntoTheTextWhileTheyAreEqual) {
    struct Row {
        const char* Name;
        // Brings a fresh control into the state from which the rename starts.
        std::function<void(TControl*)> Prepare;
        const char* Rename;
        const char* WantText;
    };
    const std::vector<Row> Rows = {
        {"a new control takes its first name", [](TControl*) {}, "First", "First"},
        {"the text follows while it equals the name", [](TControl* C) { C->SetName("Old"); }, "New", "New"},
        {"a text of its own stays",
         [](TControl* C) {
             // Naming first makes the text "Old" too; the SetText that follows breaks that tie, so
             // the later rename finds them different and leaves the text alone.
             C->SetName("Old");
             C->SetText("mine");
         },
         "New", "mine"},
        {"without csSetCaption the text stays",
         [](TControl* C) { C->SetControlStyle(C->GetControlStyle() - csSetCaption); }, "New", ""},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // Controls with and without a window must obey the same rule. Neither gets a parent here,
        // so the text has to be right without any window on the screen.
        for (bool Windowed : {false, true}) {
            std::unique_ptr<TControl> C;
            if (Windowed)
                C = std::make_unique<TProbe>(nullptr, nullptr);
            else
                C = std::make_unique<TSpot>(nullptr, nullptr);
            R.Prepare(C.get());
            // In the second row name and text are both "Old" at this point, so "New" replaces
            // both.
            C->SetName(R.Rename);
            EXPECT_EQ(C->GetText(), R.WantText) << (Windowed ? "windowed" : "windowless");
        }
    }
}

TEST_F(Windows, ControlsReadFromADescriptionKeepTheirStoredTextOnly) {
    // Edit1 stores no Text. It is named while being read, and a plain SetName would copy that name
    // into its text, so reading must keep the copying out.
    ReadComponent(Form.get(), "object Form: TForm\n"
                              "  object Edit1: TEdit\n"
                              "    Left = 8\n"
                              "    Top = 8\n"
                              "    TabOrder = 1\n"
                              "  end\n"
                              "  object Edit2: TEdit\n"
                              "    Left = 8\n"
                              "    Top = 40\n"
                              "    Text = 'stored'\n"
                              "    TabOrder = 0\n"
                              "  end\n"
                              "end\n");
    auto* Edit1 = dynamic_cast<TEdit*>(Form->FindComponent("Edit1"));
    auto* Edit2 = dynamic_cast<TEdit*>(Form->FindComponent("Edit2"));
    // FindComponent may find nothing and the cast may fail; either gives null, and the checks
    // below dereference both pointers.
    ASSERT_TRUE(Edit1 && Edit2);
    EXPECT_EQ(Edit1->GetText(), "");
    EXPECT_EQ(Edit2->GetText(), "stored");
    EXPECT_EQ(Edit1->GetParent(), Form.get());
    // Edit1 is read first yet asks for position 1, so the order of reading must not decide the tab
    // order.
    EXPECT_EQ(Edit2->GetTabOrder(), 0);
    EXPECT_EQ(Edit1->GetTabOrder(), 1);
}

TEST_F(Windows, AlignedChildrenShareTheClientArea) {
    Form->SetClientWidth(200);
    Form->SetClientHeight(100);
    auto* Top = Add<TSpot>(Form.get(), "Top", TRect{0, 0, 10, 20}, nullptr);
    auto* Left = Add<TSpot>(Form.get(), "Left", TRect{0, 0, 30, 10}, nullptr);
    auto* Rest = Add<TProbe>(Form.get(), "Rest", TRect{0, 0, 10, 10}, nullptr);
    // The top strip takes the full width, the left one the height that remains, y 20..100, and the
    // client-aligned control whatever both leave over.
    Top->SetAlign(alTop);
    Left->SetAlign(alLeft);
    Rest->SetAlign(alClient);
    EXPECT_EQ(Top->GetBoundsRect(), (TRect{0, 0, 200, 20}));
    EXPECT_EQ(Left->GetBoundsRect(), (TRect{0, 20, 30, 100}));
    EXPECT_EQ(Rest->GetBoundsRect(), (TRect{30, 20, 200, 100}));
    // A resize alone must lay the children out again. The extra 100 goes to Top and Rest, whose
    // right edges move from 200 to 300.
    Form->SetClientWidth(300);
    EXPECT_EQ(Top->GetBoundsRect(), (TRect{0, 0, 300, 20}));
    EXPECT_EQ(Rest->GetBoundsRect(), (TRect{30, 20, 300, 100}));
}

namespace {

// A control whose window leaves its parent's to float on the screen, as a
// drop-down list's does.
class TFloating : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    // The base call must come first, since only then is there a window to move. A null parent
    // takes it to the screen, while the control's own Parent stays as it was.
    void CreateWnd() override {
        TWinControl::CreateWnd();
        win::SetParent(GetHandle(), nullptr);
    }
};

} // namespace

TEST_F(Windows, AWindowTakenOutOfItsParentPlacesItselfOnTheScreen) {
    auto* Box = Add<TProbe>(Form.get(), "Box", TRect{40, 30, 200, 100}, nullptr);
    // These bounds count from the screen's origin. Taken relative to Box they would come out
    // shifted by the positions of Box and the form.
    auto* Float = Add<TFloating>(Box, "Float", TRect{300, 400, 350, 420});
    ShowForm();
    ASSERT_TRUE(Float->HandleAllocated());
    win::RECT R;
    win::GetWindowRect(Float->GetHandle(), &R);
    EXPECT_EQ(R, (win::RECT{300, 400, 350, 420}));
    EXPECT_EQ(Float->GetBoundsRect(), (TRect{300, 400, 350, 420}));
    EXPECT_EQ(Float->GetParent(), Box) << "it stays its parent's child in the control tree";
    // The last two arguments are sizes, so the right edge is 500 + 50 and the bottom 600 + 20,
    // again in screen coordinates.
    Float->SetBounds(500, 600, 50, 20);
    win::GetWindowRect(Float->GetHandle(), &R);
    EXPECT_EQ(R, (win::RECT{500, 600, 550, 620}));
}

TEST_F(Windows, AControlWithoutParentLivesInTheWindowOfAnotherToolkit) {
    ShowForm();
    auto* Host = Add<TProbe>(Form.get(), "Host", TRect{10, 10, 200, 100}, nullptr);
    auto* Other = Add<TProbe>(Form.get(), "Other", TRect{10, 110, 200, 200}, nullptr);
    // Only window handles pass: the hosted control is no child of theirs.
    const win::HWND HostWindow = Host->GetHandle();
    // Made without an owner, so the unique_ptr is what deletes it.
    auto Edit = std::make_unique<TEdit>(nullptr);
    Edit->SetBounds(5, 5, 80, 21);
    // Bounds alone create nothing: with neither a parent nor a host window there is no place for
    // one yet.
    EXPECT_FALSE(Edit->HandleAllocated());

    Edit->SetParentWindow(HostWindow);
    EXPECT_EQ(Edit->GetParentWindow(), HostWindow);
    ASSERT_TRUE(Edit->HandleAllocated()) << "shown in its host at once";
    EXPECT_EQ(win::GetParent(Edit->GetHandle()), HostWindow);
    EXPECT_TRUE(win::IsWindowVisible(Edit->GetHandle()));
    EXPECT_EQ(Edit->GetParent(), nullptr);
    // The edit stands at 5, 5 in the host and its client area begins 2 further in, so its origin
    // falls on the host's 7, 7.
    EXPECT_EQ(Edit->ClientToScreen(TPoint{0, 0}), Host->ClientToScreen(TPoint{5 + 2, 5 + 2}))
        << "placed in the host's client area, inside its own border";

    // Kept to tell a move to the second host from a re-creation, and later to see that the window
    // is destroyed.
    const win::HWND Same = Edit->GetHandle();
    Edit->SetParentWindow(Other->GetHandle());
    EXPECT_EQ(Edit->GetHandle(), Same) << "moved, not made again";
    EXPECT_EQ(win::GetParent(Same), Other->GetHandle());

    Edit->SetParentWindow(nullptr);
    EXPECT_FALSE(Edit->HandleAllocated()) << "nowhere to show: the window goes";
    EXPECT_FALSE(win::IsWindow(Same));

    // A control in the tree keeps its parent's window.
    auto* Inner = Add<TEdit>(Form.get(), "Inner", TRect{10, 210, 90, 231});
    Inner->SetParentWindow(HostWindow);
    // The call is ignored, not stored for later: a control with a parent reports no host window.
    EXPECT_EQ(Inner->GetParentWindow(), nullptr);
    EXPECT_EQ(win::GetParent(Inner->GetHandle()), Form->GetHandle());
}
