// SPDX-License-Identifier: MIT
// TComboBox97 on a form: the drop-down list's window, place and rows, the
// presses on and off the open list, pointer tracking, the key table, the
// styles, ItemIndex and the selection text, the published Visible, owner
// drawing with the list as Control, and the stored properties.
#include "../support/stored_text.h"
#include "plusedit_fixture.h"

#include "components/ComboBox97.h"
#include "components/internal/HInstance.h"
#include "win/Windows.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// The modifier is held down before the key and let go after it, so the control sees it pressed
// while it handles the key. A call that left it down would turn the plain key presses later in the
// same test into chords.
void WithKey(win::WORD Modifier, win::WORD Key) {
    win::headless::KeyDown(Modifier);
    win::headless::Key(Key);
    win::headless::KeyUp(Modifier);
}

void ClickAfterAWhile(TControl* Control, int X, int Y) {
    // Far enough from the last click to make no double click.
    win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
    ClickAt(Control, X, Y);
}

// The fixture places Other first and Combo last on a borderless form and sets Combo's handler
// before any items exist. Tests fill and show the form through Show, open the list with
// DropByButton and read the outcome from List, Open and Changes. Combo is owned by the form, so a
// test may delete it only as its last use of the pointer.
class ComboBoxTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        // A borderless form: its client area starts at screen (100, 200).
        Form->SetBorderStyle(bsNone);
        // The bottom edge lies at 200 + 345 = 545 on the screen. Combo's top is at 200 + 320 = 520
        // and its bottom at 539, so a list dropped below it has to run past the form's edge, which
        // the placement test depends on.
        Form->SetBounds(100, 200, 400, 345);
        Form->SetName("Form1");
        Other = Add<TEdit>(12, 20, 121, 21);
        Other->SetName("Other");
        Combo = Add<TComboBox97>(12, 320, 225, 19);
        Combo->SetName("ComboBox971");
        Combo->SetText("");
        // The text and the index are joined at the moment of the event, so "two@1" proves that
        // ItemIndex was already new when OnChange ran. Reading the index after the event could not
        // tell that order.
        Combo->OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, Combo);
            Changes.push_back(Combo->GetText() + "@" + std::to_string(Combo->GetItemIndex()));
        };
    }
    // The cast gives null if the list is of another class. Only the Constructed test checks for
    // that; the helpers below dereference the result at once.
    TCBListView* List() const { return dynamic_cast<TCBListView*>(Combo->List); }
    // Both flags are needed because the list can be visible without being dropped down: setting
    // its published Visible shows it but leaves it disabled.
    bool Open() const { return List()->GetVisible() && List()->GetEnabled(); }
    // Prepares a closed list with the keyboard in the combo box. Changes is emptied last, after
    // the pending messages have run, so nothing recorded while filling, showing or focusing counts
    // in the test. An empty string gives no items.
    void Show(const char* CommaItems) {
        Combo->GetItems()->SetCommaText(CommaItems);
        ShowForm();
        Combo->SetFocus();
        win::PumpMessages();
        Changes.clear();
    }
    // A point in the middle of a row of the open list, in its client coordinates.
    TPoint Row(int Index) const {
        // The rectangle is in the list's client coordinates, the same ones that MoveTo and
        // ClickAfterAWhile are given along with List(). With rows 13 pixels high, row 1 spans 13
        // to 26 and its middle is y = 19.
        const TRect R = List()->ItemRect(Index);
        return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    }
    // The same call serves to open and to close. With the list closed the press reaches the side
    // button; with the list open and holding the capture, the press goes to the list, which
    // closes.
    void DropByButton() { ClickAfterAWhile(SideButton(Combo), 7, 7); }

    TEdit* Other = nullptr;
    TComboBox97* Combo = nullptr;
    std::vector<std::string> Changes;
};

} // namespace

TEST_F(ComboBoxTest, Constructed) {
    EXPECT_FALSE(Combo->GetBtnGlyph()->GetEmpty()) << "the DOWNBITMAP glyph";
    vcl::TBitmap Ellipsis;
    Ellipsis.SetHandle(win::LoadBitmap(HInstance(), "ELLIPSIS"));
    vcl::TBitmap Down;
    Down.SetHandle(win::LoadBitmap(HInstance(), "DOWNBITMAP"));
    // Only the widths are compared here, so the next check makes sure that the two resources
    // differ at all. It packs width and height into one number, a 9 by 5 bitmap giving 9005, which
    // keeps sizes apart while the height stays below 1000.
    EXPECT_EQ(Combo->GetBtnGlyph()->GetWidth(), Down.GetWidth());
    EXPECT_NE(Down.GetWidth() * 1000 + Down.GetHeight(), Ellipsis.GetWidth() * 1000 + Ellipsis.GetHeight());
    EXPECT_TRUE(Combo->GetBtnAllowDown());
    EXPECT_EQ(SideButton(Combo)->GetGroupIndex(), 1);
    EXPECT_EQ(Combo->GetDropDownCount(), 8);
    EXPECT_TRUE(static_cast<bool>(Combo->OnButtonClick));
    EXPECT_EQ(Combo->GetStyle(), csDropDown);
    EXPECT_EQ(Combo->GetItemIndex(), -1);
    EXPECT_EQ(Combo->GetItemHeight(), 16);
    EXPECT_FALSE(Combo->GetListVisible());
    ASSERT_TRUE(List());
    EXPECT_EQ(List()->GetOwner(), Combo);
    EXPECT_EQ(List()->GetParent(), Combo);
    EXPECT_FALSE(List()->GetEnabled());
    EXPECT_FALSE(List()->HandleAllocated()) << "made when first needed";
}

TEST_F(ComboBoxTest, DropsDownBelowTheComboBoxOnTheScreen) {
    Show("one,two");
    // Combo's left edge is at 100 + 12 = 112. The other 3 pixels are the part of its window to the
    // left of its client area. The list lines up with the outer edge, so its left below is 112 and
    // not 115.
    EXPECT_EQ(Combo->GetClientOrigin().x, 115) << "the form's client area starts at (100, 200)";
    DropByButton();
    ASSERT_TRUE(Open());
    // Left is 100 + 12, top is 200 + 320 + 19, right is 112 + 225. The bottom is 539 + 2 * 13 + 2:
    // two rows of 13 pixels and one pixel of edge above and below. The control's own bounds are
    // thus in screen coordinates, equal to the window rectangle checked next.
    EXPECT_EQ(List()->GetBoundsRect(), (TRect{112, 539, 337, 567}));
    const win::HWND H = List()->GetHandle();
    win::RECT W;
    win::GetWindowRect(H, &W);
    EXPECT_EQ(W, (win::RECT{112, 539, 337, 567}));
    // The control's Parent is still Combo, as the Constructed test checks; only the window has no
    // parent. That is what lets it extend past the form without being clipped.
    EXPECT_EQ(win::GetParent(H), nullptr) << "a window of the desktop";
    // The whole style word is compared, so an extra bit fails the test just as a missing one does.
    EXPECT_EQ(static_cast<win::DWORD>(win::GetWindowLong(H, win::GWL_EXSTYLE)),
              win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW | win::WS_EX_STATICEDGE);
    EXPECT_EQ(static_cast<win::UINT>(win::GetClassLongPtr(H, win::GCL_STYLE)), win::CS_SAVEBITS);
    EXPECT_EQ(GetCaptureControl(), List());
    EXPECT_TRUE(SideButton(Combo)->GetDown());
    EXPECT_TRUE(Combo->Focused()) << "the keyboard stays in the combo box";
    // It reaches beyond the form (whose bottom is at 545) and covers it.
    EXPECT_EQ(win::GetScreenPixel(200, 560), WindowColour);
    // 541 lies between the list's top at 539 and the form's bottom at 545, so this pixel belongs
    // to both windows and shows which one is in front. The pixel at 560 lies outside the form.
    EXPECT_EQ(win::GetScreenPixel(200, 541), WindowColour);
}

// Open or closed, Tab and Shift+Tab walk the form's controls; the list
// itself is never one of the stops, and stays open as the focus moves.
TEST_F(ComboBoxTest, TabPassesTheOpenList) {
    // Added after Combo, so the tab order is Other, Combo, After. Combo then has a neighbour on
    // each side, and a list that took part in the tab order would show up as a wrong stop in one
    // direction or the other.
    auto* After = Add<TEdit>(250, 320, 121, 21);
    After->SetName("After");
    Show("one,two");
    DropByButton();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Combo->Focused());
    // The focus is read from the window system and mapped back to its control, so the check does
    // not rely on what the form believes. The cast to TControl lets the result be compared with
    // pointers to the different control classes.
    auto Focused = [] { return static_cast<TControl*>(FindControl(win::GetFocus())); };
    Press(win::VK_TAB);
    EXPECT_EQ(Focused(), After);
    EXPECT_TRUE(Open());
    WithKey(win::VK_SHIFT, win::VK_TAB);
    EXPECT_EQ(Focused(), Combo);
    WithKey(win::VK_SHIFT, win::VK_TAB);
    EXPECT_EQ(Focused(), Other);
    Press(win::VK_TAB);
    EXPECT_EQ(Focused(), Combo);
    EXPECT_TRUE(Open());
}

TEST_F(ComboBoxTest, RowsOfTheDroppedList) {
    // An ItemHeight of 0 leaves the combo box's item height as the row before set it. Height is
    // the expected outer height: standard rows give 13 each plus 2, owner-drawn rows give their
    // item height each plus 3, so five rows of 14 come to 5 * 14 + 3 = 73. In the last row 2 *
    // (2^30 - 1) still fits an int, but adding the 3 would pass its largest value, and the result
    // has to stop at 32767.
    struct Case {
        const char* Name;
        int Items;
        int DropDownCount;
        TComboBoxStyle Style;
        int ItemHeight;
        int Height;
    } Cases[] = {
        {"20 items, 8 rows", 20, 8, csDropDown, 0, 8 * 13 + 2},
        {"3 items, 3 rows", 3, 8, csDropDown, 0, 3 * 13 + 2},
        {"no items", 0, 8, csDropDown, 0, 2},
        {"no items, owner-drawn", 0, 8, csOwnerDrawFixed, 0, 3},
        {"owner-drawn rows of 14", 5, 8, csOwnerDrawFixed, 14, 73},
        {"variable rows count the item height", 5, 8, csOwnerDrawVariable, 14, 73},
        {"no rows asked for", 3, 0, csDropDown, 0, 2},
        {"a negative count gives no rows", 3, -4, csDropDown, 0, 2},
        {"a negative count, owner-drawn", 3, -4, csOwnerDrawFixed, 14, 3},
        {"rows too tall to add up stop at the largest height", 2, 8, csOwnerDrawFixed, (1 << 30) - 1, 32767},
    };
    ShowForm();
    // One combo box goes through all the rows, and the loop itself never closes the list. Each
    // call of BtnClick therefore has to size the list afresh and leave it open, whatever state the
    // row before left.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Combo->SetStyle(C.Style);
        if (C.ItemHeight) Combo->SetItemHeight(C.ItemHeight);
        Combo->SetDropDownCount(C.DropDownCount);
        Combo->GetItems()->Clear();
        for (int I = 0; I < C.Items; ++I)
            Combo->GetItems()->Add("item " + std::to_string(I));
        // The handler is called directly, without a mouse press. The capture and the open state
        // checked below must then come from dropping the list and not from the side button's own
        // mouse handling.
        Combo->BtnClick(Combo);
        EXPECT_EQ(List()->GetHeight(), C.Height);
        EXPECT_EQ(GetCaptureControl(), List());
        EXPECT_TRUE(Open());
    }
}

TEST_F(ComboBoxTest, OnDropDownRunsBeforeTheListIsSized) {
    // The list starts empty, so its height tells when it was measured. Sized before the event it
    // would be 2 pixels high; sized after the handler added two items it is 2 * 13 + 2 = 28.
    Show("");
    std::vector<TObject*> Senders;
    Combo->OnDropDown = [&](TObject* Sender) {
        Senders.push_back(Sender);
        // The handler still finds the list closed, so items changed here are in place before
        // anything is shown.
        EXPECT_FALSE(Open());
        Combo->GetItems()->Add("late");
        Combo->GetItems()->Add("later");
    };
    DropByButton();
    EXPECT_EQ(Senders, (std::vector<TObject*>{Combo}));
    EXPECT_EQ(List()->GetHeight(), 28);
}

TEST_F(ComboBoxTest, ClickOnAnItemTakesItAndCloses) {
    Show("one,two,three");
    std::vector<std::string> FormPresses;
    // Set before the list is opened, so a press on the side button would be recorded as well if it
    // reached the form. The single "0,0" expected at the end stands for the click on the item
    // alone.
    Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        FormPresses.push_back(std::to_string(X) + "," + std::to_string(Y));
    };
    DropByButton();
    ASSERT_TRUE(Open());
    // Moving over the list highlights the items under the pointer only.
    MoveTo(List(), Row(0).x, Row(0).y);
    MoveTo(List(), Row(2).x, Row(2).y);
    EXPECT_EQ(List()->GetItemIndex(), 2);
    EXPECT_EQ(Combo->GetText(), "");
    EXPECT_NE(GetCaptureControl(), List()) << "over the list it works without the capture";
    // Row 2 is highlighted when row 1 is clicked, so the result "two" shows that the item comes
    // from the place of the click and not from the earlier highlight.
    ClickAfterAWhile(List(), Row(1).x, Row(1).y);
    EXPECT_EQ(Combo->GetText(), "two");
    EXPECT_EQ(Changes, (std::vector<std::string>{"two@1"})) << "OnChange sees the new ItemIndex";
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    // The whole text is selected, three characters for "two", so that typing next would replace
    // it.
    EXPECT_EQ(Combo->GetSelStart(), 0);
    EXPECT_EQ(Combo->GetSelLength(), 3);
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_FALSE(List()->GetEnabled());
    EXPECT_FALSE(SideButton(Combo)->GetDown());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(FormPresses, (std::vector<std::string>{"0,0"})) << "the owner hears of a press at its origin";
    // Opened again, a click outside still closes it.
    DropByButton();
    ASSERT_TRUE(Open());
    ClickAfterAWhile(Other, 5, 5);
    EXPECT_FALSE(List()->GetVisible());
}

TEST_F(ComboBoxTest, ClickOutsideOnlyCloses) {
    Show("one,two");
    int OtherPresses = 0;
    Other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++OtherPresses; };
    DropByButton();
    ASSERT_TRUE(Open());
    // The list holds the capture, so this press over Other is delivered to the list. It closes the
    // list and is used up: Other gets no press and the focus does not move.
    ClickAfterAWhile(Other, 5, 5);
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_FALSE(List()->GetEnabled());
    EXPECT_FALSE(SideButton(Combo)->GetDown());
    EXPECT_EQ(OtherPresses, 0) << "the press went to the list";
    EXPECT_TRUE(Combo->Focused());
    EXPECT_EQ(Combo->GetText(), "");
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The next click reaches its control again.
    ClickAfterAWhile(Other, 5, 5);
    // The total is 1 after two clicks at the same point. The first went to the list, and the
    // second can arrive only if closing released the capture.
    EXPECT_EQ(OtherPresses, 1);
}

TEST_F(ComboBoxTest, SecondClickOnTheSideButtonCloses) {
    Show("one,two");
    int DropDowns = 0;
    // The count separates two ways in which the list might end up closed. If the second press had
    // reached the side button and dropped the list again, the event would have fired twice.
    Combo->OnDropDown = [&](TObject*) { ++DropDowns; };
    DropByButton();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(SideButton(Combo)->GetDown());
    DropByButton();
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_FALSE(SideButton(Combo)->GetDown());
    EXPECT_EQ(DropDowns, 1) << "the press reached the list, not the button";
}

TEST_F(ComboBoxTest, TrackingTheOpenListShowsTheComboBoxHovered) {
    Show("one,two,three");
    Combo->SetBehaviour(mbEasyStyle);
    DropByButton();
    ASSERT_TRUE(Open());
    Other->SetFocus(); // the frame's active look now comes from the pointer alone
    win::PumpMessages();
    MoveTo(List(), Row(1).x, Row(1).y);
    EXPECT_EQ(List()->GetItemIndex(), 1);
    EXPECT_TRUE(List()->GetMouseOver());
    // The combo box is 225 wide and 19 high, so x = 222 is the third pixel from its right edge and
    // y = 10 is about half way down. The pointer is over the list at this time, not over the combo
    // box, so the look has to be passed on from the list.
    EXPECT_EQ(win::GetWindowPixel(Combo->GetHandle(), 222, 10), Shadow) << "the active frame";
    // Below the last item the list selects nothing; the text never changed.
    MoveTo(List(), 5, List()->GetClientHeight() - 1);
    EXPECT_EQ(Combo->GetText(), "");
    // Leaving, the list takes the capture back.
    MoveTo(Other, 5, 5);
    EXPECT_FALSE(List()->GetMouseOver());
    EXPECT_EQ(GetCaptureControl(), List());
}

TEST_F(ComboBoxTest, EnterClosesAndKeepsTheText) {
    Show("one,two,three");
    Combo->SetItemIndex(0);
    // Selecting item 0 raised OnChange for "one". Without this line the check below that Enter
    // changes nothing would find that entry.
    Changes.clear();
    DropByButton();
    MoveTo(List(), Row(2).x, Row(2).y);
    EXPECT_EQ(List()->GetItemIndex(), 2);
    Press(win::VK_RETURN);
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_FALSE(SideButton(Combo)->GetDown());
    EXPECT_EQ(Combo->GetText(), "one") << "Enter does not take the highlighted item";
    EXPECT_TRUE(Changes.empty());
    // The pointer rests where the closed list was: the next click elsewhere
    // is not taken by the list.
    int OtherPresses = 0;
    Other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++OtherPresses; };
    ClickAfterAWhile(Other, 5, 5);
    EXPECT_EQ(OtherPresses, 1);
}

TEST_F(ComboBoxTest, KeyTable) {
    // Start is the index before the key, with -1 for no selection, and Changed means exactly one
    // OnChange. VK_SHIFT as the Modifier stands for Alt and Shift together, as the loop below
    // holds both. The page rows use eleven items, more than the eight a list shows by default, so
    // going from 1 to 10 and from 9 to 0 is a jump to the end and not a step of one page.
    struct Case {
        const char* Name;
        const char* Items;
        int Start;
        win::WORD Modifier; // 0: none
        win::WORD Key;
        int Index;
        const char* Text;
        bool Changed;
    } Cases[] = {
        {"Down without a selection selects the first", "a,b,c", -1, 0, win::VK_DOWN, 0, "a", true},
        {"Down steps down", "a,b,c", 0, 0, win::VK_DOWN, 1, "b", true},
        {"Down on the last keeps it", "a,b,c", 2, 0, win::VK_DOWN, 2, "c", false},
        {"Up without a selection selects the first", "a,b,c", -1, 0, win::VK_UP, 0, "a", true},
        {"Up steps up", "a,b,c", 2, 0, win::VK_UP, 1, "b", true},
        {"Up on the first keeps it", "a,b,c", 0, 0, win::VK_UP, 0, "a", false},
        {"Page Down jumps to the last", "a,b,c,d,e,f,g,h,i,j,k", 1, 0, win::VK_NEXT, 10, "k", true},
        {"Page Up jumps to the first", "a,b,c,d,e,f,g,h,i,j,k", 9, 0, win::VK_PRIOR, 0, "a", true},
        {"Alt+Shift+Down is a step down", "a,b,c", 0, win::VK_SHIFT, win::VK_DOWN, 1, "b", true},
        {"Ctrl+Down is a step down", "a,b,c", 0, win::VK_CONTROL, win::VK_DOWN, 1, "b", true},
        {"the same text raises no OnChange", "x,x", 0, 0, win::VK_DOWN, 1, "x", false},
        {"Home does nothing", "a,b,c", 1, 0, win::VK_HOME, 1, "b", false},
        {"End does nothing", "a,b,c", 1, 0, win::VK_END, 1, "b", false},
        {"F4 does nothing", "a,b,c", 1, 0, win::VK_F4, 1, "b", false},
        {"Down in an empty list", "", -1, 0, win::VK_DOWN, -1, "", false},
        {"Page Down in an empty list", "", -1, 0, win::VK_NEXT, -1, "", false},
    };
    ShowForm();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Combo->GetItems()->SetCommaText(C.Items);
        Combo->SetItemIndex(C.Start);
        // Setting the index to -1 leaves the text alone, so the text of the row before would still
        // stand here. It has to be emptied by hand to give the row a start without selection or
        // text.
        if (C.Start < 0) Combo->SetText("");
        Combo->SetFocus();
        // Setting up the row raises OnChange too, so the log is emptied only now, right before the
        // key.
        Changes.clear();
        if (C.Modifier == win::VK_SHIFT) {
            // Alt is pressed first and released last, around the Shift chord. Alt+Down by itself
            // opens the list, so this row shows that adding Shift turns it back into a plain step.
            win::headless::KeyDown(win::VK_MENU);
            WithKey(win::VK_SHIFT, C.Key);
            win::headless::KeyUp(win::VK_MENU);
        } else if (C.Modifier) {
            WithKey(C.Modifier, C.Key);
        } else {
            Press(C.Key);
        }
        EXPECT_EQ(Combo->GetItemIndex(), C.Index);
        EXPECT_EQ(Combo->GetText(), C.Text);
        // The size is compared, not just whether the log is empty, so a key that raised OnChange
        // twice would fail. In the row with two equal items the index moves from 0 to 1 but the
        // log stays empty, since the text is the same.
        EXPECT_EQ(Changes.size(), C.Changed ? 1u : 0u);
        EXPECT_FALSE(List()->GetVisible()) << "the keys work with the list closed";
    }
}

TEST_F(ComboBoxTest, AltDownDropsDownAndKeyDownStillReachesTheApplication) {
    Show("a,b,c");
    Combo->SetReadOnly(true);
    std::vector<std::string> Keys;
    // Each entry holds the key and the ItemIndex at the time of the event. That makes it visible
    // whether the combo box handled the key before or after the application's handler.
    Combo->OnKeyDown = [&](TObject* Sender, win::WORD& Key, TShiftState) {
        EXPECT_EQ(Sender, Combo);
        Keys.push_back(std::to_string(Key) + ":" + std::to_string(Combo->GetItemIndex()));
    };
    WithKey(win::VK_MENU, win::VK_DOWN);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(SideButton(Combo)->GetDown());
    EXPECT_EQ(Combo->GetItemIndex(), -1);
    Press(win::VK_DOWN);
    EXPECT_EQ(Combo->GetText(), "a") << "read-only makes no difference";
    EXPECT_TRUE(Open()) << "the keys move the selection of the open list";
    Press(win::VK_ESCAPE);
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_FALSE(SideButton(Combo)->GetDown());
    EXPECT_EQ(Combo->GetText(), "a") << "Escape brings no earlier text back";
    // OnKeyDown comes after the combo box's own part, with the key unchanged.
    ASSERT_GE(Keys.size(), 3u);
    // The entries are taken from the end, because pressing Alt may add its own before them. The
    // index went from -1 to 0 with this Down, so the ":0" shows that the step was complete when
    // OnKeyDown ran.
    EXPECT_EQ(Keys[Keys.size() - 2], std::to_string(win::VK_DOWN) + ":0");
    EXPECT_EQ(Keys.back(), std::to_string(win::VK_ESCAPE) + ":0");
}

TEST_F(ComboBoxTest, SimpleStyleHasNoButtonButAltDownOpens) {
    Show("a,b");
    Combo->SetStyle(csSimple);
    EXPECT_FALSE(SideButton(Combo)->GetVisible());
    win::RECT R{};
    // EM_GETRECT gives the rectangle in which the edit lays out its text. It has to reach the
    // right edge of the client area once no side button takes up room there.
    win::SendMessage(Combo->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    EXPECT_EQ(R.right, Combo->GetClientWidth()) << "the text takes the whole width";
    // The keyboard is the way in here, because with the side button hidden there is nothing for
    // DropByButton to press.
    WithKey(win::VK_MENU, win::VK_DOWN);
    EXPECT_TRUE(Open());
}

TEST_F(ComboBoxTest, DropDownListRefusesTypingButTakesItems) {
    Show("alpha,beta");
    Combo->SetStyle(csDropDownList);
    EXPECT_TRUE(Combo->GetChangeColorOnFocus());
    EXPECT_FALSE(Combo->GetEditorEnabled());
    EXPECT_EQ(Combo->GetKeyboardFilter(), kfAll);
    Type("x");
    EXPECT_EQ(Combo->GetText(), "");
    EXPECT_EQ(win::headless::BeepCount(), 1);
    Press(win::VK_DOWN);
    EXPECT_EQ(Combo->GetText(), "alpha");
    win::SetClipboardText("pasted");
    // These calls go round the keyboard, where the filter would stop them. The text is selected
    // before the cut, so the cut has something to remove and "alpha" survives only if the control
    // refuses it.
    Combo->PasteFromClipboard();
    Combo->SelectAll();
    Combo->CutToClipboard();
    EXPECT_EQ(Combo->GetText(), "alpha");
    DropByButton();
    ClickAfterAWhile(List(), Row(1).x, Row(1).y);
    EXPECT_EQ(Combo->GetText(), "beta");
}

TEST_F(ComboBoxTest, StyleMappingRunsInFull) {
    // Each row gives the full set of settings that a style brings with it. No window is needed for
    // them: the test never shows the form.
    struct Case {
        TComboBoxStyle Style;
        bool Button;
        bool ChangeColor;
        bool Editor;
        TKeyboardFilter Filter;
        TListBoxStyle ListStyle;
        bool Draw;
        bool Measure;
    } Cases[] = {
        {csDropDown, true, false, true, kfNone, lbStandard, false, false},
        {csSimple, false, false, true, kfNone, lbStandard, false, false},
        {csDropDownList, true, true, false, kfAll, lbStandard, false, false},
        {csOwnerDrawFixed, true, false, true, kfNone, lbOwnerDrawFixed, true, false},
        {csOwnerDrawVariable, true, false, true, kfNone, lbOwnerDrawVariable, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(EnumName(C.Style));
        // Settings changed by hand are put back also when the style stays.
        Combo->SetStyle(C.Style);
        // The three settings are turned to values the style does not use; kfNumeric occurs in none
        // of the rows. SetStyle is then called with the style already in force, so a setter that
        // returned early on an equal value would leave them wrong.
        Combo->SetEditorEnabled(!C.Editor);
        Combo->SetKeyboardFilter(kfNumeric);
        Combo->SetBtnVisible(!C.Button);
        Combo->SetStyle(C.Style);
        EXPECT_EQ(Combo->GetStyle(), C.Style);
        EXPECT_EQ(SideButton(Combo)->GetVisible(), C.Button);
        EXPECT_EQ(Combo->GetChangeColorOnFocus(), C.ChangeColor);
        EXPECT_EQ(Combo->GetEditorEnabled(), C.Editor);
        EXPECT_EQ(Combo->GetKeyboardFilter(), C.Filter);
        EXPECT_EQ(List()->GetStyle(), C.ListStyle);
        // No handler was assigned to the combo box, so what is found here was put on the list by
        // the style itself. Measuring is hooked up only for rows of variable height.
        EXPECT_EQ(static_cast<bool>(List()->OnDrawItem), C.Draw);
        EXPECT_EQ(static_cast<bool>(List()->OnMeasureItem), C.Measure);
    }
}

TEST_F(ComboBoxTest, OwnerDrawingReachesTheApplicationWithTheList) {
    Combo->SetStyle(csOwnerDrawVariable);
    Combo->SetItemHeight(14);
    std::vector<std::string> Log;
    // Assigned before Show adds the items, so the heights can be asked for whenever the list needs
    // them. The handler gives 10 for row 0 and 11 for row 1, both different from the 14 set as the
    // item height, to show whose value is used.
    Combo->OnMeasureItem = [&](TWinControl* Control, int Index, int& Height) {
        EXPECT_EQ(Control, Combo->List);
        Height = 10 + Index;
        Log.push_back("measure " + std::to_string(Index));
    };
    Combo->OnDrawItem = [&](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        EXPECT_EQ(Control, Combo->List);
        // The handler receives a plain TWinControl. The canvas to draw on is reached through the
        // list class, which is why it matters that the Control passed is the list and not the
        // combo box.
        auto* L = dynamic_cast<TListBox*>(Control);
        L->GetCanvas()->FillRect(Rect);
        Log.push_back("draw " + std::to_string(Index) + (State.Contains(odSelected) ? " selected" : "") +
                      (State.Contains(odFocused) ? " focused" : ""));
    };
    Show("a,b");
    Combo->SetItemIndex(1);
    Log.clear();
    DropByButton();
    // Row 1 starts at 10, the height of row 0, and ends at 10 + 11 = 21. With the item height of
    // 14 it would run from 14 to 28.
    EXPECT_EQ(List()->ItemRect(1), (TRect{0, 10, List()->GetClientWidth(), 21}));
    // Painted as focused while the keyboard focus stays in the combo box.
    EXPECT_NE(std::find(Log.begin(), Log.end(), "draw 1 selected focused"), Log.end());
    EXPECT_NE(std::find(Log.begin(), Log.end(), "draw 0"), Log.end());
    EXPECT_TRUE(Combo->Focused());
}

TEST_F(ComboBoxTest, ItemIndexSetter) {
    Show("one,two");
    Combo->SetItemIndex(0);
    EXPECT_EQ(Combo->GetText(), "one");
    // Typing leaves the index at 0, so the next call names the index already selected and must not
    // write "one" over the typed text.
    Combo->SetText("typed");
    Changes.clear();
    Combo->SetItemIndex(0);
    EXPECT_EQ(Combo->GetText(), "typed") << "the selected index changes nothing";
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->GetText(), "two");
    Combo->SetItemIndex(-1);
    EXPECT_EQ(List()->GetItemIndex(), -1);
    EXPECT_EQ(Combo->GetText(), "two");
    Combo->SetItemIndex(5);
    EXPECT_EQ(Combo->GetItemIndex(), -1) << "beyond the items";
    EXPECT_EQ(Combo->GetText(), "two");
    // Of the four calls since the log was cleared only the one that brought a new text is
    // recorded. The same index, -1 and the index past the end leave the text, and so raise
    // nothing.
    EXPECT_EQ(Changes, (std::vector<std::string>{"two@1"}));
}

TEST_F(ComboBoxTest, PublishedVisibleShowsOnlyTheList) {
    Show("one");
    Combo->SetListVisible(true);
    EXPECT_TRUE(List()->GetVisible());
    EXPECT_FALSE(List()->GetEnabled()) << "neither enabled";
    EXPECT_NE(GetCaptureControl(), List()) << "nor given the capture";
    EXPECT_TRUE(Combo->GetVisible());
    Combo->SetListVisible(false);
    EXPECT_FALSE(List()->GetVisible());
    EXPECT_TRUE(Combo->GetVisible()) << "the combo box stays on the form";
    EXPECT_TRUE(win::IsWindowVisible(Combo->GetHandle()));
}

TEST_F(ComboBoxTest, ItemsSurviveANewComboWindowWhileOpen) {
    Show("one,two,three");
    Combo->SetItemIndex(2);
    DropByButton();
    // The new button width makes the combo box create its window again while the list is open. The
    // items, the selection and the list's place as a window of the desktop must all outlast that.
    Combo->SetBtnwidth(20);
    EXPECT_EQ(Combo->GetItems()->ToVector(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Combo->GetItemIndex(), 2);
    EXPECT_EQ(win::GetParent(List()->GetHandle()), nullptr);
    Combo->SetSorted(true);
    EXPECT_EQ(Combo->GetItems()->ToVector(), (std::vector<std::string>{"one", "three", "two"}));
    // Index 2 was "three". Sorted, the items run one, three, two, so the same item is now at index
    // 1.
    EXPECT_EQ(Combo->GetItemIndex(), 1) << "the selection stays on its item";
    // The destructor has to give up the mouse capture that the open list holds. Deleting a
    // component also takes it off its owner, so the form does not free it a second time.
    delete Combo; // while open
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(ComboBoxTest, StoredProperties) {
    Combo->GetItems()->SetCommaText("one,two");
    Combo->SetItemIndex(1);
    Combo->SetDropDownCount(5);
    Combo->SetStyle(csDropDownList);
    const std::string Text = WriteComponent(Form.get());
    // Combo was added last, so the text from its object line onwards holds no other control's
    // properties. If the line is missing, substr throws and the test fails here.
    const std::string Block = Text.substr(Text.find("object ComboBox971"));
    EXPECT_TRUE(test_support::StoredInOrder(
        Block, {"Text = 'two'", "BtnGlyph.Data = {", "BtnLayout = blGlyphLeft", "DropDownCount = 5",
                "ItemIndex = 1", "Items.Strings = (", "ItemHeight = 16", "Style = csDropDownList"}));
    // These properties are at their defaults or set up by the constructor, so writing them would
    // only add noise to the form's text.
    EXPECT_TRUE(test_support::StoresNone(Block, {"BtnAllowDown", "Visible", "OnButtonClick", "Sorted"}));
    // The index is read before the items: the loaded combo box has no
    // selection and shows its stored text.
    auto Read = ReadNewComponent<TForm>(Text);
    auto* Copy = dynamic_cast<TComboBox97*>(Read->FindComponent("ComboBox971"));
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->GetItems()->ToVector(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Copy->GetItemIndex(), -1);
    EXPECT_EQ(Copy->GetText(), "two");
    EXPECT_EQ(Copy->GetStyle(), csDropDownList);
    EXPECT_EQ(GetPropText(Read.get(), "ComboBox971.List.Visible"), "False");
}

TEST_F(ComboBoxTest, OnADesignerTheClosedListStaysHidden) {
    Combo->SetDesigning(true);
    ShowForm();
    ASSERT_TRUE(Combo->HandleAllocated());
    EXPECT_TRUE(List()->GetComponentState().Contains(csDesigning));
    // HandleAllocated comes first on purpose: GetHandle would create the window that the test
    // wants to find absent. A list without a window and a list with a hidden one both pass.
    EXPECT_FALSE(List()->HandleAllocated() && win::IsWindowVisible(List()->GetHandle()));
}
