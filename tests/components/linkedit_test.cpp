// SPDX-License-Identifier: MIT
// TLinkEdit97 on a form: the side button, strip, formatting rectangle, arrow
// zone and frame in pixels, the minimum width, paste and cut refused, the
// OnButton events with the edit as Sender, the down state, the hidden button,
// a new button width, and the stored properties.
#include "../support/stored_text.h"
#include "plusedit_fixture.h"

#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/StdCtrls.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// Returns the first child that has a window of its own, which passes over the side button, or null
// if there is none. Tests use the result without a check, relying on the strip made by the
// constructor.
TWinControl* Strip(TWinControl* Edit) {
    for (int I = 0; I < Edit->GetControlCount(); ++I)
        if (auto* W = dynamic_cast<TWinControl*>(Edit->GetControl(I))) return W;
    return nullptr;
}

// The edit's text area as the window itself reports it, in client coordinates. Asking for the
// handle creates the window if there is none yet.
TRect FormattingRect(TWinControl* Edit) {
    win::RECT R{};
    win::SendMessage(Edit->GetHandle(), win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    return R;
}

// Window coordinates, border included.
win::COLORREF Pixel(TWinControl* Edit, int X, int Y) {
    // These coordinates run 2 ahead of the client ones used for the button and strip: a button at
    // client column 101 starts at window column 103.
    return win::GetWindowPixel(Edit->GetHandle(), X, Y);
}

// Really moves the pointer, so it also changes what is hovered for later checks. Comparing handles
// works because loading a system cursor gives the same shared handle each time.
bool ArrowAt(TControl* Edit, int X, int Y) {
    MoveTo(Edit, X, Y);
    return win::GetCursor() == win::LoadCursor(nullptr, win::IDC_ARROW);
}

// The pixel numbers in these tests follow from the 121 x 19 size given here. The border leaves a
// client width of 117, and the button ends one column before that, at 116.
class LinkEditTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        Edit = Add<TLinkEdit97>(20, 30, 121, 19);
        Edit->SetName("LinkEdit1");
    }
    TLinkEdit97* Edit = nullptr;
};

} // namespace

TEST_F(LinkEditTest, ConstructedButtonAndStrip) {
    TToolbarButton97* B = SideButton(Edit);
    ASSERT_TRUE(B && Strip(Edit));
    EXPECT_EQ(B->GetOwner(), Edit);
    EXPECT_EQ(Strip(Edit)->GetOwner(), Edit);
    EXPECT_EQ(Edit->GetBtnWidth(), 15);
    EXPECT_EQ(Edit->GetBtnNumGlyphs(), 1);
    EXPECT_EQ(Edit->GetBtnLayout(), toolbar97::blGlyphLeft);
    EXPECT_EQ(Edit->GetBtnMargin(), -1);
    EXPECT_EQ(Edit->GetBtnSpacing(), 4);
    EXPECT_FALSE(Edit->GetBtnAllowDown());
    // AllowAllUp matters only once the button is in a group: it lets a second click release it.
    // Group 0 is what makes it an ordinary push button until BtnAllowDown is set.
    EXPECT_TRUE(B->GetAllowAllUp());
    EXPECT_EQ(B->GetGroupIndex(), 0);
    EXPECT_FALSE(Edit->GetBtnGlyph()->GetEmpty()) << "the ELLIPSIS glyph";
    EXPECT_TRUE(Edit->GetBtnMask()->GetEmpty());
    EXPECT_EQ(Edit->GetBtnCaption(), "");
    // Writes go to the button, reads come from it.
    Edit->SetBtnCaption("...");
    Edit->SetBtnSpacing(2);
    EXPECT_EQ(B->GetCaption(), "...");
    EXPECT_EQ(B->GetSpacing(), 2);
}

TEST_F(LinkEditTest, GeometryOfAnAboutField) {
    // Gives the focus somewhere else to go, so that the inactive frame can be seen first.
    auto* Other = Add<TEdit>(20, 100, 121, 21);
    ShowForm();
    Other->SetFocus();
    win::PumpMessages();
    TToolbarButton97* B = SideButton(Edit);
    // The left edge is the edit's width less 5 less the button width: 121 - 5 - 15 = 101. The
    // strip takes the two columns before it, and the text ends one column before the strip, at 98.
    EXPECT_EQ(B->GetBoundsRect(), (TRect{101, 0, 116, 14}));
    EXPECT_EQ(Strip(Edit)->GetBoundsRect(), (TRect{99, 0, 101, 22}));
    EXPECT_EQ(FormattingRect(Edit), (TRect{0, 0, 98, 14}));
    // The arrow zone: client columns 104 to 114, rows 0 to 12.
    EXPECT_FALSE(ArrowAt(Edit, 103, 5));
    // The zone starts three columns inside the button, 101 + 3 = 104, and ends one column short of
    // its right edge.
    EXPECT_TRUE(ArrowAt(Edit, 104, 0));
    EXPECT_TRUE(ArrowAt(Edit, 114, 12));
    EXPECT_FALSE(ArrowAt(Edit, 50, 5));
    // The inactive frame (102, 2, 119, 17) is in the highlight colour, as the
    // flat border's inner ring; focused, the active look: a button-face left
    // column, then a raised bevel.
    EXPECT_EQ(Pixel(Edit, 102, 2), Light);
    EXPECT_EQ(Pixel(Edit, 118, 10), Light);
    EXPECT_EQ(Pixel(Edit, 110, 16), Light);
    Edit->SetFocus();
    // Lets the repaint caused by the focus change happen before the pixels are read.
    win::PumpMessages();
    EXPECT_EQ(Pixel(Edit, 102, 2), Face);
    EXPECT_EQ(Pixel(Edit, 102, 16), Face);
    EXPECT_EQ(Pixel(Edit, 103, 2), Light);
    EXPECT_EQ(Pixel(Edit, 110, 2), Light);
    EXPECT_EQ(Pixel(Edit, 118, 2), Shadow) << "the bevel's top-right corner belongs to the right edge";
    EXPECT_EQ(Pixel(Edit, 118, 10), Shadow);
    EXPECT_EQ(Pixel(Edit, 110, 16), Shadow);
    EXPECT_EQ(Pixel(Edit, 119, 10), Face) << "outside the frame: the sunken border";
}

TEST_F(LinkEditTest, NeverNarrowerThanTheButtonPlusFour) {
    ShowForm();
    Edit->SetWidth(10);
    EXPECT_EQ(Edit->GetWidth(), 19);
    // At the minimum width of 15 + 4 = 19 the button starts at 19 - 5 - 15 = -1, so its first
    // column lies outside the client area.
    EXPECT_EQ(SideButton(Edit)->GetBoundsRect(), (TRect{-1, 0, 14, 14}));
    Edit->SetBtnwidth(40);
    EXPECT_EQ(Edit->GetWidth(), 44);
    // Past the largest window size the button stops growing.
    Edit->SetBtnwidth(std::numeric_limits<int>::max());
    // The largest width, 32767, less the four columns kept beside the button. Limiting the button
    // first also keeps the sum of button and four from overflowing an int.
    EXPECT_EQ(Edit->GetBtnWidth(), 32763);
    EXPECT_EQ(Edit->GetWidth(), 32767);
    Edit->SetBtnwidth(std::numeric_limits<int>::min());
    // A negative width counts as zero.
    EXPECT_EQ(Edit->GetBtnWidth(), 0);
}

// Up to three columns into the button the pointer shows what it shows over
// the text, the strip included, on every edit with a side button.
TEST_F(LinkEditTest, TheEditsCursorStaysOverTheStrip) {
    const win::HCURSOR IBeam = win::LoadCursor(nullptr, win::IDC_IBEAM);
    // The three classes share the side button through this base class, and with the same width of
    // 121 each has its strip at column 99, so one set of columns serves them all.
    TCustomLinkEdit97* const Edits[] = {Edit, Add<TComboBox97>(20, 60, 121, 19),
                                        Add<TFontComboBox97>(20, 90, 121, 19)};
    ShowForm();
    for (TCustomLinkEdit97* E : Edits) {
        SCOPED_TRACE(E->ClassName());
        ASSERT_EQ(Strip(E)->GetLeft(), 99);
        MoveTo(E, 50, 5);
        ASSERT_EQ(win::GetCursor(), IBeam) << "over the text";
        // Columns 99 and 100 are the strip, 101 to 103 the first three of the button; 104 is where
        // the arrow takes over.
        for (int X = 99; X <= 103; ++X) {
            MoveTo(E, X, 5);
            EXPECT_EQ(win::GetCursor(), IBeam) << "column " << X;
        }
        EXPECT_TRUE(ArrowAt(E, 104, 5));
        // With the editor off, the strip shows the edit's arrow as well.
        E->SetEditorEnabled(false);
        // Goes back over the text first, so that the arrow left from column 104 is not what the
        // strip is judged by.
        MoveTo(E, 50, 5);
        EXPECT_TRUE(ArrowAt(E, 100, 5));
        E->SetEditorEnabled(true);
    }
}

TEST_F(LinkEditTest, NewButtonWidthMovesButtonStripAndText) {
    ShowForm();
    // Taken before the change, because the new width is expected to replace the window and with it
    // the handle.
    const win::HWND Before = Edit->GetHandle();
    Edit->SetBtnwidth(20);
    EXPECT_NE(Edit->GetHandle(), Before) << "a new window";
    // 121 - 5 - 20 = 96, and the strip, the end of the text and the arrow zone move left by the
    // same five columns.
    EXPECT_EQ(SideButton(Edit)->GetBoundsRect(), (TRect{96, 0, 116, 14}));
    EXPECT_EQ(Strip(Edit)->GetLeft(), 94);
    EXPECT_EQ(FormattingRect(Edit), (TRect{0, 0, 93, 14}));
    EXPECT_TRUE(ArrowAt(Edit, 99, 5));
    EXPECT_FALSE(ArrowAt(Edit, 98, 5));
}

TEST_F(LinkEditTest, PasteAndCutOnlyWhileTheTextMayBeEdited) {
    ShowForm();
    struct Row {
        const char* Name;
        bool ReadOnly;
        bool EditorEnabled;
        bool Allowed;
    } Rows[] = {
        {"editable", false, true, true},
        {"read-only", true, true, false},
        {"editor disabled", false, false, false},
        {"both", true, false, false},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Edit->SetReadOnly(R.ReadOnly);
        Edit->SetEditorEnabled(R.EditorEnabled);
        Edit->SetText("abc");
        // Set again for each row, because a permitted cut leaves "abc" on the clipboard. In a
        // refused row "xyz" must still be there at the end.
        win::SetClipboardText("xyz");
        Edit->SelectAll();
        Edit->PasteFromClipboard();
        EXPECT_EQ(Edit->GetText(), R.Allowed ? "xyz" : "abc");
        // Puts the text back after a permitted paste, so that the cut starts from "abc" in every
        // row.
        Edit->SetText("abc");
        Edit->SelectAll();
        Edit->CutToClipboard();
        EXPECT_EQ(Edit->GetText(), R.Allowed ? "" : "abc");
        EXPECT_EQ(win::GetClipboardText(), R.Allowed ? "abc" : "xyz");
    }
    EXPECT_EQ(win::headless::BeepCount(), 0) << "refused silently";
    // Read-only, the button still works.
    int Clicks = 0;
    Edit->OnButtonClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Clicks;
    };
    // The last row also left the editor disabled, so the click below has to work with both
    // restrictions on.
    Edit->SetReadOnly(true);
    ClickAt(SideButton(Edit), 5, 5);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(LinkEditTest, ButtonEventsCarryTheEditAndButtonCoordinates) {
    auto* Other = Add<TEdit>(20, 100, 121, 21);
    ShowForm();
    Other->SetFocus();
    std::vector<std::string> Log;
    // Makes a handler that checks the sender and logs a fixed word. It refers to the local Log, so
    // it may be called only while this test is running.
    auto Note = [&](const char* What) {
        return [&Log, this, What](TObject* Sender) {
            EXPECT_EQ(Sender, Edit) << What;
            Log.push_back(What);
        };
    };
    Edit->OnButtonClick = Note("click");
    Edit->OnButtonMouseEnter = Note("enter");
    Edit->OnButtonMouseExit = Note("exit");
    Edit->OnButtonMouseDown = [&](TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
        EXPECT_EQ(Sender, Edit);
        EXPECT_EQ(Button, mbLeft);
        EXPECT_TRUE(Edit->Focused()) << "the focus moved in before the application hears of the press";
        Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
    };
    Edit->OnButtonMouseUp = [&](TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
        EXPECT_EQ(Sender, Edit);
        Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    };
    Edit->OnButtonMouseMove = [&](TObject* Sender, TShiftState, int X, int Y) {
        EXPECT_EQ(Sender, Edit);
        Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    MoveTo(Edit, 50, 5);
    // Comes from the text area, so the pointer really enters the button. The 4 and 6 are the
    // button's own coordinates and must reach the application unchanged.
    MoveTo(SideButton(Edit), 4, 6);
    // Cancelling the button's hot look makes it report its exit just before
    // each entry it reports (at the entry, and again at later movements).
    std::vector<std::string> Crossings;
    for (const std::string& L : Log)
        if (L == "exit" || L == "enter") Crossings.push_back(L);
    // Checked before the loop, which steps in pairs and reads the element at I + 1.
    ASSERT_GE(Crossings.size(), 2u);
    ASSERT_EQ(Crossings.size() % 2, 0u);
    for (std::size_t I = 0; I < Crossings.size(); I += 2) {
        EXPECT_EQ(Crossings[I], "exit");
        EXPECT_EQ(Crossings[I + 1], "enter");
    }
    EXPECT_EQ(Log.front(), "move 4,6") << "in the button's own coordinates";
    Log.clear();
    ClickAt(SideButton(Edit), 4, 6);
    const auto Down = std::find(Log.begin(), Log.end(), "down 4,6");
    const auto Up = std::find(Log.begin(), Log.end(), "up 4,6");
    const auto Click = std::find(Log.begin(), Log.end(), "click");
    // Only the click needs this check. A missing "up" would sit at the end of the log and fail the
    // comparison with the click, and a missing "down" would fail the one with "up".
    ASSERT_NE(Click, Log.end());
    EXPECT_LT(Down, Up);
    EXPECT_LT(Up, Click) << "as the flat button raises them";
    EXPECT_TRUE(Edit->Focused());
    int Double = 0;
    Edit->OnButtonDblClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Double;
    };
    // No time has passed on the simulated clock since the click before, and the spot is the same,
    // so this press counts as the second half of a double click.
    ClickAt(SideButton(Edit), 4, 6);
    EXPECT_EQ(Double, 1);
}

TEST_F(LinkEditTest, AllowDownKeepsTheButtonDown) {
    ShowForm();
    TToolbarButton97* B = SideButton(Edit);
    // In group 0 the button cannot stay down, so this call has no effect until BtnAllowDown moves
    // it to group 1.
    Edit->BtnDown();
    EXPECT_FALSE(B->GetDown()) << "without BtnAllowDown";
    Edit->SetBtnAllowDown(true);
    EXPECT_EQ(B->GetGroupIndex(), 1);
    ClickAt(B, 5, 5);
    EXPECT_TRUE(B->GetDown());
    // Without this pause the next click would follow at once on the same spot and count as a
    // double click instead of a second single one.
    win::headless::AdvanceTime(1000);
    ClickAt(B, 5, 5);
    EXPECT_FALSE(B->GetDown());
    Edit->BtnDown();
    EXPECT_TRUE(B->GetDown());
    Edit->BtnUp();
    EXPECT_FALSE(B->GetDown());
    Edit->SetBtnAllowDown(false);
    EXPECT_EQ(B->GetGroupIndex(), 0);
}

TEST_F(LinkEditTest, HiddenButtonGivesTheTextTheWholeWidth) {
    ShowForm();
    Edit->SetBtnVisible(false);
    EXPECT_FALSE(SideButton(Edit)->GetVisible());
    EXPECT_FALSE(Strip(Edit)->GetVisible());
    // With button and strip gone the text reaches to 115, two short of the client width of 117.
    // Showing the button again has to bring back 98.
    EXPECT_EQ(FormattingRect(Edit), (TRect{0, 0, 115, 14}));
    // Column 110 was inside the arrow zone while the button was visible.
    EXPECT_FALSE(ArrowAt(Edit, 110, 5));
    // Focused, the frame stays inactive while the button is hidden.
    Edit->SetFocus();
    win::PumpMessages();
    EXPECT_EQ(Pixel(Edit, 118, 10), Light);
    Edit->SetBtnVisible(true);
    EXPECT_EQ(FormattingRect(Edit), (TRect{0, 0, 98, 14}));
}

TEST_F(LinkEditTest, OnADesignerTheFrameIsActiveEvenHidden) {
    ShowForm();
    Edit->SetDesigning(true);
    Edit->SetBtnVisible(false);
    // No focus is given and the button is hidden, which would mean an inactive frame at run time;
    // designing alone has to turn it active.
    Edit->RedrawButton();
    EXPECT_EQ(Pixel(Edit, 102, 2), Face);
    EXPECT_EQ(Pixel(Edit, 118, 10), Shadow);
}

TEST_F(LinkEditTest, EasyStyleFrameFollowsThePointerUntilTheFocusLeaves) {
    auto* Other = Add<TEdit>(20, 100, 121, 21);
    Edit->SetBehaviour(mbEasyStyle);
    ShowForm();
    MoveTo(Edit, 50, 5);
    EXPECT_EQ(Pixel(Edit, 118, 10), Shadow) << "hovered";
    EXPECT_EQ(Pixel(Edit, 0, 0), Shadow) << "the hover frame stands with the active frame";
    Edit->SetFocus();
    Other->SetFocus();
    // The pointer has not moved since it entered, so a frame that went by hovering alone would
    // still be active here.
    win::PumpMessages();
    EXPECT_EQ(Pixel(Edit, 118, 10), Light) << "the focus left while the pointer stayed";
    MoveTo(Edit, 60, 5);
    EXPECT_EQ(Pixel(Edit, 118, 10), Light) << "until the pointer leaves and enters again";
    MoveTo(Other, 5, 5);
    // The pointer has been over another control, so this is a new entry, and it makes the frame
    // active again without any focus.
    MoveTo(Edit, 50, 5);
    EXPECT_EQ(Pixel(Edit, 118, 10), Shadow);
    Edit->SetBehaviour(mb97Style);
    // Leaves and enters again under the new setting, so that the result does not come from the
    // hover state before the switch.
    MoveTo(Other, 5, 5);
    MoveTo(Edit, 50, 5);
    EXPECT_EQ(Pixel(Edit, 118, 10), Light) << "mb97Style: only the focus activates";
}

TEST_F(LinkEditTest, StoredProperties) {
    Edit->SetBtnCaption("Go");
    Edit->SetBtnwidth(18);
    Edit->SetBtnAllowDown(true);
    Edit->SetBehaviour(mbEasyStyle);
    Form->SetName("Form1");
    const std::string Text = WriteComponent(Form.get());
    const std::string Block = Text.substr(Text.find("object LinkEdit1"));
    // The layout is stored although it still has its constructed value, and so is the built-in
    // glyph; the properties in the next check are left out at theirs.
    EXPECT_TRUE(test_support::StoredInOrder(Block, {"MouseBehaviour = mbEasyStyle", "BtnAllowDown = True",
                                                    "BtnCaption = 'Go'", "BtnGlyph.Data = {",
                                                    "BtnLayout = blGlyphLeft", "BtnWidth = 18"}));
    EXPECT_TRUE(test_support::StoresNone(Block, {"BtnMargin", "BtnNumGlyphs", "BtnSpacing", "BtnMask.Data"}));
    auto Read = ReadNewComponent<TForm>(Text);
    auto* Copy = dynamic_cast<TLinkEdit97*>(Read->FindComponent("LinkEdit1"));
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->GetBtnCaption(), "Go");
    EXPECT_EQ(Copy->GetBtnWidth(), 18);
    EXPECT_TRUE(Copy->GetBtnAllowDown());
    // Compares the whole text, so a property lost, added or put in another order by the round trip
    // shows up even if it is not named above.
    EXPECT_EQ(WriteComponent(Read.get()), Text);
}
