// SPDX-License-Identifier: MIT
// Anchors, constraints, margins, padding and border width: where controls go as their parent
// is resized, and how a description carries them.

#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Placeholder.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Resizes parents around buttons and compares the resulting rectangles, then carries the same
// layout properties through the form reader and writer. The direct tests build a small control
// tree and change its bounds, anchors, limits or alignment. The stored ones read a text
// description, where the recorded design or client size decides how far an anchored button is
// shifted on loading.
class Layout : public FormFixture {
protected:
    // Starts at the 200x100 from which the rows' results are worked out.
    TGroupBox* Parent() { return Add<TGroupBox>(0, 0, 200, 100); }
};

struct TAnchorRow {
    const char* Name;
    TAnchors Anchors;
    TRect After; // the child's bounds once the parent grew from 200x100 to 300x160
};

TEST_F(Layout, AnchorsKeepTheirEdgesAsTheParentIsResized) {
    // The parent grows by 100 across and 60 down. The button starts at x 20..60: anchored right it
    // moves to 120..160, anchored on both sides it stretches to 20..160. With no horizontal anchor
    // its centre, 40 of 200, becomes 60 of 300, so it spans 40..80.
    const TAnchorRow Rows[] = {
        {"left and top stay", {akLeft, akTop}, Rect(20, 10, 60, 30)},
        {"right moves with the right edge", {akTop, akRight}, Rect(120, 10, 160, 30)},
        {"left and right stretch", {akLeft, akTop, akRight}, Rect(20, 10, 160, 30)},
        {"bottom moves, top and bottom stretch", {akLeft, akTop, akBottom}, Rect(20, 10, 60, 90)},
        {"no horizontal anchor keeps the centre in proportion", {akTop}, Rect(40, 10, 80, 30)},
    };
    for (const TAnchorRow& Row : Rows) {
        TGroupBox* G = Parent();
        auto* B = Add<TButton>(20, 10, 40, 20, G);
        B->SetAnchors(Row.Anchors);
        G->SetBounds(0, 0, 300, 160);
        EXPECT_EQ(B->GetBoundsRect(), Row.After) << Row.Name;
        // And back: nothing drifts.
        G->SetBounds(0, 0, 200, 100);
        EXPECT_EQ(B->GetBoundsRect(), Rect(20, 10, 60, 30)) << Row.Name;
        delete G;
    }
}

TEST_F(Layout, ConstraintsLimitEveryResize) {
    auto* B = Add<TButton>(0, 0, 75, 25);
    B->GetConstraints()->SetMinWidth(50);
    B->GetConstraints()->SetMaxHeight(30);
    // The width of 10 is raised to the minimum of 50 and the height of 100 cut to the maximum of
    // 30.
    B->SetBounds(0, 0, 10, 100);
    EXPECT_EQ(B->GetBoundsRect(), Rect(0, 0, 50, 30));
    // An aligned control keeps to them too.
    B->SetAlign(alClient);
    EXPECT_EQ(B->GetHeight(), 30);
    // Setting a limit applies it at once.
    B->SetAlign(alNone);
    // Starts wider than the limit set next, so that there is something to cut; the height of 20
    // fits under the 30 already in force.
    B->SetBounds(0, 0, 200, 20);
    B->GetConstraints()->SetMaxWidth(120);
    EXPECT_EQ(B->GetWidth(), 120);
}

TEST_F(Layout, AlignmentKeepsMarginsPaddingAndBorderWidth) {
    // A parent whose client area is all of it.
    auto* G = Add<TPlaceholderControl>(0, 0, 200, 100);
    // Border and padding leave the aligned children x 7..198 and y 2..98 of the 200x100.
    G->SetBorderWidth(2);
    G->GetPadding()->SetLeft(5);
    auto* Top = Add<TButton>(0, 0, 10, 20, G);
    Top->SetAlign(alTop);
    Top->SetAlignWithMargins(true); // 3 on every side by default
    auto* Rest = Add<TButton>(0, 0, 10, 10, G);
    Rest->SetAlign(alClient);
    Rest->GetBorderSpacing()->SetAround(1);
    EXPECT_EQ(Top->GetBoundsRect(), Rect(2 + 5 + 3, 2 + 3, 200 - 2 - 3, 2 + 3 + 20));
    // Top ends at 25 and its lower margin at 28; Rest's own spacing of 1 makes it start at 29.
    EXPECT_EQ(Rest->GetBoundsRect(), Rect(2 + 5 + 1, 2 + 3 + 20 + 3 + 1, 200 - 2 - 1, 100 - 2 - 1));
}

// The button's right and bottom edges, 180 and 85, lie 20 and 15 inside the design size of
// 200x100. Those distances must hold in the client area of 250x150 as well.
const char* const Anchored = R"(object Form1: TForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientHeight = 150
  ClientWidth = 250
  DesignSize = (
    200
    100)
  object OK: TButton
    Left = 100
    Top = 60
    Width = 80
    Height = 25
    Anchors = [akRight, akBottom]
    Constraints.MinWidth = 60
    Margins.Left = 7
    AlignWithMargins = True
    ExplicitLeft = 90
    ExplicitWidth = 70
    BiDiMode = bdRightToLeft
    Touch.InteractiveGestures = [igPan]
  end
end
)";

TEST_F(Layout, StoredAnchorsAreMeasuredFromTheDesignSize) {
    auto Read = ReadNewComponent<TForm>(Anchored);
    auto* OK = dynamic_cast<TButton*>(Read->FindComponent("OK"));
    ASSERT_TRUE(OK);
    // The form is 50 wider and 50 taller than where the button was placed.
    EXPECT_EQ(OK->GetBoundsRect(), Rect(150, 110, 230, 135));
    EXPECT_EQ(OK->GetConstraints()->GetMinWidth(), 60);
    // Explicit bounds are kept as stored and do not take part in the shift by 50.
    EXPECT_EQ(OK->GetExplicitBounds().left, 90);
}

// Writing stores the current 250x150 as the new design size beside the button's current bounds, so
// a second read finds no growth. With the old 200x100 left in place, every round would move the
// button by another 50.
TEST_F(Layout, RoundTripKeepsLayoutAndKeptLinesButNotExplicitBounds) {
    auto Read = ReadNewComponent<TForm>(Anchored);
    const std::string Text = WriteComponent(Read.get());
    EXPECT_EQ(Text.find("Explicit"), std::string::npos) << Text;
    for (const char* Line :
         {"  DesignSize = (\n    250\n    150)\n", "    Anchors = [akRight, akBottom]\n",
          "    Constraints.MinWidth = 60\n", "    AlignWithMargins = True\n", "    Margins.Left = 7\n",
          "    BiDiMode = bdRightToLeft\n", "    Touch.InteractiveGestures = [igPan]\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\nin\n" << Text;
    // Read again, the button stays where it was written.
    auto Again = ReadNewComponent<TForm>(Text);
    // A missing button gives an empty rectangle, which fails the comparison instead of
    // dereferencing null.
    EXPECT_EQ(Again->FindComponent("OK") ? static_cast<TControl*>(Again->FindComponent("OK"))->GetBoundsRect()
                                         : TRect{},
              Rect(150, 110, 230, 135));
    EXPECT_EQ(WriteComponent(Again.get()), Text);
}

} // namespace

namespace {

// The stored client size matches the one the form gets, so loading moves nothing; widening it by
// 60 afterwards takes the left edge from 100 to 160.
TEST_F(Layout, WithoutADesignSizeStoredAnchorsAreMeasuredFromTheStoredClientSize) {
    auto Read = ReadNewComponent<TForm>(
        "object Form1: TForm\n  BorderStyle = bsDialog\n  ClientHeight = 100\n"
        "  ClientWidth = 200\n  object OK: TButton\n    Left = 100\n    Top = 60\n"
        "    Width = 80\n    Height = 25\n    Anchors = [akRight, akBottom]\n  end\nend\n");
    auto* OK = static_cast<TControl*>(Read->FindComponent("OK"));
    EXPECT_EQ(OK->GetBoundsRect(), Rect(100, 60, 180, 85));
    Read->SetClientWidth(260);
    EXPECT_EQ(OK->GetLeft(), 160);
}

} // namespace
