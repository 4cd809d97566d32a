// A form on the headless screen for the flat edit and flat button tests, with
// pointer helpers and pixel reads in screen and window coordinates.
#pragma once

#include "toolbar97/Edit97.h"
#include "toolbar97/ToolbarButton97.h"
#include "vcl/Forms.h"

#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <memory>

namespace toolbar97_test {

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

inline vcl::TPoint ScreenPoint(vcl::TControl* Control, int X, int Y) {
    return Control->ClientToScreen(vcl::TPoint{X, Y});
}
inline void MoveTo(vcl::TControl* Control, int X, int Y) {
    vcl::TPoint P = ScreenPoint(Control, X, Y);
    win::headless::MovePointer(P.x, P.y);
}
// A pixel of a control's client area as the screen shows it.
inline win::COLORREF PixelAt(vcl::TControl* Control, int X, int Y) {
    vcl::TPoint P = ScreenPoint(Control, X, Y);
    return win::GetScreenPixel(P.x, P.y);
}

} // namespace toolbar97_test
