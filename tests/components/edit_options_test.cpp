// SPDX-License-Identifier: MIT
// The opt-in behaviour of the numeric edit, the spin button pair and the spin
// edit: the wheel, committed values and Escape, both decimal marks typed and
// pasted, repeat acceleration, the reasons for a refusal, and how all of it is
// stored. Each default keeps the controls as they always were.
#include "plusedit_fixture.h"

#include "components/SpinEdit97.h"
#include "components/internal/WrittenNumber.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

using TLog = std::vector<std::string>;

// A form that publishes handlers of both new event types, for the stored form.
class TOptionsForm : public TForm {
    // The class needs its own type information, since the handler names in a form's text are
    // looked up in the class that publishes them.
    VCL_CLASS(TOptionsForm)
public:
    using TForm::TForm;
    void ValueChanged(TObject*) { ++Changes; }
    void Rejected(TObject*, TRejectReason Reason, const std::string&) { Reasons.push_back(Reason); }
    int Changes = 0;
    std::vector<TRejectReason> Reasons;
};

} // namespace

VCL_PUBLISH(TOptionsForm, TForm) {
    // The strings are the names that the stored events refer to. They have to match the text
    // inserted in the last test, or the events could not be bound on reading.
    Published.Method("ValueChanged", &T::ValueChanged).Method("Rejected", &T::Rejected);
}

namespace {

// A parent that counts the wheel turns reaching it.
class TWheelCounter : public TWinControl {
public:
    using TWinControl::TWinControl;
    int Turns = 0;

protected:
    // The turn is counted and then handed to the base class, so the panel behaves as a normal
    // parent. A count that stays the same means that the child kept the turn for itself.
    void WMMouseWheel(TMessage& Message) override {
        ++Turns;
        TWinControl::WMMouseWheel(Message);
    }
};

// The reason is used as an index into the table, so the names must stand in the order of the
// enumerators. A new reason needs a name here, as nothing checks the range.
const char* ReasonName(TRejectReason R) {
    static const char* Names[] = {"key filter", "above max", "below min", "read-only", "paste"};
    return Names[R];
}

// Tests that go through a table call TearDown and SetUp for each row, which renews the form and
// its controls but not this object. Log and BeepsSeen therefore carry over from row to row, and
// tests clear or rebase them before the step they measure.
class EditOptionsTest : public EditFixture {
public:
    // Both events write into the one Log, so a test can check their order as well as their
    // content. Other is there to take the focus away, which makes the spin edit commit its value.
    TSpinEdit97* MakeSpinEdit() {
        Spin = Add<TSpinEdit97>(20, 20, 121, 22);
        Spin->SetName("Spin");
        Other = Add<TPlusEdit97>(20, 120, 121, 22);
        Other->SetName("Other");
        Spin->OnReject = [this](TObject*, TRejectReason R, const std::string& Text) {
            Log.push_back(std::string("reject ") + ReasonName(R) + " " + Text);
        };
        Spin->OnValueChange = [this](TObject*) { Log.push_back("value " + Spin->GetText()); };
        return Spin;
    }
    // Returns the beeps since the last call and moves the mark: with 3 seen before and 5 now it
    // gives 2. A call whose result is dropped serves to forget the beeps of the setup.
    int NewBeeps() {
        const int Now = win::headless::BeepCount();
        return Now - std::exchange(BeepsSeen, Now);
    }
    // Delta is in wheel units, 120 to a notch, positive for a turn up. The held keys are down for
    // the whole turn and released afterwards, so they do not affect the next one.
    void Wheel(int Delta, std::vector<win::WORD> Held = {}) {
        for (win::WORD H : Held)
            win::headless::KeyDown(H);
        win::headless::Wheel(Delta);
        for (win::WORD H : Held)
            win::headless::KeyUp(H);
    }
    // The pair is found by its class among the spin edit's children, and within it child 0 is the
    // upper button and child 1 the lower. Without a pair the result is null.
    TToolbarButton97* Button(bool Up) const {
        for (int I = 0; I < Spin->GetControlCount(); ++I)
            if (auto* Pair = dynamic_cast<TSpin97*>(Spin->GetControl(I)))
                return dynamic_cast<TToolbarButton97*>(Pair->GetControl(Up ? 0 : 1));
        return nullptr;
    }

    TSpinEdit97* Spin = nullptr;
    TPlusEdit97* Other = nullptr;
    TLog Log;
    int BeepsSeen = 0;
};

TEST_F(EditOptionsTest, WheelStepsTheSpinEditByItsPolicy) {
    // Every row starts at 5 with an increment of 2. One notch up gives 7 and two down give 5 - 4 =
    // 1. Ctrl makes it 5 + 10 * 2 = 25, and Shift 5 - 0.2 = 4.8. Focused and Over are set apart so
    // that each policy is also tried with the condition it should ignore.
    struct Row {
        const char* Name;
        TWheelPolicy Policy;
        bool Focused, Over;
        int Delta;
        std::vector<win::WORD> Held;
        double Want;
    };
    const std::vector<Row> Rows = {
        {"none: focused and hovered, no step", wpNone, true, true, 120, {}, 5},
        {"focused: one notch up", wpFocused, true, false, 120, {}, 7},
        {"focused: two notches down", wpFocused, true, true, -240, {}, 1},
        {"focused: half a notch waits", wpFocused, true, true, 60, {}, 5},
        {"focused, not focused: no step", wpFocused, false, true, 120, {}, 5},
        {"hover: over, unfocused", wpHover, false, true, 120, {}, 7},
        {"hover: focused, pointer elsewhere", wpHover, true, false, 120, {}, 5},
        {"Ctrl: ten increments", wpFocused, true, true, 120, {win::VK_CONTROL}, 25},
        {"Shift: a tenth", wpFocused, true, true, -120, {win::VK_SHIFT}, 4.8},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // A fresh form for each row keeps a part of a turn from spilling over. The 60 units of the
        // half notch would otherwise be half way to a step in a later row.
        TearDown();
        SetUp();
        MakeSpinEdit();
        Spin->SetWheelPolicy(R.Policy);
        Spin->SetIncrement(2);
        Spin->SetValue(5);
        ShowForm();
        (R.Focused ? static_cast<TWinControl*>(Spin) : Other)->SetFocus();
        // The spin edit covers x from 20 to 141 and y from 20 to 42 on the form, so the point
        // (200, 10) is clear of it.
        MoveTo(R.Over ? static_cast<TControl*>(Spin) : Form.get(), R.Over ? 10 : 200, 10);
        Wheel(R.Delta, R.Held);
        EXPECT_DOUBLE_EQ(Spin->GetValue(), R.Want);
    }
}

TEST_F(EditOptionsTest, WheelClampsAndRefusesAsAStepDoes) {
    MakeSpinEdit();
    Spin->SetWheelPolicy(wpFocused);
    Spin->SetIncrement(3);
    Spin->SetMaxValue(10);
    Spin->SetValue(8);
    ShowForm();
    Spin->SetFocus();
    Log.clear();
    NewBeeps();
    Wheel(240);
    EXPECT_EQ(Spin->GetText(), "10");
    EXPECT_EQ(NewBeeps(), 2) << "each notch clamped";
    // The two notches are handled one at a time. 8 + 3 = 11 is refused and limited to 10, which is
    // a new value; 10 + 3 = 13 is refused too, but the value stays 10 and raises no second change.
    // The refusal is reported before the value.
    EXPECT_EQ(Log, (TLog{"reject above max 11", "value 10", "reject above max 13"}));

    Log.clear();
    Spin->SetReadOnly(true);
    Wheel(-120);
    EXPECT_EQ(Spin->GetText(), "10");
    EXPECT_EQ(NewBeeps(), 1);
    EXPECT_EQ(Log, (TLog{"reject read-only 10"}));
}

TEST_F(EditOptionsTest, ATakenTurnStopsAtTheControl) {
    auto* Panel = Add<TWheelCounter>(0, 0, 300, 200);
    MakeSpinEdit();
    // The helper puts the spin edit on the form, so it is moved onto the panel afterwards. Only
    // then does a turn that it does not take go on to the counter.
    Spin->SetParent(Panel);
    Spin->SetIncrement(1);
    ShowForm();
    Spin->SetFocus();
    // The spin edit has the focus and the pointer, so the policy alone decides whether it takes
    // the turn.
    MoveTo(Spin, 10, 10);
    Wheel(120);
    EXPECT_EQ(Panel->Turns, 1) << "wpNone: the turn goes on to the parent";
    EXPECT_EQ(Spin->GetValue(), 0.0);
    Spin->SetWheelPolicy(wpFocused);
    Wheel(120);
    EXPECT_EQ(Panel->Turns, 1);
    EXPECT_EQ(Spin->GetValue(), 1.0);
}

TEST_F(EditOptionsTest, ValueChangeFiresOnCommittedValuesOnly) {
    SetSeparators('.', ',');
    MakeSpinEdit();
    Spin->SetIncrement(1);
    Spin->SetMinValue(0);
    Spin->SetMaxValue(100);
    ShowForm();
    Spin->SetFocus();
    Log.clear();

    Spin->SetValue(5);
    Spin->SetValue(5);
    EXPECT_EQ(Log, (TLog{"value 5"})) << "a write that changes nothing raises nothing";
    Press(win::VK_UP);
    EXPECT_EQ(Log, (TLog{"value 5", "value 6"}));

    Log.clear();
    Spin->SelectAll();
    Type("42");
    EXPECT_EQ(Log, TLog{}) << "not while typing";
    Press(win::VK_RETURN);
    EXPECT_EQ(Log, (TLog{"value 42"}));
    Type("0");
    Type("0");
    // The zeros changed the text but were never committed. The 42.0 is thus compared with the last
    // committed number, 42, and not with what stood in the edit in between.
    Spin->SelectAll();
    Type("42.0");
    Press(win::VK_RETURN);
    EXPECT_EQ(Log, (TLog{"value 42"})) << "the same number typed differently is no change";

    Log.clear();
    Spin->SelectAll();
    Type("7");
    Other->SetFocus();
    EXPECT_EQ(Log, (TLog{"value 7"})) << "leaving commits";
    Spin->SetFocus();
    Spin->SelectAll();
    Type("500");
    // Cleared after typing, so the entries below come from leaving the control alone.
    Log.clear();
    Other->SetFocus();
    EXPECT_EQ(Log, (TLog{"reject above max 500", "reject above max 500", "value 100"}))
        << "the limit is what is committed, after both beeps";
}

TEST_F(EditOptionsTest, EnterLimitsTheValueItCommitsAsLeavingDoes) {
    // Enter limits the text when an OnValueChange handler is assigned or Escape reverts; with
    // neither, the text is limited on leaving. Events covers both steps together, so a value
    // reported on Enter and again on leaving would fail.
    struct Row {
        const char* Name;
        bool Handler, Reverts;
        const char* Typed;
        const char* TextAfterEnter;
        TLog Events; // on Enter, then on leaving
    };
    const std::vector<Row> Rows = {
        {"handler: limited on Enter", true, false, "500", "100", {"value 100"}},
        {"handler: below the minimum", true, false, "-3", "0", {"value 0"}},
        {"handler: within the limits as typed", true, false, "42.50", "42.50", {"value 42.50"}},
        {"Escape reverts: limited on Enter", false, true, "500", "100", {}},
        {"neither: the text stays until leaving", false, false, "500", "500", {}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        SetSeparators('.', ',');
        MakeSpinEdit();
        Spin->SetMinValue(0);
        Spin->SetMaxValue(100);
        Spin->SetValue(5);
        Spin->SetEscapeReverts(R.Reverts);
        TLog Values;
        // The helper has assigned a handler of its own, and having one changes what Enter does. It
        // must go, or the rows without a handler would test the wrong case.
        Spin->OnValueChange = nullptr;
        if (R.Handler) Spin->OnValueChange = [&](TObject*) { Values.push_back("value " + Spin->GetText()); };
        ShowForm();
        Spin->SetFocus();
        Spin->SelectAll();
        Type(R.Typed);
        Press(win::VK_RETURN);
        EXPECT_EQ(Spin->GetText(), R.TextAfterEnter);
        Other->SetFocus();
        EXPECT_EQ(Values, R.Events) << "reported once, within the limits";
        // The limits apply in the end in every row, whether on Enter or on leaving: 500 becomes
        // 100, -3 becomes 0 and 42.50 stays 42.5.
        EXPECT_EQ(Spin->GetValue(), std::clamp(std::stod(R.Typed), 0.0, 100.0));
    }
}

TEST_F(EditOptionsTest, EscapePutsBackTheCommittedText) {
    SetSeparators(',', '.');
    MakeSpinEdit();
    Spin->SetDisplayFormat(ffFixed);
    Spin->SetDigits(2);
    Spin->SetValue(3);
    ShowForm();
    Spin->SetFocus();
    Spin->SelectAll();
    Type("9");
    Press(win::VK_ESCAPE);
    EXPECT_EQ(Spin->GetText(), "9") << "off by default";

    Spin->SetEscapeReverts(true);
    Press(win::VK_ESCAPE);
    // The text comes back in its formatted form, "3,00" for 3 with two fixed digits. The Escape
    // pressed while the option was off did not disturb what was committed.
    EXPECT_EQ(Spin->GetText(), "3,00");
    Spin->SelectAll();
    Type("4,5");
    Press(win::VK_RETURN);
    Spin->SelectAll();
    Type("1");
    Press(win::VK_ESCAPE);
    // The text is kept as the user committed it. Writing the value out again would have given
    // "4,50".
    EXPECT_EQ(Spin->GetText(), "4,5") << "committed text stays as typed";
    EXPECT_EQ(Spin->GetValue(), 4.5);
}

TEST_F(EditOptionsTest, BothDecimalMarksType) {
    // Typed goes in key by key. In the last row each mark becomes the decimal mark on its own,
    // without regard to one already there, so "1.2,3" ends as "1,2,3".
    struct Row {
        const char* Name;
        char Decimal, Thousands;
        bool Option;
        TKeyboardFilter Filter;
        const char* Typed;
        const char* Want;
        int Beeps;
    };
    const std::vector<Row> Rows = {
        {"off: typed as is", ',', '.', false, kfNone, "1.5", "1.5", 0},
        {"off, numeric filter: the point is refused", ',', '.', false, kfNumeric, "1.5", "15", 1},
        {"point becomes the comma", ',', '.', true, kfNumeric, "1.5", "1,5", 0},
        {"comma becomes the point", '.', ',', true, kfNumeric, "2,25", "2.25", 0},
        {"both in one text", ',', ' ', true, kfNone, "1.2,3", "1,2,3", 0},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        SetSeparators(R.Decimal, R.Thousands);
        auto* E = Add<TNumEdit97>(20, 20, 121, 22);
        E->SetAcceptBothSeparators(R.Option);
        E->SetKeyboardFilter(R.Filter);
        ShowForm();
        E->SetFocus();
        // Selects the text the edit starts with, so the first key replaces it and Want is the
        // whole text.
        E->SelectAll();
        NewBeeps();
        Type(R.Typed);
        EXPECT_EQ(E->GetText(), R.Want);
        EXPECT_EQ(NewBeeps(), R.Beeps);
    }
}

TEST_F(EditOptionsTest, WrittenNumbersAreRead) {
    // Decimal is the mark in force and the loop makes the other one the thousands mark. It settles
    // only the doubtful cases: "1,234" is 1234 under a point and 1.234 under a comma, while "1,5"
    // and "0,125" read as fractions even under a point. With both marks present, the last one is
    // the decimal mark. An empty result means that the text is no number.
    struct Row {
        const char* Text;
        char Decimal;
        std::optional<double> Want;
    };
    const std::vector<Row> Rows = {
        {"1 234,50", '.', 1234.5},
        {"1,234.50", ',', 1234.5},
        {"1.234,50", '.', 1234.5},
        {"$1,234.50", '.', 1234.5},
        {"1\xC2\xA0"
         "234,5 \xE2\x82\xAC",
         ',', 1234.5},
        {"  -12.5  ", ',', -12.5},
        {"1'000'000", '.', 1000000},
        {"1,234", '.', 1234},
        {"1,234", ',', 1.234},
        {"1,5", '.', 1.5},
        {"0,125", '.', 0.125},
        {"1,234,567", '.', 1234567},
        {"1.5e3", ',', 1500},
        {"1,234.5.6", '.', std::nullopt},
        {"12 apples", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"$", '.', std::nullopt},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Text);
        SetSeparators(R.Decimal, R.Decimal == '.' ? ',' : '.');
        EXPECT_EQ(ReadWrittenNumber(R.Text), R.Want);
    }
}

TEST_F(EditOptionsTest, APastedNumberIsCleanedToItsValue) {
    SetSeparators(',', '.');
    auto* E = Add<TNumEdit97>(20, 20, 121, 22);
    ShowForm();
    E->SetFocus();
    // Selecting everything first makes each paste replace the whole text, so the result shows the
    // pasted text alone. Where the edit refuses the paste, the text from the call before comes
    // back.
    auto PasteOver = [&](const std::string& Clip) {
        win::SetClipboardText(Clip);
        E->SelectAll();
        Ctrl('V');
        return E->GetText();
    };
    EXPECT_EQ(PasteOver("1,234.50"), "1,234.50") << "off: pasted as it stands";
    E->SetAcceptBothSeparators(true);
    // The cleaned text has no thousands marks, uses the decimal mark in force and drops the
    // trailing zero, so "1,234.50" and "$ 1 234,50" end as the same "1234,5".
    EXPECT_EQ(PasteOver("1,234.50"), "1234,5");
    EXPECT_EQ(PasteOver("$ 1 234,50"), "1234,5");
    EXPECT_EQ(E->GetValue(), 1234.5);
    EXPECT_EQ(PasteOver("no number"), "no number") << "not a number: pasted as it stands";
    E->SetReadOnly(true);
    EXPECT_EQ(PasteOver("7"), "no number");
}

TEST_F(EditOptionsTest, RepeatAccelerationGrowsTheStepWhileHeld) {
    // Uncapped, the sum is 3 * 1 + 3 * 10 + 3 * 100 + 1 = 334, the last 1 being the release. A cap
    // of 50 makes it 3 + 30 + 150 + 1 = 184, and a cap of 5 already holds the second group: 3 + 15
    // + 15 + 1 = 34. Without acceleration it is 9 + 1 = 10.
    struct Row {
        const char* Name;
        int Acceleration, MaxFactor;
        double Want; // after a press, 9 ticks and the release
    };
    // Ticks at 100, 200 ... 900 ms; with N = 3 they step 1, 1, 1, 10, 10, 10,
    // 100, 100, 100 (capped as the row says), and the release steps 1 again.
    const std::vector<Row> Rows = {
        {"off", 0, 1000, 10},
        {"every 3 ticks", 3, 1000, 334},
        {"capped at 50", 3, 50, 184},
        {"cap below 10", 3, 5, 34},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        MakeSpinEdit();
        Spin->SetIncrement(1);
        Spin->SetRepeatAcceleration(R.Acceleration);
        Spin->SetRepeatMaxFactor(R.MaxFactor);
        ShowForm();
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        MoveTo(Button(true), 4, 4);
        win::headless::ButtonDown();
        // 950 ms lies between the ninth tick at 900 and the tenth at 1000, so the count of ticks
        // does not hang on an exact boundary.
        win::headless::AdvanceTime(950);
        win::headless::ButtonUp();
        EXPECT_EQ(Spin->GetValue(), R.Want);
        // The next hold starts at one step again.
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        win::headless::ButtonDown();
        win::headless::AdvanceTime(150);
        win::headless::ButtonUp();
        // 150 ms gives one tick, and the release adds the other step. Had the factor of the last
        // hold been kept, the value would have grown by far more than 2.
        EXPECT_EQ(Spin->GetValue(), R.Want + 2);
    }
}

TEST_F(EditOptionsTest, RepeatFactorOfAPairOnItsOwn) {
    auto* Pair = Add<TSpin97>(20, 20, 20, 25);
    Pair->SetRepeating(true);
    Pair->SetRepeatAcceleration(2);
    std::vector<int> Factors;
    // The factor is read inside the click handler, where a user of the pair on its own would apply
    // it. 650 ms gives six ticks, two at each factor, and the release comes last with the factor
    // back at 1.
    Pair->OnUpClick = [&](TObject*) { Factors.push_back(Pair->GetRepeatFactor()); };
    ShowForm();
    win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
    MoveTo(Pair, 4, 4);
    win::headless::ButtonDown();
    win::headless::AdvanceTime(650);
    win::headless::ButtonUp();
    EXPECT_EQ(Factors, (std::vector<int>{1, 1, 10, 10, 100, 100, 1}));
}

TEST_F(EditOptionsTest, RejectReasonsBesideTheirBeeps) {
    auto* E = Add<TNumEdit97>(20, 20, 121, 22);
    TLog Reasons;
    E->OnReject = [&](TObject* Sender, TRejectReason R, const std::string& Text) {
        EXPECT_EQ(Sender, E);
        Reasons.push_back(std::string(ReasonName(R)) + " " + Text);
    };
    E->SetKeyboardFilter(kfNumeric);
    E->SetMinValue(-5);
    E->SetMaxValue(5);
    ShowForm();
    E->SetFocus();
    NewBeeps();
    // The second character takes two bytes in UTF-8 but is refused as one, so it gives one report
    // and one beep. Together with the two values out of range that makes four beeps.
    Type("x\xC3\xA9");
    E->SetValue(9);
    E->SetValue(-9);
    EXPECT_EQ(NewBeeps(), 4);
    EXPECT_EQ(Reasons, (TLog{"key filter x", "key filter \xC3\xA9", "above max 9", "below min -9"}));

    // The controls that drop a paste say so, without a beep.
    MakeSpinEdit();
    Spin->SetReadOnly(true);
    // The spin edit was added after the form was first shown, so the form is shown again before it
    // is given the focus.
    ShowForm();
    Spin->SetFocus();
    Log.clear();
    win::SetClipboardText("12");
    Ctrl('V');
    EXPECT_EQ(Log, (TLog{"reject paste 12"}));
    EXPECT_EQ(NewBeeps(), 0);
}

TEST_F(EditOptionsTest, AReadOnlyEditReportsWhatItRefuses) {
    // Want lists the refusals in the order of the input. The filter is asked before the read-only
    // state: a key that fails both is reported once, as "key filter".
    struct Row {
        const char* Name;
        bool ReadOnly;
        TKeyboardFilter Filter;
        TLog Want;
    };
    const std::vector<Row> Rows = {
        {"read-only: typing and the paste",
         true,
         kfNone,
         {"read-only a", "read-only \xC3\xA9", "paste clip"}},
        {"read-only behind a filter: the filter's refusal only",
         true,
         kfNumeric,
         {"key filter a", "key filter \xC3\xA9", "paste clip"}},
        {"editable: nothing refused", false, kfNone, {}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TearDown();
        SetUp();
        auto* E = Add<TPlusEdit97>(20, 20, 121, 22);
        E->SetText("kept");
        E->SetReadOnly(R.ReadOnly);
        E->SetKeyboardFilter(R.Filter);
        TLog Reasons;
        E->OnReject = [&](TObject*, TRejectReason Reason, const std::string& Text) {
            Reasons.push_back(std::string(ReasonName(Reason)) + " " + Text);
        };
        ShowForm();
        E->SetFocus();
        NewBeeps();
        // The backspace at the end is in none of the expected logs, so it passes the numeric
        // filter and a read-only edit ignores it without a report.
        Type("a\xC3\xA9\b");
        win::SetClipboardText("clip");
        Ctrl('V');
        EXPECT_EQ(Reasons, R.Want);
        // In the editable row the typing and the paste do change the text, so it is compared only
        // where it must have stayed.
        if (R.ReadOnly) {
            EXPECT_EQ(E->GetText(), "kept");
        }
        EXPECT_EQ(NewBeeps(), R.Filter == kfNumeric ? 2 : 0) << "a read-only edit refuses silently";
    }
}

TEST_F(EditOptionsTest, DefaultsAreNotStoredAndOptionsReadBack) {
    // The form is a local variable and owns the controls made with new, so they are freed with it.
    // They are named because the copy's controls are looked up by name.
    TOptionsForm Host(nullptr);
    Host.SetName("Host");
    auto* N = new TNumEdit97(&Host);
    N->SetName("Num");
    N->SetParent(&Host);
    auto* S = new TSpinEdit97(&Host);
    S->SetName("Spin");
    S->SetParent(&Host);
    auto* P = new TSpin97(&Host);
    P->SetName("Pair");
    P->SetParent(&Host);
    const std::string Plain = WriteComponent(&Host);
    for (const char* Name : {"WheelPolicy", "OnValueChange", "EscapeReverts", "AcceptBothSeparators",
                             "RepeatAcceleration", "RepeatMaxFactor", "OnReject"})
        EXPECT_EQ(Plain.find(Name), std::string::npos) << Name << " stored at its default";

    N->SetAcceptBothSeparators(true);
    N->SetEscapeReverts(true);
    S->SetWheelPolicy(wpHover);
    S->SetRepeatAcceleration(4);
    S->SetRepeatMaxFactor(100);
    P->SetRepeatAcceleration(2);
    std::string Text = WriteComponent(&Host);
    for (const char* Line : {"AcceptBothSeparators = True", "EscapeReverts = True", "WheelPolicy = wpHover",
                             "RepeatAcceleration = 4", "RepeatMaxFactor = 100", "RepeatAcceleration = 2"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
    // The events bind to the form's handlers by name.
    const std::string Events = "    OnReject = Rejected\n    OnValueChange = ValueChanged\n";
    // EscapeReverts was set on the numeric edit alone, so the first "  end" after it closes that
    // control's block. The two lines go in just before it, indented like its other properties.
    Text.insert(Text.find("  end", Text.find("EscapeReverts")), Events);

    // The copy is of the same class, so the names in the text lead to its own handlers and the
    // counts below belong to the copy.
    TOptionsForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    auto* RN = dynamic_cast<TNumEdit97*>(Copy.FindComponent("Num"));
    auto* RS = dynamic_cast<TSpinEdit97*>(Copy.FindComponent("Spin"));
    auto* RP = dynamic_cast<TSpin97*>(Copy.FindComponent("Pair"));
    ASSERT_TRUE(RN && RS && RP);
    EXPECT_TRUE(RN->GetAcceptBothSeparators());
    EXPECT_TRUE(RN->GetEscapeReverts());
    EXPECT_EQ(RS->GetWheelPolicy(), wpHover);
    EXPECT_EQ(RS->GetRepeatAcceleration(), 4);
    EXPECT_EQ(RS->GetRepeatMaxFactor(), 100);
    EXPECT_EQ(RP->GetRepeatAcceleration(), 2);
    RN->SetMaxValue(1);
    RN->SetValue(3);
    // Setting 3 with a maximum of 1 is refused once and then limited. The value goes from 0 to 1,
    // which gives one refusal and one change.
    EXPECT_EQ(Copy.Changes, 1);
    EXPECT_EQ(Copy.Reasons, (std::vector<TRejectReason>{rjAboveMax}));
    // Writing the copy out shows that a bound handler can be turned back into its published name,
    // so the events survive a full round.
    const std::string Again = WriteComponent(&Copy);
    for (const char* Line : {"OnReject = Rejected", "OnValueChange = ValueChanged"})
        EXPECT_NE(Again.find(Line), std::string::npos) << Line;
}

} // namespace
