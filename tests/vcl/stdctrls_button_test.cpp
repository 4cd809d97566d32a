// SPDX-License-Identifier: MIT
// TButton: clicks by mouse and keys, ModalResult, Default and Cancel, its look.
#include "stdctrls_fixture.h"

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Checks a push button by injecting mouse and key input into a shown form and counting the clicks
// that result. MakeButton supplies one button whose handler counts into the fixture, while the
// test with several buttons builds its own. Controls are added first and the form shown
// afterwards, because focus, injected input and pixel reads need real windows.
class ButtonTest : public FormFixture {
protected:
    // The handler compares the sender with the Button member when it runs, so a fixture should
    // make one button at most. The size matters to the pixel test: 241 by 25 puts the last pixel
    // at 240, 24.
    TButton* MakeButton() {
        TButton* B = Add<TButton>(18, 20, 241, 25);
        B->SetCaption("Reset");
        B->OnClick = [this](TObject* Sender) {
            EXPECT_EQ(Sender, Button);
            ++Clicks;
        };
        Button = B;
        return B;
    }
    TButton* Button = nullptr;
    int Clicks = 0;
};

} // namespace

TEST_F(ButtonTest, MouseClickOnReleaseInsideOnly) {
    MakeButton();
    ShowForm();
    TPoint Inside = Button->ClientToScreen(TPoint{20, 10});
    win::headless::MovePointer(Inside.x, Inside.y);
    // Pressing takes the focus and shows the button down, but the click waits for the release.
    win::headless::ButtonDown();
    EXPECT_TRUE(Button->GetPressed());
    EXPECT_TRUE(Button->Focused());
    EXPECT_EQ(Clicks, 0);
    win::headless::ButtonUp();
    EXPECT_FALSE(Button->GetPressed());
    EXPECT_EQ(Clicks, 1);

    // Dragged off before the release: the press is dropped.
    win::headless::ButtonDown();
    // Client y 60 lies well below the 25-pixel button. Leaving with the mouse button held already
    // lifts the look, and the release then clicks nothing.
    TPoint Outside = Button->ClientToScreen(TPoint{20, 60});
    win::headless::MovePointer(Outside.x, Outside.y);
    EXPECT_FALSE(Button->GetPressed());
    win::headless::ButtonUp();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndEnterAtOnce) {
    MakeButton();
    ShowForm();
    Button->SetFocus();
    // Space is split into down and up to show the state between them; Enter needs no such split
    // because it clicks without a held state.
    win::headless::KeyDown(win::VK_SPACE);
    EXPECT_TRUE(Button->GetPressed());
    EXPECT_EQ(Clicks, 0);
    win::headless::KeyUp(win::VK_SPACE);
    EXPECT_EQ(Clicks, 1);
    Press(win::VK_RETURN);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ButtonTest, ClickSetsTheFormsModalResult) {
    MakeButton();
    ShowForm();
    // A direct Click runs the handler too, but the button's own result is still mrNone, so the
    // form's stays unchanged.
    Button->Click();
    EXPECT_EQ(Form->GetModalResult(), mrNone);
    EXPECT_EQ(Clicks, 1);
    Button->SetModalResult(mrOk);
    ClickAt(Button, 5, 5);
    EXPECT_EQ(Form->GetModalResult(), mrOk);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ButtonTest, DefaultAndCancelTakeEnterAndEscapeFromTheForm) {
    auto* Edit = Add<TEdit>(10, 100, 100, 25);
    auto* Ok = Add<TButton>(10, 10, 75, 25);
    auto* Cancel = Add<TButton>(100, 10, 75, 25);
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    int OkClicks = 0, CancelClicks = 0;
    Ok->OnClick = [&](TObject*) { ++OkClicks; };
    Cancel->OnClick = [&](TObject*) { ++CancelClicks; };
    ShowForm();
    Edit->SetFocus();
    // The edit has the focus and no use for Enter or Escape, so the form passes them to its
    // default and cancel buttons. The edit's text must stay empty.
    Press(win::VK_RETURN);
    EXPECT_EQ(OkClicks, 1);
    EXPECT_EQ(CancelClicks, 0);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(CancelClicks, 1);
    EXPECT_EQ(Form->GetModalResult(), mrCancel);
    EXPECT_EQ(Edit->GetText(), "");
    // With another button focused, Enter belongs to that one.
    Cancel->SetFocus();
    Press(win::VK_RETURN);
    // The default button's count stays at 1: a focused button takes Enter ahead of the default
    // one.
    EXPECT_EQ(OkClicks, 1);
    EXPECT_EQ(CancelClicks, 2);
}

TEST_F(ButtonTest, RaisedLookAndPressedLook) {
    MakeButton();
    auto* Edit = Add<TEdit>(10, 100, 100, 25);
    ShowForm();
    // The edit takes the focus away because a focused button is drawn with an extra dark ring,
    // which would shift the edges checked below.
    Edit->SetFocus(); // an unfocused button that is not the default
    win::PumpMessages();
    win::HWND H = Button->GetHandle();
    const win::COLORREF Dark = win::GetSysColor(win::COLOR_3DDKSHADOW);
    const win::COLORREF Shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF Face = win::GetSysColor(win::COLOR_BTNFACE);
    EXPECT_EQ(win::GetWindowPixel(H, 240, 24), Dark) << "outer bottom-right";
    EXPECT_EQ(win::GetWindowPixel(H, 239, 23), Shadow) << "inner bottom-right";
    EXPECT_NE(win::GetWindowPixel(H, 0, 0), Dark) << "top-left is lit";
    EXPECT_EQ(win::GetWindowPixel(H, 120, 2), Face) << "the face";

    TPoint P = Button->ClientToScreen(TPoint{5, 5});
    win::headless::MovePointer(P.x, P.y);
    win::headless::ButtonDown();
    // Focused and pressed: dark ring, dark outline, then a shadow ring.
    EXPECT_EQ(win::GetWindowPixel(H, 0, 0), Dark);
    EXPECT_EQ(win::GetWindowPixel(H, 1, 1), Dark);
    EXPECT_EQ(win::GetWindowPixel(H, 2, 2), Shadow);
    EXPECT_EQ(win::GetWindowPixel(H, 2, 12), Shadow);
    win::headless::ButtonUp();
    // The same left-edge pixel that was shadow while pressed must change back on release.
    EXPECT_NE(win::GetWindowPixel(H, 2, 12), Shadow);
}
