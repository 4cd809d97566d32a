// SPDX-License-Identifier: MIT
// The check box, the radio button and the static text: presses by pointer and
// keys, OnClick, groups of radio buttons, accelerators and their marks' pixels.
#include "stdctrls_fixture.h"

using namespace vcl;
using namespace stdctrls_test;
using namespace test_support;

namespace {

class CheckBoxTest : public FormFixture {
protected:
    TCheckBox* MakeBox(bool AllowGrayed = false) {
        Box = Add<TCheckBox>(10, 10, 120, 17);
        Box->SetCaption("&Check");
        Box->SetAllowGrayed(AllowGrayed);
        Box->OnClick = [this](TObject* Sender) {
            EXPECT_EQ(Sender, Box);
            States.push_back(Box->GetState());
        };
        return Box;
    }
    TCheckBox* Box = nullptr;
    std::vector<TCheckBoxState> States;
};

} // namespace

TEST_F(CheckBoxTest, PointerSpaceAndCodeEachClickThroughTheCycle) {
    struct Row {
        const char* Name;
        bool AllowGrayed;
        std::vector<TCheckBoxState> Expected;
    };
    const Row Rows[] = {
        {"two states", false, {cbChecked, cbUnchecked, cbChecked}},
        {"grayed between", true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    ShowForm();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        MakeBox(R.AllowGrayed);
        ClickAt(Box, 5, 8);
        EXPECT_TRUE(Box->Focused());
        // Space acts on its release, and shows the press meanwhile.
        win::headless::KeyDown(win::VK_SPACE);
        EXPECT_TRUE(Box->GetPressed());
        EXPECT_EQ(States.size(), 1u);
        win::headless::KeyUp(win::VK_SPACE);
        // The caption's accelerator letter.
        Type("c");
        EXPECT_EQ(States, R.Expected);
        delete Box;
        States.clear();
    }
}

TEST_F(CheckBoxTest, AReleaseOffTheBoxDropsThePressAndCodeStillClicks) {
    MakeBox();
    ShowForm();
    MoveTo(Box, 5, 8);
    win::headless::ButtonDown();
    EXPECT_TRUE(Box->GetPressed());
    MoveTo(Box, 5, 60);
    EXPECT_FALSE(Box->GetPressed());
    win::headless::ButtonUp();
    EXPECT_TRUE(States.empty());
    Box->SetChecked(true);
    Box->SetChecked(true); // no change, no click
    EXPECT_EQ(States, (std::vector<TCheckBoxState>{cbChecked}));
}

TEST_F(CheckBoxTest, TheBoxAndTickInTheClassicColours) {
    MakeBox();
    Box->SetCaption("");
    ShowForm();
    const int Top = (17 - 13) / 2;
    EXPECT_EQ(PixelAt(Box, 0, Top), Shadow);
    EXPECT_EQ(PixelAt(Box, 1, Top + 1), win::RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(Box, 12, Top + 12), Highlight);
    EXPECT_EQ(PixelAt(Box, 11, Top + 11), Face);
    EXPECT_EQ(PixelAt(Box, 6, Top + 6), WindowColour);
    EXPECT_EQ(PixelAt(Box, 20, 8), Face);
    Box->SetChecked(true);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Box, 3, Top + 5), win::RGB(0, 0, 0)); // the tick's left stroke
    Box->SetState(cbGrayed);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Box, 3, Top + 5), Shadow);
    EXPECT_EQ(PixelAt(Box, 6, Top + 4), Face);
    // The mark moves to the right edge with taLeftJustify.
    Box->SetAlignment(taLeftJustify);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Box, 120 - 13, Top), Shadow);
    EXPECT_EQ(PixelAt(Box, 0, Top), Face);
}

namespace {

class RadioTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Before = Add<TEdit>(10, 200, 100, 21);
        Before->SetTabOrder(0);
        for (int I = 0; I < 3; ++I) {
            auto* R = Add<TRadioButton>(10, 10 + 20 * I, 113, 17);
            R->SetCaption(std::string("Item ") + char('A' + I));
            R->OnClick = [this, I](TObject*) { Clicks.push_back(I); };
            Radios.push_back(R);
        }
    }
    TEdit* Before = nullptr;
    std::vector<TRadioButton*> Radios;
    std::vector<int> Clicks;
};

} // namespace

TEST_F(RadioTest, CheckingOneUnchecksItsSiblingsAndOnlyItTakesTheTab) {
    ShowForm();
    ClickAt(Radios[1], 5, 8);
    EXPECT_TRUE(Radios[1]->GetChecked());
    ClickAt(Radios[2], 5, 8);
    EXPECT_FALSE(Radios[1]->GetChecked());
    EXPECT_TRUE(Radios[2]->GetChecked());
    // A click on the checked one changes nothing and raises nothing.
    ClickAt(Radios[2], 5, 8);
    EXPECT_EQ(Clicks, (std::vector<int>{1, 2}));
    Before->SetFocus();
    Press(win::VK_TAB);
    EXPECT_TRUE(Radios[2]->Focused());
    EXPECT_FALSE(Radios[0]->GetTabStop());
}

TEST_F(RadioTest, ArrowsMoveThroughTheGroupCheckingAndWrapping) {
    ShowForm();
    Radios[0]->SetChecked(true);
    Radios[0]->SetFocus();
    struct Step {
        win::WORD Key;
        int Focused;
    };
    const Step Steps[] = {
        {win::VK_DOWN, 1}, {win::VK_RIGHT, 2}, {win::VK_DOWN, 0}, {win::VK_UP, 2}, {win::VK_LEFT, 1}};
    for (const Step& S : Steps) {
        Press(S.Key);
        EXPECT_TRUE(Radios[static_cast<std::size_t>(S.Focused)]->Focused()) << S.Focused;
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(Radios[static_cast<std::size_t>(I)]->GetChecked(), I == S.Focused);
    }
    EXPECT_EQ(Clicks, (std::vector<int>{0, 1, 2, 0, 2, 1}));
}

TEST_F(RadioTest, ADoubleClickChecksAndRaisesOnDblClick) {
    int DblClicks = 0;
    Radios[1]->OnDblClick = [&](TObject*) { ++DblClicks; };
    ShowForm();
    // Two clicks within the double-click time (the clock stands still).
    ClickAt(Radios[1], 5, 8);
    ClickAt(Radios[1], 5, 8);
    EXPECT_TRUE(Radios[1]->GetChecked());
    EXPECT_EQ(DblClicks, 1);
    EXPECT_EQ(Clicks, (std::vector<int>{1}));
}

TEST_F(RadioTest, ButtonsOfAnotherParentAreAnotherGroup) {
    auto* Box = Add<TGroupBox>(150, 10, 150, 80);
    auto* Other = Add<TRadioButton>(10, 20, 100, 17, Box);
    Other->SetChecked(true);
    Radios[0]->SetChecked(true);
    EXPECT_TRUE(Other->GetChecked());
    ShowForm();
    EXPECT_EQ(PixelAt(Radios[0], 5, (17 - 13) / 2 + 1 + 5), win::RGB(0, 0, 0)); // the dot
    EXPECT_EQ(PixelAt(Radios[1], 5, (17 - 13) / 2 + 1 + 5), WindowColour);
}

namespace {

class StaticTextTest : public FormFixture {};

} // namespace

TEST_F(StaticTextTest, AcceleratorFocusesItsControlAndBordersTakeRoom) {
    auto* Edit = Add<TEdit>(100, 10, 100, 21);
    auto* Text = Add<TStaticText>(10, 10, 50, 17);
    Text->SetCaption("&Name");
    Text->SetFocusControl(Edit);
    const int PlainWidth = Text->GetWidth();
    Text->SetBorderStyle(sbsSunken);
    EXPECT_EQ(Text->GetWidth(), PlainWidth + 4);
    auto* Button = Add<TButton>(10, 100, 75, 25);
    ShowForm();
    EXPECT_EQ(PixelAt(Text, -2, -2), Shadow); // the sunken edge outside the client area
    Button->SetFocus();
    Type("n");
    EXPECT_TRUE(Edit->Focused());
    // The focus control going away leaves no dangling reference.
    delete Edit;
    EXPECT_EQ(Text->GetFocusControl(), nullptr);
    Button->SetFocus();
    Type("n");
    EXPECT_TRUE(Button->Focused());
}

TEST_F(StaticTextTest, AFormFreesTextsAfterTheControlsTheyFocus) {
    // The owner frees the last made first: the focus controls go before the
    // texts that name them, and the texts must not touch them afterwards.
    auto* Label = Add<TLabel>(10, 10, 50, 17);
    auto* Text = Add<TStaticText>(10, 40, 50, 17);
    auto* Edit = Add<TEdit>(100, 10, 100, 21);
    Label->SetFocusControl(Edit);
    Text->SetFocusControl(Edit);
    TForm Other(nullptr);
    auto* Elsewhere = new TEdit(&Other);
    Text->SetFocusControl(Elsewhere);
    Form.reset();
    delete Elsewhere; // no text is left to hear of it
}
