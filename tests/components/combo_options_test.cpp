// SPDX-License-Identifier: MIT
// The opt-in behaviour of the combo box: the wheel moving the selection and
// type-ahead in the open list and in the list-only style, with their storing.
// Each default keeps the combo box as it always was.
#include "plusedit_fixture.h"

#include "components/ComboBox97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// Puts an edit and a combo box on a form, in that order. The options are left at their defaults,
// so each test turns on just what it needs.
class ComboOptionsTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        Other = Add<TEdit>(12, 20, 121, 21);
        Other->SetName("Other");
        Combo = Add<TComboBox97>(12, 100, 150, 19);
        Combo->SetName("Combo");
        Combo->SetText("");
        // The tests count on these indexes: Apple 0, apricot 1, Banana 2, Blueberry 3, Cherry 4.
        Combo->GetItems()->SetCommaText("Apple,apricot,Banana,Blueberry,Cherry");
    }
    void ShowFocused(TWinControl* Focus) {
        ShowForm();
        Focus->SetFocus();
        win::PumpMessages();
    }
    // Returns the beeps since the last call and remembers the new total: with 2 seen and a count
    // of 3 it gives 1, and the next call gives 0.
    int NewBeeps() {
        const int Now = win::headless::BeepCount();
        return Now - std::exchange(BeepsSeen, Now);
    }
    bool Open() const { return Combo->List->GetVisible(); }
    // Alt must be held around the Down key, as Down alone moves the selection.
    void Drop() {
        win::headless::KeyDown(win::VK_MENU);
        win::headless::Key(win::VK_DOWN);
        win::headless::KeyUp(win::VK_MENU);
    }

    TEdit* Other = nullptr;
    TComboBox97* Combo = nullptr;
    int BeepsSeen = 0;
};

TEST_F(ComboOptionsTest, WheelMovesTheSelectionAsTheArrowKeys) {
    struct Row {
        const char* Name;
        TWheelPolicy Policy;
        bool Focused, Over;
        int Start;
        int Delta;
        int Want;
    };
    // A notch is 120 and a negative delta moves down. From index 2, 240 goes up two to 0; from 3,
    // -360 asks for three steps but ends on the last item, 4.
    const std::vector<Row> Rows = {
        {"none", wpNone, true, true, 2, -120, 2},
        {"focused: down a notch", wpFocused, true, false, 2, -120, 3},
        {"focused: up two", wpFocused, true, true, 2, 240, 0},
        {"focused: stops at the first", wpFocused, true, true, 1, 360, 0},
        {"focused: stops at the last", wpFocused, true, true, 3, -360, 4},
        {"focused: no selection takes the first", wpFocused, true, true, -1, -120, 0},
        {"focused, unfocused: nothing", wpFocused, false, true, 2, -120, 2},
        {"hover, unfocused", wpHover, false, true, 2, -120, 3},
        {"hover, pointer elsewhere", wpHover, true, false, 2, -120, 2},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The form is built anew for each row, so no selection or focus carries over. SetUp also
        // points Combo and Other at the new controls.
        TearDown();
        SetUp();
        Combo->SetWheelPolicy(R.Policy);
        Combo->SetItemIndex(R.Start);
        std::vector<std::string> Changes;
        ShowFocused(R.Focused ? static_cast<TWinControl*>(Combo) : Other);
        // Set after the starting index and the focus, so that only changes made by the wheel are
        // recorded.
        Combo->OnChange = [&](TObject*) { Changes.push_back(Combo->GetText()); };
        // The combo box covers x 12 to 162 and y 100 to 119 of the form, so (250, 200) is well off
        // it.
        MoveTo(R.Over ? static_cast<TControl*>(Combo) : Form.get(), R.Over ? 10 : 250, R.Over ? 5 : 200);
        win::headless::Wheel(R.Delta);
        EXPECT_EQ(Combo->GetItemIndex(), R.Want);
        if (R.Want != R.Start) {
            EXPECT_EQ(Combo->GetText(), Combo->GetItems()->Get(R.Want));
            EXPECT_FALSE(Changes.empty());
        }
    }
}

TEST_F(ComboOptionsTest, WheelLeavesAnOpenListToItself) {
    Combo->SetWheelPolicy(wpFocused);
    Combo->SetItemIndex(1);
    ShowFocused(Combo);
    Drop();
    ASSERT_TRUE(Open());
    // With wpFocused the wheel works wherever the pointer is, so the unchanged index below is owed
    // to the open list alone.
    MoveTo(Form.get(), 250, 10);
    win::headless::Wheel(-120);
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    EXPECT_TRUE(Open());
}

TEST_F(ComboOptionsTest, TypeAheadInTheListOnlyStyle) {
    Combo->SetStyle(csDropDownList);
    ShowFocused(Combo);
    // Called for its side effect: it takes the beeps so far out of the next count.
    NewBeeps();
    Type("b");
    EXPECT_EQ(NewBeeps(), 1) << "off: refused as always";
    EXPECT_EQ(Combo->GetItemIndex(), -1);

    Combo->SetTypeAhead(true);
    struct Step {
        const char* Typed;
        int AfterMs; // the pause before the typing
        const char* Want;
        int Beeps;
    };
    // The steps share one combo box and each search starts from the item the last one left, so
    // their order matters. The second "a" finds apricot only because Apple is current.
    const std::vector<Step> Steps = {
        {"b", 2000, "Banana", 0},   {"l", 100, "Blueberry", 0}, // "bl" refines from the current item
        {"a", 2000, "Apple", 0},   // a new search after a second, round past the end
        {"A", 2000, "apricot", 0}, // the same letter again walks on, case-insensitive
        {"ap", 2000, "Apple", 0},  // "a" walks on to Apple, which "ap" then keeps
        {"x", 2000, "Apple", 1},   // nothing starts with it: a beep, the selection stays
        {"CHE", 2000, "Cherry", 0},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Typed);
        // The clock moves before the typing: 2000 ms ends the earlier search, 100 ms lets the next
        // letter extend it.
        win::headless::AdvanceTime(S.AfterMs);
        Type(S.Typed);
        EXPECT_EQ(Combo->GetText(), S.Want);
        EXPECT_EQ(Combo->GetItems()->Get(Combo->GetItemIndex()), S.Want);
        EXPECT_EQ(NewBeeps(), S.Beeps);
    }
}

TEST_F(ComboOptionsTest, TypeAheadInTheOpenListOfAnEditableCombo) {
    Combo->SetTypeAhead(true);
    ShowFocused(Combo);
    Type("ch");
    EXPECT_EQ(Combo->GetText(), "ch") << "closed: typed into the edit";
    EXPECT_EQ(Combo->GetItemIndex(), -1);
    Drop();
    ASSERT_TRUE(Open());
    // The pause makes "bl" a search of its own: "b" alone would stop at Banana, and "bl" goes on
    // to Blueberry, index 3.
    win::headless::AdvanceTime(2000);
    Type("bl");
    EXPECT_EQ(Combo->GetItemIndex(), 3);
    EXPECT_EQ(Combo->GetText(), "Blueberry");
    Press(win::VK_RETURN);
    EXPECT_FALSE(Open());
}

TEST_F(ComboOptionsTest, DefaultsAreNotStoredAndOptionsReadBack) {
    Form->SetName("Host");
    // Written before either option is set, so finding neither name shows that default values are
    // left out.
    const std::string Plain = WriteComponent(Form.get());
    EXPECT_EQ(Plain.find("TypeAhead"), std::string::npos);
    EXPECT_EQ(Plain.find("WheelPolicy"), std::string::npos);
    Combo->SetTypeAhead(true);
    Combo->SetWheelPolicy(wpFocused);
    const std::string Text = WriteComponent(Form.get());
    EXPECT_NE(Text.find("TypeAhead = True"), std::string::npos) << Text;
    EXPECT_NE(Text.find("WheelPolicy = wpFocused"), std::string::npos);
    TForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    // The combo box found here belongs to Copy, not to Form, so its values can only come from the
    // text that was read.
    auto* R = dynamic_cast<TComboBox97*>(Copy.FindComponent("Combo"));
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->GetTypeAhead());
    EXPECT_EQ(R->GetWheelPolicy(), wpFocused);
}

} // namespace
