// SPDX-License-Identifier: MIT
// Popup menus: their items in form descriptions, opening from a control, the
// keyboard and the pointer, and the capture while a menu is open.
#include "controls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Menus.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace controls_test;

namespace {

// Edit1 names PopupMenu1 before that object appears, so the reader has to resolve the reference
// later. The menu holds one item of each kind the tests need: a shortcut, a separator, a disabled,
// a checked and a hidden item, and a submenu with a radio pair. ShortCut 16463 is 16384 for Ctrl
// plus 79 for 'O'.
const char* const MenuForm = R"(object Form: TForm
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  Caption = 'Menus'
  object Edit1: TEdit
    Left = 10
    Top = 10
    Width = 121
    Height = 21
    PopupMenu = PopupMenu1
    TabOrder = 0
  end
  object Button1: TButton
    Left = 10
    Top = 150
    Width = 75
    Height = 25
    Caption = 'Button1'
    TabOrder = 1
  end
  object PopupMenu1: TPopupMenu
    Left = 200
    Top = 8
    object Open1: TMenuItem
      Caption = '&Open'
      ShortCut = 16463
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Save1: TMenuItem
      Caption = '&Save'
      Enabled = False
    end
    object Close1: TMenuItem
      Caption = '&Close'
      Checked = True
    end
    object View1: TMenuItem
      Caption = '&View'
      object Large1: TMenuItem
        Caption = '&Large'
        GroupIndex = 1
        RadioItem = True
      end
      object Small1: TMenuItem
        Caption = 'S&mall'
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
    end
    object Hidden1: TMenuItem
      Caption = 'Hidden'
      Visible = False
    end
  end
end
)";

class Menus : public FormFixture {
protected:
    // The base class goes first, because it provides the Form that the description is read into.
    // The items exist only after reading, so the click handlers come next, and the form is shown
    // last.
    void SetUp() override {
        FormFixture::SetUp();
        ReadComponent(Form.get(), MenuForm);
        Edit = dynamic_cast<TEdit*>(Form->FindComponent("Edit1"));
        Menu = dynamic_cast<TPopupMenu*>(Form->FindComponent("PopupMenu1"));
        for (const char* Name : {"Open1", "Save1", "Close1", "View1", "Large1", "Small1"})
            static_cast<TMenuItem*>(Form->FindComponent(Name))->OnClick = [this](TObject* Sender) {
                // Records the component name, so a test can compare which items were clicked and
                // in what order.
                Clicks.push_back(static_cast<TComponent*>(Sender)->GetName());
            };
        ShowForm();
    }
    TMenuItem* Item(const char* Name) { return static_cast<TMenuItem*>(Form->FindComponent(Name)); }
    // Gives the highlighted item of one open level; without an argument it takes the innermost, so
    // with two levels open -1 becomes 1. The result is null if nothing is highlighted there.
    TMenuItem* Selected(int Level = -1) {
        if (Level < 0) Level = static_cast<int>(Menu->GetOpenLevels().size()) - 1;
        return Menu->GetSelectedItem(Level);
    }
    // The pointer moves in screen coordinates, so the control's own point is converted first.
    void RightClick(TControl* Control, int X, int Y) {
        const TPoint P = Control->ClientToScreen(TPoint{X, Y});
        win::headless::Click(P.x, P.y, win::TMouseButton::Right);
    }
    void Keys(std::initializer_list<win::WORD> List) {
        for (win::WORD K : List)
            win::headless::Key(K);
    }
    // Moves the pointer to the middle of the item's row, which needs the item's level to be open:
    // Large1 can be pointed at once View1's submenu shows. A failed ASSERT leaves this helper but
    // not the test that called it.
    void PointAt(const TMenuItem* I) {
        const auto R = Menu->GetItemScreenRect(I);
        ASSERT_TRUE(R);
        win::headless::MovePointer((R->left + R->right) / 2, (R->top + R->bottom) / 2);
    }

    // Both belong to the form and are looked up after reading; the fixture does not delete them.
    TEdit* Edit = nullptr;
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Clicks;
};

TEST_F(Menus, ItemsAreReadAsNestedBlocksAndWrittenBack) {
    ASSERT_TRUE(Edit && Menu);
    EXPECT_EQ(Edit->GetPopupMenu(), Menu);
    TMenuItem* Root = Menu->GetItems();
    // Counts direct children: the separator and the hidden item are included, Large1 and Small1
    // are not.
    ASSERT_EQ(Root->GetCount(), 6);
    EXPECT_TRUE(Root->GetItem(1)->IsLine());
    EXPECT_EQ(Item("Open1")->GetShortCut(), scCtrl | 'O');
    EXPECT_EQ(ShortCutToText(Item("Open1")->GetShortCut()), "Ctrl+O");
    EXPECT_EQ(Item("View1")->GetCount(), 2);
    EXPECT_EQ(Item("Small1")->GetParent(), Item("View1"));
    EXPECT_EQ(Item("Small1")->GetParentMenu(), Menu);
    // Written back, the menu's block and the reference come out as they were read.
    const std::string Text = MenuForm;
    const std::size_t Start = Text.find("  object PopupMenu1");
    // The last "  end" line of the description closes the menu. Adding its 6 characters, line
    // break included, makes the block end just behind it.
    const std::string MenuBlock = Text.substr(Start, Text.rfind("  end\n") + 6 - Start);
    const std::string Written = WriteComponent(Form.get());
    // Looks for the menu's block inside the output, so the way the rest of the form is written
    // does not matter here.
    EXPECT_NE(Written.find(MenuBlock), std::string::npos) << Written;
    EXPECT_NE(Written.find("    PopupMenu = PopupMenu1\n"), std::string::npos);
}

TEST_F(Menus, RadioItemsOfAGroupUncheckEachOther) {
    // Small1 starts out checked and shares group 1 with Large1.
    Item("Large1")->SetChecked(true);
    EXPECT_FALSE(Item("Small1")->GetChecked());
    // Close1 is no radio item: it keeps its check.
    EXPECT_TRUE(Item("Close1")->GetChecked());
}

TEST_F(Menus, AnItemCannotContainItself) {
    // View1 already contains Large1, so this would close a loop. The refusal must leave View1
    // where it was.
    EXPECT_THROW(Item("Large1")->Add(Item("View1")), EInvalidOperation);
    EXPECT_EQ(Item("View1")->GetParent(), Menu->GetItems());
}

TEST_F(Menus, DeletingTheMenuClearsTheControlsReference) {
    delete Menu;
    EXPECT_EQ(Edit->GetPopupMenu(), nullptr);
    // The items go with the menu, and the form no longer finds them by name.
    EXPECT_EQ(Form->FindComponent("Open1"), nullptr);
}

TEST_F(Menus, HotkeysAndCaptions) {
    // Hotkey is the upper-case letter behind a single ampersand, or 0 if there is none.
    struct TRow {
        const char* Caption;
        char32_t Hotkey;
        const char* Shown;
    };
    // In "Fish && &Chips" the doubled ampersand stands for one shown character and is no hotkey,
    // so C is found behind the next one. An ampersand at the very end marks nothing and is
    // dropped.
    for (const TRow& R : {TRow{"&Open", U'O', "Open"}, TRow{"S&mall", U'M', "Small"},
                          TRow{"Fish && &Chips", U'C', "Fish & Chips"}, TRow{"No key", 0, "No key"},
                          TRow{"Trailing&", 0, "Trailing"}}) {
        EXPECT_EQ(GetHotkey(R.Caption), R.Hotkey) << R.Caption;
        EXPECT_EQ(StripHotkey(R.Caption), R.Shown) << R.Caption;
    }
}

TEST_F(Menus, RightReleaseOpensTheControlsMenuAtThePointerHoldingTheCapture) {
    int Popups = 0;
    Menu->OnPopup = [&](TObject*) { ++Popups; };
    RightClick(Edit, 20, 5);
    ASSERT_TRUE(Menu->IsOpen());
    EXPECT_EQ(Popups, 1);
    EXPECT_EQ(Menu->GetPopupComponent(), Edit);
    EXPECT_EQ(GetOpenPopupMenu(), Menu);
    const TPoint At = Edit->ClientToScreen(TPoint{20, 5});
    const auto First = Menu->GetItemScreenRect(Item("Open1"));
    ASSERT_TRUE(First);
    // The first row starts inside the 3-pixel frame at the pointer.
    EXPECT_EQ(First->left, At.x + 3);
    EXPECT_EQ(First->top, At.y + 3);
    // While a menu is open its window holds the capture, which gives the test a handle to it. The
    // handle is kept to check after Escape that the window no longer shows.
    const win::HWND MenuWindow = win::GetCapture();
    EXPECT_NE(MenuWindow, nullptr);
    EXPECT_NE(MenuWindow, Edit->GetHandle());
    win::headless::Key(win::VK_ESCAPE);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_FALSE(win::IsWindowVisible(MenuWindow));
}

TEST_F(Menus, TheMenuKeysOpenItBelowTheFocusedControl) {
    // Runs once with the menu key and once with Shift+F10, where Shift has to stay down around
    // F10.
    for (const bool ShiftF10 : {false, true}) {
        Edit->SetFocus();
        if (ShiftF10) {
            win::headless::KeyDown(win::VK_SHIFT);
            win::headless::Key(win::VK_F10);
            win::headless::KeyUp(win::VK_SHIFT);
        } else {
            win::headless::Key(win::VK_APPS);
        }
        ASSERT_TRUE(Menu->IsOpen()) << ShiftF10;
        // The point just below the edit's client area; the first row starts 3 pixels further down,
        // inside the menu's frame.
        const TPoint Below = Edit->ClientToScreen(TPoint{0, Edit->GetClientHeight()});
        EXPECT_EQ(Menu->GetItemScreenRect(Item("Open1"))->top, Below.y + 3);
        // Closed here so the next pass proves that its own key opens the menu.
        Menu->CloseMenu();
    }
}

TEST_F(Menus, AShortCutPicksItsItemFromTheFocusedControlsMenu) {
    Edit->SetFocus();
    std::vector<win::WORD> Seen;
    // Records what reaches the edit. Ctrl alone arrives there, while the O that completes the
    // shortcut is taken before it.
    Edit->OnKeyDown = [&](TObject*, win::WORD& Key, TShiftState) { Seen.push_back(Key); };
    win::headless::KeyDown(win::VK_CONTROL);
    win::headless::Key('O');
    win::headless::KeyUp(win::VK_CONTROL);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Open1"});
    EXPECT_EQ(Seen, std::vector<win::WORD>{win::VK_CONTROL}) << "the shortcut goes no further";
    // A disabled item's shortcut is no shortcut.
    Item("Open1")->SetEnabled(false);
    win::headless::KeyDown(win::VK_CONTROL);
    win::headless::Key('O');
    win::headless::KeyUp(win::VK_CONTROL);
    // Still the one click from the first press.
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(Menus, AutoPopupOffLeavesTheRightClickAlone) {
    Menu->SetAutoPopup(false);
    RightClick(Edit, 20, 5);
    EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(Menus, AControlWithoutAMenuAsksItsParent) {
    Form->SetPopupMenu(Menu);
    auto* Button = static_cast<TButton*>(Form->FindComponent("Button1"));
    RightClick(Button, 5, 5);
    EXPECT_TRUE(Menu->IsOpen());
    // The popup component is the control whose menu was used, the form, and not the button that
    // was clicked.
    EXPECT_EQ(Menu->GetPopupComponent(), Form.get());
}

TEST_F(Menus, KeysSkipSeparatorsAndDisabledItemsAndWalkSubMenus) {
    RightClick(Edit, 20, 5);
    struct TStep {
        win::WORD Key;
        const char* Selected; // in the innermost level
        int Levels;
    };
    // Nothing is highlighted at first, so Down selects Open1. The next Down passes the separator
    // and the disabled Save1, and Down from View1 passes the hidden item and wraps to the top.
    // Right and Enter on View1 open its submenu with the first item highlighted; Left and Escape
    // close one level. The last step leaves Large1 highlighted for the Enter below.
    const TStep Steps[] = {
        {win::VK_DOWN, "Open1", 1},  {win::VK_DOWN, "Close1", 1},   {win::VK_DOWN, "View1", 1},
        {win::VK_DOWN, "Open1", 1},  {win::VK_UP, "View1", 1},      {win::VK_HOME, "Open1", 1},
        {win::VK_END, "View1", 1},   {win::VK_RIGHT, "Large1", 2},  {win::VK_DOWN, "Small1", 2},
        {win::VK_LEFT, "View1", 1},  {win::VK_RETURN, "Large1", 2}, {win::VK_ESCAPE, "View1", 1},
        {win::VK_RIGHT, "Large1", 2}};
    for (const TStep& S : Steps) {
        win::headless::Key(S.Key);
        // Checked first, because Selected() takes its level from the number of open ones.
        ASSERT_EQ(static_cast<int>(Menu->GetOpenLevels().size()), S.Levels) << S.Selected;
        ASSERT_TRUE(Selected()) << S.Selected;
        EXPECT_EQ(Selected()->GetName(), S.Selected);
    }
    // Enter on View1 during the walk opened a submenu and must not have counted as a click.
    EXPECT_TRUE(Clicks.empty());
    win::headless::Key(win::VK_RETURN);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Clicks, std::vector<std::string>{"Large1"});
}

TEST_F(Menus, AnAcceleratorPicksAndADisabledItemNever) {
    RightClick(Edit, 20, 5);
    win::headless::Key('S'); // &Save is disabled
    EXPECT_TRUE(Menu->IsOpen());
    // V opens the submenu of View1, and M, the hotkey of 'S&mall', then picks inside it.
    Keys({'V', 'M'});
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Clicks, std::vector<std::string>{"Small1"});
}

TEST_F(Menus, TheKeysOfAnOpenMenuReachNoControl) {
    Edit->SetFocus();
    std::vector<win::WORD> Seen;
    Edit->OnKeyDown = [&](TObject*, win::WORD& Key, TShiftState) { Seen.push_back(Key); };
    RightClick(Edit, 20, 5);
    // Down moves the highlight, X matches no item, and Escape closes the menu. Edit1 has the focus
    // throughout and must see none of them, not even the one that closes the menu.
    Keys({win::VK_DOWN, 'X', win::VK_ESCAPE});
    EXPECT_TRUE(Seen.empty());
    EXPECT_EQ(Edit->GetText(), "");
}

TEST_F(Menus, TheTextOfAKeyThatAMenuTookIsNotTyped) {
    // A display sends a key's text after its key-down, as its own event.
    const auto Press = [](win::WORD Key, const char* Text) {
        win::headless::KeyDown(Key);
        win::headless::TypeText(Text);
        win::headless::KeyUp(Key);
    };
    Edit->SetFocus();
    RightClick(Edit, 20, 5);
    // The key-down picks Close1 and closes the menu, so the "c" arrives when no menu is open any
    // more. It must be dropped all the same, since it belongs to a key the menu took.
    Press('C', "c");
    EXPECT_EQ(Clicks, std::vector<std::string>{"Close1"});
    EXPECT_EQ(Edit->GetText(), "");
    Press('C', "c");
    win::headless::TypeText("x"); // text with no key of its own (an input method's)
    EXPECT_EQ(Edit->GetText(), "cx") << "once the menu is closed, keys type again";
}

TEST_F(Menus, ThePointerHighlightsOpensSubMenusAndClickPicks) {
    RightClick(Edit, 20, 5);
    PointAt(Item("Close1"));
    EXPECT_EQ(Selected(), Item("Close1"));
    PointAt(Item("Save1")); // disabled: no highlight
    EXPECT_EQ(Selected(), nullptr);
    // Pointing is enough to open the submenu. Unlike opening by key, this highlights nothing in
    // the new level.
    PointAt(Item("View1"));
    ASSERT_EQ(Menu->GetOpenLevels().size(), 2u);
    EXPECT_EQ(Selected(1), nullptr);
    PointAt(Item("Large1"));
    EXPECT_EQ(Selected(1), Item("Large1"));
    // The parent item stays highlighted while the pointer is in its submenu.
    EXPECT_EQ(Selected(0), Item("View1"));
    // The press alone picks nothing; the item is clicked on release.
    win::headless::ButtonDown();
    EXPECT_TRUE(Menu->IsOpen());
    win::headless::ButtonUp();
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Clicks, std::vector<std::string>{"Large1"});
    EXPECT_EQ(win::GetCapture(), nullptr);
}

TEST_F(Menus, AClickOutsideClosesAndIsNotPassedOn) {
    auto* Button = static_cast<TButton*>(Form->FindComponent("Button1"));
    int ButtonClicks = 0;
    Button->OnClick = [&](TObject*) { ++ButtonClicks; };
    RightClick(Edit, 20, 5);
    // The menu uses up this click to close itself.
    ClickAt(Button, 5, 5);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(ButtonClicks, 0);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(win::GetCapture(), nullptr);
    // The same click again, now without a menu, shows that the button does respond at this point.
    ClickAt(Button, 5, 5);
    EXPECT_EQ(ButtonClicks, 1);
}

TEST_F(Menus, TheCaptureGoesBackToItsHolder) {
    auto* Button = static_cast<TButton*>(Form->FindComponent("Button1"));
    // The button holds the capture before the menu opens, and has to get it back when the menu
    // closes.
    win::SetCapture(Button->GetHandle());
    Menu->Popup(150, 150);
    EXPECT_NE(win::GetCapture(), Button->GetHandle());
    Menu->CloseMenu();
    EXPECT_EQ(win::GetCapture(), Button->GetHandle());
    // The capture is given up so that it does not last beyond this test.
    win::ReleaseCapture();
}

TEST_F(Menus, OpeningAnotherMenuClosesTheFirst) {
    // This menu has no owner and lives on the stack; its item is owned by the menu. It is still
    // open when the test ends.
    TPopupMenu Other(nullptr);
    auto* Only = new TMenuItem(&Other);
    Only->SetCaption("Only");
    Other.GetItems()->Add(Only);
    Menu->Popup(150, 150);
    Other.Popup(160, 160);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_TRUE(Other.IsOpen());
    EXPECT_EQ(GetOpenPopupMenu(), &Other);
}

TEST_F(Menus, AMenuNearTheScreenEdgeOpensToTheOtherSide) {
    const int W = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int H = win::GetSystemMetrics(win::SM_CYSCREEN);
    // Two pixels from the bottom right corner there is no room for the menu to the right or below,
    // so its first row must end left of the pointer and start above it.
    Menu->Popup(W - 2, H - 2);
    const auto R = Menu->GetItemScreenRect(Item("Open1"));
    ASSERT_TRUE(R);
    EXPECT_LT(R->right, W - 2);
    EXPECT_LT(R->top, H - 2);
}

TEST_F(Menus, TheMenuIsPaintedInTheClassicLook) {
    // A red bitmap whose bottom-left pixel, white, is its see-through colour.
    TBitmap* Glyph = Item("Save1")->GetBitmap();
    Glyph->SetSize(8, 8);
    Glyph->GetCanvas()->GetBrush()->SetColor(clRed);
    Glyph->GetCanvas()->FillRect(Rect(0, 0, 8, 8));
    // Set after the fill, which would otherwise paint over it.
    Glyph->GetCanvas()->SetPixels(0, 7, clWhite);
    Menu->Popup(150, 150);
    // The open menu holds the capture, so this is its window.
    const win::HWND W = win::GetCapture();
    // Lets the pending paint happen, so the pixels read next are drawn ones. The same is needed
    // after the highlight moves.
    win::PumpMessages();
    // The raised frame: button highlight outside left, dark shadow outside right.
    EXPECT_EQ(win::GetWindowPixel(W, 0, 10), win::GetSysColor(win::COLOR_3DLIGHT));
    EXPECT_EQ(win::GetWindowPixel(W, 1, 10), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    // Column 5 is past the 3-pixel frame, so the menu's background shows.
    EXPECT_EQ(win::GetWindowPixel(W, 5, 10), win::GetSysColor(win::COLOR_MENU));
    win::headless::Key(win::VK_DOWN);
    win::PumpMessages();
    const auto R = Menu->GetItemScreenRect(Item("Open1"));
    win::RECT WR;
    win::GetWindowRect(W, &WR);
    // Item rectangles are in screen coordinates, so the window's corner is subtracted to get
    // window pixels; the 1 moves just inside the row.
    EXPECT_EQ(win::GetWindowPixel(W, R->left - WR.left + 1, R->top - WR.top + 1),
              win::GetSysColor(win::COLOR_HIGHLIGHT));
    // Close1's check mark sits in the left column, View1's arrow at the right.
    auto InkIn = [&](const TMenuItem* I, int FromX, int ToX) {
        const auto Row = Menu->GetItemScreenRect(I);
        int Ink = 0;
        for (int Y = Row->top; Y < Row->bottom; ++Y)
            for (int X = Row->left + FromX; X < Row->left + ToX; ++X)
                Ink +=
                    win::GetWindowPixel(W, X - WR.left, Y - WR.top) == win::GetSysColor(win::COLOR_MENUTEXT);
        return Ink;
    };
    const int Width = R->right - R->left;
    // The mark columns are the first and the last 18 pixels of a row. More than 6 inked pixels
    // count as a mark, and columns without one must have no ink at all.
    EXPECT_GT(InkIn(Item("Close1"), 0, 18), 6);
    EXPECT_EQ(InkIn(Item("Open1"), 0, 18), 0) << "selected: no ink of the menu text colour";
    EXPECT_EQ(InkIn(Item("Close1"), Width - 18, Width), 0);
    EXPECT_GT(InkIn(Item("View1"), Width - 18, Width), 6);
    const auto Save = Menu->GetItemScreenRect(Item("Save1"));
    // The 8-pixel bitmap is centred on this line, so its rows run from MidY - 4 to MidY + 3.
    const int MidY = (Save->top + Save->bottom) / 2 - WR.top;
    const int Left = Save->left - WR.left + 9 - 4; // the bitmap's left column, centred in 18 pixels
    // Save1 is disabled, yet its bitmap keeps its own red.
    EXPECT_EQ(win::GetWindowPixel(W, Left + 4, MidY), win::RGB(255, 0, 0));
    // The bottom left pixel, white in the bitmap, must let the menu's background through.
    EXPECT_EQ(win::GetWindowPixel(W, Left, MidY - 4 + 7), win::GetSysColor(win::COLOR_MENU));
}

} // namespace
