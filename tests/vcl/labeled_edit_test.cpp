// SPDX-License-Identifier: MIT
// The labelled edit: where its label sits, what it follows, and the label as a
// stored sub-component.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/LabeledEdit.h"

using namespace vcl;
using namespace stdctrls_test;

namespace {

class LabeledEditTest : public FormFixture {};

// EditLabel has no object block of its own and no Left or Top here, because its place follows from
// the edit. With Left 40 and a spacing of 6, a left-hand label has to end at x = 34.
const char* const Description = "object Form1: TForm\n  object LabeledEdit1: TLabeledEdit\n    Left = 40\n"
                                "    Top = 60\n    Width = 121\n    Height = 21\n    EditLabel.Width = 28\n"
                                "    EditLabel.Height = 13\n    EditLabel.Caption = '&Name'\n"
                                "    LabelPosition = lpLeft\n    LabelSpacing = 6\n    TabOrder = 0\n"
                                "    Text = 'x'\n  end\nend\n";

} // namespace

TEST_F(LabeledEditTest, TheLabelKeepsItsPlaceByTheEdit) {
    auto* E = Add<TLabeledEdit>(100, 100, 80, 21);
    TBoundLabel* L = E->GetEditLabel();
    ASSERT_EQ(L->GetParent(), Form.get());
    L->SetCaption("Label");
    // Read after SetCaption, because the label sizes itself to its text and the table below is
    // worked out from W and H.
    const int W = L->GetWidth(), H = L->GetHeight();
    ASSERT_GT(W, 0);
    // The edit spans x 100 to 180 and y 100 to 121. For a label 13 high, lpAbove with spacing 3
    // gives top 84, and the two sideways rows centre it at 100 + (21 - 13) / 2 = 104.
    struct Row {
        TLabelPosition Position;
        int Spacing;
        int Left, Top;
    } Rows[] = {
        {lpAbove, 3, 100, 100 - H - 3},
        {lpBelow, 3, 100, 121 + 3},
        {lpLeft, 5, 100 - W - 5, 100 + (21 - H) / 2},
        {lpRight, 0, 180, 100 + (21 - H) / 2},
    };
    for (const Row& R : Rows) {
        E->SetLabelPosition(R.Position);
        E->SetLabelSpacing(R.Spacing);
        EXPECT_EQ(L->GetLeft(), R.Left) << R.Position;
        EXPECT_EQ(L->GetTop(), R.Top) << R.Position;
    }
    // Moving the edit or lengthening a left-hand caption moves the label.
    E->SetLabelPosition(lpLeft);
    // The last table row left the spacing at 0, so it is set again before the edit moves.
    E->SetLabelSpacing(5);
    E->SetLeft(150);
    L->SetCaption("A longer label");
    // Comparing the right edge, 145, works for whatever width the new caption gets.
    EXPECT_EQ(L->GetLeft() + L->GetWidth(), 150 - 5);
    E->SetVisible(false);
    EXPECT_FALSE(L->GetVisible());
    E->SetEnabled(false);
    EXPECT_FALSE(L->GetEnabled());
}

TEST_F(LabeledEditTest, TheLabelsAcceleratorFocusesTheEdit) {
    auto* E = Add<TLabeledEdit>(20, 40, 80, 21);
    auto* Other = Add<TButton>(20, 100, 80, 25);
    E->GetEditLabel()->SetCaption("&Name");
    ShowForm();
    // Focus starts on the button, so finding it on E afterwards shows that the label's accelerator
    // moved it.
    Other->SetFocus();
    win::PumpMessages();
    // A button takes no characters, so the form offers them as accelerators.
    Type("n");
    EXPECT_TRUE(E->Focused());
}

TEST_F(LabeledEditTest, StoresItsLabelAsDottedProperties) {
    auto Root = ReadNewComponent<TForm>(Description);
    auto* E = dynamic_cast<TLabeledEdit*>(Root->FindComponent("LabeledEdit1"));
    ASSERT_TRUE(E);
    EXPECT_EQ(E->GetEditLabel()->GetCaption(), "&Name");
    EXPECT_EQ(E->GetLabelPosition(), lpLeft);
    EXPECT_EQ(E->GetEditLabel()->GetLeft() + E->GetEditLabel()->GetWidth(), 40 - 6);
    const std::string Written = WriteComponent(Root.get());
    EXPECT_NE(Written.find("    EditLabel.Caption = '&Name'\n"), std::string::npos) << Written;
    // The position is not stored, since LabelPosition and LabelSpacing determine it.
    EXPECT_EQ(Written.find("EditLabel.Left"), std::string::npos) << Written;
    EXPECT_EQ(Written.find("TBoundLabel"), std::string::npos) << Written;
    EXPECT_LT(Written.find("EditLabel.Width"), Written.find("LabelPosition"));
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written);
}
