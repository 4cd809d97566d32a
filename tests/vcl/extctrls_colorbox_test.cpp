// SPDX-License-Identifier: MIT
// TColorBox: the colours each Style gives, Selected, the swatches it draws,
// picking by keys, and form descriptions.
#include "stdctrls_fixture.h"

#include "vcl/ColorBox.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <string>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

class ColorBoxTest : public FormFixture {};

// Stops at the end of the list, so a box with too few colours gives a shorter vector and a failed
// comparison instead of an index out of range.
std::vector<std::string> FirstNames(TColorBox* B, int Count) {
    std::vector<std::string> Names;
    for (int I = 0; I < Count && I < B->ColorCount(); ++I)
        Names.push_back(B->ColorNames(I));
    return Names;
}

} // namespace

TEST_F(ColorBoxTest, StyleChoosesTheColours) {
    struct Row {
        const char* Name;
        TColorBoxStyle Style;
        int WantCount;
        std::vector<std::string> WantFirst;
    };
    // The groups add up: 3 special entries and 16 standard colours make 19, and None with the 16
    // makes 17. The special entries keep a fixed order, Custom, Default, None, however the style
    // names them.
    const std::vector<Row> Rows = {
        {"the default: standard, extended and system",
         TColorBoxStyle{cbStandardColors, cbExtendedColors, cbSystemColors},
         16 + 4 + 30,
         {"clBlack", "clMaroon"}},
        {"standard colours only", TColorBoxStyle{cbStandardColors}, 16, {"clBlack", "clMaroon"}},
        {"extended after the standard ones",
         TColorBoxStyle{cbExtendedColors},
         4,
         {"clMoneyGreen", "clSkyBlue"}},
        {"system colours", TColorBoxStyle{cbSystemColors}, 30, {"clScrollBar", "clBackground"}},
        {"custom, default and none come first",
         TColorBoxStyle{cbStandardColors, cbIncludeNone, cbIncludeDefault, cbCustomColor},
         19,
         {"Custom...", "clDefault", "clNone", "clBlack"}},
        {"pretty names drop the prefix",
         TColorBoxStyle{cbStandardColors, cbIncludeNone, cbPrettyNames},
         17,
         {"None", "Black", "Maroon"}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TColorBox* B = Add<TColorBox>(10, 10, 145, 22);
        B->SetStyle(R.Style);
        EXPECT_EQ(B->ColorCount(), R.WantCount);
        EXPECT_EQ(FirstNames(B, static_cast<int>(R.WantFirst.size())), R.WantFirst);
        // Each row starts with a new box, so no style or selection carries over from the row
        // before.
        delete B;
    }
}

TEST_F(ColorBoxTest, SelectedFindsItsItemOrTheCustomEntry) {
    TColorBox* B = Add<TColorBox>(10, 10, 145, 22);
    // A new box has black selected, which is the first entry of the default list.
    EXPECT_EQ(B->GetSelected(), clBlack);
    EXPECT_EQ(B->GetItemIndex(), 0);
    B->SetSelected(clRed);
    EXPECT_EQ(B->ColorNames(B->GetItemIndex()), "clRed");
    B->SetSelected(clCream);
    EXPECT_EQ(B->ColorNames(B->GetItemIndex()), "clCream");
    B->SetSelected(static_cast<TColor>(0x123456)); // not in the list: nothing selected
    EXPECT_EQ(B->GetItemIndex(), -1);
    // With cbCustomColor the custom entry takes index 0 and moves the standard colours down by
    // one. The same colour that had no item above now has a place to go.
    B->SetStyle(TColorBoxStyle{cbStandardColors, cbCustomColor});
    B->SetSelected(static_cast<TColor>(0x123456)); // the custom entry takes it
    EXPECT_EQ(B->GetItemIndex(), 0);
    EXPECT_EQ(B->GetSelected(), static_cast<TColor>(0x123456));
    // Selecting a listed colour must replace the custom one, and the choice is made before the
    // form is shown.
    B->SetSelected(clBlue);
    ShowForm(); // the window keeps the choice
    EXPECT_EQ(B->GetSelected(), clBlue);
}

TEST_F(ColorBoxTest, KeysPickAColourAndTheFieldShowsItsSwatch) {
    TColorBox* B = Add<TColorBox>(10, 10, 145, 22);
    // Leaves 16 entries, indexes 0 to 15, which the key steps and the scroll position below depend
    // on.
    B->SetStyle(TColorBoxStyle{cbStandardColors});
    ShowForm();
    B->SetFocus();
    std::vector<TColor> Seen;
    // Reads the selection inside the event, so the test also proves that Selected is already up to
    // date when OnSelect runs.
    B->OnSelect = [&](TObject*) { Seen.push_back(B->GetSelected()); };
    // From clBlack at 0, Down goes to 1, End to 15 and Up to 14, with one event for each key.
    Press(win::VK_DOWN); // clMaroon
    Press(win::VK_END);  // clWhite
    Press(win::VK_UP);   // clAqua
    EXPECT_EQ(Seen, (std::vector<TColor>{clMaroon, clWhite, clAqua}));
    // Lets pending paint messages run before pixels are read.
    win::PumpMessages();
    // The swatch: a black frame around the colour at the field's left.
    EXPECT_EQ(PixelAt(B, 4, 4), win::RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(B, 7, 8), win::RGB(0, 255, 255));
    // Dropped, each row shows its own colour.
    B->SetDroppedDown(true);
    win::PumpMessages();
    win::RECT R{};
    // The rectangle is in screen coordinates, which is why the row is read with GetScreenPixel and
    // not with PixelAt.
    win::SendMessage(B->GetHandle(), win::CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    const int Row = static_cast<int>(win::SendMessage(B->GetHandle(), win::CB_GETITEMHEIGHT, 0, 0));
    // The list scrolls as far as it can towards the selection (clAqua, the
    // 15th): rows 8 to 15 show, and the second of them is clRed.
    const int Y = R.top + 1 + Row + Row / 2;
    EXPECT_EQ(win::GetScreenPixel(R.left + 6, Y), win::RGB(255, 0, 0));
}

TEST_F(ColorBoxTest, ReadAndWrittenInFormDescriptions) {
    // This text is both the input and the exact output expected, so property order, indentation
    // and the final line break all matter. Changing one property here changes both sides of the
    // round trip.
    const std::string Text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object ColorBox1: TColorBox
    Left = 8
    Top = 8
    Width = 145
    Height = 22
    NoneColorColor = clWhite
    Selected = clSkyBlue
    Style = [cbStandardColors, cbExtendedColors, cbIncludeNone, cbPrettyNames]
    TabOrder = 0
  end
end
)";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* B = dynamic_cast<TColorBox*>(Root->FindComponent("ColorBox1"));
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->GetSelected(), clSkyBlue);
    // The item must come from the list that Style gives, although Selected stands before Style in
    // the text: extended colours supply it and cbPrettyNames drops its prefix.
    EXPECT_EQ(B->ColorNames(B->GetItemIndex()), "SkyBlue");
    EXPECT_EQ(WriteComponent(Root.get()), Text);
    std::string Bad = Text;
    // 13 is the length of "cbPrettyNames". A set member that is not known must raise an exception,
    // not be skipped.
    Bad.replace(Bad.find("cbPrettyNames"), 13, "cbUglyNames");
    EXPECT_THROW(ReadNewComponent<TForm>(Bad), Exception);
}
