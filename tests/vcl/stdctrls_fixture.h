// A form on the headless screen for the standard-control tests, and key helpers.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stdctrls_test {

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

    template <class T> T* Add(int Left, int Top, int Width, int Height) {
        auto* C = new T(Form.get());
        C->SetParent(Form.get());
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
inline void Type(const std::string& Text) {
    win::headless::TypeText(Text);
}

// Clicks at a point of a control's client area.
inline void ClickAt(vcl::TControl* Control, int X, int Y) {
    vcl::TPoint P = Control->ClientToScreen(vcl::TPoint{X, Y});
    win::headless::Click(P.x, P.y);
}

} // namespace stdctrls_test
