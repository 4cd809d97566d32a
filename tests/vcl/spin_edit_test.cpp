// SPDX-License-Identifier: MIT
// The integer spin edit and its button pair: keys, pointer with auto-repeat,
// limits, typing, painting and the stored form.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Spin.h"

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

class SpinEditTest : public FormFixture {
protected:
    TSpinEdit* AddSpin(int Min, int Max) {
        auto* E = Add<TSpinEdit>(10, 10, 80, 22);
        E->SetMaxValue(Max);
        E->SetMinValue(Min);
        Other = Add<TEdit>(10, 60, 80, 22);
        ShowForm();
        return E;
    }
    TEdit* Other = nullptr;
};

} // namespace

TEST_F(SpinEditTest, KeysAndButtonsStepWithinTheLimits) {
    TSpinEdit* E = AddSpin(-2, 3);
    E->SetIncrement(2);
    E->SetFocus();
    Press(win::VK_UP);
    EXPECT_EQ(E->GetValue(), 2);
    Press(win::VK_UP);
    EXPECT_EQ(E->GetValue(), 3);
    EXPECT_EQ(E->GetText(), "3");
    for (int I = 0; I < 4; ++I)
        Press(win::VK_DOWN);
    EXPECT_EQ(E->GetValue(), -2);

    // A click on each half of the buttons, from another control: the edit takes the focus.
    Other->SetFocus();
    win::PumpMessages();
    TSpinButton* B = E->GetButton();
    ClickAt(B, B->GetWidth() / 2, 2);
    EXPECT_TRUE(E->Focused());
    EXPECT_EQ(E->GetValue(), 0);
    ClickAt(B, B->GetWidth() / 2, B->GetHeight() - 2);
    EXPECT_EQ(E->GetValue(), -2);

    E->SetReadOnly(true);
    const int Beeps = win::headless::BeepCount();
    Press(win::VK_UP);
    EXPECT_EQ(E->GetValue(), -2);
    EXPECT_EQ(win::headless::BeepCount(), Beeps + 1);
}

TEST_F(SpinEditTest, HoldingAButtonRepeatsOnTheTimers) {
    TSpinEdit* E = AddSpin(0, 0);
    TSpinButton* B = E->GetButton();
    const TPoint P = test_support::ScreenPoint(B, B->GetWidth() / 2, 2);
    win::headless::MovePointer(P.x, P.y);
    win::headless::ButtonDown();
    win::PumpMessages();
    EXPECT_EQ(B->GetPressed(), TSpinButton::spUp);
    EXPECT_EQ(E->GetValue(), 0);
    win::headless::AdvanceTime(TSpinButton::InitRepeatPause);
    win::PumpMessages();
    EXPECT_EQ(E->GetValue(), 1);
    for (int I = 0; I < 3; ++I) {
        win::headless::AdvanceTime(TSpinButton::RepeatPause);
        win::PumpMessages();
    }
    EXPECT_EQ(E->GetValue(), 4);
    win::headless::ButtonUp();
    win::PumpMessages();
    EXPECT_EQ(E->GetValue(), 5); // letting go over the button clicks once more
    win::headless::AdvanceTime(1000);
    win::PumpMessages();
    EXPECT_EQ(E->GetValue(), 5);
    EXPECT_EQ(B->GetPressed(), TSpinButton::spNone);
}

TEST_F(SpinEditTest, TypingTakesOnlyNumbersAndLeavingLimitsThem) {
    struct Row {
        const char* Name;
        bool EditorEnabled;
        const char* Typed;
        const char* Shown;
        int ValueAfterExit;
    } Rows[] = {
        {"digits and sign", true, "-7", "-7", -5},
        {"letters refused", true, "1a2", "12", 10},
        {"no editor", false, "42", "0", 0},
    };
    TSpinEdit* E = AddSpin(-5, 10);
    for (const Row& R : Rows) {
        E->SetEditorEnabled(R.EditorEnabled);
        E->SetValue(0);
        E->SetFocus();
        win::PumpMessages();
        if (R.EditorEnabled) E->SetText("");
        Type(R.Typed);
        EXPECT_EQ(E->GetText(), R.Shown) << R.Name;
        Other->SetFocus();
        win::PumpMessages();
        EXPECT_EQ(E->GetValue(), R.ValueAfterExit) << R.Name;
    }
    E->SetText("not a number");
    EXPECT_EQ(E->GetValue(), -5);
}

TEST_F(SpinEditTest, PaintsTwoRaisedButtonsAndKeepsTextOffThem) {
    TSpinEdit* E = AddSpin(0, 0);
    TSpinButton* B = E->GetButton();
    EXPECT_EQ(B->GetLeft() + B->GetWidth(), E->GetClientWidth());
    EXPECT_EQ(B->GetHeight(), E->GetClientHeight());
    // Button highlight on top and left of each half, the face inside.
    EXPECT_EQ(PixelAt(B, 0, 0), test_support::Highlight);
    EXPECT_EQ(PixelAt(B, 0, B->GetHeight() / 2), test_support::Highlight);
    EXPECT_EQ(PixelAt(B, 3, 3), test_support::Face);
    // Disabled, the arrows turn grey (the edges' dark lines stay).
    auto Black = [&] {
        int N = 0;
        for (int Y = 0; Y < B->GetHeight(); ++Y)
            for (int X = 0; X < B->GetWidth(); ++X)
                N += PixelAt(B, X, Y) == win::RGB(0, 0, 0);
        return N;
    };
    const int Enabled = Black();
    E->SetEnabled(false);
    win::PumpMessages();
    EXPECT_FALSE(B->GetEnabled());
    EXPECT_LT(Black(), Enabled - 4);
    win::RECT Loc{};
    win::SendMessage(E->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&Loc));
    EXPECT_LE(Loc.right, B->GetLeft());
}

TEST_F(SpinEditTest, LimitsAreCheckedInCodeAndWhenRead) {
    TSpinEdit* E = AddSpin(0, 10);
    EXPECT_THROW(E->SetMinValue(11), EInvalidOperation);
    EXPECT_THROW(E->SetMaxValue(-1), EInvalidOperation);
    EXPECT_EQ(E->GetMinValue(), 0);
    EXPECT_EQ(E->GetMaxValue(), 10);

    // Read in stored order (MaxValue first), a negative range is fine.
    const char* Good =
        "object Form1: TForm\n  object SpinEdit1: TSpinEdit\n    Left = 8\n    Top = 8\n"
        "    Width = 121\n    Height = 22\n    MaxValue = -1\n    MinValue = -9\n    TabOrder = 0\n"
        "    Value = -3\n  end\nend\n";
    auto Root = ReadNewComponent<TForm>(Good);
    auto* S = dynamic_cast<TSpinEdit*>(Root->FindComponent("SpinEdit1"));
    ASSERT_TRUE(S);
    EXPECT_EQ(S->GetValue(), -3);
    const std::string Written = WriteComponent(Root.get());
    EXPECT_LT(Written.find("MaxValue = -1"), Written.find("MinValue = -9"));
    EXPECT_EQ(Written.find("Text ="), std::string::npos) << Written;
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written);

    TReadOptions Options;
    Options.FileName = "spin.dfm";
    try {
        ReadNewComponent<TForm>(
            "object Form1: TForm\n  object S: TSpinEdit\n    MaxValue = 1\n    MinValue = 5\n  end\nend\n",
            Options);
        ADD_FAILURE() << "MinValue above MaxValue was read";
    } catch (const EReadError& X) {
        EXPECT_EQ(std::string(X.what()).rfind("spin.dfm:2:", 0), 0u) << X.what();
        EXPECT_NE(std::string(X.what()).find("MinValue"), std::string::npos) << X.what();
    }
}
