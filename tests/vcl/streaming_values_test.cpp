// SPDX-License-Identifier: MIT
// Values real descriptions carry: every colour name, system colours written as numbers, the
// file dialogs' option names, strings of codes and quoted runs across lines, UTF-8 names in
// references, and design positions of components without a parent.

#include "stdctrls_fixture.h"

#include "vcl/Dialogs.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace stdctrls_test;

namespace {

class StoredValues : public FormFixture {};

struct TColourRow {
    const char* Spelling;
    TColor Value;
    const char* Written;
};

TEST_F(StoredValues, ColoursByEveryNameAndNumber) {
    const TColourRow Rows[] = {
        {"clMoneyGreen", 0xC0DCC0, "clMoneyGreen"},
        {"clSkyBlue", 0xF0CAA6, "clSkyBlue"},
        {"clCream", 0xF0FBFF, "clCream"},
        {"clMedGray", 0xA4A0A0, "clMedGray"},
        {"clHotLight", clHotLight, "clHotLight"},
        {"clGradientActiveCaption", clGradientActiveCaption, "clGradientActiveCaption"},
        {"clGradientInactiveCaption", clGradientInactiveCaption, "clGradientInactiveCaption"},
        {"clMenuBar", clMenuBar, "clMenuBar"},
        {"clMenuHighlight", clMenuHighlight, "clMenuHighlight"},
        {"clWebCornFlowerBlue", 0xED9564, "clWebCornFlowerBlue"},
        {"clwebdarkorange", 0x008CFF, "clWebDarkOrange"},
        // A web name of a classic value is written with the classic name.
        {"clWebRed", clRed, "clRed"},
        // A system colour written as a number, signed or as 32 unsigned bits.
        {"$FF00000F", clBtnFace, "clBtnFace"},
        {"-16777201", clBtnFace, "clBtnFace"},
    };
    for (const TColourRow& Row : Rows) {
        auto F = ReadNewComponent<TForm>(std::string("object Form1: TForm\n  object E: TEdit\n    Color = ") +
                                         Row.Spelling + "\n  end\nend\n");
        auto* E = static_cast<TEdit*>(F->FindComponent("E"));
        EXPECT_EQ(E->GetColor(), Row.Value) << Row.Spelling;
        EXPECT_NE(WriteComponent(F.get()).find(std::string("Color = ") + Row.Written + "\n"),
                  std::string::npos)
            << Row.Spelling;
    }
    // The new system colours have colours of their own.
    EXPECT_EQ(ColorToRGB(clGradientActiveCaption), win::RGB(16, 132, 208));
    // A decimal number beyond 32 bits is still refused.
    EXPECT_THROW(ReadNewComponent<TForm>("object Form1: TForm\n  Color = 4278190095\nend\n"), EReadError);
}

const char* const Values = R"(object Form1: TForm
  ActiveControl = Отмена
  object Отмена: TEdit
    Font.Quality = fqClearTypeNatural
    ParentFont = False
    Text = 'Two'#13#10'lines, '#1055#1088#1080 +
      #1074#1077#1090' and '#$263A +
      ' done'
  end
  object OpenDialog1: TOpenDialog
    Options = [ofHideReadOnly, ofEnableSizing, ofForceShowHidden, ofNoChangeDir]
    Left = 24
    Top = 16
  end
end
)";

TEST_F(StoredValues, StringsNamesOptionsAndDesignPositionsRoundTrip) {
    auto F = ReadNewComponent<TForm>(Values);
    auto* E = dynamic_cast<TEdit*>(F->FindComponent("Отмена"));
    ASSERT_TRUE(E);
    EXPECT_EQ(F->GetActiveControl(), E);
    EXPECT_EQ(E->GetText(), "Two\r\nlines, Привет and ☺ done");
    EXPECT_EQ(E->GetFont()->GetQuality(), fqClearTypeNatural);
    auto* D = static_cast<TOpenDialog*>(F->FindComponent("OpenDialog1"));
    EXPECT_TRUE(D->GetOptions().Contains(ofEnableSizing));
    EXPECT_TRUE(D->GetOptions().Contains(ofForceShowHidden));
    EXPECT_EQ(D->GetDesignLeft(), 24);
    const std::string Text = WriteComponent(F.get());
    EXPECT_NE(Text.find("    Left = 24\n    Top = 16\n"), std::string::npos) << Text;
    auto Again = ReadNewComponent<TForm>(Text);
    EXPECT_EQ(static_cast<TEdit*>(Again->FindComponent("Отмена"))->GetText(), E->GetText());
    EXPECT_EQ(WriteComponent(Again.get()), Text);
}

} // namespace
