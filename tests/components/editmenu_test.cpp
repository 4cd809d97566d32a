// SPDX-License-Identifier: MIT
// The edit's own context menu on the controls: a paste picked from it is a
// WM_PASTE, which the key filter never sees and the controls' paste handlers
// decide on. And the controls' PopupMenu property.
#include "plusedit_fixture.h"

#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"
#include "vcl/Menus.h"

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// Drives the edit controls' context menu with simulated clicks, keys and window messages, and
// judges it by the control's text, the clipboard and the beep count. A test adds a control, shows
// the form, opens the menu by a right click, a key or WM_CONTEXTMENU, and then picks items by
// caption. The fixture holds no menu of its own: its helpers ask GetOpenPopupMenu each time, so a
// menu has to be open before Enabled or Pick is called. The closing test needs no form or control,
// as it reads the classes' property tables alone.
class EditMenuTest : public EditFixture {
protected:
    // The form must be shown first, because the click goes to a screen position. Client point 5,5
    // lies well inside the 121 by 19 controls these tests add.
    void OpenMenu(TControl* Control) {
        const TPoint P = Control->ClientToScreen(TPoint{5, 5});
        win::headless::Click(P.x, P.y, win::TMouseButton::Right);
        ASSERT_NE(GetOpenPopupMenu(), nullptr);
    }
    // Whether the caption's item of the open menu is enabled.
    static bool Enabled(const char* Caption) { return GetOpenPopupMenu()->FindItem(Caption)->GetEnabled(); }
    // A pick as the user makes it: the pointer onto the item, and a click.
    static void Pick(const char* Caption) {
        TPopupMenu* Menu = GetOpenPopupMenu();
        ASSERT_NE(Menu, nullptr);
        const auto R = Menu->GetItemScreenRect(Menu->FindItem(Caption));
        ASSERT_TRUE(R);
        // The middle of the item's rectangle: a left of 20 and a right of 100 give x = 60.
        win::headless::Click((R->left + R->right) / 2, (R->top + R->bottom) / 2);
    }
};

TEST_F(EditMenuTest, ItemsInOrderEnabledByTheEditsState) {
    auto* Edit = Add<TPlusEdit97>(10, 10, 121, 19);
    ShowForm();
    struct TRow {
        const char* Name;
        const char* Text;
        bool SelectAll;
        bool ReadOnly;
        const char* Clipboard; // nullptr: empty
        bool Typed;            // something to undo
        // One character per command and none for the separators: its letter when enabled, a dash
        // when not. So "-tCPD-" means that Undo and Select All are disabled and the four between
        // them enabled.
        const char* Enabled;   // Undo, cuT, Copy, Paste, Delete, select All
    };
    const TRow Rows[] = {
        {"empty, nothing to paste", "", false, false, nullptr, false, "------"},
        {"empty, text to paste", "", false, false, "x", false, "---P--"},
        {"text, no selection", "abc", false, false, nullptr, false, "-----A"},
        {"text selected", "abc", true, false, "x", false, "-tCPD-"},
        {"read-only, selected", "abc", true, true, "x", false, "--C---"},
        {"after typing", "", false, false, nullptr, true, "U----A"},
    };
    for (const TRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The read-only row leaves the edit locked, and the row after it has to type, so the lock
        // comes off before anything else.
        Edit->SetReadOnly(false);
        Edit->SetText(R.Text);
        // Drops what earlier rows and SetText may have left to undo, so that only the typed q can
        // enable Undo.
        Edit->ClearUndo();
        if (R.Typed) {
            Edit->SetFocus();
            Type("q");
        }
        Edit->SetReadOnly(R.ReadOnly);
        win::SetClipboardText(R.Clipboard ? R.Clipboard : "");
        Edit->SetFocus();
        // The 100 stands for "past the end" and relies on being cut to the text's length: "abc" is
        // either selected whole or has the caret behind its last letter with nothing selected.
        Edit->SetSelStart(R.SelectAll ? 0 : 100);
        Edit->SetSelLength(R.SelectAll ? 100 : 0);
        // A position of -1 is how Windows marks a context menu asked for by keyboard, so no
        // pointer position is involved.
        Edit->Perform(win::WM_CONTEXTMENU, 0, -1);
        TMenuItem* Items = GetOpenPopupMenu()->GetItems();
        std::string Captions, States;
        for (int I = 0; I < Items->GetCount(); ++I) {
            TMenuItem* Item = Items->GetItem(I);
            Captions += (I ? "," : "") + StripHotkey(Item->GetCaption());
            // The length of States is the index of the next command. At Cut it holds one
            // character, which picks the t; a separator adds nothing and so does not shift the
            // letters.
            if (!Item->IsLine()) States += Item->GetEnabled() ? "UtCPDA"[States.size()] : '-';
        }
        EXPECT_EQ(Captions, "Undo,-,Cut,Copy,Paste,Delete,-,Select All");
        EXPECT_EQ(States, R.Enabled);
        GetOpenPopupMenu()->CloseMenu();
    }
}

// The steps feed one another: Cut fills the clipboard, Undo brings the text back, and the final
// Paste still finds "hello" because Delete leaves the clipboard alone.
TEST_F(EditMenuTest, EachPickSendsTheEditsMessage) {
    auto* Edit = Add<TPlusEdit97>(10, 10, 121, 19);
    ShowForm();
    Edit->SetText("hello");
    OpenMenu(Edit);
    Pick("Select All");
    EXPECT_EQ(Edit->GetSelText(), "hello");
    OpenMenu(Edit);
    Pick("Cut");
    EXPECT_EQ(Edit->GetText(), "");
    EXPECT_EQ(win::GetClipboardText(), "hello");
    OpenMenu(Edit);
    Pick("Undo");
    EXPECT_EQ(Edit->GetText(), "hello");
    Edit->SelectAll();
    Edit->Perform(win::WM_CONTEXTMENU, 0, -1);
    Pick("Delete");
    EXPECT_EQ(Edit->GetText(), "");
    OpenMenu(Edit);
    Pick("Paste");
    EXPECT_EQ(Edit->GetText(), "hello");
    EXPECT_TRUE(Edit->Focused()) << "the menu's commands act on a focused edit";
}

TEST_F(EditMenuTest, KfAllDoesNotFilterAPasteFromTheMenu) {
    auto* Edit = Add<TPlusEdit97>(10, 10, 121, 19);
    Edit->SetKeyboardFilter(kfAll);
    ShowForm();
    win::SetClipboardText("typed");
    Edit->SetFocus();
    Ctrl('V');
    EXPECT_EQ(Edit->GetText(), "");
    EXPECT_EQ(win::headless::BeepCount(), 1) << "Ctrl+V is a character, refused";
    OpenMenu(Edit);
    Pick("Paste");
    EXPECT_EQ(Edit->GetText(), "typed");
    // Still the one beep from Ctrl+V, so the menu's paste added none.
    EXPECT_EQ(win::headless::BeepCount(), 1);
}

TEST_F(EditMenuTest, AReadOnlySpinEditDropsAPasteFromTheMenu) {
    auto* Edit = Add<TSpinEdit97>(10, 10, 121, 19);
    Edit->SetValue(5);
    Edit->SetReadOnly(true);
    ShowForm();
    win::SetClipboardText("99");
    OpenMenu(Edit);
    EXPECT_FALSE(Enabled("Paste"));
    Pick("Paste");
    ASSERT_NE(GetOpenPopupMenu(), nullptr) << "a disabled item cannot be picked";
    // The click on the disabled item left the menu open, so it has to be closed before the next
    // step.
    Press(win::VK_ESCAPE);
    EXPECT_EQ(Edit->GetText(), "5");
    // Sent as the menu would, the spin edit drops it itself.
    Edit->SelectAll();
    win::SendMessage(Edit->GetHandle(), win::WM_PASTE, 0, 0);
    // With all the text selected, a paste that got through would have left 99.
    EXPECT_EQ(Edit->GetText(), "5");
    EXPECT_EQ(win::headless::BeepCount(), 0);
}

TEST_F(EditMenuTest, TheLinkEditRefusesAPasteFromTheMenuWhileItsEditorIsDisabled) {
    auto* Edit = Add<TLinkEdit97>(10, 10, 121, 19);
    Edit->SetText("About");
    ShowForm();
    win::SetClipboardText("xyz");
    // Both states run on the same control, so the second round also shows that enabling the editor
    // lifts the refusal.
    for (const bool EditorEnabled : {false, true}) {
        SCOPED_TRACE(EditorEnabled);
        Edit->SetEditorEnabled(EditorEnabled);
        Edit->SetText("About");
        OpenMenu(Edit);
        // The native edit is writable, so its menu offers the paste (over the
        // text that the focus gain selected).
        EXPECT_TRUE(Enabled("Paste"));
        Pick("Paste");
        EXPECT_EQ(Edit->GetText(), EditorEnabled ? "xyz" : "About");
    }
    EXPECT_EQ(win::headless::BeepCount(), 0);
}

TEST_F(EditMenuTest, AMenuPasteOfAWrittenNumberIsCleanedWithBothSeparators) {
    SetSeparators('.', ',');
    auto* Edit = Add<TNumEdit97>(10, 10, 121, 19);
    Edit->SetAcceptBothSeparators(true);
    ShowForm();
    win::SetClipboardText("1 234,50");
    OpenMenu(Edit);
    Pick("Paste");
    // The space is dropped, the comma becomes the decimal point and the trailing zero goes.
    EXPECT_EQ(Edit->GetText(), "1234.5");
    EXPECT_EQ(Edit->GetValue(), 1234.5);
}

TEST_F(EditMenuTest, TheWheelStepsNothingWhileAMenuIsOpen) {
    auto* Edit = Add<TSpinEdit97>(10, 10, 121, 19);
    Edit->SetWheelPolicy(wpFocused);
    Edit->SetIncrement(1);
    ShowForm();
    // wpFocused ties the wheel to the focus, so the edit gets it first; the open menu is then what
    // holds back the first notch.
    Edit->SetFocus();
    OpenMenu(Edit);
    win::headless::Wheel(win::WHEEL_DELTA);
    EXPECT_EQ(Edit->GetValue(), 0);
    EXPECT_NE(GetOpenPopupMenu(), nullptr);
    Press(win::VK_ESCAPE);
    win::headless::Wheel(win::WHEEL_DELTA);
    EXPECT_EQ(Edit->GetValue(), 1) << "with the menu closed the wheel steps again";
}

TEST_F(EditMenuTest, TheComboBoxsMenuClosesItsOpenList) {
    auto* Combo = Add<TComboBox97>(10, 10, 121, 19);
    Combo->GetItems()->SetCommaText("a,b,c");
    ShowForm();
    Combo->SetFocus();
    struct TRow {
        const char* Name;
        std::function<void()> Open;
    };
    const TRow Rows[] = {
        {"right click", [&] { OpenMenu(Combo); }},
        {"Shift+F10",
         [] {
             // Shift has to be down while F10 is pressed, and is released afterwards so that it
             // does not colour later input.
             win::headless::KeyDown(win::VK_SHIFT);
             Press(win::VK_F10);
             win::headless::KeyUp(win::VK_SHIFT);
         }},
    };
    for (const TRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // Each row starts with the list closed, the first because it was never opened and the
        // second because the menu closed it, so this call opens it.
        Combo->BtnClick(Combo);
        ASSERT_TRUE(Combo->List->GetVisible());
        R.Open();
        ASSERT_NE(GetOpenPopupMenu(), nullptr);
        EXPECT_FALSE(Combo->List->GetVisible()) << "two pop-ups would contend for the pointer";
        Press(win::VK_ESCAPE);
        EXPECT_EQ(win::GetCapture(), nullptr) << "the closed list does not get the capture back";
    }
}

} // namespace

namespace {

TEST(PopupMenuProperty, PublishedOnEveryControlAndInThePairsPlace) {
    for (const TClassInfo* C :
         {&TPlusEdit97::StaticClass(), &TNumEdit97::StaticClass(), &TSpin97::StaticClass(),
          &TSpinEdit97::StaticClass(), &TLinkEdit97::StaticClass(), &TComboBox97::StaticClass(),
          &TFontComboBox97::StaticClass()})
        EXPECT_NE(C->FindProperty("PopupMenu"), nullptr) << C->Name();
    const auto& Props = TSpin97::StaticClass().Properties();
    // Gives a property's place in the class's list, or -1 when the name is not there.
    auto At = [&](const char* Name) {
        for (std::size_t I = 0; I < Props.size(); ++I)
            if (Props[I]->Name() == Name) return static_cast<int>(I);
        return -1;
    };
    // The three must be direct neighbours: with ParentShowHint at 7, PopupMenu has to be at 8 and
    // Repeating at 9. A property published between them fails the test.
    EXPECT_EQ(At("PopupMenu"), At("ParentShowHint") + 1);
    EXPECT_EQ(At("Repeating"), At("PopupMenu") + 1);
}

} // namespace
