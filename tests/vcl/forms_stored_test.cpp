// SPDX-License-Identifier: MIT
// What a form description carries for the form itself: scaling from the density it was made
// at, window state, form style, border icons and auto size.

#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Reads forms from description text and checks what the form and its window make of the stored
// values: scaling, window state, styles, border icons and auto size. Scaled joins the lines that
// differ from row to row with a fixed form and two children, and TScaleRow holds the factor each
// row should give. The scaling test also writes the form out and reads it again, so a value scaled
// twice or stored at the wrong density shows up.
class StoredForm : public FormFixture {};

std::string Scaled(const std::string& FormLines) {
    // FormLines lands between the form's own properties and its child objects, so it must hold
    // whole lines, each ending in a line break.
    return "object Form1: TForm\n  BorderStyle = bsNone\n  ClientWidth = 480\n  ClientHeight = 240\n" +
           FormLines +
           "  object Edit1: TEdit\n    Left = 24\n    Top = 48\n    Width = 240\n    Height = 36\n"
           "    Constraints.MinWidth = 120\n    Font.Height = -24\n    ParentFont = False\n  end\n"
           "  object Label1: TLabel\n    Left = 12\n    Top = 6\n    Width = 60\n    Height = 24\n  "
           "end\nend\n";
}

struct TScaleRow {
    const char* Name;
    const char* FormLines;
    int Num, Den; // expected factor from the stored density to the screen's 96
};

TEST_F(StoredForm, ScaledFormsComeToTheScreensDensity) {
    ASSERT_EQ(Screen->GetPixelsPerInch(), 96);
    // In the third row PixelsPerInch alone would mean no scaling, so a factor of 96/144 shows that
    // DesignTimePPI was used.
    const TScaleRow Rows[] = {
        {"made at 120 ppi", "  PixelsPerInch = 120\n", 96, 120},
        {"made at 144 ppi", "  PixelsPerInch = 144\n", 96, 144},
        {"DesignTimePPI decides over PixelsPerInch", "  PixelsPerInch = 96\n  DesignTimePPI = 144\n", 96,
         144},
        {"Scaled = False keeps the stored numbers", "  PixelsPerInch = 144\n  Scaled = False\n", 1, 1},
    };
    for (const TScaleRow& Row : Rows) {
        auto F = ReadNewComponent<TForm>(Scaled(Row.FormLines));
        // Adding half the divisor rounds to the nearest whole number for values from 0 up: 24 at
        // 120 ppi gives (24 * 96 + 60) / 120 = 19.
        auto S = [&](int V) { return (V * Row.Num + Row.Den / 2) / Row.Den; }; // rounded
        auto* Edit = static_cast<TEdit*>(F->FindComponent("Edit1"));
        auto* Label = static_cast<TLabel*>(F->FindComponent("Label1"));
        EXPECT_EQ(F->GetClientWidth(), S(480)) << Row.Name;
        EXPECT_EQ(F->GetClientHeight(), S(240)) << Row.Name;
        // The edges are scaled, not the width and height: at 120 ppi the right edge is S(264) =
        // 211.
        EXPECT_EQ(Edit->GetBoundsRect(), Rect(S(24), S(48), S(24 + 240), S(48 + 36))) << Row.Name;
        EXPECT_EQ(Edit->GetConstraints()->GetMinWidth(), S(120)) << Row.Name;
        // The minus stands outside because integer division cuts towards zero: S(-24) at 120 ppi
        // would give -18 instead of -19.
        EXPECT_EQ(Edit->GetFont()->GetHeight(), -S(24)) << Row.Name;
        EXPECT_EQ(Label->GetLeft(), S(12)) << Row.Name;
        // Written back at the density it now has.
        const std::string Text = WriteComponent(F.get());
        // The row with factor 1/1 is not brought to the screen's density, so 96 is not expected in
        // its text.
        if (Row.Num != Row.Den) {
            EXPECT_NE(Text.find("PixelsPerInch = 96\n"), std::string::npos) << Row.Name << "\n" << Text;
        }
        // Reading the written text must change nothing. If the old density were stored with the
        // new sizes, the second reading would scale them again.
        EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Text).get()), Text) << Row.Name;
    }
}

TEST_F(StoredForm, MaximizedTakesTheScreenAndRestores) {
    auto F = ReadNewComponent<TForm>(
        "object Form1: TForm\n  Left = 10\n  Top = 20\n  Width = 300\n  Height = 200\n"
        "  WindowState = wsMaximized\nend\n");
    // The stored bounds must be kept aside while the form is maximized; going back to normal gives
    // 10 + 300 = 310 and 20 + 200 = 220 for the far edges.
    EXPECT_EQ(F->GetBoundsRect(), Rect(0, 0, Screen->GetWidth(), Screen->GetHeight()));
    F->SetWindowState(wsNormal);
    EXPECT_EQ(F->GetBoundsRect(), Rect(10, 20, 310, 220));
}

TEST_F(StoredForm, MdiStylesAreRefusedWithTheirPlace) {
    try {
        ReadNewComponent<TForm>("object Form1: TForm\n  FormStyle = fsMDIForm\nend\n");
        FAIL();
    } catch (const EReadError& E) {
        // FormStyle stands on the second line of the text, and the error must point there.
        EXPECT_EQ(E.Line, 2);
        EXPECT_NE(E.Reason.find("no MDI"), std::string::npos) << E.what();
    }
}

TEST_F(StoredForm, StyleAndBorderIconsReachTheWindow) {
    auto F = ReadNewComponent<TForm>(
        "object Form1: TForm\n  FormStyle = fsStayOnTop\n  BorderIcons = [biSystemMenu, biMinimize]\nend\n");
    const auto Style = static_cast<win::DWORD>(win::GetWindowLongPtr(F->GetHandle(), win::GWL_STYLE));
    const auto ExStyle = static_cast<win::DWORD>(win::GetWindowLongPtr(F->GetHandle(), win::GWL_EXSTYLE));
    EXPECT_TRUE(ExStyle & win::WS_EX_TOPMOST);
    EXPECT_TRUE(Style & win::WS_MINIMIZEBOX);
    EXPECT_FALSE(Style & win::WS_MAXIMIZEBOX);
    // An empty set must reach a window that already exists. The handle is asked for again below,
    // so the check holds even if the change made a new window.
    F->SetBorderIcons({});
    EXPECT_FALSE(static_cast<win::DWORD>(win::GetWindowLongPtr(F->GetHandle(), win::GWL_STYLE)) &
                 win::WS_SYSMENU);
}

TEST_F(StoredForm, AutoSizeFitsTheChildren) {
    auto F = ReadNewComponent<TForm>("object Form1: TForm\n  AutoSize = True\n  BorderWidth = 4\n"
                                     "  object B: TButton\n    Left = 10\n    Top = 10\n    Width = 75\n"
                                     "    Height = 25\n  end\nend\n");
    // The button's far edges are 10 + 75 = 85 and 10 + 25 = 35, and the border width of 4 is added
    // once to each.
    EXPECT_EQ(F->GetClientWidth(), 85 + 4);
    EXPECT_EQ(F->GetClientHeight(), 35 + 4);
}

} // namespace
