// The designer's model on its own: snapping, names, handlers, undo and
// paste, on a headless form with the platform's controls.
#include "designer/DesignedForm.h"
#include "designer/Designer.h"
#include "designer/DesignerWindow.h"

#include "vcl/StdCtrls.h"
#include "win/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace designer;

class DesignerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        win::InitBackend("headless");
        vcl::Application->Initialize();
        RegisterStockControls();
    }
    void SetUp() override { D.NewForm(); }
    vcl::TControl* Place(const char* Class, vcl::TRect R) {
        D.SetPlacing(vcl::GetClass(Class));
        return dynamic_cast<vcl::TControl*>(D.Place(nullptr, R, TSnap::Grid));
    }
    TDesigner D;
};

TEST(Snap, ToTheNearestGridLine) {
    struct {
        int In, Out;
    } Rows[] = {{0, 0}, {3, 0}, {4, 8}, {12, 16}, {11, 8}, {-3, 0}, {-4, 0}, {-5, -8}, {-12, -8}, {-13, -16}};
    for (auto R : Rows)
        EXPECT_EQ(SnapToGrid(R.In), R.Out) << R.In;
}

TEST_F(DesignerTest, NamesFollowTheClassWithoutItsT) {
    EXPECT_EQ(Place("TButton", {3, 5, 3, 5})->GetName(), "Button1");
    EXPECT_EQ(Place("TButton", {20, 40, 20, 40})->GetName(), "Button2");
    D.GetForm()->FindComponent("Button1")->SetName("Other");
    EXPECT_EQ(Place("TButton", {40, 80, 40, 80})->GetName(), "Button1");
    // A click places at the grid with the class's own size.
    const vcl::TControl* First = static_cast<vcl::TControl*>(D.GetForm()->FindComponent("Other"));
    EXPECT_EQ(First->GetBoundsRect(), (vcl::TRect{0, 8, 75, 33}));
}

TEST_F(DesignerTest, EveryChangeIsOneUndoStepAndRedoGivesItBack) {
    vcl::TControl* B = Place("TButton", {8, 8, 8, 8});
    const std::string Placed = D.FormText();
    D.SetProperty("Caption", "'Go'");
    D.MoveBy(3, 0, TSnap::None);
    const std::string Moved = D.FormText();
    D.Undo();
    B = static_cast<vcl::TControl*>(D.GetForm()->FindComponent("Button1"));
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->GetLeft(), 8);
    // The selection is found again in the form undo made.
    ASSERT_EQ(D.GetSelection().size(), 1u);
    EXPECT_EQ(D.GetSelection().front(), B);
    D.Undo();
    EXPECT_EQ(D.FormText(), Placed);
    D.Redo();
    D.Redo();
    EXPECT_EQ(D.FormText(), Moved);
    EXPECT_FALSE(D.CanRedo());
}

TEST_F(DesignerTest, ARefusedValueChangesNothingAndLeavesNoStep) {
    Place("TButton", {8, 8, 8, 8});
    const std::string Before = D.FormText();
    EXPECT_THROW(D.SetProperty("Left", "'text'"), vcl::EPropertyError);
    EXPECT_THROW(D.SetProperty("NoSuchProperty", "1"), vcl::EPropertyError);
    EXPECT_EQ(D.FormText(), Before);
    D.Undo(); // takes back the placing, not the refusal
    EXPECT_EQ(D.GetForm()->FindComponent("Button1"), nullptr);
}

TEST_F(DesignerTest, AGestureIsOneStep) {
    Place("TButton", {8, 8, 8, 8});
    D.BeginGesture();
    for (int I = 0; I < 5; ++I)
        D.MoveBy(1, 1, TSnap::None);
    D.EndGesture();
    D.Undo();
    EXPECT_EQ(static_cast<vcl::TControl*>(D.GetForm()->FindComponent("Button1"))->GetLeft(), 8);

    // An undo in the middle of a gesture ends it: later changes are steps again.
    D.BeginGesture();
    D.MoveBy(1, 0, TSnap::None);
    D.Undo();
    const std::string Before = D.FormText();
    D.SetProperty("Tag", "4");
    D.Undo();
    EXPECT_EQ(D.FormText(), Before);
}

// Between changes the designer keeps the description in pieces and writes
// only what a change touched: the pieces must say what the whole form says.
TEST_F(DesignerTest, TheKeptTextIsTheWrittenTextAfterEveryKindOfChange) {
    const std::vector<std::pair<const char*, std::function<void()>>> Steps = {
        {"place",
         [&] {
             Place("TButton", {8, 8, 8, 8});
         }},
        {"place a box",
         [&] {
             Place("TGroupBox", {120, 8, 300, 120});
         }},
        {"paste into the box", [&] { D.Paste("object Edit1: TEdit\n  Left = 8\n  Top = 16\nend\n"); }},
        {"move inside the box", [&] { D.MoveBy(3, 2, TSnap::None); }},
        {"resize", [&] { D.ResizeBy(5, 1); }},
        {"caption of the button",
         [&] {
             D.Select(D.GetForm()->FindComponent("Button1"));
             D.SetProperty("Caption", "'Go on'");
         }},
        {"a tab order", [&] { D.SetProperty("TabOrder", "1"); }},
        {"a name that others use", [&] { D.SetProperty("Name", "'Go'"); }},
        {"a box aligned to the top",
         [&] {
             D.Select(D.GetForm()->FindComponent("GroupBox1"));
             D.SetProperty("Align", "alTop");
         }},
        {"a sibling of the aligned one moved",
         [&] {
             D.Select(D.GetForm()->FindComponent("Go"));
             D.MoveBy(0, 40, TSnap::None);
         }},
        {"the form's own property",
         [&] {
             D.Select(nullptr);
             D.SetProperty("Caption", "'Other'");
         }},
        {"a gesture",
         [&] {
             D.Select(D.GetForm()->FindComponent("Edit1"));
             D.BeginGesture();
             D.MoveBy(1, 0, TSnap::None);
             D.MoveBy(1, 0, TSnap::None);
             D.EndGesture();
         }},
        {"an event", [&] { D.BindEvent("OnChange", "Edit1Change"); }},
        {"to the back", [&] { D.Reorder(TDesigner::TOrder::Back); }},
        {"delete", [&] { D.DeleteSelection(); }},
        {"undo", [&] { D.Undo(); }},
        {"undo again", [&] { D.Undo(); }},
        {"redo", [&] { D.Redo(); }},
    };
    for (const auto& [Name, Step] : Steps) {
        SCOPED_TRACE(Name);
        Step();
        EXPECT_EQ(D.KeptText(), D.FormText());
    }
}

TEST_F(DesignerTest, UndoKeepsWhatEachStepChangedAndTheModifiedCheckWritesNothing) {
    std::string Text = "object Form1: TForm1\n  Width = 900\n  Height = 600\n";
    for (int I = 1; I <= 100; ++I)
        Text += "  object Edit" + std::to_string(I) + ": TEdit\n    Left = " + std::to_string(I % 30 * 25) +
                "\n    Top = " + std::to_string(I / 30 * 25) +
                "\n    Width = 20\n    TabOrder = " + std::to_string(I - 1) + "\n  end\n";
    D.OpenText(Text + "end\n", "Many.vfm");
    const std::string Opened = D.KeptText();
    EXPECT_FALSE(D.IsModified());
    D.Select(D.GetForm()->FindComponent("Edit50"));
    for (int I = 0; I < 200; ++I)
        D.MoveBy(I % 2 ? -1 : 2, 0, TSnap::None);
    EXPECT_TRUE(D.IsModified());
    // A whole description per step would be 200 times the form.
    EXPECT_LT(D.UndoBytes(), 200u * 16u) << D.UndoBytes();
    for (int I = 0; I < 200; ++I)
        D.Undo();
    EXPECT_FALSE(D.CanUndo());
    EXPECT_EQ(D.KeptText(), Opened);
    EXPECT_EQ(D.FormText(), Opened);
    EXPECT_FALSE(D.IsModified());
}

TEST_F(DesignerTest, HandlersAreDeclaredByNameAndKeepTheirParameters) {
    Place("TButton", {8, 8, 8, 8});
    D.BindEvent("OnClick", "Button1Click");
    EXPECT_NE(D.FormText().find("OnClick = Button1Click"), std::string::npos);
    // One name, two kinds of event: refused.
    EXPECT_THROW(D.BindEvent("OnMouseDown", "Button1Click"), vcl::EPropertyError);
    EXPECT_THROW(D.BindEvent("OnClick", "not a name"), vcl::EPropertyError);
    D.BindEvent("OnClick", "");
    EXPECT_EQ(D.FormText().find("OnClick"), std::string::npos);
}

TEST_F(DesignerTest, PasteRenamesWhatIsTakenAndKeepsTheRest) {
    Place("TButton", {8, 8, 8, 8});
    D.BindEvent("OnClick", "Button1Click");
    const std::string Copied = D.CopySelection();
    D.Paste(Copied);
    D.Paste("object Fresh: TLabel\n  Caption = 'x'\nend\n");
    ASSERT_NE(D.GetForm()->FindComponent("Button2"), nullptr);
    ASSERT_NE(D.GetForm()->FindComponent("Fresh"), nullptr);
    const std::string Text = D.FormText();
    EXPECT_NE(Text.find("object Button2: TButton"), std::string::npos);
    // A pasted copy keeps its handler.
    EXPECT_NE(Text.find("OnClick = Button1Click"), Text.rfind("OnClick = Button1Click"));
    // A group of controls pasted beside itself: every name, nested ones too, new.
    D.Select(nullptr);
    D.Paste("object GroupBox1: TGroupBox\n  object Button1: TButton\n  end\n  object Button2: TButton\n  "
            "end\nend\n"
            "object Label7: TLabel\nend\n");
    D.Paste(D.CopySelection());
    for (const char* Name :
         {"GroupBox1", "GroupBox2", "Button3", "Button4", "Button5", "Button6", "Label7", "Label1"})
        EXPECT_NE(D.GetForm()->FindComponent(Name), nullptr) << Name;
    // What is no description is refused whole.
    const std::string Before = D.FormText();
    EXPECT_THROW(D.Paste("object X: TButton\n  Left = \nend\n"), vcl::EReadError);
    EXPECT_THROW(D.Paste("object Y: TNoSuchClass\nend\n"), vcl::EReadError);
    EXPECT_EQ(D.FormText(), Before);
}

TEST(DesignedForm, ReadsAProgramsFormClassAndWritesItBack) {
    const std::string Text = "object Form7: TForm7\n"
                             "  Left = 1\n"
                             "  Top = 2\n"
                             "  Width = 100\n"
                             "  Height = 50\n"
                             "  Caption = 'x'\n"
                             "  Color = clBtnFace\n"
                             "  Font.Charset = DEFAULT_CHARSET\n"
                             "  Font.Color = clWindowText\n"
                             "  Font.Height = -11\n"
                             "  Font.Name = 'MS Sans Serif'\n"
                             "  Font.Style = []\n"
                             "  OldCreateOrder = False\n"
                             "  OnCreate = FormCreate\n"
                             "  PixelsPerInch = 96\n"
                             "  TextHeight = 13\n"
                             "  object Button1: TButton\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 75\n"
                             "    Height = 25\n"
                             "    Caption = 'Go'\n"
                             "    TabOrder = 0\n"
                             "    OnClick = FormCreate\n"
                             "  end\n"
                             "end\n";
    auto Form = ReadDesignedForm(Text, "t.vfm");
    EXPECT_EQ(Form->ClassName(), "TForm7");
    EXPECT_TRUE(Form->GetComponentState().Contains(vcl::csDesigning));
    EXPECT_TRUE(Form->FindComponent("Button1")->GetComponentState().Contains(vcl::csDesigning));
    EXPECT_EQ(WriteDesignedForm(Form.get()), Text);
    EXPECT_THROW(ReadDesignedForm("object B: TButton\nend\n", "b.vfm"), vcl::EReadError);
}

} // namespace
