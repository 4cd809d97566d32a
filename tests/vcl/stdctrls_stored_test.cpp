// SPDX-License-Identifier: MIT
// The standard controls in form descriptions: their published properties,
// stored order and stored defaults.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Reads one form description into live controls, then writes those controls back as text. Both
// tests start from the same Description: the first checks parents and property values on the
// objects, the second checks which lines the writer emits and in what order. The second then reads
// the written text and writes it again, so the output has to be stable under a further round trip.
class StoredControls : public FormFixture {};

const char* const Description = R"(object Form1: TForm
  Left = 508
  Top = 132
  Width = 286
  Height = 602
  Caption = 'DEMO'
  object GroupBox1: TGroupBox
    Left = 14
    Top = 8
    Width = 249
    Height = 497
    Caption = ' Vantrel DEMO'
    TabOrder = 0
    object Edit1: TEdit
      Left = 64
      Top = 472
      Width = 121
      Height = 19
      AutoSize = False
      MaxLength = 8
      ReadOnly = True
      TabOrder = 0
      Text = 'About'
    end
    object Label1: TLabel
      Left = 93
      Top = 8
      Width = 60
      Height = 13
      Caption = 'VANTREL'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
    end
  end
  object Button1: TButton
    Left = 18
    Top = 528
    Width = 241
    Height = 25
    Caption = 'Reset'
    ModalResult = 1
    TabOrder = 1
  end
end
)";

} // namespace

TEST_F(StoredControls, ReadIntoControlsWithTheirParents) {
    auto Root = ReadNewComponent<TForm>(Description);
    auto* Box = dynamic_cast<TGroupBox*>(Root->FindComponent("GroupBox1"));
    auto* Edit = dynamic_cast<TEdit*>(Root->FindComponent("Edit1"));
    auto* Label = dynamic_cast<TLabel*>(Root->FindComponent("Label1"));
    auto* Button = dynamic_cast<TButton*>(Root->FindComponent("Button1"));
    // dynamic_cast gives null both for a missing component and for one of another class, so this
    // stops the test before the pointers are used.
    ASSERT_TRUE(Box && Edit && Label && Button);
    EXPECT_EQ(Box->GetParent(), Root.get());
    EXPECT_EQ(Edit->GetParent(), Box);
    EXPECT_EQ(Label->GetParent(), Box);
    EXPECT_EQ(Box->GetCaption(), " Vantrel DEMO");
    EXPECT_EQ(Edit->GetText(), "About");
    EXPECT_TRUE(Edit->GetReadOnly());
    EXPECT_EQ(Edit->GetMaxLength(), 8);
    EXPECT_EQ(Edit->GetHeight(), 19);
    EXPECT_TRUE(Label->GetFont()->GetStyle().Contains(fsBold));
    // AutoSize takes effect once loading is over: the width is the bold caption's.
    TBitmap B;
    // The bitmap only lends its canvas: measuring with the label's own font gives the width to
    // expect, so the stored Width of 60 need not survive.
    B.SetSize(1, 1);
    B.GetCanvas()->SetFont(Label->GetFont());
    EXPECT_EQ(Label->GetWidth(), B.GetCanvas()->TextWidth("VANTREL"));
    EXPECT_EQ(Button->GetCaption(), "Reset");
    EXPECT_EQ(Button->GetModalResult(), mrOk);
    EXPECT_EQ(Button->GetTabOrder(), 1);
}

TEST_F(StoredControls, WriterStoresOnlyWhatDiffersInStoredOrder) {
    auto Root = ReadNewComponent<TForm>(Description);
    std::string Text = WriteComponent(Root.get());
    // Cuts from the component's header to the next "end", so it suits only components without
    // nested objects; GroupBox1 would stop at the end of Edit1. A name that is not in Text makes
    // substr throw std::out_of_range.
    auto Block = [&](const char* Name) {
        std::size_t From = Text.find(std::string("object ") + Name);
        return Text.substr(From, Text.find("end", From) - From);
    };
    std::string Edit = Block("Edit1");
    for (const char* Absent : {"AutoSelect", "BorderStyle", "CharCase", "Color", "Font.", "PasswordChar",
                               "HideSelection", "ParentFont", "TabStop", "Visible"})
        EXPECT_EQ(Edit.find(Absent), std::string::npos) << Absent << " in\n" << Edit;
    std::size_t Order[] = {Edit.find("AutoSize = False"), Edit.find("MaxLength = 8"),
                           Edit.find("ReadOnly = True"), Edit.find("TabOrder = 0"),
                           Edit.find("Text = 'About'")};
    for (std::size_t I = 0; I < std::size(Order); ++I) {
        // A missing line has position npos, the largest size_t, which would pass the order check
        // as the last entry; hence the test for presence comes first.
        ASSERT_NE(Order[I], std::string::npos) << I << " in\n" << Edit;
        if (I) {
            EXPECT_LT(Order[I - 1], Order[I]);
        }
    }
    std::string Label = Block("Label1");
    EXPECT_NE(Label.find("Font.Style = [fsBold]"), std::string::npos) << Label;
    EXPECT_NE(Label.find("ParentFont = False"), std::string::npos) << Label;
    // The label's AutoSize was not in the description and is not written, while the edit's
    // AutoSize = False is.
    EXPECT_EQ(Label.find("AutoSize"), std::string::npos) << Label;
    EXPECT_NE(Block("Button1").find("ModalResult = 1"), std::string::npos);
    // Reading what was written gives the same description again.
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Text).get()), Text);
}
