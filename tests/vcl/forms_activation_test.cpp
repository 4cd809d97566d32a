// SPDX-License-Identifier: MIT
// Activation by the desktop: switching between two forms of the program and to
// another program and back, as Alt+Tab does, with the events of the forms and
// of the application and the focus each form gets back.
#include "controls_fixture.h"

#include "vcl/Menus.h"

using namespace vcl;
using namespace controls_test;
namespace headless = win::headless;

namespace {

// Moves activation between two forms of one program, and out to another program and back, and
// checks who is told and where the focus ends up. SetUp shows both forms, focuses A2 and clears
// the log, so a test begins with Form active and Events empty. Handlers of the forms and of the
// application append to that one log, which lets a test compare the order of events across them.
// The tests drive each switch through the headless backend and then look at the active window, the
// focused control and the log.
class Activation : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Second = std::make_unique<TForm>(nullptr);
        Second->SetName("Second");
        Second->SetBounds(500, 100, 200, 150);
        A1 = Add<TEdit>(Form.get(), "A1", TRect{10, 10, 110, 31});
        A2 = Add<TEdit>(Form.get(), "A2", TRect{10, 40, 110, 61});
        B1 = new TEdit(Second.get());
        B1->SetName("B1");
        B1->SetParent(Second.get());
        B1->SetBounds(10, 10, 100, 21);
        for (TForm* F : {Form.get(), Second.get()}) {
            F->OnActivate = [this](TObject* S) { Events.push_back(NameOf(S) + " activate"); };
            F->OnDeactivate = [this](TObject* S) { Events.push_back(NameOf(S) + " deactivate"); };
            F->Show();
        }
        Application->OnActivate = [this](TObject*) { Events.push_back("application activate"); };
        Application->OnDeactivate = [this](TObject*) { Events.push_back("application deactivate"); };
        // Showing two forms and moving the focus raise events of their own. They have to be
        // delivered before Events is cleared, or they would turn up in the log of the test.
        win::PumpMessages();
        Form->FocusControl(A2);
        win::PumpMessages();
        Events.clear();
    }
    void TearDown() override {
        // A test may end with the focus at another program, so it is given back while the handlers
        // and the log they write to still exist. The handlers capture this and Application
        // outlives the fixture, so they must be taken off before the fixture goes.
        headless::SetAppFocus(true);
        Application->OnActivate = nullptr;
        Application->OnDeactivate = nullptr;
        Second.reset();
        FormFixture::TearDown();
    }

    static std::string NameOf(TObject* O) { return dynamic_cast<TComponent*>(O)->GetName(); }
    static std::string FocusName() {
        // FindControl gives null when the focused window belongs to no control or nothing has the
        // focus; both read as "none".
        TWinControl* C = FindControl(win::GetFocus());
        return C ? C->GetName() : "none";
    }

    std::unique_ptr<TForm> Second;
    TEdit* A1 = nullptr;
    TEdit* A2 = nullptr;
    TEdit* B1 = nullptr;
    Log Events;
};

} // namespace

TEST_F(Activation, SwitchingBetweenTheFormsMovesTheFocusAndTellsTheForms) {
    headless::ActivateWindow(Second->GetHandle());
    EXPECT_EQ(win::GetActiveWindow(), Second->GetHandle());
    EXPECT_EQ(FocusName(), "B1");
    EXPECT_EQ(Events, (Log{"Form deactivate", "Second activate"}));
    Events.clear();
    // Nothing here sets the focus. A2 had it when Form lost the activation, and A1 was made first,
    // so a form that merely picked its first control would fail.
    headless::ActivateWindow(Form->GetHandle());
    EXPECT_EQ(FocusName(), "A2") << "the form gets its focused control back";
    EXPECT_EQ(Events, (Log{"Second deactivate", "Form activate"}));
    Events.clear();
    headless::ActivateWindow(Form->GetHandle());
    EXPECT_TRUE(Events.empty()) << "activating the active form again is no change";
}

TEST_F(Activation, AnotherProgramTakesTheActivationAndGivesItBack) {
    struct Row {
        const char* Name;
        std::function<void()> Back;
        const char* Focus;
        Log Want;
    };
    // Form remains the active form of the program while the program is away. Coming back onto
    // Second therefore logs the application first, then the late deactivation of Form, then
    // Second.
    const std::vector<Row> Rows = {
        {"back to the application: the form that was active",
         [] { headless::SetAppFocus(true); },
         "A2",
         {"application activate"}},
        {"back onto the other form",
         [this] { headless::ActivateWindow(Second->GetHandle()); },
         "B1",
         {"application activate", "Form deactivate", "Second activate"}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The rows share one fixture and the last one leaves Second active, so each row sets up
        // Form with A2 again and drops the events this causes.
        headless::ActivateWindow(Form->GetHandle());
        Form->FocusControl(A2);
        win::PumpMessages();
        Events.clear();
        headless::SetAppFocus(false);
        EXPECT_FALSE(Application->GetActive());
        EXPECT_EQ(win::GetActiveWindow(), nullptr);
        EXPECT_EQ(FocusName(), "none");
        // The forms are not told: only the application is.
        EXPECT_EQ(Events, (Log{"application deactivate"}));
        Events.clear();
        R.Back();
        EXPECT_TRUE(Application->GetActive());
        EXPECT_EQ(FocusName(), R.Focus);
        EXPECT_EQ(Events, R.Want);
    }
}

TEST_F(Activation, AnOpenMenuClosesWhenTheActivationGoes) {
    TPopupMenu Menu(nullptr);
    auto* Only = new TMenuItem(&Menu);
    Only->SetCaption("Only");
    Menu.GetItems()->Add(Only);
    A1->SetPopupMenu(&Menu);
    struct Row {
        const char* Name;
        std::function<void()> Away;
    };
    const std::vector<Row> Rows = {
        {"to the other form", [this] { headless::ActivateWindow(Second->GetHandle()); }},
        {"to another program", [] { headless::SetAppFocus(false); }},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The row before may have left Second active, so both calls bring the program and Form
        // back to the front.
        headless::SetAppFocus(true);
        headless::ActivateWindow(Form->GetHandle());
        const TPoint P = A1->ClientToScreen(TPoint{5, 5});
        headless::Click(P.x, P.y, win::TMouseButton::Right);
        ASSERT_TRUE(Menu.IsOpen());
        R.Away();
        EXPECT_FALSE(Menu.IsOpen());
        EXPECT_EQ(win::GetCapture(), nullptr);
    }
    // Menu is a local and is destroyed before A1, so A1 must let go of it first.
    A1->SetPopupMenu(nullptr);
}
