// SPDX-License-Identifier: MIT
// The check box, radio button, static text, panel, radio group, bevel, shape,
// paint box, timer, bit button and speed button in form descriptions: read,
// shown, written back unchanged, and bad values refused where they stand.
#include "stdctrls_fixture.h"

#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Loads components from form text and checks them through their getters, then tries bad values by
// two routes. The first test takes Description through reading, showing and writing, and expects
// the same text at the end. The second puts one faulty object at a time into a small form and
// checks the file, line, column and reason the reader reports. The third calls setters directly,
// where there is no text position, and checks the exception type and that the old value stays.
class ClassicStored : public FormFixture {};

// As the writer writes it (the form's own lines, then the components that
// are not controls, then windowless and windowed controls), so that loading,
// showing and saving must give it back byte for byte.
const char* const Description = R"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 400
  Height = 300
  ActiveControl = CheckBox1
  Caption = 'Classic'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Visible = True
  PixelsPerInch = 96
  TextHeight = 13
  object Timer1: TTimer
    Interval = 250
  end
  object Shape1: TShape
    Left = 200
    Top = 160
    Width = 65
    Height = 65
    Brush.Color = clRed
    Pen.Width = 2
    Shape = stRoundRect
  end
  object PaintBox1: TPaintBox
    Left = 280
    Top = 160
    Width = 105
    Height = 40
  end
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 380
    Height = 120
    BevelInner = bvLowered
    BorderWidth = 2
    Caption = 'Panel'
    Padding.Left = 4
    TabOrder = 0
    object SpeedButton1: TSpeedButton
      Left = 200
      Top = 10
      Width = 23
      Height = 22
      AllowAllUp = True
      GroupIndex = 1
      Down = True
      Caption = 'B'
      Flat = True
    end
    object Bevel1: TBevel
      Left = 240
      Top = 10
      Width = 50
      Height = 50
      Shape = bsFrame
      Style = bsRaised
    end
    object CheckBox1: TCheckBox
      Left = 10
      Top = 10
      Width = 97
      Height = 17
      AllowGrayed = True
      Caption = '&Check'
      State = cbGrayed
      TabOrder = 0
    end
    object RadioButton1: TRadioButton
      Left = 10
      Top = 30
      Width = 113
      Height = 17
      Caption = 'One'
      Checked = True
      TabOrder = 1
    end
    object RadioButton2: TRadioButton
      Left = 10
      Top = 50
      Width = 113
      Height = 17
      Alignment = taLeftJustify
      Caption = 'Two'
      TabOrder = 2
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 136
    Width = 185
    Height = 105
    Caption = 'Group'
    Columns = 2
    ItemIndex = 2
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    TabOrder = 1
  end
  object StaticText1: TStaticText
    Left = 200
    Top = 136
    Width = 60
    Height = 17
    AutoSize = False
    BorderStyle = sbsSunken
    Caption = '&Name'
    FocusControl = BitBtn1
    TabOrder = 2
  end
  object BitBtn1: TBitBtn
    Left = 280
    Top = 210
    Width = 75
    Height = 25
    TabOrder = 3
    Kind = bkOK
  end
end
)";

} // namespace

TEST_F(ClassicStored, ReadShowAndWriteBackUnchanged) {
    auto Root = ReadNewComponent<TForm>(Description);
    // Each component is looked up by name from the root, including those inside Panel1, and cast
    // to its class; a missing name or a wrong class gives null.
    auto* Panel = dynamic_cast<TPanel*>(Root->FindComponent("Panel1"));
    auto* Check = dynamic_cast<TCheckBox*>(Root->FindComponent("CheckBox1"));
    auto* One = dynamic_cast<TRadioButton*>(Root->FindComponent("RadioButton1"));
    auto* Two = dynamic_cast<TRadioButton*>(Root->FindComponent("RadioButton2"));
    auto* Speed = dynamic_cast<TSpeedButton*>(Root->FindComponent("SpeedButton1"));
    auto* Group = dynamic_cast<TRadioGroup*>(Root->FindComponent("RadioGroup1"));
    auto* Static = dynamic_cast<TStaticText*>(Root->FindComponent("StaticText1"));
    auto* Shape = dynamic_cast<TShape*>(Root->FindComponent("Shape1"));
    auto* Bit = dynamic_cast<TBitBtn*>(Root->FindComponent("BitBtn1"));
    auto* Timer = dynamic_cast<TTimer*>(Root->FindComponent("Timer1"));
    // One null stops the test here, before the lines below use the pointers.
    ASSERT_TRUE(Panel && Check && One && Two && Speed && Group && Static && Shape && Bit && Timer);
    // The nesting in the text decides the parent: CheckBox1 stands inside Panel1, not directly on
    // the form.
    EXPECT_EQ(Check->GetParent(), Panel);
    EXPECT_EQ(Check->GetState(), cbGrayed);
    EXPECT_TRUE(One->GetChecked());
    // Of the two radio buttons only the checked one is a tab stop, although the text stores no
    // TabStop for either.
    EXPECT_TRUE(One->GetTabStop());
    EXPECT_FALSE(Two->GetTabStop());
    EXPECT_TRUE(Speed->GetDown());
    // The group makes one button for each of its three strings. ItemIndex = 2 stands before Items
    // in the text, so the index has to hold until the strings are there, and then checks the third
    // button.
    EXPECT_EQ(Group->GetButtonCount(), 3);
    EXPECT_TRUE(Group->GetButton(2)->GetChecked());
    // The label names BitBtn1 before that object appears in the text, so the reference can only be
    // resolved once the button has been read.
    EXPECT_EQ(Static->GetFocusControl(), Bit);
    EXPECT_EQ(Shape->GetBrush()->GetColor(), clRed);
    // The kind gives what it does not store.
    EXPECT_EQ(Bit->GetCaption(), "OK");
    EXPECT_TRUE(Bit->GetDefault());
    EXPECT_EQ(Bit->GetModalResult(), mrOk);
    EXPECT_FALSE(Bit->GetGlyph()->GetEmpty());
    EXPECT_EQ(Timer->GetInterval(), 250u);
    EXPECT_EQ(Panel->GetPadding()->GetLeft(), 4);

    // Showing comes before writing so that a property changed by making the windows would turn up
    // as a difference in the text. The buttons made by the radio group must not be written either,
    // as Description has no objects for them.
    Root->Show();
    win::PumpMessages();
    EXPECT_EQ(WriteComponent(Root.get()), Description);
}

TEST_F(ClassicStored, BadValuesAreRefusedWhereTheyStandAndNothingIsLeft) {
    struct Row {
        const char* Name;
        const char* Body; // inside `object Form1: TForm`, from line 2
        int Line;
        int Column;
        const char* Reason;
    };
    const Row Rows[] = {
        {"negative Columns", "  object G: TRadioGroup\n    Columns = -1\n  end\n", 3, 15,
         "Columns is 1 to 16"},
        {"ItemIndex beyond Items",
         "  object G: TRadioGroup\n    ItemIndex = 2\n    Items.Strings = (\n      'A'\n      'B')\n  end\n",
         2, 3, "ItemIndex 2 is outside the 2 items"},
        {"centred check box", "  object C: TCheckBox\n    Alignment = taCenter\n  end\n", 3, 17,
         "taLeftJustify or taRightJustify"},
        {"five glyphs", "  object B: TBitBtn\n    NumGlyphs = 5\n  end\n", 3, 17, "NumGlyphs is 1 to 4"},
        {"no bevel width", "  object P: TPanel\n    BevelWidth = 0\n  end\n", 3, 18,
         "BevelWidth is 1 or more"},
        {"negative padding", "  object P: TPanel\n    Padding.Left = -2\n  end\n", 3, 20,
         "padding is 0 or more"},
        {"negative interval", "  object T: TTimer\n    Interval = -1\n  end\n", 3, 16, "Interval"},
        {"speed button margin", "  object S: TSpeedButton\n    Margin = -2\n  end\n", 3, 14,
         "Margin is -1 or more"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        const std::string Text = std::string("object Form1: TForm\n") + R.Body + "end\n";
        // The root belongs to the test and outlives the failed read, so what the reader left in it
        // can be counted afterwards.
        TForm Root(nullptr);
        TReadOptions Options;
        Options.FileName = "bad.dfm";
        try {
            ReadComponent(&Root, Text, Options);
            // A read that succeeds is recorded as a failure without ending the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "read without complaint";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.File, "bad.dfm");
            EXPECT_EQ(E.Line, R.Line);
            EXPECT_EQ(E.Column, R.Column);
            // The row holds only a part of the reason, so the wording around it may change.
            EXPECT_NE(E.Reason.find(R.Reason), std::string::npos) << E.what();
        }
        // The faulty object had already been begun when the error came; it must be gone from the
        // root again.
        EXPECT_EQ(Root.GetComponentCount(), 0);
    }
}

TEST_F(ClassicStored, BadValuesFromCodeRaiseTheLibrarysExceptions) {
    auto* Group = Add<TRadioGroup>(10, 10, 185, 105);
    Group->GetItems()->Add("A");
    // 0 and 17 lie just outside the range of 1 to 16.
    EXPECT_THROW(Group->SetColumns(0), EPropertyError);
    EXPECT_THROW(Group->SetColumns(17), EPropertyError);
    // With one item the valid indexes are 0 and -1 for none, so 1 and -2 are the nearest refused
    // ones. The index is still -1 after both.
    EXPECT_THROW(Group->SetItemIndex(1), EListError);
    EXPECT_THROW(Group->SetItemIndex(-2), EListError);
    EXPECT_EQ(Group->GetItemIndex(), -1);
    auto* Check = Add<TCheckBox>(10, 120, 97, 17);
    // A check box takes only left or right; the refused value must leave the alignment as it was.
    EXPECT_THROW(Check->SetAlignment(taCenter), EPropertyError);
    EXPECT_EQ(Check->GetAlignment(), taRightJustify);
}
