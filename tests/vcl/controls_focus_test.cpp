// SPDX-License-Identifier: MIT
// Focus moves between controls of a form: CM_EXIT to the control losing the
// focus before CM_ENTER to the one gaining it, by Tab, Shift+Tab, the pointer
// and code; SetFocus refusing controls that cannot take the focus.
#include "controls_fixture.h"

#include <functional>

using namespace vcl;
using namespace controls_test;

namespace {

// Moves the focus among three edits and compares the order of enter, exit and character events
// with what is expected. The handlers set in AddEdit write to the shared log Events, which SetUp
// clears once the form is shown. Tests then send keys, clicks or SetFocus calls, and look at both
// the log and the form's active control. Most clear the log again after bringing the focus to a
// known control, so that only the step under test is in it.
class Focus : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Tab order A, C, B: not the order of creation.
        A = AddEdit("A", 10, 0);
        B = AddEdit("B", 40, 2);
        C = AddEdit("C", 70, 1);
        ShowForm();
        // Showing the form gives A the focus, and what that logs is no part of a test.
        Events.clear();
    }

    TEdit* AddEdit(const std::string& Name, int Top, int TabOrder) {
        auto* E = Add<TEdit>(Form.get(), Name, TRect{10, Top, 110, Top + 21});
        E->SetTabOrder(TabOrder);
        E->OnEnter = [this](TObject* Sender) {
            Events.push_back("enter " + static_cast<TEdit*>(Sender)->GetName());
        };
        E->OnExit = [this](TObject* Sender) {
            Events.push_back("exit " + static_cast<TEdit*>(Sender)->GetName());
        };
        // Logs the character as its number, so "x" is "char 120". A Tab that came through as a
        // character would show up as an extra entry.
        E->OnKeyPress = [this](TObject* Sender, char32_t& Key) {
            Events.push_back("char " + std::to_string(Key) + " " + static_cast<TEdit*>(Sender)->GetName());
        };
        return E;
    }

    TEdit* A = nullptr;
    TEdit* B = nullptr;
    TEdit* C = nullptr;
    Log Events;
};

// One way of moving the focus, starting from A. Input gets the three edits as arguments, so a row
// need not capture the fixture.
struct FocusRow {
    const char* Name;
    std::function<void(TEdit* A, TEdit* B, TEdit* C)> Input;
    Log Want;
    const char* WantFocused;
};

} // namespace

// C was made last but placed second, which pushes B to the end.
TEST_F(Focus, ShowingTheFormFocusesTheFirstControlInTabOrder) {
    EXPECT_EQ(Form->GetActiveControl(), A);
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(A->GetTabOrder(), 0);
    EXPECT_EQ(C->GetTabOrder(), 1);
    EXPECT_EQ(B->GetTabOrder(), 2);
}

TEST_F(Focus, ExitComesBeforeEnter) {
    const std::vector<FocusRow> Rows = {
        {"tab follows the tab order, and the tab makes no character",
         [](TEdit*, TEdit*, TEdit*) { win::headless::Key(win::VK_TAB); },
         {"exit A", "enter C"},
         "C"},
        {"tab wraps round after the last control",
         [](TEdit*, TEdit*, TEdit*) {
             // Three tabs take the focus from A to C, to B and back to A, so the last step is the
             // wrap.
             for (int I = 0; I < 3; ++I)
                 win::headless::Key(win::VK_TAB);
         },
         {"exit A", "enter C", "exit C", "enter B", "exit B", "enter A"},
         "A"},
        {"shift+tab walks backwards and wraps",
         [](TEdit*, TEdit*, TEdit*) { ShiftTab(); },
         {"exit A", "enter B"},
         "B"},
        {"a click moves the focus",
         [](TEdit*, TEdit* B, TEdit*) { ClickAt(B, 5, 5); },
         {"exit A", "enter B"},
         "B"},
        {"a click into the focused control moves nothing",
         [](TEdit* A, TEdit*, TEdit*) { ClickAt(A, 5, 5); },
         {},
         "A"},
        {"SetFocus from code", [](TEdit*, TEdit*, TEdit* C) { C->SetFocus(); }, {"exit A", "enter C"}, "C"},
        {"typing reaches only the focused control",
         [](TEdit*, TEdit*, TEdit* C) {
             C->SetFocus();
             win::headless::TypeText("x");
         },
         {"exit A", "enter C", "char 120 C"},
         "C"},
    };
    for (const FocusRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Rows share one form, and the row before may have left the focus anywhere. The messages
        // are pumped before the log is cleared so that late events do not count towards this row.
        A->SetFocus();
        win::PumpMessages();
        Events.clear();
        Row.Input(A, B, C);
        EXPECT_EQ(Events, Row.Want);
        EXPECT_EQ(Form->GetActiveControl()->GetName(), Row.WantFocused);
        EXPECT_TRUE(Form->GetActiveControl()->Focused());
    }
    // Edits show their names; no row typed into A or B.
    EXPECT_EQ(A->GetText(), "A");
    EXPECT_EQ(B->GetText(), "B");
}

TEST_F(Focus, ContainersAreEnteredOutsideInAndLeftInsideOut) {
    auto* Box = Add<TGroupBox>(Form.get(), "Box", TRect{150, 10, 300, 200});
    // Place 3 is after B, so a Tab from B goes into the box and the next one wraps to A.
    Box->SetTabOrder(3);
    auto* Inner = Add<TEdit>(Box, "Inner", TRect{10, 20, 100, 41});
    // Sets new handlers on all three because those from AddEdit cast the sender to TEdit, which a
    // group box is not. A keeps its own, which log the same text.
    for (TWinControl* W : std::initializer_list<TWinControl*>{Box, Inner, B}) {
        W->OnEnter = [this](TObject* S) {
            Events.push_back("enter " + static_cast<TComponent*>(S)->GetName());
        };
        W->OnExit = [this](TObject* S) {
            Events.push_back("exit " + static_cast<TComponent*>(S)->GetName());
        };
    }
    B->SetFocus();
    // Drops the events of moving from A to B.
    Events.clear();

    win::headless::Key(win::VK_TAB);
    // The focus itself goes to Inner; the box is reported as entered because it contains the
    // focused control.
    EXPECT_EQ(Events, (Log{"exit B", "enter Box", "enter Inner"}));
    Events.clear();
    win::headless::Key(win::VK_TAB);
    // On the way out the order turns round: Inner, then the box around it, and only then the next
    // control.
    EXPECT_EQ(Events, (Log{"exit Inner", "exit Box", "enter A"}));
}

TEST_F(Focus, AControlThatCannotTakeTheFocusIsRefused) {
    struct Row {
        const char* Name;
        std::function<TWinControl*()> Make;
    };
    const std::vector<Row> Rows = {
        {"hidden",
         [this] {
             B->SetVisible(false);
             return B;
         }},
        {"disabled",
         [this] {
             B->SetEnabled(false);
             return B;
         }},
        {"inside a hidden container",
         [this] {
             auto* Box = Add<TGroupBox>(Form.get(), "HiddenBox", TRect{150, 10, 300, 100});
             auto* E = Add<TEdit>(Box, "InHidden", TRect{5, 20, 50, 40});
             // The edit itself stays visible and enabled; it is refused because its parent is
             // hidden.
             Box->SetVisible(false);
             return E;
         }},
        {"without a form", [] { return static_cast<TWinControl*>(nullptr); }},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TWinControl* Target = R.Make();
        std::unique_ptr<TEdit> Orphan;
        // Null stands for the row without a form: an edit with neither owner nor parent is made
        // here, and only the type of its exception is checked.
        if (!Target) {
            Orphan = std::make_unique<TEdit>(nullptr);
            Target = Orphan.get();
            EXPECT_THROW(Target->SetFocus(), EInvalidOperation);
            continue;
        }
        Events.clear();
        try {
            Target->SetFocus();
            ADD_FAILURE() << "SetFocus did not throw";
        } catch (const EInvalidOperation& E) {
            EXPECT_STREQ(E.what(), "Cannot focus a disabled or invisible window");
        }
        // A refused SetFocus must change nothing: A keeps the focus and no exit or enter is
        // logged.
        EXPECT_TRUE(A->Focused());
        EXPECT_EQ(Events, Log{});
    }
}

TEST_F(Focus, AControlOnAHiddenFormIsRefused) {
    Form->Hide();
    try {
        // B is visible and enabled here, so only the hidden form can be the reason for the
        // refusal.
        B->SetFocus();
        ADD_FAILURE() << "SetFocus did not throw";
    } catch (const EInvalidOperation& E) {
        EXPECT_STREQ(E.what(), "Cannot focus a disabled or invisible window");
    }
}

TEST_F(Focus, HidingTheFocusedControlMovesTheActiveControlAway) {
    A->SetVisible(false);
    EXPECT_NE(Form->GetActiveControl(), A);
    EXPECT_FALSE(A->Focused());
    // Deleting the next focused control leaves no dangling reference behind.
    B->SetFocus();
    // The form must forget the deleted control, or its active control would point at freed memory.
    delete B;
    B = nullptr;
    EXPECT_EQ(Form->GetActiveControl(), nullptr);
    // With A hidden and B deleted, C is the only edit left for Tab to find, even with no active
    // control to start from.
    win::headless::Key(win::VK_TAB);
    EXPECT_TRUE(C->Focused());
}
