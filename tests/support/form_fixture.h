// SPDX-License-Identifier: MIT
// The form on the headless screen that the control tests build on: a fresh
// window system and a 320x240 form per test, controls added to it, the form
// shown with its queue run, and keys, pointer moves, clicks and pixel reads
// as a user and a screen would give them. Each suite's own fixture header
// brings in the parts it uses and adds what only it needs.
#pragma once

#include "vcl/Forms.h"

#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_support {

// The classic scheme's colours the controls paint with.
constexpr win::COLORREF Face = win::RGB(192, 192, 192);
constexpr win::COLORREF Shadow = win::RGB(128, 128, 128);
constexpr win::COLORREF Highlight = win::RGB(255, 255, 255);
constexpr win::COLORREF WindowColour = win::RGB(255, 255, 255);

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        Form->SetCaption("Form");
    }
    void TearDown() override {
        Form.reset();
        win::ResetWindowSystem();
    }

    // A control owned by the form, on Parent (the form unless given).
    template <class T> T* Add(int Left, int Top, int Width, int Height, vcl::TWinControl* Parent = nullptr) {
        auto* C = new T(Form.get());
        C->SetParent(Parent ? Parent : Form.get());
        C->SetBounds(Left, Top, Width, Height);
        return C;
    }

    void ShowForm() {
        Form->Show();
        win::PumpMessages();
    }

    std::unique_ptr<vcl::TForm> Form;
};

// Keys as a user presses them; each call runs the queue until it is empty.
inline void Press(win::WORD Key) {
    win::headless::Key(Key);
}
inline void WithModifier(win::WORD Modifier, win::WORD Key) {
    win::headless::KeyDown(Modifier);
    win::headless::Key(Key);
    win::headless::KeyUp(Modifier);
}
inline void Ctrl(char Letter) {
    WithModifier(win::VK_CONTROL, static_cast<win::WORD>(Letter));
}
inline void Shift(win::WORD Key) {
    WithModifier(win::VK_SHIFT, Key);
}
inline void ShiftTab() {
    Shift(win::VK_TAB);
}
inline void Type(const std::string& Text) {
    win::headless::TypeText(Text);
}

// The pointer at a point of a control's client area.
inline vcl::TPoint ScreenPoint(vcl::TControl* Control, int X, int Y) {
    return Control->ClientToScreen(vcl::TPoint{X, Y});
}
inline void MoveTo(vcl::TControl* Control, int X, int Y) {
    const vcl::TPoint P = ScreenPoint(Control, X, Y);
    win::headless::MovePointer(P.x, P.y);
}
inline void ClickAt(vcl::TControl* Control, int X, int Y) {
    const vcl::TPoint P = ScreenPoint(Control, X, Y);
    win::headless::Click(P.x, P.y);
}
// A pixel of a control's client area as the screen shows it.
inline win::COLORREF PixelAt(vcl::TControl* Control, int X, int Y) {
    const vcl::TPoint P = ScreenPoint(Control, X, Y);
    return win::GetScreenPixel(P.x, P.y);
}

} // namespace test_support
