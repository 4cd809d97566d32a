// SPDX-License-Identifier: MIT
// TComboBox on a form: the keys and the pointer on each style, the dropped
// list, the events in their order, owner drawing, and form descriptions.
#include "stdctrls_fixture.h"

#include "vcl/ComboBox.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

// The handlers push a short name for each event into one log, so a test can compare the order of
// different events and not just their number.
class ComboBoxTest : public FormFixture {
protected:
    // Fills the combo box before the handlers are attached, so that adding the five items logs
    // nothing. The handlers capture the fixture, whose log must live as long as the combo box.
    TComboBox* MakeCombo(TComboBoxStyle Style) {
        TComboBox* C = Add<TComboBox>(10, 10, 145, 21);
        C->SetStyle(Style);
        // The order matters to the expected indexes: banana (1) and blueberry (2) share a first
        // letter, which the prefix and repeated-letter rows in Keys rely on.
        for (const char* S : {"apple", "banana", "blueberry", "cherry", "damson"})
            C->GetItems()->Add(S);
        Events.clear();
        C->OnChange = [this](TObject*) { Events.push_back("change"); };
        C->OnSelect = [this](TObject*) { Events.push_back("select"); };
        C->OnClick = [this](TObject*) { Events.push_back("click"); };
        C->OnDropDown = [this](TObject*) { Events.push_back("dropdown"); };
        C->OnCloseUp = [this](TObject*) { Events.push_back("closeup"); };
        return C;
    }
    static void AltDown() { WithModifier(win::VK_MENU, win::VK_DOWN); }
    std::vector<std::string> Events;
};

// An ItemIndex of -1 starts the row without a selection. WantEvents is compared whole, so an extra
// or reordered event fails too.
struct KeyRow {
    const char* Name;
    TComboBoxStyle Style;
    int ItemIndex;
    std::function<void()> Input;
    int WantIndex;
    const char* WantText;
    std::vector<std::string> WantEvents;
};

} // namespace

TEST_F(ComboBoxTest, Keys) {
    const std::vector<KeyRow> Rows = {
        {"down selects the next item",
         csDropDownList,
         1,
         [] { Press(win::VK_DOWN); },
         2,
         "blueberry",
         {"click", "select"}},
        {"up at the first item stays", csDropDownList, 0, [] { Press(win::VK_UP); }, 0, "apple", {}},
        {"end selects the last item",
         csDropDownList,
         0,
         [] { Press(win::VK_END); },
         4,
         "damson",
         {"click", "select"}},
        {"a typed letter selects the item it begins",
         csDropDownList,
         0,
         [] { Type("c"); },
         3,
         "cherry",
         {"click", "select"}},
        {"letters typed together make a prefix",
         csDropDownList,
         -1,
         [] { Type("bl"); },
         2,
         "blueberry",
         {"click", "select", "click", "select"}},
        {"the same letter again goes to the next such item",
         csDropDownList,
         1,
         [] { Type("b"); },
         2,
         "blueberry",
         {"click", "select"}},
        {"f4 drops, down moves, enter picks",
         csDropDownList,
         0,
         [] {
             // Two downs in the open list give a single click and select, when Enter picks: moving
             // the highlight from 0 to 2 is not reported.
             Press(win::VK_F4);
             Press(win::VK_DOWN);
             Press(win::VK_DOWN);
             Press(win::VK_RETURN);
         },
         2,
         "blueberry",
         {"dropdown", "click", "select", "closeup"}},
        {"alt+down drops, escape closes as it was",
         csDropDownList,
         0,
         [] {
             WithModifier(win::VK_MENU, win::VK_DOWN);
             Press(win::VK_DOWN);
             // Down has moved to item 1, but Escape restores item 0 and reports neither a click
             // nor a select.
             Press(win::VK_ESCAPE);
         },
         0,
         "apple",
         {"dropdown", "closeup"}},
        {"down in the edit selects and writes the item",
         csDropDown,
         0,
         [] { Press(win::VK_DOWN); },
         1,
         "banana",
         {"click", "select"}},
        {"typing completes the first matching item",
         csDropDown,
         -1,
         [] { Type("bl"); },
         -1,
         "blueberry",
         {"change", "change"}},
        {"backspace takes the completion away",
         csDropDown,
         -1,
         [] {
             // Two letters raise two changes and leave "cherry" in the edit, the part after "ch"
             // being the completion. Backspace takes that part and not the h, as a third change.
             Type("ch");
             Press(win::VK_BACK);
         },
         -1,
         "ch",
         {"change", "change", "change"}},
        {"typing without a match keeps the text", csDropDown, -1, [] { Type("x"); }, -1, "x", {"change"}},
    };
    for (const KeyRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The old form is destroyed before the window system is reset, so its windows go while the
        // state behind them still exists.
        Form.reset();
        win::ResetWindowSystem();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        TComboBox* C = MakeCombo(R.Style);
        ShowForm();
        C->SetFocus();
        if (R.ItemIndex >= 0) C->SetItemIndex(R.ItemIndex);
        // Showing, focusing and preselecting are setup; only what the input raises is compared.
        Events.clear();
        R.Input();
        EXPECT_EQ(C->GetItemIndex(), R.WantIndex);
        EXPECT_EQ(C->GetText(), R.WantText);
        EXPECT_EQ(Events, R.WantEvents);
        EXPECT_FALSE(C->GetDroppedDown());
    }
}

TEST_F(ComboBoxTest, PointerDropsTheListAndPicksAnItem) {
    TComboBox* C = MakeCombo(csDropDownList);
    // Fewer rows than the five items, so the height checked below comes from this limit and not
    // from the item count.
    C->SetDropDownCount(3);
    ShowForm();
    // The button at the right drops the list below the combo box.
    ClickAt(C, C->GetClientWidth() - 8, 10);
    ASSERT_TRUE(C->GetDroppedDown());
    win::RECT R{};
    win::SendMessage(C->GetHandle(), win::CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    const TPoint Below = C->ClientToScreen(TPoint{0, C->GetHeight()});
    EXPECT_EQ(R.left, Below.x);
    EXPECT_EQ(R.top, Below.y);
    EXPECT_EQ(R.right - R.left, C->GetWidth());
    const int Row = static_cast<int>(win::SendMessage(C->GetHandle(), win::CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(R.bottom - R.top, 3 * Row + 2); // three rows and the border
    // The highlight follows the pointer; a click on the second row picks it.
    win::headless::MovePointer(R.left + 20, R.top + 1 + Row + Row / 2);
    // The offset passes the one-pixel border and the first row, then goes half a row into the
    // second. With rows of 16 pixels that is 25, inside the second row's 17 to 32.
    win::headless::Click(R.left + 20, R.top + 1 + Row + Row / 2);
    EXPECT_FALSE(C->GetDroppedDown());
    EXPECT_EQ(C->GetItemIndex(), 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"dropdown", "click", "select", "closeup"}));
    // A click outside closes the list and keeps the selection.
    ClickAt(C, 20, 10); // the list-only field drops the list too
    ASSERT_TRUE(C->GetDroppedDown());
    win::headless::Click(5, 5);
    EXPECT_FALSE(C->GetDroppedDown());
    EXPECT_EQ(C->GetItemIndex(), 1);
}

TEST_F(ComboBoxTest, PressOnTheButtonDragToAnItemAndRelease) {
    TComboBox* C = MakeCombo(csDropDownList);
    ShowForm();
    const TPoint Button = C->ClientToScreen(TPoint{C->GetClientWidth() - 8, 10});
    win::headless::MovePointer(Button.x, Button.y);
    win::headless::ButtonDown();
    ASSERT_TRUE(C->GetDroppedDown());
    win::RECT R{};
    win::SendMessage(C->GetHandle(), win::CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    const int Row = static_cast<int>(win::SendMessage(C->GetHandle(), win::CB_GETITEMHEIGHT, 0, 0));
    // Border, three whole rows and half of the next: with 16-pixel rows the offset is 57, in the
    // fourth row, which has index 3.
    win::headless::MovePointer(R.left + 20, R.top + 1 + 3 * Row + Row / 2);
    win::headless::ButtonUp();
    EXPECT_FALSE(C->GetDroppedDown());
    EXPECT_EQ(C->GetItemIndex(), 3);
}

TEST_F(ComboBoxTest, TheWheelMovesTheSelection) {
    TComboBox* C = MakeCombo(csDropDownList);
    ShowForm();
    C->SetFocus();
    C->SetItemIndex(2);
    const TPoint P = C->ClientToScreen(TPoint{20, 10});
    win::headless::MovePointer(P.x, P.y);
    win::headless::Wheel(-win::WHEEL_DELTA);
    EXPECT_EQ(C->GetItemIndex(), 3);
    // One call carrying two notches has to move two items, from 3 to 1.
    win::headless::Wheel(2 * win::WHEEL_DELTA);
    EXPECT_EQ(C->GetItemIndex(), 1);
}

TEST_F(ComboBoxTest, SimpleStyleShowsItsListBelowTheEdit) {
    TComboBox* C = MakeCombo(csSimple);
    C->SetHeight(120);
    ShowForm();
    C->SetFocus();
    Press(win::VK_DOWN);
    EXPECT_EQ(C->GetItemIndex(), 0);
    EXPECT_EQ(C->GetText(), "apple");
    Press(win::VK_F4); // nothing to drop
    EXPECT_FALSE(C->GetDroppedDown());
}

TEST_F(ComboBoxTest, ItemsKeepTheirOrderAndSelectionAcrossTheWindow) {
    TComboBox* C = Add<TComboBox>(10, 10, 145, 21);
    // Sorting is on before the items are added, so index 1 below means "fig" in the sorted list,
    // although "Apple" was the second one added.
    C->SetSorted(true);
    for (const char* S : {"pear", "Apple", "fig"})
        C->GetItems()->Add(S);
    C->SetItemIndex(1);
    EXPECT_EQ(C->GetText(), "fig");
    ShowForm();
    EXPECT_EQ(C->GetItems()->ToVector(), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(C->GetItemIndex(), 1);
    EXPECT_EQ(C->GetText(), "fig");
    C->SetStyle(csDropDownList); // a new window, the same items and selection
    EXPECT_EQ(C->GetItems()->Count(), 3);
    EXPECT_EQ(C->GetItemIndex(), 1);
    EXPECT_EQ(C->GetText(), "fig");
    C->SetText("pear"); // the list-only text names an item
    EXPECT_EQ(C->GetItemIndex(), 2);
    // With three items the accepted range is -1 to 2; the index just outside at either end throws.
    // -1 is not an error but clears the selection and the text.
    EXPECT_THROW(C->SetItemIndex(3), EListError);
    EXPECT_THROW(C->SetItemIndex(-2), EListError);
    C->SetItemIndex(-1);
    EXPECT_EQ(C->GetText(), "");
    EXPECT_TRUE(Events.empty()); // nothing of this came from the user
}

TEST_F(ComboBoxTest, OwnerDrawAsksForEachRowAndTheField) {
    TComboBox* C = MakeCombo(csOwnerDrawVariable);
    std::vector<int> Measured;
    // The five items are in the list before this handler is set, and still each index is asked for
    // once, in order, by the time the form has been shown.
    C->OnMeasureItem = [&](TWinControl*, int Index, int& Height) {
        Measured.push_back(Index);
        // A different height per item lets the later query tell them apart: item 2 must answer 20
        // + 2 = 22.
        Height = 20 + Index;
    };
    std::vector<std::pair<int, bool>> Drawn; // index, drawn in the field
    C->OnDrawItem = [&](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        auto* Combo = static_cast<TComboBox*>(Control);
        // A rectangle starting in the top five pixels is taken for the field. The flag is read
        // only before the list drops, since a list's first row may start as high.
        Drawn.push_back({Index, Rect.top < 5});
        Combo->GetCanvas()->FillRect(Rect);
        (void)State;
    };
    C->SetItemIndex(4);
    ShowForm();
    EXPECT_EQ(Measured, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_FALSE(Drawn.empty());
    EXPECT_EQ(Drawn.back(), std::make_pair(4, true));
    Drawn.clear();
    C->SetDroppedDown(true);
    win::PumpMessages();
    EXPECT_EQ(win::SendMessage(C->GetHandle(), win::CB_GETITEMHEIGHT, 2, 0), 22);
    // At least one call for each of the five rows; a repaint of the field may add more.
    EXPECT_GE(Drawn.size(), 5u);
}

TEST_F(ComboBoxTest, PaintsTheClassicField) {
    TComboBox* C = MakeCombo(csDropDownList);
    ShowForm();
    C->SetFocus();
    C->SetItemIndex(0);
    win::PumpMessages();
    const int W = C->GetClientWidth();
    EXPECT_EQ(PixelAt(C, 0, 0), test_support::Shadow); // the sunken edge
    EXPECT_EQ(PixelAt(C, W - 1, 20), test_support::Highlight);
    EXPECT_EQ(PixelAt(C, W - 17, 3), test_support::Highlight); // the raised button's inner edge
    EXPECT_EQ(PixelAt(C, W - 8, 14), test_support::Face);      // its face below the triangle
    EXPECT_EQ(PixelAt(C, W - 11, 9), win::RGB(0, 0, 0));       // the triangle
    EXPECT_EQ(PixelAt(C, 4, 4), win::RGB(0, 0, 128));          // the focused field's highlight
}

TEST_F(ComboBoxTest, ReadAndWrittenInFormDescriptions) {
    // Compared with the writer's output character for character, so the order of the properties
    // and the spacing are part of the expectation. Items.Strings comes before ItemIndex, which
    // needs the items to be there.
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
  object ComboBox1: TComboBox
    Left = 8
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    DropDownCount = 4
    Items.Strings = (
      'one'
      'two'
      'three')
    ItemIndex = 1
    TabOrder = 0
    Text = 'two'
  end
end
)";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* C = dynamic_cast<TComboBox*>(Root->FindComponent("ComboBox1"));
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->GetItemIndex(), 1);
    EXPECT_EQ(C->GetText(), "two");
    EXPECT_EQ(WriteComponent(Root.get()), Text);
    // An index beyond the items is refused where it stands.
    std::string Bad = Text;
    // 13 is the length of "ItemIndex = 1". With three items, 3 is the first index past the end.
    Bad.replace(Bad.find("ItemIndex = 1"), 13, "ItemIndex = 3");
    try {
        ReadNewComponent<TForm>(Bad);
        FAIL() << "accepted";
    } catch (const Exception& E) {
        EXPECT_NE(std::string(E.what()).find(":26:"), std::string::npos) << E.what();
    }
}

TEST_F(ComboBoxTest, KeysTypedInTheEditAreTheComboBoxs) {
    TComboBox* C = MakeCombo(csDropDown);
    C->SetCharCase(ecUpperCase);
    // With completion on, the typed a would bring in the rest of "apple" and the text would not be
    // just what was typed.
    C->SetAutoComplete(false);
    ShowForm();
    C->SetFocus();
    std::vector<win::WORD> Down;
    // The sender must be the combo box, though the keys go to its inner edit. Type delivers
    // characters without key-downs, so Left is the only key logged.
    C->OnKeyDown = [&](TObject* Sender, win::WORD& Key, TShiftState) {
        EXPECT_EQ(Sender, C);
        Down.push_back(Key);
    };
    // Sees the character before the upper-casing: the comparison is with a small x, and the text
    // still ends as "AB".
    C->OnKeyPress = [&](TObject*, char32_t& Key) {
        if (Key == U'x') Key = 0; // dropped before the edit sees it
    };
    Type("axb");
    Press(win::VK_LEFT);
    EXPECT_EQ(C->GetText(), "AB");
    EXPECT_EQ(Down, (std::vector<win::WORD>{win::VK_LEFT}));
}
