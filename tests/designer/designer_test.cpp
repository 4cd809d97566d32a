// SPDX-License-Identifier: MIT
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

// The tests drive one designer by the calls its window would make (place, select, change, undo)
// and judge the result mostly by the form's written description, so a change that spoils any
// stored line shows up as a difference in text. Most commands act on the current selection, which
// placing and pasting set, so the order of calls within a test matters. Undo and redo build the
// form anew: a control pointer taken before them is dead, and the tests look the control up by
// name again.
class DesignerTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite: a form needs the backend and the application,
    // and vcl::GetClass finds a control's class only after it is registered.
    static void SetUpTestSuite() {
        win::InitBackend("headless");
        vcl::Application->Initialize();
        RegisterStockControls();
    }
    // Each test starts from an empty form of its own, so names count from 1 again and no undo step
    // is left from before.
    void SetUp() override { D.NewForm(); }
    // Chooses the class first, since D.Place creates whatever was chosen last, then places it on
    // the form itself, snapped to the grid. An empty rectangle such as {8, 8, 8, 8} stands for a
    // click and gives the class's own size; any other gives the control its size. The new control
    // ends up selected, which the callers rely on.
    vcl::TControl* Place(const char* Class, vcl::TRect R) {
        D.SetPlacing(vcl::GetClass(Class));
        return dynamic_cast<vcl::TControl*>(D.Place(nullptr, R, TSnap::Grid));
    }
    TDesigner D;
};

// The grid is 8 pixels wide and a value halfway between two lines goes to the higher one, on both
// sides of zero: 4 gives 8, 12 gives 16, but -4 gives 0 and -12 gives -8. Plain integer division,
// which cuts towards zero, would get the negative rows wrong.
TEST(Snap, ToTheNearestGridLine) {
    struct {
        int In, Out;
    } Rows[] = {{0, 0}, {3, 0}, {4, 8}, {12, 16}, {11, 8}, {-3, 0}, {-4, 0}, {-5, -8}, {-12, -8}, {-13, -16}};
    for (auto R : Rows)
        EXPECT_EQ(SnapToGrid(R.In), R.Out) << R.In;
}

// A new name takes the lowest number that is free at that moment, not a running count: once
// Button1 is called Other, the third button becomes Button1 although Button2 exists.
TEST_F(DesignerTest, NamesFollowTheClassWithoutItsT) {
    EXPECT_EQ(Place("TButton", {3, 5, 3, 5})->GetName(), "Button1");
    EXPECT_EQ(Place("TButton", {20, 40, 20, 40})->GetName(), "Button2");
    D.GetForm()->FindComponent("Button1")->SetName("Other");
    EXPECT_EQ(Place("TButton", {40, 80, 40, 80})->GetName(), "Button1");
    // A click places at the grid with the class's own size.
    const vcl::TControl* First = static_cast<vcl::TControl*>(D.GetForm()->FindComponent("Other"));
    // The click at 3,5 snaps to 0,8, and the button's own 75 x 25 makes the right edge 75 and the
    // bottom 33.
    EXPECT_EQ(First->GetBoundsRect(), (vcl::TRect{0, 8, 75, 33}));
}

// Three steps are made: the placing, the caption and the move from 8 to 11. Two undos lead back to
// the text right after the placing, and two redos to the text after the move.
TEST_F(DesignerTest, EveryChangeIsOneUndoStepAndRedoGivesItBack) {
    vcl::TControl* B = Place("TButton", {8, 8, 8, 8});
    const std::string Placed = D.FormText();
    D.SetProperty("Caption", "'Go'");
    D.MoveBy(3, 0, TSnap::None);
    const std::string Moved = D.FormText();
    D.Undo();
    // Undo has replaced the form, so the pointer from Place must not be used any more.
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
    // With both steps given back the redo list is empty.
    EXPECT_FALSE(D.CanRedo());
}

// The two refusals differ: Left exists but takes no string, while NoSuchProperty does not exist at
// all. Both must throw before the form or the undo list is touched.
TEST_F(DesignerTest, ARefusedValueChangesNothingAndLeavesNoStep) {
    Place("TButton", {8, 8, 8, 8});
    const std::string Before = D.FormText();
    EXPECT_THROW(D.SetProperty("Left", "'text'"), vcl::EPropertyError);
    EXPECT_THROW(D.SetProperty("NoSuchProperty", "1"), vcl::EPropertyError);
    EXPECT_EQ(D.FormText(), Before);
    D.Undo(); // takes back the placing, not the refusal
    EXPECT_EQ(D.GetForm()->FindComponent("Button1"), nullptr);
}

// Five moves by one pixel take Left from 8 to 13. A single undo has to bring back 8; had each move
// been its own step, it would give 12.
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
    // If the gesture were still open, this change would be joined to it and the undo below would
    // not take back just the tag.
    D.SetProperty("Tag", "4");
    D.Undo();
    EXPECT_EQ(D.FormText(), Before);
}

// Between changes the designer keeps the description in pieces and writes
// only what a change touched: the pieces must say what the whole form says.
TEST_F(DesignerTest, TheKeptTextIsTheWrittenTextAfterEveryKindOfChange) {
    // The steps build on one another through the selection and the names, so their order is fixed:
    // the paste lands in the box because the box was just placed, and the button is found as Go
    // only after the step that renames it. Several of them touch more than the selected control,
    // such as the alignment, the tab order and the move to the back, and those are where a kept
    // piece can go stale.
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
    // Comparing after each step, not just at the end, names the first change that left a piece out
    // of date; a later step might rewrite that piece and hide it.
    for (const auto& [Name, Step] : Steps) {
        SCOPED_TRACE(Name);
        Step();
        EXPECT_EQ(D.KeptText(), D.FormText());
    }
}

// One control out of a hundred is moved 200 times, so the cost of a step can be told apart from
// the size of the form.
TEST_F(DesignerTest, UndoKeepsWhatEachStepChangedAndTheModifiedCheckWritesNothing) {
    std::string Text = "object Form1: TForm1\n  Width = 900\n  Height = 600\n";
    // Lays the edits out in rows 25 pixels apart: Edit29 is at 725,0, Edit30 starts the next row
    // at 0,25, and Edit50 is at 500,25. The tab orders run from 0 to 99 without a gap.
    for (int I = 1; I <= 100; ++I)
        Text += "  object Edit" + std::to_string(I) + ": TEdit\n    Left = " + std::to_string(I % 30 * 25) +
                "\n    Top = " + std::to_string(I / 30 * 25) +
                "\n    Width = 20\n    TabOrder = " + std::to_string(I - 1) + "\n  end\n";
    D.OpenText(Text + "end\n", "Many.vfm");
    const std::string Opened = D.KeptText();
    EXPECT_FALSE(D.IsModified());
    D.Select(D.GetForm()->FindComponent("Edit50"));
    // Moves by 2 and -1 in turn, so each call changes Left and makes a step, while the pairs add
    // up to one pixel: Edit50 ends at 600, not at its start, and the form counts as modified.
    for (int I = 0; I < 200; ++I)
        D.MoveBy(I % 2 ? -1 : 2, 0, TSnap::None);
    EXPECT_TRUE(D.IsModified());
    // A whole description per step would be 200 times the form.
    EXPECT_LT(D.UndoBytes(), 200u * 16u) << D.UndoBytes();
    for (int I = 0; I < 200; ++I)
        D.Undo();
    // Opening a text and selecting a control leave no steps, so exactly the 200 moves can be
    // undone. Being back at the opened text also clears the modified state.
    EXPECT_FALSE(D.CanUndo());
    EXPECT_EQ(D.KeptText(), Opened);
    EXPECT_EQ(D.FormText(), Opened);
    EXPECT_FALSE(D.IsModified());
}

// A handler is just a name here, with no function behind it. The first event bound to it settles
// its parameters, so OnMouseDown, which passes a button and a position, cannot share a name with
// OnClick. An empty name takes the binding away and its line out of the description.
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

// A name is changed only if the form already has it: the copied Button1 becomes Button2, while
// Fresh goes in as written.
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
    // Button1 and Button2 are taken, so the nested buttons become Button3 and Button4, while
    // GroupBox1 and Label7 keep their names. Pasting that selection again gives GroupBox2,
    // Button5, Button6 and Label1, the lowest free label number.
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

// The text has to come back byte for byte, so its properties stand in the order the writer uses.
// TForm7 and FormCreate exist in no code; the reader takes both as names and keeps them.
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
    // The outermost object must be a form, so a button there is refused even though its class is
    // known.
    EXPECT_THROW(ReadDesignedForm("object B: TButton\nend\n", "b.vfm"), vcl::EReadError);
}

} // namespace

namespace {

using designer::TFormGeometry;
using designer::TStoredValues;

// The list in Edit1 holds a line that looks like a property and one that looks like the end of an
// object; a reader that goes line by line without minding the brackets would be misled by both.
const char* const StoredForm = "object Form1: TForm1\n"
                               "  Left = 10\n"
                               "  Top = 20\n"
                               "  Caption = 'x'\n"
                               "  ClientHeight = 100\n"
                               "  ClientWidth = 200\n"
                               "  object Edit1: TEdit\n"
                               "    Text = '0,50'\n"
                               "    Lines.Strings = (\n"
                               "      'Text = ''no'''\n"
                               "      'end')\n"
                               "  end\n"
                               "  object Edit2: TEdit\n"
                               "    Text = '1,00'\n"
                               "  end\n"
                               "end\n";

// Three texts meet here: the stored one, the one written right after loading, and the present one.
// A value still equal to the loaded one was not changed by the user, so 0.50 goes back to the
// stored 0,50; 7.00 differs from the loaded 1.00 and stays.
TEST(StoredValues, TextsStayAsStoredWhileTheControlShowsWhatItLoaded) {
    // Loading rewrote both texts; then Edit2 changed in the designer.
    const std::string Loaded =
        std::string(StoredForm).replace(std::string(StoredForm).find("0,50"), 4, "0.50");
    TStoredValues S;
    S.Read(StoredForm, std::string(Loaded).replace(Loaded.find("1,00"), 4, "1.00"),
           TFormGeometry::FromWindow);
    std::string Now = std::string(Loaded).replace(Loaded.find("1,00"), 4, "7.00");
    const std::string Out = S.Apply(Now, vcl::TForm::StaticClass());
    EXPECT_NE(Out.find("Text = '0,50'"), std::string::npos) << Out;
    EXPECT_NE(Out.find("Text = '7.00'"), std::string::npos) << Out;
    // A list's lines are no properties.
    EXPECT_NE(Out.find("'Text = ''no'''"), std::string::npos) << Out;
    // A renamed control keeps its stored text.
    S.Renamed("Edit1", "Price");
    std::string Renamed = Now;
    Renamed.replace(Renamed.find("Edit1"), 5, "Price");
    EXPECT_NE(S.Apply(Renamed, vcl::TForm::StaticClass()).find("Text = '0,50'"), std::string::npos);
}

// Kept geometry covers values that changed and lines that were added: Top 40 and ClientHeight 107
// go back to 20 and 100, and Width and Height, which the stored text lacks, are dropped.
TEST(StoredValues, KeptGeometryReplacesTheWindowsUntilTheUserSetsIt) {
    TStoredValues S;
    S.Read(StoredForm, StoredForm, TFormGeometry::AsStored);
    // The desktop moved the window and gave it a size of its own.
    std::string Framed = StoredForm;
    Framed.replace(Framed.find("  Top = 20\n"), 11, "  Top = 40\n  Width = 208\n  Height = 127\n");
    Framed.replace(Framed.find("ClientHeight = 100"), 18, "ClientHeight = 107");
    EXPECT_EQ(S.Apply(Framed, vcl::TForm::StaticClass()), StoredForm);
    // Frees this one property: Top now follows the window, while ClientHeight is still put back
    // and Width and Height are still left out.
    S.GeometryChanged("Top");
    const std::string Out = S.Apply(Framed, vcl::TForm::StaticClass());
    EXPECT_NE(Out.find("  Left = 10\n  Top = 40\n  Caption"), std::string::npos) << Out;
    EXPECT_NE(Out.find("ClientHeight = 100"), std::string::npos) << Out;
    // Following the window, nothing is replaced.
    S.Read(StoredForm, StoredForm, TFormGeometry::FromWindow);
    EXPECT_EQ(S.Apply(Framed, vcl::TForm::StaticClass()), Framed);
}

// The window is moved behind the designer's back, through the platform call, so the change must
// not count as the user's. Setting Top through the designer does count, and from then on the new
// value is written.
TEST_F(DesignerTest, AFramedFormKeepsItsStoredPlaceWhenTheDesktopMovesIt) {
    D.SetFormGeometry(TFormGeometry::AsStored);
    D.NewForm();
    const std::string Opened = D.FormText();
    TDesignedForm* Form = D.GetForm();
    Form->ShowDesigning();
    // As a window manager does when it frames the window.
    win::SetWindowPos(Form->GetHandle(), nullptr, Form->GetLeft() + 1, Form->GetTop() + 20,
                      Form->GetWidth() - 8, Form->GetHeight() - 20, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::PumpMessages();
    // Makes sure the window really moved; otherwise the unchanged text below would prove nothing.
    ASSERT_NE(Form->GetTop(), 8);
    EXPECT_EQ(D.FormText(), Opened);
    EXPECT_FALSE(D.IsModified());
    D.SetProperty("Top", "50");
    EXPECT_NE(D.FormText().find("  Top = 50\n"), std::string::npos);
    EXPECT_TRUE(D.IsModified());
    D.SetFormGeometry(TFormGeometry::FromWindow);
}

} // namespace

namespace {

// The class follows only while it is the name with a T in front, as in Form1 and TForm1.
// TMainWindow is not made from Form1, so it stays when the form is renamed. Name and class change
// in one step, and one undo brings both back.
TEST_F(DesignerTest, TheFormsClassFollowsItsNameUnlessItHasAClassOfItsOwn) {
    Place("TButton", {8, 8, 8, 8});
    D.Select(nullptr);
    D.SetProperty("Name", "'OrderForm'");
    EXPECT_EQ(D.FormText().substr(0, D.FormText().find('\n')), "object OrderForm: TOrderForm");
    EXPECT_EQ(D.GetForm()->ClassName(), "TOrderForm");
    ASSERT_NE(D.GetForm()->FindComponent("Button1"), nullptr);
    D.Undo();
    EXPECT_EQ(D.FormText().substr(0, D.FormText().find('\n')), "object Form1: TForm1");

    D.OpenText("object Form1: TMainWindow\nend\n", "main.vfm");
    D.SetProperty("Name", "'Orders'");
    EXPECT_EQ(D.FormText().substr(0, D.FormText().find('\n')), "object Orders: TMainWindow");
}

} // namespace

namespace {

// The first control in the selection is the reference and keeps its bounds; the others move or
// resize to suit it. The three sizes differ (75 x 25, 40 x 24, 104 x 24), so lefts, rights and
// centres give different results. Lining up rights may push a control past the form's edge: 91 -
// 104 = -13. Centres halve the odd rest downwards: (16 + 91 - 104) / 2 = 1.
TEST_F(DesignerTest, TheSelectionLinesUpSizesAndSpacesAfterItsFirstControl) {
    using TAlignTo = TDesigner::TAlignTo;
    struct {
        const char* Name;
        std::function<void(TDesigner&)> Command;
        std::vector<vcl::TRect> Want; // of the three buttons, the first the reference
    } Rows[] = {
        {"lefts",
         [](TDesigner& D) { D.AlignSelection(TAlignTo::Lefts); },
         {{16, 8, 91, 33}, {16, 48, 56, 72}, {16, 104, 120, 128}}},
        {"rights",
         [](TDesigner& D) { D.AlignSelection(TAlignTo::Rights); },
         {{16, 8, 91, 33}, {51, 48, 91, 72}, {-13, 104, 91, 128}}},
        {"centres",
         [](TDesigner& D) { D.AlignSelection(TAlignTo::Centres); },
         {{16, 8, 91, 33}, {33, 48, 73, 72}, {1, 104, 105, 128}}},
        {"tops",
         [](TDesigner& D) { D.AlignSelection(TAlignTo::Tops); },
         {{16, 8, 91, 33}, {200, 8, 240, 32}, {96, 8, 200, 32}}},
        {"same width",
         [](TDesigner& D) { D.SizeSelection(TDesigner::TSizeTo::Width); },
         {{16, 8, 91, 33}, {200, 48, 275, 72}, {96, 104, 171, 128}}},
        // Tops 8, 48 and 104, heights 25, 24 and 24: 47 pixels free for two gaps.
        {"spaced down",
         [](TDesigner& D) { D.SpaceSelection(TDesigner::TAxis::Down); },
         {{16, 8, 91, 33}, {200, 56, 240, 80}, {96, 104, 200, 128}}},
    };
    // A new form for each row, so that the rows do not build on one another and the second button
    // is Button2 each time.
    for (const auto& Row : Rows) {
        D.NewForm();
        vcl::TControl* A = Place("TButton", {16, 8, 16, 8});
        vcl::TControl* B = Place("TButton", {200, 48, 240, 72});
        vcl::TControl* C = Place("TButton", {96, 104, 200, 128});
        D.SelectAll({A, B, C});
        Row.Command(D);
        EXPECT_EQ(A->GetBoundsRect(), Row.Want[0]) << Row.Name;
        EXPECT_EQ(B->GetBoundsRect(), Row.Want[1]) << Row.Name;
        EXPECT_EQ(C->GetBoundsRect(), Row.Want[2]) << Row.Name;
        // One step, which undo takes back.
        D.Undo();
        // The pointer B went with the form that undo replaced, hence the lookup by name.
        EXPECT_EQ(static_cast<vcl::TControl*>(D.GetForm()->FindComponent("Button2"))->GetLeft(), 200)
            << Row.Name;
    }
}

} // namespace

namespace {

// Reparent moves the selection into the given container. Putting the outer box into the inner one,
// or into itself, would close a ring of parents cut off from the form, so both calls return false
// and change nothing.
TEST_F(DesignerTest, AContainerGoesIntoNoneOfWhatItHolds) {
    auto* Outer = static_cast<vcl::TWinControl*>(Place("TGroupBox", {8, 8, 200, 200}));
    // The helper places on the form only; here the parent is given, and the rectangle counts from
    // the outer box's client corner.
    D.SetPlacing(vcl::GetClass("TGroupBox"));
    auto* Inner = static_cast<vcl::TWinControl*>(D.Place(Outer, {16, 16, 96, 96}, TSnap::Grid));
    D.Select(Outer);
    const std::string Before = D.FormText();
    EXPECT_FALSE(D.Reparent(Inner));
    EXPECT_FALSE(D.Reparent(Outer));
    EXPECT_EQ(D.FormText(), Before);
    // The other way round it goes, keeping its place on the screen.
    const vcl::TPoint Screen = Outer->ClientToScreen(vcl::TPoint{Inner->GetLeft(), Inner->GetTop()});
    D.Select(Inner);
    EXPECT_TRUE(D.Reparent(D.GetForm()));
    EXPECT_EQ(Inner->GetParent(), D.GetForm());
    // Left and Top count from the parent, so they have to change with it for the control to stay
    // at the same point on the screen.
    EXPECT_EQ(D.GetForm()->ClientToScreen(vcl::TPoint{Inner->GetLeft(), Inner->GetTop()}), Screen);
}

} // namespace
