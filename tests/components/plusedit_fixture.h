// SPDX-License-Identifier: MIT
// The shared form fixture for the edit tests of the component library; the
// number settings are put back after each test.
#pragma once

#include "../support/form_fixture.h"

#include "toolbar97/ToolbarButton97.h"
#include "vcl/SysUtils.h"

namespace components_test {

using test_support::ClickAt;
using test_support::Ctrl;
using test_support::Face;
using test_support::MoveTo;
using test_support::Press;
using test_support::Shadow;
using test_support::Type;
using test_support::WindowColour;
constexpr win::COLORREF Light = test_support::Highlight;

// The flat button an edit embeds at its right edge.
inline toolbar97::TToolbarButton97* SideButton(vcl::TWinControl* Edit) {
    for (int I = 0; I < Edit->GetControlCount(); ++I)
        if (auto* B = dynamic_cast<toolbar97::TToolbarButton97*>(Edit->GetControl(I))) return B;
    return nullptr;
}

class EditFixture : public test_support::FormFixture {
protected:
    void SetUp() override {
        SavedSettings = vcl::FormatSettings;
        FormFixture::SetUp();
    }
    void TearDown() override {
        FormFixture::TearDown();
        vcl::FormatSettings = SavedSettings;
    }

    static void SetSeparators(char Decimal, char Thousands) {
        vcl::FormatSettings.DecimalSeparator = Decimal;
        vcl::FormatSettings.ThousandSeparator = Thousands;
    }

    vcl::TFormatSettings SavedSettings;
};

} // namespace components_test
