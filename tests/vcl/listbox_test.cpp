// SPDX-License-Identifier: MIT
// The list box: items kept without a window and across re-creation, the
// sorted order, ItemIndex and ItemHeight, ItemAtPos, owner drawing on the
// prepared canvas, clicks, and the list box in form descriptions.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/ListBox.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;

namespace {

class ListBoxTest : public FormFixture {
protected:
    // Adds the items "item 0", "item 1" and so on. It does not show the form, so a test can choose
    // whether the list has a window yet.
    TListBox* AddList(int Items) {
        auto* L = Add<TListBox>(10, 10, 150, 100);
        for (int I = 0; I < Items; ++I)
            L->GetItems()->Add("item " + std::to_string(I));
        return L;
    }
};

std::vector<std::string> Texts(TStrings* S) {
    return S->ToVector();
}

// An object with nothing but an address, which is what the tests compare to see that an item kept
// its own object.
class TTag : public TObject {};

} // namespace

TEST_F(ListBoxTest, ItemsLiveWithoutAWindowAndMoveIntoIt) {
    TTag Tag;
    // The form is the owner but not yet the parent, so the list can hold items without getting a
    // window.
    auto* L = new TListBox(Form.get());
    L->GetItems()->Add("one");
    L->GetItems()->AddObject("two", &Tag);
    // Inserting at the front gives zero, one, two, which puts "two" and its tag at index 2, the
    // index selected next.
    L->GetItems()->Insert(0, "zero");
    L->SetItemIndex(2);
    EXPECT_FALSE(L->HandleAllocated()) << "the items alone make no window";
    L->SetParent(Form.get());
    ShowForm();
    ASSERT_TRUE(L->HandleAllocated());
    // Asks the window itself, not the control, so it proves that the items were really handed
    // over.
    EXPECT_EQ(win::SendMessage(L->GetHandle(), win::LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Texts(L->GetItems()), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(L->GetItems()->Objects(2), &Tag);
    EXPECT_EQ(L->GetItemIndex(), 2);
    // A change that makes the window again keeps items, objects and selection.
    L->SetStyle(lbOwnerDrawFixed);
    ASSERT_TRUE(L->HandleAllocated());
    EXPECT_EQ(Texts(L->GetItems()), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(L->GetItems()->Objects(2), &Tag);
    EXPECT_EQ(L->GetItemIndex(), 2);
    EXPECT_NE(win::GetWindowLong(L->GetHandle(), win::GWL_STYLE) & win::LBS_OWNERDRAWFIXED, 0);
}

TEST_F(ListBoxTest, EditingKeepsTheSelectionOnItsItem) {
    // The same edits must give the same results whether or not a window exists. The pass without
    // one comes first, while the form has not been shown yet.
    for (bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed ? "with a window" : "without a window");
        auto* L = AddList(4);
        if (Windowed) ShowForm();
        EXPECT_EQ(L->HandleAllocated(), Windowed);
        L->SetItemIndex(2);
        // The selection starts on "item 2". The insert moves it from 2 to 3, renaming leaves it at
        // 3, and deleting that item leaves nothing selected.
        L->GetItems()->Insert(0, "new");
        EXPECT_EQ(L->GetItemIndex(), 3);
        L->GetItems()->SetStrings(3, "renamed");
        EXPECT_EQ(L->GetItemIndex(), 3);
        EXPECT_EQ(L->GetItems()->Strings(3), "renamed");
        L->GetItems()->Delete(3);
        EXPECT_EQ(L->GetItemIndex(), -1);
        // The list is now new, item 0, item 1, item 3, so the answer is 2. The upper-case search
        // text shows that IndexOf ignores case.
        EXPECT_EQ(L->GetItems()->IndexOf("ITEM 1"), 2);
        EXPECT_THROW(L->GetItems()->Strings(9), EStringListError);
        EXPECT_THROW(L->GetItems()->Delete(-1), EStringListError);
        L->GetItems()->Clear();
        EXPECT_EQ(L->GetItems()->Count(), 0);
        // Removes this pass's list, so the next pass starts with a list and selection of its own.
        delete L;
    }
}

TEST_F(ListBoxTest, SortedOrderIsTheStringListOrder) {
    const std::vector<std::string> Input{"Courier New*", "arial*", "Courier", "Arial Black*", "b", "A"};
    // Case is ignored, otherwise "arial*" would follow "Courier". "Arial Black*" comes before
    // "arial*" because a space sorts before an asterisk, and "Courier" comes before the longer
    // text that starts with it.
    const std::vector<std::string> Expected{"A", "Arial Black*", "arial*", "b", "Courier", "Courier New*"};
    for (bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed ? "with a window" : "without a window");
        auto* L = Add<TListBox>(10, 10, 150, 100);
        if (Windowed) ShowForm();
        // Sorted is on before the first Add, so each text has to be put in its place as it
        // arrives. Sorting a filled list is tested separately.
        L->SetSorted(true);
        for (const std::string& S : Input)
            L->GetItems()->Add(S);
        EXPECT_EQ(Texts(L->GetItems()), Expected);
        delete L;
    }
}

// A long sorted list filled in random order without a window, equal texts
// told apart by their objects, with deletes between the adds: the order is the
// string list's (equal texts in adding order) before and after the window.
TEST_F(ListBoxTest, LongSortedListWithoutAWindowKeepsTheStringListOrder) {
    std::vector<TTag> Tags(400);
    // The string list serves as the reference: each add and delete is done to both, and they must
    // agree throughout.
    TStringList Expected;
    Expected.SetSorted(true);
    auto* L = new TListBox(Form.get());
    L->SetSorted(true);
    std::uint32_t Seed = 11;
    // A linear congruential generator with a fixed seed, so each run makes the same sequence and a
    // failure can be repeated. Unsigned arithmetic wraps by definition. The shift drops the low
    // bits, which repeat after short periods in such a generator.
    const auto Next = [&Seed] { return (Seed = Seed * 1664525u + 1013904223u) >> 8; };
    for (TTag& Tag : Tags) {
        // When case is ignored there are just 60 different texts for 400 adds, so equal texts are
        // bound to occur and the tags are needed to tell them apart.
        const std::string S = (Next() % 2 ? "Face " : "face ") + std::to_string(Next() % 60);
        // Both lists must also return the same index, which checks the place chosen at each step
        // and not just the final order.
        EXPECT_EQ(L->GetItems()->AddObject(S, &Tag), Expected.AddObject(S, &Tag));
        // Deletes after roughly one add in eight. An item has just been added, so Count is at
        // least 1 and the remainder below is never taken by zero.
        if (Next() % 8 == 0) {
            const int At = static_cast<int>(Next() % static_cast<std::uint32_t>(Expected.Count()));
            L->GetItems()->Delete(At);
            Expected.Delete(At);
        }
    }
    L->SetItemIndex(Expected.Count() / 2);
    // Remembered by its object, since other items may have the same text.
    const TObject* Selected = Expected.Objects(Expected.Count() / 2);
    for (bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed ? "with a window" : "without a window");
        if (Windowed) {
            // The list gets its parent in the second pass, so the very items checked without a
            // window are checked again after moving into one.
            L->SetParent(Form.get());
            ShowForm();
        }
        ASSERT_EQ(L->HandleAllocated(), Windowed);
        ASSERT_EQ(L->GetItems()->Count(), Expected.Count());
        for (int I = 0; I < Expected.Count(); ++I) {
            // ASSERT stops at the first difference; after one misplaced item the rows behind it
            // would mostly fail as well.
            ASSERT_EQ(L->GetItems()->Strings(I), Expected.Strings(I)) << I;
            ASSERT_EQ(L->GetItems()->Objects(I), Expected.Objects(I)) << I;
        }
        EXPECT_EQ(L->GetItems()->Objects(L->GetItemIndex()), Selected);
    }
    delete L;
}

TEST_F(ListBoxTest, SortingLaterReordersAndTheSelectionFollows) {
    for (bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed ? "with a window" : "without a window");
        auto* L = Add<TListBox>(10, 10, 150, 100);
        L->GetItems()->SetCommaText("c,a,b");
        if (Windowed) ShowForm();
        // "c" is first now and last once sorted, so its index has to change from 0 to 2.
        L->SetItemIndex(0); // "c"
        L->SetSorted(true);
        EXPECT_EQ(Texts(L->GetItems()), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(L->GetItemIndex(), 2);
        // Sorting must not create a window for a list that had none.
        EXPECT_EQ(L->HandleAllocated(), Windowed);
        delete L;
    }
}

TEST_F(ListBoxTest, ItemIndexOfTheSelectedItemChangesNothing) {
    auto* L = AddList(30);
    ShowForm();
    L->SetItemIndex(0);
    // Scrolls item 0 out of view while it stays selected.
    L->SetTopIndex(10);
    ASSERT_EQ(L->GetTopIndex(), 10);
    L->SetItemIndex(0); // a real selection would scroll item 0 back into view
    EXPECT_EQ(L->GetTopIndex(), 10);
    L->SetItemIndex(12);
    EXPECT_EQ(L->GetItemIndex(), 12);
    // Thirty items have the indexes 0 to 29, so 30 is the first one past the end.
    L->SetItemIndex(30);
    EXPECT_EQ(L->GetItemIndex(), -1) << "an index that names no item clears the selection";
    L->SetItemIndex(5);
    L->SetItemIndex(-1);
    EXPECT_EQ(L->GetItemIndex(), -1);
}

TEST_F(ListBoxTest, ItemIndexWithoutAWindowNamesAnItemOrNone) {
    auto* L = new TListBox(Form.get());
    // An index set on an empty list is dropped and not kept for items that arrive later.
    L->SetItemIndex(1);
    EXPECT_EQ(L->GetItemIndex(), -1) << "no items yet";
    L->GetItems()->SetCommaText("a,b");
    L->SetItemIndex(1);
    EXPECT_EQ(L->GetItemIndex(), 1);
    // Setting the top index without a window must leave the selection as it is; the check after
    // showing covers that.
    L->SetTopIndex(1);
    L->SetParent(Form.get());
    ShowForm();
    EXPECT_EQ(L->GetItemIndex(), 1);
}

TEST_F(ListBoxTest, ItemHeightIsTheRowHeightOfAStandardWindow) {
    auto* L = AddList(3);
    EXPECT_EQ(L->GetItemHeight(), 16) << "before the window";
    ShowForm();
    EXPECT_EQ(L->GetFont()->GetHeight(), -11);
    EXPECT_EQ(L->GetItemHeight(), 13) << "the font's character height plus 2";
    // Rows follow each other without gaps: row 1 starts at 13 and ends before 26.
    EXPECT_EQ(L->ItemRect(1), (TRect{0, 13, L->GetClientWidth(), 26}));
    L->SetStyle(lbOwnerDrawFixed);
    // An owner-drawn list takes its rows from ItemHeight, still at its starting value of 16, and
    // no longer from the font.
    EXPECT_EQ(L->GetItemHeight(), 16);
    L->SetItemHeight(14);
    EXPECT_EQ(L->GetItemHeight(), 14);
    EXPECT_EQ(L->ItemRect(2), (TRect{0, 28, L->GetClientWidth(), 42}));
    L->SetItemHeight(0);
    EXPECT_EQ(L->GetItemHeight(), 14) << "no rows without height";
    EXPECT_EQ(L->GetItems()->Count(), 3);
}

TEST_F(ListBoxTest, ItemAtPos) {
    auto* L = AddList(20);
    ShowForm();
    // Measured once the form shows. The client width leaves out the scroll bar, which these twenty
    // rows need in a list 100 high.
    const int Width = L->GetClientWidth();
    const int Height = L->GetClientHeight();
    // With rows 13 high, y = 25 is the last pixel of row 1. In the last case the scan starts at
    // top item 5, and y = 14 lies one row further, giving 6. Points outside the client area give
    // -1 even though Existing is false.
    struct Row {
        const char* Name;
        int Top;
        TPoint Pos;
        bool Existing;
        int Expected;
    } Rows[] = {
        {"first row", 0, {5, 0}, false, 0},
        {"last pixel of row 1", 0, {Width - 1, 25}, false, 1},
        {"left of the client area", 0, {-1, 5}, false, -1},
        {"right of it (scroll bar)", 0, {Width, 5}, false, -1},
        {"below it", 0, {5, Height}, false, -1},
        {"scanned from the top item", 5, {5, 14}, false, 6},
    };
    for (const Row& R : Rows) {
        L->SetTopIndex(R.Top);
        EXPECT_EQ(L->ItemAtPos(R.Pos, R.Existing), R.Expected) << R.Name;
    }
    // Inside the client area below the last item: the count, or -1 for an
    // existing item.
    auto* Few = Add<TListBox>(170, 10, 100, 100);
    // Two rows cover 26 pixels, so y = 50 is inside the list but below its items, and y = 20 is in
    // row 1.
    Few->GetItems()->SetCommaText("a,b");
    ShowForm();
    EXPECT_EQ(Few->ItemAtPos(TPoint{5, 50}, false), 2);
    EXPECT_EQ(Few->ItemAtPos(TPoint{5, 50}, true), -1);
    EXPECT_EQ(Few->ItemAtPos(TPoint{5, 20}, true), 1);
}

TEST_F(ListBoxTest, OwnerDrawGetsTheListAndAPreparedCanvas) {
    auto* L = AddList(4);
    L->SetStyle(lbOwnerDrawFixed);
    L->SetItemHeight(15);
    L->SetColor(clYellow);
    L->GetFont()->SetColor(clRed);
    struct Draw {
        TWinControl* Control;
        int Index;
        TRect Rect;
        TOwnerDrawState State;
        TColor Brush;
        TColor Font;
    };
    std::vector<Draw> Draws;
    // The brush and font colours are recorded before the handler draws, so they are the ones the
    // list prepared. The fill then gives each row a known background for the pixel checks below.
    L->OnDrawItem = [&](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        TCanvas* C = L->GetCanvas();
        Draws.push_back({Control, Index, Rect, State, C->GetBrush()->GetColor(), C->GetFont()->GetColor()});
        C->FillRect(Rect);
    };
    L->SetItemIndex(1);
    ShowForm();
    L->SetFocus();
    // Drops the draws caused by showing and focusing. Invalidate and Update then paint the whole
    // list at once, giving one entry for each of the four rows.
    Draws.clear();
    L->Invalidate();
    L->Update();
    ASSERT_EQ(Draws.size(), 4u);
    for (const Draw& D : Draws) {
        SCOPED_TRACE(D.Index);
        EXPECT_EQ(D.Control, L);
        EXPECT_EQ(D.Rect, (TRect{0, 15 * D.Index, L->GetClientWidth(), 15 * D.Index + 15}));
        const bool Selected = D.Index == 1;
        EXPECT_EQ(D.State, Selected ? (TOwnerDrawState{odSelected, odFocused}) : TOwnerDrawState{});
        EXPECT_EQ(D.Brush, Selected ? clHighlight : clYellow);
        EXPECT_EQ(D.Font, Selected ? clHighlightText : clRed);
    }
    // The list draws the dotted focus rectangle over the handler's fill: every
    // other pixel of the row's frame inverted, the inside left alone.
    const win::HWND H = L->GetHandle();
    // Window pixels are counted from the window's outer corner, borders included, so the distance
    // from there to the client origin is added to client coordinates.
    win::POINT Origin{0, 0};
    win::ClientToScreen(H, &Origin);
    win::RECT W;
    win::GetWindowRect(H, &W);
    auto Pixel = [&](int X, int Y) {
        return win::GetWindowPixel(H, Origin.x - W.left + X, Origin.y - W.top + Y);
    };
    const win::COLORREF Highlight = win::GetSysColor(win::COLOR_HIGHLIGHT);
    // Row 1 starts at y = 15. XOR with 0xFFFFFF inverts a colour, so the frame pixel at x = 1 is
    // inverted, its neighbour at x = 2 is not, and (5, 20) lies inside the frame.
    EXPECT_EQ(Pixel(1, 15), Highlight ^ 0xFFFFFF);
    EXPECT_EQ(Pixel(2, 15), Highlight);
    EXPECT_EQ(Pixel(5, 20), Highlight);
    EXPECT_EQ(Pixel(1, 0), win::RGB(255, 255, 0)) << "no focus rectangle on an unfocused row";
}

TEST_F(ListBoxTest, VariableRowsAskTheMeasureHandler) {
    auto* L = Add<TListBox>(10, 10, 150, 100);
    L->SetStyle(lbOwnerDrawVariable);
    std::vector<TWinControl*> Controls;
    // Index sets the height, so the rows are 10, 12 and 14 high. Row 2 therefore starts at 22 and
    // ends at 36.
    L->OnMeasureItem = [&](TWinControl* Control, int Index, int& Height) {
        Controls.push_back(Control);
        EXPECT_EQ(Height, 16) << "starts at the item height";
        Height = 10 + 2 * Index;
    };
    L->GetItems()->SetCommaText("a,b,c");
    ShowForm();
    // The items were added before the window existed, and each is still measured exactly once.
    ASSERT_EQ(Controls.size(), 3u);
    EXPECT_EQ(Controls[0], L);
    EXPECT_EQ(L->ItemRect(2), (TRect{0, 22, L->GetClientWidth(), 36}));
    // Without a handler each row takes the item height.
    L->OnMeasureItem = nullptr;
    L->GetItems()->Add("d");
    // Compares just the height of the new row, so the result does not depend on where the earlier
    // rows end.
    EXPECT_EQ(L->ItemRect(3).bottom - L->ItemRect(3).top, 16);
}

TEST_F(ListBoxTest, UserSelectionRaisesOnClick) {
    auto* L = AddList(5);
    int Clicks = 0;
    L->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, L);
        ++Clicks;
    };
    ShowForm();
    L->SetItemIndex(1);
    EXPECT_EQ(Clicks, 0) << "not for the program's selection";
    // With rows 13 high, y = 41 falls in row 3, which spans 39 to 52.
    ClickAt(L, 5, 13 * 3 + 2);
    EXPECT_EQ(L->GetItemIndex(), 3);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(L->Focused());
    // A selection moved by the keyboard counts as the user's, just like a click.
    Press(win::VK_DOWN);
    EXPECT_EQ(L->GetItemIndex(), 4);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ListBoxTest, StoredInFormDescriptions) {
    // The items stand unsorted and before Sorted, so the list has to put them in order when that
    // property is read. The written block below differs from this one in exactly that: 'a' comes
    // before 'b'.
    const char* const Text = R"(object Form1: TForm
  Left = 10
  Top = 10
  Width = 200
  Height = 200
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    ItemHeight = 14
    Items.Strings = (
      'b'
      'a')
    Sorted = True
    Style = lbOwnerDrawFixed
    TabOrder = 0
  end
end
)";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* L = dynamic_cast<TListBox*>(Root->FindComponent("ListBox1"));
    ASSERT_TRUE(L);
    EXPECT_EQ(Texts(L->GetItems()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(L->GetStyle(), lbOwnerDrawFixed);
    EXPECT_EQ(L->GetItemHeight(), 14);
    const std::string Written = WriteComponent(Root.get());
    // Cuts from the list box to the end of the text, leaving the form's own properties out of the
    // comparison.
    const std::string Block = Written.substr(Written.find("  object ListBox1"));
    EXPECT_EQ(Block, R"(  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    ItemHeight = 14
    Items.Strings = (
      'a'
      'b')
    Sorted = True
    Style = lbOwnerDrawFixed
    TabOrder = 0
  end
end
)");
}
