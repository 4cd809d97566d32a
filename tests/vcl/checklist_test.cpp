// SPDX-License-Identifier: MIT
// The check list box: toggling by pointer and Space, states that follow their
// items, the check boxes it paints and its stored form.
#include "stdctrls_fixture.h"

#include "vcl/CheckLst.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

// Drives a three-item check list box with simulated clicks, keys and pixel reads. AddList fills it
// in unsorted order, hooks OnClickCheck to the shared counter Checks and shows the form before a
// test clicks or looks at pixels. The click helpers work out their points from ItemRect, so they
// follow an item wherever it stands. The stored form test makes no such list and reads a form from
// text instead.
class CheckListTest : public FormFixture {
protected:
    TCheckListBox* AddList() {
        auto* L = Add<TCheckListBox>(10, 10, 150, 100);
        for (const char* S : {"cherry", "apple", "banana"})
            L->GetItems()->Add(S);
        L->OnClickCheck = [this](TObject*) { ++Checks; };
        ShowForm();
        return L;
    }
    // The middle of an item's check box, and of its text.
    static void ClickCheckBox(TCheckListBox* L, int Index) {
        const TRect R = L->ItemRect(Index);
        ClickAt(L, R.left + TCheckListBox::CheckWidth / 2, (R.top + R.bottom) / 2);
    }
    static void ClickText(TCheckListBox* L, int Index) {
        const TRect R = L->ItemRect(Index);
        ClickAt(L, R.left + 40, (R.top + R.bottom) / 2);
    }
    int Checks = 0;
};

} // namespace

TEST_F(CheckListTest, ClicksOnTheBoxAndSpaceMoveTheStateOn) {
    struct Row {
        const char* Name;
        bool AllowGrayed;
        TCheckBoxState After[3];
    } Rows[] = {
        {"two states", false, {cbChecked, cbUnchecked, cbChecked}},
        {"with grayed", true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    for (const Row& R : Rows) {
        // SetUp runs once for a whole test, so each row drops the form and builds a fresh one, and
        // its list starts unchecked.
        Form.reset();
        SetUp();
        Checks = 0;
        TCheckListBox* L = AddList();
        L->SetAllowGrayed(R.AllowGrayed);
        for (int I = 0; I < 3; ++I) {
            // From unchecked, two states give checked, unchecked, checked; with grayed allowed the
            // order is grayed, checked, unchecked, which ends where it began.
            ClickCheckBox(L, 1);
            EXPECT_EQ(L->GetState(1), R.After[I]) << R.Name << " click " << I;
        }
        EXPECT_EQ(Checks, 3) << R.Name;
        EXPECT_EQ(L->GetState(0), cbUnchecked) << R.Name;
    }
    TCheckListBox* L = AddList();
    Checks = 0;
    ClickText(L, 2); // selects, does not check
    EXPECT_EQ(L->GetItemIndex(), 2);
    EXPECT_FALSE(L->GetChecked(2));
    Type(" ");
    EXPECT_TRUE(L->GetChecked(2));
    EXPECT_EQ(Checks, 1);
    // A disabled item ignores the click on its box, so Checks is still 1 from the Space above.
    L->SetItemEnabled(0, false);
    ClickCheckBox(L, 0);
    EXPECT_FALSE(L->GetChecked(0));
    EXPECT_EQ(Checks, 1);
    EXPECT_THROW(L->GetChecked(3), EListError);
}

TEST_F(CheckListTest, StatesFollowTheirItemsAndObjectsStayTheProgramsOwn) {
    TCheckListBox* L = AddList();
    // The marker is a local variable, so the list may hold its address but must never delete it.
    TStringList Marker;
    L->GetItems()->PutObject(0, &Marker);
    L->SetChecked(0, true);   // cherry
    L->SetState(2, cbGrayed); // banana
    // Cherry goes from 0 to 2 with its check and marker, banana from 2 to 1 with its gray, and
    // apple comes to 0 unchecked.
    L->SetSorted(true);       // apple, banana, cherry; the window is made again
    EXPECT_EQ(L->GetItems()->Get(2), "cherry");
    EXPECT_TRUE(L->GetChecked(2));
    EXPECT_EQ(L->GetState(1), cbGrayed);
    EXPECT_FALSE(L->GetChecked(0));
    EXPECT_EQ(L->GetItems()->GetObject(2), &Marker);
    L->GetItems()->Put(2, "date");
    EXPECT_TRUE(L->GetChecked(2));
    EXPECT_EQ(L->GetItems()->GetObject(2), &Marker);
    // Deleting and adding many items leaves no state behind on a new one.
    for (int I = 0; I < 100; ++I) {
        // In the sorted list "x" lands after "date", so the last index is the new item and not one
        // of the first three.
        L->GetItems()->Add("x");
        L->SetChecked(L->GetItems()->GetCount() - 1, true);
        L->GetItems()->Delete(L->GetItems()->GetCount() - 1);
    }
    L->GetItems()->Add("zz");
    EXPECT_FALSE(L->GetChecked(3));
}

TEST_F(CheckListTest, PaintsCheckBoxesLeftOfTheItems) {
    TCheckListBox* L = AddList();
    L->SetChecked(0, true);
    L->SetState(1, cbGrayed);
    win::PumpMessages();
    // Reads a pixel counted from the top left of a 13 pixel box, which starts one pixel in and is
    // centred in its row: in a row 16 high it begins (16 - 13) / 2 = 1 pixel down.
    auto Box = [&](int Index, int X, int Y) {
        const TRect R = L->ItemRect(Index);
        return PixelAt(L, R.left + 1 + X, R.top + (R.bottom - R.top - 13) / 2 + Y);
    };
    EXPECT_EQ(Box(0, 0, 0), test_support::Shadow);       // the flat frame
    EXPECT_EQ(Box(2, 6, 6), test_support::WindowColour); // unchecked: white inside
    EXPECT_EQ(Box(0, 6, 7), win::RGB(0, 0, 0));          // the tick
    EXPECT_EQ(Box(1, 1, 1), test_support::Face);         // grayed: the face
    EXPECT_EQ(Box(1, 6, 7), test_support::Shadow);       // and a grey tick
}

TEST_F(CheckListTest, ReadsAndWritesItsStoredForm) {
    const char* Text =
        "object Form1: TForm\n  object CheckListBox1: TCheckListBox\n    Left = 8\n    Top = 8\n"
        "    Width = 121\n    Height = 97\n    AllowGrayed = True\n    Flat = False\n"
        "    ItemHeight = 16\n    Items.Strings = (\n      'one'\n      'two')\n    TabOrder = 0\n"
        "  end\nend\n";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* L = dynamic_cast<TCheckListBox*>(Root->FindComponent("CheckListBox1"));
    ASSERT_TRUE(L);
    EXPECT_TRUE(L->GetAllowGrayed());
    EXPECT_FALSE(L->GetFlat());
    EXPECT_EQ(L->GetItems()->GetCount(), 2);
    const std::string Written = WriteComponent(Root.get());
    EXPECT_NE(Written.find("AllowGrayed = True"), std::string::npos) << Written;
    // The text above leaves out most of the form's own lines, so the first writing is compared
    // with a second one and not with the text.
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written);
}
