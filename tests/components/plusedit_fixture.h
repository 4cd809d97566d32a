// A form on the headless screen for the edit tests of the component library,
// with key and pointer helpers; the number settings are put back after each test.
#pragma once

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace components_test {

constexpr win::COLORREF Face = win::RGB(192, 192, 192);
constexpr win::COLORREF Shadow = win::RGB(128, 128, 128);
constexpr win::COLORREF Light = win::RGB(255, 255, 255);
constexpr win::COLORREF WindowColour = win::RGB(255, 255, 255);

class EditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SavedSettings = vcl::FormatSettings;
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
        vcl::FormatSettings = SavedSettings;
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

    static void SetSeparators(char Decimal, char Thousands) {
        vcl::FormatSettings.DecimalSeparator = Decimal;
        vcl::FormatSettings.ThousandSeparator = Thousands;
    }

    std::unique_ptr<vcl::TForm> Form;
    vcl::TFormatSettings SavedSettings;
};

inline void Press(win::WORD Key) {
    win::headless::Key(Key);
}
inline void Ctrl(char Letter) {
    win::headless::KeyDown(win::VK_CONTROL);
    win::headless::Key(static_cast<win::WORD>(Letter));
    win::headless::KeyUp(win::VK_CONTROL);
}
inline void Type(const std::string& Text) {
    win::headless::TypeText(Text);
}
inline void MoveTo(vcl::TControl* Control, int X, int Y) {
    vcl::TPoint P = Control->ClientToScreen(vcl::TPoint{X, Y});
    win::headless::MovePointer(P.x, P.y);
}
inline void ClickAt(vcl::TControl* Control, int X, int Y) {
    vcl::TPoint P = Control->ClientToScreen(vcl::TPoint{X, Y});
    win::headless::Click(P.x, P.y);
}

} // namespace components_test
