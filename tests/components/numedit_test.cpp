// SPDX-License-Identifier: MIT
// TNumEdit97: limiting with its beeps, writing and reading the value in the
// display formats under both decimal separators, the correction on focus
// exit, re-formatting on Decimal and DisplayFormat, and stored forms.
#include "plusedit_fixture.h"

#include "components/NumEdit97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// The two pointers stay null until a test calls MakeEdits. Tests that build their own form or
// control do without them.
class NumEditTest : public EditFixture {
protected:
    // The order matters: the number edit is created first, so Tab leads from it to the other edit.
    // That one then takes the focus, so each test starts with the number edit unfocused and its
    // exit check still to come.
    void MakeEdits() {
        Num = Add<TNumEdit97>(20, 20, 121, 22);
        Num->SetName("Num");
        Other = Add<TPlusEdit97>(20, 80, 121, 22);
        Other->SetName("Other");
        ShowForm();
        Other->SetFocus();
        win::PumpMessages();
    }
    // Focus by Tab (which selects all), type over the text, leave by Tab.
    void TypeAndLeave(const std::string& Text) {
        Num->SetFocus();
        Type(Text);
        Press(win::VK_TAB);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_FALSE(Num->Focused());
    }
    // A running total, which is why the table tests take the difference from a count noted before
    // each step.
    int Beeps() { return win::headless::BeepCount(); }

    TNumEdit97* Num = nullptr;
    TPlusEdit97* Other = nullptr;
};

} // namespace

TEST_F(NumEditTest, NewControlShowsZero) {
    // The form is the owner and frees the control, so the test does not delete it.
    auto* N = new TNumEdit97(Form.get());
    N->SetParent(Form.get());
    // Naming it in a designer does not put the name into the number.
    N->SetName("NumEdit1");
    EXPECT_EQ(N->GetText(), "0");
    EXPECT_EQ(N->GetValue(), 0.0);
    EXPECT_EQ(N->GetDisplayFormat(), ffGeneral);
    EXPECT_EQ(N->GetDecimal(), 0);
    EXPECT_EQ(N->GetMinValue(), 0.0);
    EXPECT_EQ(N->GetMaxValue(), 0.0);
    EXPECT_EQ(N->GetKeyboardFilter(), kfNone);
    EXPECT_EQ(Beeps(), 0);
}

// The rows follow one rule: equal limits switch limiting off; otherwise a value below the lower
// limit becomes the lower one, and if not, a value above the upper limit becomes the upper one.
// With limits 10 and 5, 7 is below 10 and becomes 10, while 10 is not below 10 but above 5 and
// becomes 5. The result is not checked again, so there is one beep at most.
TEST_F(NumEditTest, WritingLimitsWithOneBeep) {
    struct Row {
        const char* Name;
        double Min, Max, X, Want;
        int Beeps;
    };
    const std::vector<Row> Rows = {
        {"no limits (0 and 0)", 0, 0, -123456.5, -123456.5, 0},
        {"equal limits are no limit", 5, 5, 20000, 20000, 0},
        {"equal limits, below them", 5, 5, -3, -3, 0},
        {"above the range", -10000, 10000, 20000, 10000, 1},
        {"below the range", -10000, 10000, -20000, -10000, 1},
        {"on the lower limit", -10000, 10000, -10000, -10000, 0},
        {"on the upper limit", -10000, 10000, 10000, 10000, 0},
        {"inside", -10000, 10000, 0.25, 0.25, 0},
        {"inverted limits: below the lower", 10, 5, 3, 10, 1},
        {"inverted limits: between them", 10, 5, 7, 10, 1},
        {"inverted limits: on the lower", 10, 5, 10, 5, 1},
        {"inverted limits: on the upper", 10, 5, 5, 10, 1},
        {"inverted limits: above both", 10, 5, 12, 5, 1},
    };
    MakeEdits();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Num->SetMinValue(R.Min);
        Num->SetMaxValue(R.Max);
        const int Before = Beeps();
        Num->SetValue(R.X);
        EXPECT_EQ(Num->GetValue(), R.Want);
        EXPECT_EQ(Num->GetText(), FloatToStrF(R.Want, ffGeneral, 15, 0));
        EXPECT_EQ(Beeps() - Before, R.Beeps);
        // CheckValue applies the same limits to a value passed in and beeps for itself, which
        // doubles the count for the row.
        EXPECT_EQ(Num->CheckValue(R.X), R.Want);
        EXPECT_EQ(Beeps() - Before, 2 * R.Beeps);
    }
}

TEST_F(NumEditTest, FormatsUnderBothSeparators) {
    struct Row {
        const char* Name;
        TFloatFormat Format;
        std::uint8_t Decimal;
        double Value;
        const char* Comma; // decimal ',' thousands '.'
        const char* Stop;  // decimal '.' thousands ','
    };
    // In the rounded row 2.25 with one decimal shows as 2.3. The general row shows both decimals
    // of 3.25 as they are. For zero in the exponent format the text has 15 significant digits, and
    // Decimal 0 leaves a single exponent digit.
    const std::vector<Row> Rows = {
        {"general", ffGeneral, 2, 3.25, "3,25", "3.25"},
        {"fixed, two decimals", ffFixed, 2, 0, "0,00", "0.00"},
        {"fixed, rounded", ffFixed, 1, 2.25, "2,3", "2.3"},
        {"exponent", ffExponent, 0, 0, "0,00000000000000E+0", "0.00000000000000E+0"},
        {"number below 1000", ffNumber, 1, 999.5, "999,5", "999.5"},
        {"number with grouping", ffNumber, 1, 1234567.5, "1.234.567,5", "1,234,567.5"},
        {"negative number with grouping", ffNumber, 0, -25000, "-25.000", "-25,000"},
    };
    MakeEdits();
    for (const Row& R : Rows)
        for (bool Comma : {true, false}) {
            SCOPED_TRACE(std::string(R.Name) + (Comma ? ", comma" : ", full stop"));
            if (Comma)
                SetSeparators(',', '.');
            else
                SetSeparators('.', ',');
            Num->SetDisplayFormat(R.Format);
            Num->SetDigits(R.Decimal);
            // Written last, so the text is produced with the separators, format and digits of the
            // row and not those of the one before.
            Num->SetValue(R.Value);
            EXPECT_EQ(Num->GetText(), Comma ? R.Comma : R.Stop);
            // What is shown reads back, grouping included.
            EXPECT_DOUBLE_EQ(Num->GetValue(), R.Format == ffFixed ? std::stod(R.Stop) : R.Value);
        }
    EXPECT_EQ(Beeps(), 0);
}

// Text that cannot be read gives the lower limit. That is set to -7 so it can be told apart from
// the 0 that a lone separator reads as.
TEST_F(NumEditTest, ReadingTheText) {
    struct Row {
        const char* Name;
        TFloatFormat Format;
        const char* Text;
        double Want;
    };
    // With a comma as decimal separator, "1.234,5" in ffNumber drops the grouping stop and reads
    // 1234.5. In ffFixed no grouping is removed, so "1.000" cannot be read and gives -7.
    const std::vector<Row> Rows = {
        {"a number as typed", ffFixed, "3,14159", 3.14159},
        {"with an exponent", ffGeneral, "-1,5e3", -1500},
        {"blanks around it", ffGeneral, "  42 ", 42},
        {"a lone separator reads 0", ffGeneral, ",", 0},
        {"empty text reads the lower limit", ffGeneral, "", -7},
        {"a lone sign reads the lower limit", ffGeneral, "-", -7},
        {"letters read the lower limit", ffGeneral, "12a", -7},
        {"the other separator reads the lower limit", ffGeneral, "3.5", -7},
        {"grouping outside ffNumber reads the lower limit", ffFixed, "1.000", -7},
        {"grouping in ffNumber is read", ffNumber, "1.234,5", 1234.5},
        {"ffNumber without grouping", ffNumber, "12,5", 12.5},
        {"ffNumber still refuses letters", ffNumber, "1.2x", -7},
    };
    MakeEdits();
    SetSeparators(',', '.');
    Num->SetMinValue(-7);
    Num->SetMaxValue(100);
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // Has to come before the text: a changed format shows the stored value again and would
        // overwrite what the row put in.
        Num->SetDisplayFormat(R.Format);
        Num->SetText(R.Text);
        EXPECT_DOUBLE_EQ(Num->GetValue(), R.Want);
    }
    // Reading neither beeps nor limits.
    Num->SetText("5000");
    EXPECT_EQ(Num->GetValue(), 5000);
    EXPECT_EQ(Beeps(), 0);
}

// In the currency format the value comes from the stored number and not from the text, so typing
// changes what is shown but not what GetValue returns.
TEST_F(NumEditTest, CurrencyReadsTheStoredValue) {
    MakeEdits();
    SetSeparators(',', ' ');
    FormatSettings.CurrencyString = "F";
    // Format 3 puts the currency string after the amount with a space between them, as in "100,00
    // F".
    FormatSettings.CurrencyFormat = 3;
    Num->SetDisplayFormat(ffCurrency);
    Num->SetDigits(2);
    Num->SetValue(100);
    EXPECT_EQ(Num->GetText(), "100,00 F");
    EXPECT_EQ(Num->GetValue(), 100);
    Num->SetMinValue(0);
    Num->SetMaxValue(200);
    // Typed text outside the limits stays: the exit checks the stored value.
    TypeAndLeave("999");
    EXPECT_EQ(Num->GetText(), "999");
    EXPECT_EQ(Num->GetValue(), 100);
    EXPECT_EQ(Beeps(), 0);
    // A stored value outside new limits is corrected on exit, typed text or not.
    Num->SetMaxValue(10);
    TypeAndLeave("7");
    EXPECT_EQ(Num->GetText(), "10,00 F");
    EXPECT_EQ(Num->GetValue(), 10);
    EXPECT_EQ(Beeps(), 2);
}

// The text is rewritten only if the value read from it lies outside the limits. So "3,14159" keeps
// all its decimals although two are set, and "abc" stays because it reads as the lower limit 1,
// which is inside 1 to 10.
TEST_F(NumEditTest, FocusExitCorrectsOutOfRangeText) {
    struct Row {
        const char* Name;
        TFloatFormat Format;
        double Min, Max;
        const char* Typed;
        const char* WantText;
        int WantBeeps;
    };
    // Two beeps mean the value is limited twice, both times starting from the value read. With
    // limits 10 and 5, a typed 7 ends as 10; limiting that result again would have made it 5.
    const std::vector<Row> Rows = {
        {"inside: kept as typed", ffFixed, 0, 10, "3,14159", "3,14159", 0},
        {"above: the upper limit, formatted", ffFixed, 0, 10, "12", "10,00", 2},
        {"below: the lower limit", ffFixed, 0, 10, "-5", "0,00", 2},
        {"no limits: anything stays", ffFixed, 0, 0, "123456", "123456", 0},
        {"unreadable: reads the lower limit and stays", ffFixed, 1, 10, "abc", "abc", 0},
        {"inverted limits: every value is corrected", ffFixed, 10, 5, "7", "10,00", 2},
        {"inverted limits: on the lower is corrected too", ffFixed, 10, 5, "10", "5,00", 2},
        {"grouped ffNumber inside", ffNumber, 0, 2000000, "1.234,5", "1.234,5", 0},
        {"grouped ffNumber above", ffNumber, 0, 1000, "1.234,5", "1.000,00", 2},
    };
    MakeEdits();
    SetSeparators(',', '.');
    Num->SetDigits(2);
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Num->SetDisplayFormat(R.Format);
        Num->SetMinValue(R.Min);
        Num->SetMaxValue(R.Max);
        const int Before = Beeps();
        TypeAndLeave(R.Typed);
        EXPECT_EQ(Num->GetText(), R.WantText);
        EXPECT_EQ(Beeps() - Before, R.WantBeeps);
    }
}

// The handler still sees the typed "50", and the correction to 10 follows it. Code in OnExit
// therefore cannot rely on the value being within the limits.
TEST_F(NumEditTest, ExitRunsOnExitFirst) {
    MakeEdits();
    Num->SetMaxValue(10);
    std::string SeenInExit;
    Num->OnExit = [&](TObject*) { SeenInExit = Num->GetText(); };
    TypeAndLeave("50");
    EXPECT_EQ(SeenInExit, "50");
    EXPECT_EQ(Num->GetText(), "10");
}

TEST_F(NumEditTest, NewLimitsWaitForTheNextWriteOrExit) {
    MakeEdits();
    Num->SetValue(50);
    Num->SetMinValue(0);
    Num->SetMaxValue(10);
    EXPECT_EQ(Num->GetText(), "50");
    EXPECT_EQ(Num->GetValue(), 50);
    EXPECT_EQ(Beeps(), 0);
    // Entering and leaving without typing is enough to run the check: 50 is above the new limit
    // and becomes 10.
    Num->SetFocus();
    Other->SetFocus();
    EXPECT_EQ(Num->GetText(), "10");
    EXPECT_EQ(Beeps(), 2);
}

// The control keeps a stored value besides the text. Typing changes only the text, which GetValue
// reads, while a new Decimal or DisplayFormat builds the text from the stored value and so
// discards what was typed.
TEST_F(NumEditTest, DecimalAndFormatReformatTheStoredValue) {
    MakeEdits();
    SetSeparators(',', '.');
    Num->SetDisplayFormat(ffFixed);
    Num->SetValue(7);
    EXPECT_EQ(Num->GetText(), "7");
    Num->SetFocus();
    Type("8");
    EXPECT_EQ(Num->GetValue(), 8);
    // An equal value changes nothing; a new one shows the stored 7, not the typed 8.
    Num->SetDigits(0);
    EXPECT_EQ(Num->GetText(), "8");
    Num->SetDigits(2);
    EXPECT_EQ(Num->GetText(), "7,00");
    // Moves the caret behind "7,00" so that the 9 is appended and not put in elsewhere.
    Press(win::VK_END);
    Type("9");
    // The format is already ffFixed, so the typed "7,009" stays. The change to ffExponent after it
    // brings back the stored 7, now with two exponent digits from Decimal 2.
    Num->SetDisplayFormat(ffFixed);
    EXPECT_EQ(Num->GetText(), "7,009");
    Num->SetDisplayFormat(ffExponent);
    EXPECT_EQ(Num->GetText(), "7,00000000000000E+00");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(NumEditTest, StoredFormUnderBothSeparators) {
    // The stored numbers have a full stop whatever separators are set. Text comes first and is
    // replaced when Value is read, so its '1' never shows in the result.
    const char* Description = R"(object Host: TForm
  object Limited: TNumEdit97
    Text = '1'
    DisplayFormat = ffFixed
    Decimal = 2
    Value = 100.5
    MaxValue = 50.0
    MinValue = -20.0
  end
  object Plain: TNumEdit97
    DisplayFormat = ffNumber
    Value = 1234.0
  end
end
)";
    for (bool Comma : {true, false}) {
        SCOPED_TRACE(Comma ? "comma" : "full stop");
        if (Comma)
            SetSeparators(',', '.');
        else
            SetSeparators('.', ',');
        // Created inside the loop, so each pass reads fresh controls under its own separators and
        // frees them at the end.
        TForm Host(nullptr);
        ReadComponent(&Host, Description);
        auto* Limited = dynamic_cast<TNumEdit97*>(Host.FindComponent("Limited"));
        auto* Plain = dynamic_cast<TNumEdit97*>(Host.FindComponent("Plain"));
        ASSERT_TRUE(Limited && Plain);
        // The value comes before the limits, so it is applied unlimited.
        EXPECT_EQ(Limited->GetText(), Comma ? "100,50" : "100.50");
        EXPECT_EQ(Limited->GetValue(), 100.5);
        EXPECT_EQ(Limited->GetMaxValue(), 50);
        EXPECT_EQ(Limited->GetMinValue(), -20);
        // Decimal is not stored for this control and stays 0, so 1234 shows its grouping and no
        // decimals. Reading it back removes the grouping again.
        EXPECT_EQ(Plain->GetText(), Comma ? "1.234" : "1,234");
        EXPECT_EQ(Plain->GetValue(), 1234);
        EXPECT_EQ(Beeps(), 0);
    }
}

TEST_F(NumEditTest, StoredProperties) {
    TForm Source(nullptr);
    Source.SetName("Host");
    auto* Fresh = new TNumEdit97(&Source);
    Fresh->SetParent(&Source);
    Fresh->SetName("Fresh");
    auto* Set = new TNumEdit97(&Source);
    Set->SetParent(&Source);
    Set->SetName("Set");
    Set->SetDisplayFormat(ffExponent);
    Set->SetDigits(3);
    Set->SetValue(-2.5);
    Set->SetMaxValue(8);
    Set->SetMinValue(-4);

    std::string Text = WriteComponent(&Source);
    // Cuts one component's description out of the text. The colon keeps a name from matching a
    // longer one that starts the same way. The cut is at the first "end" after it, so a property
    // containing those letters would shorten the block.
    auto Block = [&Text](const std::string& Name) {
        std::size_t At = Text.find("object " + Name + ":");
        return Text.substr(At, Text.find("end", At) - At);
    };
    // DisplayFormat is always stored; zeros are not.
    EXPECT_NE(Block("Fresh").find("DisplayFormat = ffGeneral"), std::string::npos) << Block("Fresh");
    // A search for "Value" also finds MaxValue and MinValue, so its absence alone rules out all
    // three.
    for (const char* Prop : {"Decimal", "Value", "MaxValue", "MinValue"})
        EXPECT_EQ(Block("Fresh").find(Prop), std::string::npos) << Prop << " in\n" << Block("Fresh");
    std::vector<std::size_t> At;
    for (const char* Prop : {"MouseBehaviour", "DisplayFormat = ffExponent", "Decimal = 3", "Value = -2.5",
                             "MaxValue = 8", "MinValue = -4"})
        At.push_back(Block("Set").find(Prop));
    // A property that is not found gives npos, the largest position there is. If the positions are
    // sorted and the last one was found, those between were found too. The comparison starts at
    // the second entry and leaves out MouseBehaviour.
    EXPECT_TRUE(std::is_sorted(At.begin() + 1, At.end()) && At.back() != std::string::npos) << Block("Set");

    // Value is stored before the limits, so it is read while both are still 0 and nothing can
    // limit it. Storing a limit first could change a value on loading.
    TForm Target(nullptr);
    ReadComponent(&Target, Text);
    auto* Back = dynamic_cast<TNumEdit97*>(Target.FindComponent("Set"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->GetDisplayFormat(), ffExponent);
    EXPECT_EQ(Back->GetDecimal(), 3);
    EXPECT_EQ(Back->GetValue(), -2.5);
    EXPECT_EQ(Back->GetMaxValue(), 8);
    EXPECT_EQ(Back->GetMinValue(), -4);
}
