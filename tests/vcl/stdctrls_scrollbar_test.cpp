// SPDX-License-Identifier: MIT
// TScrollBar on a form: the pointer and keys asking for positions, OnScroll
// and OnChange, the range rules, the classic look, and form descriptions.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/ScrollBar.h"

#include <functional>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

class ScrollBarTest : public FormFixture {
protected:
    // 200 wide, 16 high (or turned): arrows 16 long, track 168.
    TScrollBar* MakeBar(TScrollBarKind Kind) {
        TScrollBar* S = Add<TScrollBar>(10, 10, 200, 16);
        // The bar is created lying down as 200 by 16, and a vertical kind turns it to 16 by 200.
        // Position 50 is the middle of the default range of 0 to 100, so steps and pages have room
        // both ways.
        S->SetKind(Kind);
        S->SetLargeChange(10);
        S->SetSmallChange(2);
        S->SetPosition(50);
        return S;
    }
};

// A point along the bar, Along pixels from its start, in its middle across.
TPoint Along(TScrollBar* S, int Along) {
    // The bar is 16 thick, so 8 is its middle across. One set of distances serves both kinds.
    return S->GetKind() == sbHorizontal ? TPoint{Along, 8} : TPoint{8, Along};
}

// WantCodes lists the codes in the order OnScroll receives them, and WantPosition counts from the
// 50 that MakeBar sets.
struct InputRow {
    const char* Name;
    std::function<void(TScrollBar*)> Input;
    int WantPosition;
    std::vector<TScrollCode> WantCodes;
};

} // namespace

TEST_F(ScrollBarTest, PointerAndKeysAskForPositions) {
    // The arrows cover 0 to 15 and 184 to 199, so 4 and 196 hit them, while 20 and 180 hit the
    // ends of the track, clear of the thumb in the middle. A step is SmallChange, 50 - 2 = 48, and
    // a page is LargeChange, 50 - 10 = 40.
    const std::vector<InputRow> Rows = {
        {"the first arrow steps back",
         [](TScrollBar* S) { ClickAt(S, Along(S, 4).x, Along(S, 4).y); },
         48,
         {scLineUp, scEndScroll}},
        {"the last arrow steps on",
         [](TScrollBar* S) { ClickAt(S, Along(S, 196).x, Along(S, 196).y); },
         52,
         {scLineDown, scEndScroll}},
        {"the track before the thumb pages back",
         [](TScrollBar* S) { ClickAt(S, Along(S, 20).x, Along(S, 20).y); },
         40,
         {scPageUp, scEndScroll}},
        {"the track after the thumb pages on",
         [](TScrollBar* S) { ClickAt(S, Along(S, 180).x, Along(S, 180).y); },
         60,
         {scPageDown, scEndScroll}},
        {"arrow keys step",
         [](TScrollBar* S) {
             S->SetFocus();
             // The key has to match the bar's direction: Right for a lying bar, Down for a
             // standing one.
             Press(S->GetKind() == sbHorizontal ? win::VK_RIGHT : win::VK_DOWN);
         },
         52,
         {scLineDown, scEndScroll}},
        {"page down pages",
         [](TScrollBar* S) {
             S->SetFocus();
             Press(win::VK_NEXT);
         },
         60,
         {scPageDown, scEndScroll}},
        {"home goes to the start",
         [](TScrollBar* S) {
             S->SetFocus();
             Press(win::VK_HOME);
         },
         0,
         {scTop, scEndScroll}},
        {"end goes to the end",
         [](TScrollBar* S) {
             S->SetFocus();
             Press(win::VK_END);
         },
         100,
         {scBottom, scEndScroll}},
    };
    for (TScrollBarKind Kind : {sbHorizontal, sbVertical})
        for (const InputRow& R : Rows) {
            SCOPED_TRACE(std::string(R.Name) + (Kind == sbHorizontal ? " (horizontal)" : " (vertical)"));
            // A fresh form and window system for each row and kind, so the position starts at 50
            // again and no focus is carried over.
            Form.reset();
            win::ResetWindowSystem();
            Form = std::make_unique<TForm>(nullptr);
            Form->SetBounds(100, 100, 320, 300);
            TScrollBar* S = MakeBar(Kind);
            ShowForm();
            std::vector<TScrollCode> Codes;
            int Changes = 0;
            // The handlers are attached after MakeBar has set its position, so just the effects of
            // Input are recorded. The last argument is the position asked for; it is left alone
            // here, so the bar takes it.
            S->OnScroll = [&](TObject* Sender, TScrollCode Code, int&) {
                EXPECT_EQ(Sender, S);
                Codes.push_back(Code);
            };
            S->OnChange = [&](TObject*) { ++Changes; };
            R.Input(S);
            EXPECT_EQ(S->GetPosition(), R.WantPosition);
            EXPECT_EQ(Codes, R.WantCodes);
            // Two codes arrive but the position changes once, since scEndScroll only reports that
            // the action is over.
            EXPECT_EQ(Changes, 1);
        }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndAHandlerMayChangeThePosition) {
    TScrollBar* S = MakeBar(sbHorizontal);
    ShowForm();
    std::vector<std::pair<TScrollCode, int>> Seen;
    S->OnScroll = [&](TObject*, TScrollCode Code, int& Pos) {
        // Recorded before the handler changes Pos, so Seen holds what the bar asked for and not
        // the 77 it is given.
        Seen.push_back({Code, Pos});
        if (Code == scPosition) Pos = 77; // the handler has the last word
    };
    // At position 50 the thumb sits in the middle of the track.
    const TPoint Start = S->ClientToScreen(TPoint{100, 8});
    win::headless::MovePointer(Start.x, Start.y);
    win::headless::ButtonDown();
    // The bar is 200 long, so this point is outside it, and the drag must go on there as long as
    // the button is down.
    const TPoint End = S->ClientToScreen(TPoint{300, 8}); // beyond the end: the last position
    win::headless::MovePointer(End.x, End.y);
    // The position already follows the thumb during the drag, before the button is released.
    EXPECT_EQ(S->GetPosition(), 100);
    win::headless::ButtonUp();
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[0], std::make_pair(scTrack, 100));
    // Letting go asks for 100 once more as scPosition. The handler answers 77 to that code alone,
    // and the scEndScroll after it must not undo the answer.
    EXPECT_EQ(Seen[1], std::make_pair(scPosition, 100));
    EXPECT_EQ(Seen[2].first, scEndScroll);
    EXPECT_EQ(S->GetPosition(), 77);
}

TEST_F(ScrollBarTest, RangeRules) {
    // Made without MakeBar, so it has the default range of 0 to 100 and starts at 0.
    TScrollBar* S = Add<TScrollBar>(10, 10, 200, 16);
    int Changes = 0;
    S->OnChange = [&](TObject*) { ++Changes; };
    S->SetPosition(500); // kept within the range
    EXPECT_EQ(S->GetPosition(), 100);
    S->SetMax(40); // the position follows a shrinking range
    EXPECT_EQ(S->GetPosition(), 40);
    // One change is from 0 to 100, the other from 100 to 40. The shrinking range reports its
    // change like any other.
    EXPECT_EQ(Changes, 2);
    // The maximum is 40 now, so a minimum of 41 would turn the range upside down.
    EXPECT_THROW(S->SetMin(41), EInvalidOperation);
    EXPECT_THROW(S->SetPageSize(42), EInvalidOperation);
    S->SetPageSize(11); // the last position shows the end of the range
    // With a page of 11 the last position is 40 - 11 + 1 = 30, so the bar is moved back from 40.
    EXPECT_EQ(S->GetPosition(), 30);
    // 10 is less than the page size of 11. The refused call must leave the old maximum in place.
    EXPECT_THROW(S->SetMax(10), EInvalidOperation);
    EXPECT_EQ(S->GetMax(), 40);
    // Turning the bar swaps its width and height.
    S->SetKind(sbVertical);
    EXPECT_EQ(S->GetWidth(), 16);
    EXPECT_EQ(S->GetHeight(), 200);
}

TEST_F(ScrollBarTest, PaintsArrowsTrackAndThumb) {
    TScrollBar* S = MakeBar(sbHorizontal);
    // Without a tab stop the bar does not get the focus when the form is shown, so the thumb is
    // sampled in its plain state.
    S->SetTabStop(false);
    ShowForm();
    EXPECT_EQ(PixelAt(S, 0, 0), test_support::Face);      // the arrow's raised outer edge
    EXPECT_EQ(PixelAt(S, 1, 1), test_support::Highlight); // and its inner one
    EXPECT_EQ(PixelAt(S, 15, 15), win::RGB(0, 0, 0));     // the dark shadow
    // Two neighbours on the track must be one of each colour, in either order. The XOR is the same
    // both ways, and it would be 0 if they were equal.
    EXPECT_EQ(PixelAt(S, 20, 8) ^ PixelAt(S, 21, 8),
              test_support::Face ^ test_support::Highlight); // checkered
    EXPECT_EQ(PixelAt(S, 100, 8), test_support::Face);       // the thumb at the middle
}

TEST_F(ScrollBarTest, ReadAndWrittenInFormDescriptions) {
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
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 8
    Width = 16
    Height = 121
    Kind = sbVertical
    LargeChange = 10
    Max = 200
    Min = 100
    PageSize = 20
    Position = 150
    TabOrder = 0
  end
end
)";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* S = dynamic_cast<TScrollBar*>(Root->FindComponent("ScrollBar1"));
    ASSERT_NE(S, nullptr);
    // Width = 16 and Height = 121 are read before Kind = sbVertical. Turning a bar swaps its
    // sides, so this shows that the swap does not spoil a size that was read from a description.
    EXPECT_EQ(S->GetWidth(), 16);
    // With a page of 20 the last position is 200 - 20 + 1 = 181, so 150 is kept as it is.
    EXPECT_EQ(S->GetPosition(), 150);
    EXPECT_EQ(WriteComponent(Root.get()), Text);
    // A maximum below the minimum is refused where it stands.
    std::string Bad = Text;
    // Max = 200 comes first in the text and is accepted, so the conflict appears when Min is read.
    Bad.replace(Bad.find("Min = 100"), 9, "Min = 300");
    try {
        ReadNewComponent<TForm>(Bad);
        FAIL() << "accepted";
    } catch (const Exception& E) {
        EXPECT_NE(std::string(E.what()).find(":23:"), std::string::npos) << E.what();
        EXPECT_NE(std::string(E.what()).find("out of range"), std::string::npos) << E.what();
    }
}
