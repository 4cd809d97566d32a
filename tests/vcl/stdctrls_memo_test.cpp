// SPDX-License-Identifier: MIT
// TMemo on a form: keys across lines, Lines in step with the window, the
// pointer and the wheel, the scroll bars, and the memo in form descriptions.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Memo.h"

#include <functional>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;
using test_support::PixelAt;

namespace {

class MemoTest : public FormFixture {
protected:
    // Most tests call this before ShowForm, so the text is then set before the form is shown and
    // has to reach the window when it appears.
    TMemo* MakeMemo(const std::string& Text, int Width = 200, int Height = 100) {
        TMemo* M = Add<TMemo>(10, 10, Width, Height);
        M->SetText(Text);
        return M;
    }
    // The answer is the zero-based index of the top row, so 0 means the view is not scrolled.
    static int FirstVisible(TMemo* M) {
        return static_cast<int>(win::SendMessage(M->GetHandle(), win::EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    // Counts the window's rows, not the entries of Lines. Wrapped rows count one by one, and a
    // text that ends in a break has one more, empty row.
    static int LineCount(TMemo* M) {
        return static_cast<int>(win::SendMessage(M->GetHandle(), win::EM_GETLINECOUNT, 0, 0));
    }
};

// The last line ends in a break too, so Numbered(200) fills rows 0 to 199 and leaves an empty row
// 200 for the caret.
std::string Numbered(int Count) {
    std::string s;
    for (int i = 0; i < Count; ++i)
        s += "line " + std::to_string(i) + "\n";
    return s;
}

// One keyboard case: Text and SelStart give the state before Input, the Want fields the state
// after it. Offsets count a line break as one character, so in "ab\ncd" the "c" is at 3. Setup is
// optional and runs before the form is shown.
struct KeyRow {
    const char* Name;
    const char* Text;
    int SelStart;
    std::function<void()> Input;
    const char* WantText;
    int WantSelStart;
    int WantSelLength;
    std::function<void(TMemo*)> Setup = nullptr;
};

} // namespace

TEST_F(MemoTest, Keys) {
    const std::vector<KeyRow> Rows = {
        {"enter breaks the line", "abcd", 2, [] { Press(win::VK_RETURN); }, "ab\ncd", 3, 0},
        {"ctrl+enter breaks the line without WantReturns", "abcd", 2,
         [] { WithModifier(win::VK_CONTROL, win::VK_RETURN); }, "ab\ncd", 3, 0,
         [](TMemo* M) { M->SetWantReturns(false); }},
        {"enter without WantReturns types nothing", "abcd", 2, [] { Press(win::VK_RETURN); }, "abcd", 2, 0,
         [](TMemo* M) { M->SetWantReturns(false); }},
        {"tab types a tab with WantTabs", "ab", 1, [] { Press(win::VK_TAB); }, "a\tb", 2, 0,
         [](TMemo* M) { M->SetWantTabs(true); }},
        {"tab without WantTabs leaves the memo alone", "ab", 1, [] { Press(win::VK_TAB); }, "ab", 1, 0},
        {"backspace at a line start joins the lines", "ab\ncd", 3, [] { Press(win::VK_BACK); }, "abcd", 2, 0},
        {"down keeps the column", "abcdef\nabcdef", 4, [] { Press(win::VK_DOWN); }, "abcdef\nabcdef", 11, 0},
        {"down past a short line comes back to the column", "abcdef\nab\nabcdef", 4,
         [] {
             // Column 4 is past the end of "ab", so the first key stops at offset 9. The memo must
             // remember column 4 all the same: the third line starts at 10, and 10 + 4 = 14.
             Press(win::VK_DOWN);
             Press(win::VK_DOWN);
         },
         "abcdef\nab\nabcdef", 14, 0},
        {"up on the first line stays", "abc\ndef", 1, [] { Press(win::VK_UP); }, "abc\ndef", 1, 0},
        {"home and end act on the line", "abc\ndefg\nh", 6,
         [] {
             // The second line starts at 4. End goes to 8 and "!" moves the caret to 9; Home
             // returns to 4 and "<" leaves it at 5. The first and third lines must stay untouched.
             Press(win::VK_END);
             Type("!");
             Press(win::VK_HOME);
             Type("<");
         },
         "abc\n<defg!\nh", 5, 0},
        {"ctrl+end and ctrl+home go to the ends of the text", "abc\ndef", 1,
         [] {
             // Ctrl+End reaches offset 7, behind the last line, where the "!" lands. Ctrl+Home
             // then goes to 0, not just to the start of the second line.
             WithModifier(win::VK_CONTROL, win::VK_END);
             Type("!");
             WithModifier(win::VK_CONTROL, win::VK_HOME);
         },
         "abc\ndef!", 0, 0},
        {"shift+down selects across the line break", "abc\ndef", 1, [] { Shift(win::VK_DOWN); }, "abc\ndef",
         1, 4},
        {"read-only refuses enter", "abc", 1, [] { Press(win::VK_RETURN); }, "abc", 1, 0,
         [](TMemo* M) { M->SetReadOnly(true); }},
        {"undo takes back a line break", "abcd", 2,
         [] {
             // The break moves the caret from 2 to 3. Undo must restore the caret as well as the
             // text, with nothing left selected.
             Press(win::VK_RETURN);
             Ctrl('Z');
         },
         "abcd", 2, 0},
        {"pasted line breaks stay", "ab", 1,
         [] {
             // The clipboard holds a CR LF pair, but the memo's text has a single "\n" for it. The
             // paste therefore adds three characters, and the caret goes from 1 to 4.
             win::SetClipboardText("x\r\ny");
             Ctrl('V');
         },
         "ax\nyb", 4, 0},
        {"the length limit counts line breaks", "ab", 2,
         [] {
             // Two letters and the break make three, "c" makes four, and "d" is refused by the
             // limit of 4.
             Press(win::VK_RETURN);
             Type("cd");
         },
         "ab\nc", 4, 0, [](TMemo* M) { M->SetMaxLength(4); }},
    };
    for (const KeyRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The old form is destroyed before the window system is reset, and the new one is created
        // after it, so no form lives across a reset and no row sees another's state.
        Form.reset();
        win::ResetWindowSystem();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        TMemo* M = MakeMemo(R.Text);
        if (R.Setup) R.Setup(M);
        ShowForm();
        // Input sends keys without naming a target, so the memo must have the focus first.
        M->SetFocus();
        M->SetSelStart(R.SelStart);
        R.Input();
        EXPECT_EQ(M->GetText(), R.WantText);
        EXPECT_EQ(M->GetSelStart(), R.WantSelStart);
        EXPECT_EQ(M->GetSelLength(), R.WantSelLength);
    }
}

TEST_F(MemoTest, LinesFollowTheWindowAndTheWindowFollowsLines) {
    // The same steps run with and without a window, because Lines must give the same answers in
    // both states.
    for (bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed ? "with a window" : "before the window exists");
        Form.reset();
        win::ResetWindowSystem();
        Form = std::make_unique<TForm>(nullptr);
        TMemo* M = MakeMemo("");
        if (Windowed) ShowForm();
        TStrings* L = M->GetLines();
        EXPECT_EQ(L->Count(), 0);
        L->Add("one");
        L->Add("two");
        // Add ends each line with a break, the last one included.
        EXPECT_EQ(M->GetText(), "one\ntwo\n");
        // The lines go from one, two to one, half, two; then ONE, half, two; and Delete(2) drops
        // "two".
        L->Insert(1, "half");
        L->Put(0, "ONE");
        L->Delete(2);
        EXPECT_EQ(M->GetText(), "ONE\nhalf\n");
        EXPECT_EQ(L->Count(), 2);
        EXPECT_EQ(L->Get(1), "half");
        M->SetText("a\nb"); // no break after the last line
        // The last line, "b", is still open, so Add has to close it first. Otherwise the new text
        // would run on as "bc".
        L->Add("c");
        EXPECT_EQ(L->ToVector(), (std::vector<std::string>{"a", "b", "c"}));
        // Three lines have the indexes 0 to 2, so 3 is the first one refused.
        EXPECT_THROW(L->Get(3), EStringListError);
        // A bulk change is one text change.
        int Changes = 0;
        M->OnChange = [&](TObject*) { ++Changes; };
        // Count must already see the five new lines, 3 + 5 = 8, before EndUpdate, while OnChange
        // fires once for all of them.
        L->BeginUpdate();
        for (int i = 0; i < 5; ++i)
            L->Add("x");
        EXPECT_EQ(L->Count(), 8);
        L->EndUpdate();
        EXPECT_EQ(Changes, 1);
        EXPECT_EQ(L->Count(), 8);
        EXPECT_EQ(L->Get(7), "x");
    }
    // Typing changes what Lines reads.
    TMemo* M = MakeMemo("ab\ncd");
    // The form left by the loop's last round is in use again, now with a second memo on it.
    ShowForm();
    M->SetFocus();
    // Offset 5 is the end of "ab\ncd", so Enter opens a third line and the letters go there.
    M->SetSelStart(5);
    Press(win::VK_RETURN);
    Type("ef");
    EXPECT_EQ(M->GetLines()->ToVector(), (std::vector<std::string>{"ab", "cd", "ef"}));
}

TEST_F(MemoTest, CaretPosAndLineMessages) {
    // The four lines start at offsets 0, 4, 10 and 11 and are 3, 5, 0 and 2 characters long. The
    // expected values below follow from these numbers.
    TMemo* M = MakeMemo("abc\ndefgh\n\nij");
    ShowForm();
    M->SetCaretPos(TPoint{3, 1});
    EXPECT_EQ(M->GetSelStart(), 7);
    EXPECT_EQ(M->GetCaretPos().x, 3);
    EXPECT_EQ(M->GetCaretPos().y, 1);
    const win::HWND H = M->GetHandle();
    EXPECT_EQ(LineCount(M), 4);
    struct Row {
        win::UINT Msg;
        long WParam;
        win::LRESULT Want;
    };
    const Row Rows[] = {
        {win::EM_LINEINDEX, 1, 4},     {win::EM_LINEINDEX, 4, -1},   {win::EM_LINEINDEX, -1, 4},
        {win::EM_LINEFROMCHAR, 3, 0},  {win::EM_LINEFROMCHAR, 4, 1}, {win::EM_LINEFROMCHAR, 12, 3},
        {win::EM_LINEFROMCHAR, -1, 1}, {win::EM_LINELENGTH, 5, 5},   {win::EM_LINELENGTH, 10, 0},
    };
    for (const Row& R : Rows)
        EXPECT_EQ(win::SendMessage(H, R.Msg, static_cast<win::WPARAM>(R.WParam), 0), R.Want)
            << R.Msg << " " << R.WParam;
    char Buffer[8] = {};
    // EM_GETLINE reads the buffer's size from its first 16-bit word. The zeroed second byte makes
    // that word 3 on a little-endian machine, so "defgh" is cut to "def".
    Buffer[0] = 3; // room for three bytes, no terminating NUL
    EXPECT_EQ(win::SendMessage(H, win::EM_GETLINE, 1, reinterpret_cast<win::LPARAM>(Buffer)), 3);
    EXPECT_EQ(std::string(Buffer, 3), "def");
}

TEST_F(MemoTest, WordWrapMakesRowsOfTheWindowWidth) {
    TMemo* M = MakeMemo("");
    ShowForm();
    std::string Long;
    for (int i = 0; i < 40; ++i)
        Long += "word ";
    M->SetText(Long);
    const int Wrapped = LineCount(M);
    // The exact number of rows depends on the font, so the test only asks for more than two.
    EXPECT_GT(Wrapped, 2);
    // The rows are the window's; Lines keeps the text's own line, so that a
    // form saves what it read.
    EXPECT_EQ(M->GetLines()->Count(), 1);
    EXPECT_EQ(M->GetLines()->Get(0), Long);
    M->SetWordWrap(false);
    EXPECT_EQ(LineCount(M), 1);
    EXPECT_EQ(M->GetText(), Long); // re-creating the window keeps the text
    // Wrapping is turned on again first, so that the single row below is the work of the scroll
    // bar and not of the earlier SetWordWrap(false).
    M->SetWordWrap(true);
    M->SetScrollBars(ssHorizontal); // a horizontal bar turns wrapping off
    EXPECT_EQ(LineCount(M), 1);
}

TEST_F(MemoTest, ScrollingByKeysWheelAndScrollBar) {
    TMemo* M = MakeMemo(Numbered(200), 200, 100);
    M->SetScrollBars(ssVertical);
    ShowForm();
    M->SetFocus();
    EXPECT_EQ(FirstVisible(M), 0);
    // The caret pulls the view along.
    WithModifier(win::VK_CONTROL, win::VK_END);
    // Row 200 is the empty one behind the last break.
    EXPECT_EQ(M->GetCaretPos().y, 200);
    const int Bottom = FirstVisible(M);
    EXPECT_GT(Bottom, 150);
    WithModifier(win::VK_CONTROL, win::VK_HOME);
    EXPECT_EQ(FirstVisible(M), 0);
    // A page down moves the caret and the view by the rows that fit.
    Press(win::VK_NEXT);
    // Caret and view both start at row 0, so the new top row is the page size itself. It is kept
    // for the click on the bar's track below.
    const int Page = FirstVisible(M);
    EXPECT_GT(Page, 2);
    EXPECT_EQ(M->GetCaretPos().y, Page);
    Press(win::VK_PRIOR);
    EXPECT_EQ(FirstVisible(M), 0);
    EXPECT_EQ(M->GetCaretPos().y, 0);
    // The wheel scrolls three rows a notch and leaves the caret.
    const TPoint Mid = M->ClientToScreen(TPoint{50, 40});
    win::headless::MovePointer(Mid.x, Mid.y);
    // A negative turn scrolls down: two notches of three rows make 6.
    win::headless::Wheel(-2 * win::WHEEL_DELTA);
    EXPECT_EQ(FirstVisible(M), 6);
    EXPECT_EQ(M->GetCaretPos().y, 0);
    // The bar's down arrow steps a row; a click below the thumb pages.
    const int ClientW = M->GetClientWidth();
    const int ClientH = M->GetClientHeight();
    // The bar lies to the right of the client area and is 16 wide, so ClientW + 8 is its middle.
    // Four pixels above the bottom hits the arrow; 24 above is past the arrow, on the track, with
    // the thumb still near the top at row 7 of 201.
    ClickAt(M, ClientW + 8, ClientH - 4);
    EXPECT_EQ(FirstVisible(M), 7);
    ClickAt(M, ClientW + 8, ClientH - 24);
    EXPECT_EQ(FirstVisible(M), 7 + Page);
    EXPECT_EQ(M->GetCaretPos().y, 0);
}

TEST_F(MemoTest, PointerSelectsAcrossLinesAndDoubleClickSelectsAWord) {
    TMemo* M = MakeMemo("alpha beta\ngamma delta");
    ShowForm();
    const win::HWND H = M->GetHandle();
    // EM_POSFROMCHAR packs x and y of the character's top left corner into one value. Three pixels
    // more bring the point safely inside the row.
    auto PointOf = [&](int Index) {
        const win::LRESULT P = win::SendMessage(H, win::EM_POSFROMCHAR, static_cast<win::WPARAM>(Index), 0);
        return TPoint{win::GET_X_LPARAM(P), win::GET_Y_LPARAM(P) + 3};
    };
    const TPoint From = M->ClientToScreen(PointOf(2));
    // The second line starts at 11, so offset 14 is behind "gam". The selection runs from 2 to 14,
    // which is 12 characters with the break.
    const TPoint To = M->ClientToScreen(PointOf(14));
    win::headless::MovePointer(From.x, From.y);
    win::headless::ButtonDown();
    win::headless::MovePointer(To.x, To.y);
    win::headless::ButtonUp();
    EXPECT_TRUE(M->Focused());
    EXPECT_EQ(M->GetSelStart(), 2);
    EXPECT_EQ(M->GetSelLength(), 12);
    EXPECT_EQ(M->GetSelText(), "pha beta\ngam");
    // "delta" covers offsets 17 to 21, so 19 is in the middle of the word. Two clicks on the same
    // point make the double click.
    const TPoint Word = M->ClientToScreen(PointOf(19));
    win::headless::Click(Word.x, Word.y);
    win::headless::Click(Word.x, Word.y);
    EXPECT_EQ(M->GetSelText(), "delta");
}

TEST_F(MemoTest, PaintsSelectionAndScrollBarsInTheClassicLook) {
    TMemo* M = MakeMemo("abc\ndef", 120, 80);
    M->SetScrollBars(ssBoth);
    // The selection has to be painted whether or not the memo has the focus.
    M->SetHideSelection(false);
    ShowForm();
    M->SetSelStart(0);
    // The length counts from the start, so SelStart is set first. Five characters are "abc", the
    // break and "d", which puts exactly one selected letter on the second row.
    M->SetSelLength(5);
    // Waiting paint messages must be handled before pixels are read.
    win::PumpMessages();
    const int W = M->GetClientWidth(), H = M->GetClientHeight();
    // Two pixels of border on each side and 16 for a bar: 120 - 4 - 16 = 100 wide and 80 - 4 - 16
    // = 60 high.
    EXPECT_EQ(W, 120 - 4 - 16);
    EXPECT_EQ(H, 80 - 4 - 16);
    // The second row's selected part is highlighted, the window colour beyond.
    const win::LRESULT P = win::SendMessage(M->GetHandle(), win::EM_POSFROMCHAR, 4, 0);
    EXPECT_EQ(PixelAt(M, win::GET_X_LPARAM(P), win::GET_Y_LPARAM(P) + 1), win::RGB(0, 0, 128));
    EXPECT_EQ(PixelAt(M, W - 2, win::GET_Y_LPARAM(P) + 1), test_support::WindowColour);
    // The bars: raised arrows at the ends, the corner in the face colour.
    EXPECT_EQ(PixelAt(M, W + 1, 1), test_support::Highlight); // the up arrow's raised edge
    EXPECT_EQ(PixelAt(M, W + 3, 3), test_support::Face);
    EXPECT_EQ(PixelAt(M, W + 15, 15), win::RGB(0, 0, 0));    // its dark outer shadow
    EXPECT_EQ(PixelAt(M, W + 8, H + 8), test_support::Face); // the corner
    EXPECT_EQ(PixelAt(M, 3, H + 3), test_support::Face);     // the left arrow
}

TEST_F(MemoTest, ReadAndWrittenInFormDescriptions) {
    // The text is compared whole with what WriteComponent gives back, so its indentation, property
    // order and spelling must be the writer's own.
    const char* const Text = R"(object Form1: TForm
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
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 185
    Height = 89
    Alignment = taCenter
    Lines.Strings = (
      'first'
      'second')
    MaxLength = 100
    ScrollBars = ssVertical
    TabOrder = 0
    WantTabs = True
    WordWrap = False
  end
end
)";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* M = dynamic_cast<TMemo*>(Root->FindComponent("Memo1"));
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->GetText(), "first\nsecond\n");
    EXPECT_EQ(M->GetScrollBars(), ssVertical);
    EXPECT_EQ(M->GetAlignment(), taCenter);
    EXPECT_TRUE(M->GetWantTabs());
    EXPECT_FALSE(M->GetWordWrap());
    EXPECT_EQ(WriteComponent(Root.get()), Text);
    // A value the type does not know is refused where it stands.
    std::string Bad = Text;
    // Both names have ten letters, so only the value changes and its position stays.
    Bad.replace(Bad.find("ssVertical"), 10, "ssDiagonal");
    try {
        ReadNewComponent<TForm>(Bad);
        FAIL() << "accepted";
    } catch (const Exception& E) {
        EXPECT_NE(std::string(E.what()).find(":25:18:"), std::string::npos) << E.what();
    }
}

TEST_F(MemoTest, AMegabyteOpensAndTakesKeys) {
    std::string Big;
    while (Big.size() < 1000000)
        Big += "The quick brown fox jumps over the lazy dog, again and again and again.\n";
    TMemo* M = MakeMemo("", 300, 200);
    // The horizontal bar also turns wrapping off, so each line of the text is one row and the
    // counts below hold.
    M->SetScrollBars(ssBoth);
    ShowForm();
    M->SetFocus();
    M->SetText(Big);
    // Each line is 72 bytes with its break. The loop stops at 13889 lines, or 1000008 bytes, and
    // the window has one more, empty row.
    const int Lines = static_cast<int>(Big.size() / 72);
    EXPECT_EQ(LineCount(M), Lines + 1);
    M->SetCaretPos(TPoint{10, Lines / 2});
    Type("x");
    Press(win::VK_RETURN);
    EXPECT_EQ(LineCount(M), Lines + 2);
    EXPECT_EQ(M->GetLines()->Get(Lines / 2), "The quick x");
    EXPECT_EQ(M->GetCaretPos().y, Lines / 2 + 1);
    Press(win::VK_NEXT);
    // The caret stood one row below the middle, so a page must move it by at least two rows.
    EXPECT_GT(M->GetCaretPos().y, Lines / 2 + 2);
}
