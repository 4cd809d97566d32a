// SPDX-License-Identifier: MIT
// TEdit on a form, driven with injected keys and clicks: the key table, the
// clipboard through WM_CHAR, OnChange, the text setter, window re-creation,
// entry selection and the formatting rectangle.
#include "stdctrls_fixture.h"

#include <functional>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;

namespace {

// One case of Table: the edit's state and the clipboard before the input, and the same things
// after it. The two settings with defaults stand last so that a row can leave them out.
struct KeyRow {
    const char* Name;
    const char* Text;
    int SelStart;
    int SelLength;
    const char* Clipboard;
    std::function<void()> Input;
    const char* WantText;
    int WantSelStart;
    int WantSelLength;
    const char* WantClipboard;
    // How often OnChange ran during the input alone, so a row can also show that a key was
    // accepted without changing the text.
    int WantChanges;
    bool ReadOnly = false;
    int MaxLength = 0;
};

class EditKeys : public FormFixture {};

} // namespace

TEST_F(EditKeys, Table) {
    const std::vector<KeyRow> Rows = {
        {"typing replaces the selection", "hello", 1, 3, "", [] { Type("a"); }, "hao", 2, 0, "", 1},
        {"typing at the caret inserts", "hello", 5, 0, "", [] { Type("!"); }, "hello!", 6, 0, "", 1},
        {"typing a character over the same one is no change", "hello", 1, 1, "", [] { Type("e"); }, "hello",
         2, 0, "", 0},
        {"backspace removes the selection", "hello", 1, 3, "", [] { Press(win::VK_BACK); }, "ho", 1, 0, "",
         1},
        {"backspace removes the character before the caret", "hello", 2, 0, "", [] { Press(win::VK_BACK); },
         "hllo", 1, 0, "", 1},
        {"backspace at the start changes nothing", "hello", 0, 0, "", [] { Press(win::VK_BACK); }, "hello", 0,
         0, "", 0},
        {"ctrl+c copies the selection and changes nothing", "hello", 1, 3, "", [] { Ctrl('C'); }, "hello", 1,
         3, "ell", 0},
        {"ctrl+x cuts the selection", "hello", 1, 3, "", [] { Ctrl('X'); }, "ho", 1, 0, "ell", 1},
        {"ctrl+v pastes over the selection", "hello", 1, 3, "XY", [] { Ctrl('V'); }, "hXYo", 3, 0, "XY", 1},
        {"ctrl+z undoes the last change", "hello", 5, 0, "",
         [] {
             Type("!");
             Ctrl('Z');
         },
         "hello", 5, 0, "", 2},
        {"shift+delete cuts", "hello", 0, 2, "", [] { Shift(win::VK_DELETE); }, "llo", 0, 0, "he", 1},
        {"shift+insert pastes", "hello", 5, 0, "!", [] { Shift(win::VK_INSERT); }, "hello!", 6, 0, "!", 1},
        {"ctrl+insert copies", "hello", 3, 2, "", [] { WithModifier(win::VK_CONTROL, win::VK_INSERT); },
         "hello", 3, 2, "lo", 0},
        {"delete removes the character after the caret", "hello", 0, 0, "", [] { Press(win::VK_DELETE); },
         "ello", 0, 0, "", 1},
        {"delete removes the selection", "hello", 1, 3, "", [] { Press(win::VK_DELETE); }, "ho", 1, 0, "", 1},
        {"delete at the end changes nothing", "hello", 5, 0, "", [] { Press(win::VK_DELETE); }, "hello", 5, 0,
         "", 0},
        {"shift+home selects back to the start", "hello", 3, 0, "", [] { Shift(win::VK_HOME); }, "hello", 0,
         3, "", 0},
        {"shift+end selects to the end", "hello", 1, 0, "", [] { Shift(win::VK_END); }, "hello", 1, 4, "", 0},
        {"home then typing inserts at the start", "hello", 3, 0, "",
         [] {
             Press(win::VK_HOME);
             Type("x");
         },
         "xhello", 1, 0, "", 1},
        {"end then backspace removes the last character", "hello", 0, 2, "",
         [] {
             // End first drops the selection of "he", so Backspace removes the o before the caret
             // and not the two selected characters.
             Press(win::VK_END);
             Press(win::VK_BACK);
         },
         "hell", 4, 0, "", 1},
        {"enter inserts nothing", "hello", 5, 0, "", [] { Press(win::VK_RETURN); }, "hello", 5, 0, "", 0},
        {"read-only refuses typing and cutting but copies", "hello", 1, 3, "",
         [] {
             Type("a");
             // With a read-only edit the cut still copies "ell" to the clipboard but takes nothing
             // out, hence no change and the selection kept.
             Ctrl('X');
             Press(win::VK_DELETE);
         },
         "hello", 1, 3, "ell", 0, true},
        {"the length limit refuses what does not fit", "abc", 3, 0, "", [] { Type("de"); }, "abcd", 4, 0, "",
         1, false, 4},
    };
    for (const KeyRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // Each row gets a new form on a reset window system, so no undo step or focus is carried
        // over. The old form goes first, while the windows it owns still exist.
        Form.reset();
        win::ResetWindowSystem();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        TEdit* E = Add<TEdit>(10, 10, 150, 25);
        E->SetText(R.Text);
        E->SetReadOnly(R.ReadOnly);
        E->SetMaxLength(R.MaxLength);
        ShowForm();
        E->SetFocus();
        // Set after the focus, since gaining it can select the whole text, and the start before
        // the length, which is counted from it.
        E->SetSelStart(R.SelStart);
        E->SetSelLength(R.SelLength);
        win::SetClipboardText(R.Clipboard);
        int Changes = 0;
        E->OnChange = [&](TObject* Sender) {
            EXPECT_EQ(Sender, E);
            ++Changes;
        };
        R.Input();
        EXPECT_EQ(E->GetText(), R.WantText);
        EXPECT_EQ(E->GetSelStart(), R.WantSelStart);
        EXPECT_EQ(E->GetSelLength(), R.WantSelLength);
        EXPECT_EQ(win::GetClipboardText(), R.WantClipboard);
        EXPECT_EQ(Changes, R.WantChanges);
    }
}

namespace {

// Refuses the clipboard's paste and cut, as a read-only spin edit does.
class TGuardedEdit : public TEdit {
public:
    using TEdit::TEdit;
    // The counts show that the message arrived, which an unchanged text alone would not prove.
    int Pastes = 0;
    int Cuts = 0;

protected:
    // Does not call the inherited handler, so the clipboard's text stays out. A key that pasted
    // without sending the message would change the text and leave the count at 0.
    void WMPaste(TMessage&) override { ++Pastes; }
    void WMCut(TMessage&) override { ++Cuts; }
};

} // namespace

TEST_F(EditKeys, ClipboardKeysReachTheHandlersThatCanRefuseThem) {
    auto* E = Add<TGuardedEdit>(10, 10, 150, 25);
    E->SetText("hello");
    ShowForm();
    E->SetFocus();
    E->SelectAll();
    win::SetClipboardText("XY");
    Ctrl('V');
    Shift(win::VK_INSERT);
    Ctrl('X');
    Shift(win::VK_DELETE);
    EXPECT_EQ(E->GetText(), "hello");
    // Ctrl+V and Shift+Insert make two, as do Ctrl+X and Shift+Delete for the cuts: each key sends
    // its message just once.
    EXPECT_EQ(E->Pastes, 2);
    EXPECT_EQ(E->Cuts, 2);
    Ctrl('C'); // copying is not guarded
    EXPECT_EQ(win::GetClipboardText(), "hello");
}

TEST_F(EditKeys, KeyPressHandlerSeesTypedAndControlCharacters) {
    auto* E = Add<TEdit>(10, 10, 150, 25);
    ShowForm();
    E->SetFocus();
    std::u32string Seen;
    E->OnKeyPress = [&](TObject*, char32_t& Key) {
        Seen += Key;
        if (Key == U'x') Key = 0; // dropped before the window sees it
    };
    Type("axb");
    Press(win::VK_BACK);
    Ctrl('V');
    // Control characters come through as their codes: 8 is Backspace, 22 is Ctrl+V, V being the
    // 22nd letter. The Backspace takes the text from "ab" to "a".
    EXPECT_EQ(Seen, (std::u32string{U'a', U'x', U'b', 8, 22}));
    EXPECT_EQ(E->GetText(), "a");
}

namespace {

// Multi-line window style, so that a formatting rectangle applies.
class TRectEdit : public TEdit {
public:
    using TEdit::TEdit;

protected:
    void CreateParams(TCreateParams& Params) override {
        // The inherited method fills in the style first; adding the bit before it would risk
        // having it overwritten.
        TEdit::CreateParams(Params);
        Params.Style |= win::ES_MULTILINE;
    }
};

} // namespace

class EditText : public FormFixture {};

TEST_F(EditText, SetterRaisesOnChangeOnlyForADifferentText) {
    // The same expectations hold before the window exists and with the text in a window, so the
    // two ways of keeping it must notify alike.
    for (bool WithWindow : {false, true}) {
        SCOPED_TRACE(WithWindow ? "with a window" : "before the window exists");
        Form.reset();
        Form = std::make_unique<TForm>(nullptr);
        TEdit* E = Add<TEdit>(10, 10, 150, 25);
        if (WithWindow) ShowForm();
        EXPECT_EQ(E->HandleAllocated(), WithWindow);
        std::vector<std::string> Seen;
        E->OnChange = [&](TObject*) { Seen.push_back(E->GetText()); };
        E->SetText("Arial");
        E->SetText("Arial");
        E->SetText("");
        E->SetText("");
        EXPECT_EQ(Seen, (std::vector<std::string>{"Arial", ""}));
        // Neither setting nor reading the text may create a window that was not there.
        EXPECT_EQ(E->HandleAllocated(), WithWindow);
    }
}

TEST_F(EditText, ChangeHandlerRewritingTheTextRunsNested) {
    // A handler that strips a trailing mark sees its own write as a nested change.
    auto* E = Add<TEdit>(10, 10, 150, 25);
    ShowForm();
    std::vector<std::string> Seen;
    // Writing "Arial*" runs the handler, which writes "Arial" and so runs it again. The inner run
    // finds no mark, logs and returns; then the outer run logs the text it reads back. That makes
    // two entries, both "Arial". The recursion ends because the rewritten text no longer has the
    // mark.
    E->OnChange = [&](TObject*) {
        std::string T = E->GetText();
        if (!T.empty() && T.back() == '*') E->SetText(T.substr(0, T.size() - 1));
        Seen.push_back(E->GetText());
    };
    E->SetText("Arial*");
    EXPECT_EQ(E->GetText(), "Arial");
    EXPECT_EQ(Seen, (std::vector<std::string>{"Arial", "Arial"}));
    Seen.clear();
    E->SetText("Arial");
    EXPECT_TRUE(Seen.empty());
}

TEST_F(EditText, RecreateWndKeepsTextModifiedAndSettings) {
    auto* E = Add<TEdit>(10, 10, 150, 25);
    E->SetText("kept");
    // One more than "kept!" needs, so that after the window is made again there is room for
    // exactly one character.
    E->SetMaxLength(6);
    ShowForm();
    E->SetFocus();
    E->SetSelStart(4);
    Type("!");
    EXPECT_TRUE(E->GetModified());
    int Changes = 0;
    // Attached only now: moving the text into the new window must not look like a change.
    E->OnChange = [&](TObject*) { ++Changes; };
    win::HWND Before = E->GetHandle();
    E->SetCharCase(ecUpperCase); // a style change: the window is made again
    win::PumpMessages();
    EXPECT_NE(E->GetHandle(), Before);
    EXPECT_FALSE(win::IsWindow(Before));
    // Only the length is compared, so the check does not depend on whether letters already there
    // change case.
    EXPECT_EQ(E->GetText().size(), 5u);
    EXPECT_TRUE(E->GetModified());
    EXPECT_EQ(Changes, 0);
    EXPECT_NE(win::GetWindowLong(E->GetHandle(), win::GWL_STYLE) & win::ES_UPPERCASE, 0);
    E->SetFocus();
    // The caret goes behind the five characters; with the text selected, typing would replace it
    // and the limit would not be tested.
    E->SetSelStart(5);
    Type("xyz"); // the limit survived too
    EXPECT_EQ(E->GetText().size(), 6u);
}

TEST_F(EditText, DefaultsAndAutoSize) {
    // Owned by the form, which frees it, but without a parent as yet, so the constructor's values
    // are read before a window or its font can alter them.
    auto* E = new TEdit(Form.get());
    EXPECT_EQ(E->GetWidth(), 121);
    EXPECT_EQ(E->GetHeight(), 25);
    EXPECT_TRUE(E->GetAutoSelect());
    EXPECT_TRUE(E->GetAutoSize());
    EXPECT_EQ(E->GetBorderStyle(), bsSingle);
    EXPECT_EQ(E->GetColor(), clWindow);
    EXPECT_TRUE(E->GetTabStop());
    E->SetParent(Form.get());
    ShowForm();
    // Once the window exists the height follows the font: its text height plus the border.
    win::HDC DC = win::GetDC(nullptr);
    // Measures the edit's own font on a screen device context. The earlier font is selected back
    // before the context is released, as a borrowed context has to be returned as it was.
    win::HGDIOBJ Old = win::SelectObject(DC, E->GetFont()->GetHandle());
    win::TEXTMETRIC TM;
    win::GetTextMetrics(DC, &TM);
    win::SelectObject(DC, Old);
    win::ReleaseDC(nullptr, DC);
    EXPECT_EQ(E->GetHeight(), TM.tmHeight + 8);
    E->SetAutoSize(false);
    E->SetHeight(40);
    E->GetFont()->SetHeight(-20);
    EXPECT_EQ(E->GetHeight(), 40);
    E->SetAutoSize(true);
    EXPECT_GT(E->GetHeight(), TM.tmHeight + 8);
}

TEST_F(EditText, AutoSelectOnKeyboardEntryOnly) {
    auto* First = Add<TEdit>(10, 10, 150, 25);
    auto* Second = Add<TEdit>(10, 50, 150, 25);
    auto* Third = Add<TEdit>(10, 90, 150, 25);
    auto* MultiLine = Add<TRectEdit>(10, 130, 150, 25);
    First->SetText("one");
    Second->SetText("two");
    Third->SetText("three");
    Third->SetAutoSelect(false);
    MultiLine->SetText("four");
    ShowForm();
    First->SetFocus();
    Press(win::VK_TAB);
    ASSERT_TRUE(Second->Focused());
    EXPECT_EQ(Second->GetSelStart(), 0);
    EXPECT_EQ(Second->GetSelLength(), 3);
    Third->SetSelStart(1);
    Press(win::VK_TAB);
    ASSERT_TRUE(Third->Focused());
    EXPECT_EQ(Third->GetSelLength(), 0);
    // A multi-line window never selects on entry.
    MultiLine->SetSelStart(2);
    Press(win::VK_TAB);
    ASSERT_TRUE(MultiLine->Focused());
    EXPECT_EQ(MultiLine->GetSelLength(), 0);
    // A click places the caret where it lands instead of selecting all.
    ClickAt(First, 2, 5);
    // The click lands two pixels from the left edge, before the first letter, so the caret is at 0
    // with nothing selected, although AutoSelect is on here.
    ASSERT_TRUE(First->Focused());
    EXPECT_EQ(First->GetSelStart(), 0);
    EXPECT_EQ(First->GetSelLength(), 0);
}

TEST_F(EditText, TextIsClippedToTheFormattingRectangle) {
    auto* E = Add<TRectEdit>(10, 10, 120, 20);
    // Without a border the client area is the full 120 by 20 pixels that the loops below read.
    E->SetBorderStyle(bsNone);
    E->SetAutoSize(false);
    E->SetHeight(20);
    E->SetText("WWWWWWWWWWWWWWWWWWWW");
    ShowForm();
    win::RECT R{0, 0, 40, 20};
    win::SendMessage(E->GetHandle(), win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&R));
    // EM_SETRECTNP does not redraw, unlike EM_SETRECT, so the edit is invalidated by hand and the
    // paint run before the pixels are read.
    E->Invalidate();
    win::PumpMessages();
    const win::COLORREF White = win::RGB(255, 255, 255);
    // Counts text pixels inside the rectangle; without it an edit that painted nothing would pass
    // the check outside.
    int Inked = 0;
    for (int Y = 0; Y < 20; ++Y) {
        for (int X = 0; X < 120; ++X) {
            win::COLORREF P = win::GetWindowPixel(E->GetHandle(), X, Y);
            // Columns 0 to 39 are inside. The twenty letters are far wider than that, so text that
            // was not clipped would reach column 40.
            if (X >= 40)
                ASSERT_EQ(P, White) << "outside the rectangle at " << X << "," << Y;
            else if (P != White)
                ++Inked;
        }
    }
    EXPECT_GT(Inked, 0) << "the text shows inside the rectangle";
}

// The methods a program calls instead of keys: the selection in characters
// (UTF-8 beyond ASCII counts one per character), replacing it undoably,
// clearing it, the clipboard both ways, and forgetting the undo step.
TEST_F(EditText, SelectionAndClipboardMethodsWorkInCharacters) {
    TEdit* E = Add<TEdit>(10, 10, 150, 25);
    ShowForm();
    E->SetText("h\xC3\xA9llo world"); // "héllo world"
    // The é takes two bytes but counts as one character: start 1 and length 4 give "éllo", which
    // is five bytes.
    E->SetSelStart(1);
    E->SetSelLength(4);
    EXPECT_EQ(E->GetSelText(), "\xC3\xA9llo");

    win::SetClipboardText("before");
    E->CopyToClipboard();
    EXPECT_EQ(win::GetClipboardText(), "\xC3\xA9llo");
    EXPECT_EQ(E->GetText(), "h\xC3\xA9llo world");

    // Three letters replace four characters, and the caret goes behind them: 1 + 3 = 4, with no
    // selection left.
    E->SetSelText("ELL");
    EXPECT_EQ(E->GetText(), "hELL world");
    EXPECT_EQ(E->GetSelStart(), 4);
    EXPECT_EQ(E->GetSelLength(), 0);
    ASSERT_TRUE(E->CanUndo());
    E->Undo();
    EXPECT_EQ(E->GetText(), "h\xC3\xA9llo world");

    E->SelectAll();
    E->SetSelStart(5);
    E->SetSelLength(6);
    E->ClearSelection();
    EXPECT_EQ(E->GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(win::GetClipboardText(), "\xC3\xA9llo"); // clearing is no cut
    EXPECT_TRUE(E->CanUndo());
    E->ClearUndo();
    EXPECT_FALSE(E->CanUndo());
    // With the step forgotten this must do nothing, so " world" does not come back.
    E->Undo();
    EXPECT_EQ(E->GetText(), "h\xC3\xA9llo");
}

namespace {
class EditOptions : public FormFixture {};
} // namespace

TEST_F(EditOptions, NumbersOnlyRefusesOtherCharactersWithABeep) {
    auto* E = Add<TEdit>(10, 10, 150, 25);
    E->SetNumbersOnly(true);
    ShowForm();
    E->SetFocus();
    // The counter may have run before this point, so the difference counts: the a and the space
    // are refused, with one beep for each.
    const int Beeps = win::headless::BeepCount();
    Type("4a2 ");
    EXPECT_EQ(E->GetText(), "42");
    EXPECT_EQ(win::headless::BeepCount() - Beeps, 2);
}

TEST_F(EditOptions, TextHintShowsOnlyWhileEmptyAndUnfocused) {
    auto* E = Add<TEdit>(10, 10, 150, 25);
    auto* Other = Add<TEdit>(10, 50, 150, 25);
    ShowForm();
    Other->SetFocus();
    // What the edit paints besides its background (text pixels are not compared exactly).
    auto Inked = [&] {
        // Each call runs the waiting paints first, so it counts the state after the last setter.
        win::PumpMessages();
        win::HDC Dc = win::GetDC(E->GetHandle());
        const TRect R = E->GetClientRect();
        int N = 0;
        for (int X = 0; X < R.right; ++X)
            for (int Y = 0; Y < R.bottom; ++Y)
                if (win::GetPixel(Dc, X, Y) != win::RGB(255, 255, 255)) ++N;
        win::ReleaseDC(E->GetHandle(), Dc);
        return N;
    };
    EXPECT_EQ(Inked(), 0);
    E->SetTextHint("WWWW");
    EXPECT_GT(Inked(), 0);
    // Focused, the hint gives way to the caret (one column of pixels at most).
    E->SetFocus();
    EXPECT_LE(Inked(), E->GetClientRect().bottom);
    Other->SetFocus();
    EXPECT_GT(Inked(), E->GetClientRect().bottom);
    E->SetText("x");
    // Removing the hint must not change the count: beside a text it has painted nothing.
    const int WithText = Inked();
    E->SetTextHint("");
    EXPECT_EQ(Inked(), WithText);
}

// The desktop's primary selection: what the user selects in an edit with the
// focus is offered there; a middle click pastes it where the pointer is.
TEST_F(EditText, SelectingOffersThePrimarySelectionAndTheMiddleButtonPastesIt) {
    auto* Source = Add<TEdit>(10, 10, 150, 25);
    auto* Target = Add<TEdit>(10, 50, 150, 25);
    auto* Secret = Add<TEdit>(10, 90, 150, 25);
    Source->SetText("alpha beta");
    // Off so that gaining the focus selects nothing here; the offer must come from the keys
    // pressed below.
    Source->SetAutoSelect(false);
    Target->SetText("xy");
    Secret->SetText("hidden");
    Secret->SetPasswordChar('*');
    ShowForm();
    // A known value that an offer would overwrite, so a claim that should not happen shows.
    win::SetPrimarySelectionText("from elsewhere");

    Secret->SetFocus();
    Secret->SelectAll();
    EXPECT_EQ(win::GetPrimarySelectionText(), "from elsewhere") << "a password is never offered";
    // Source does not have the focus yet, so selecting "alpha" by program must leave the primary
    // selection alone.
    Source->SetSelStart(0);
    Source->SetSelLength(5);
    EXPECT_EQ(win::GetPrimarySelectionText(), "from elsewhere") << "a program's selection claims nothing";
    Source->SetFocus();
    Press(win::VK_END);
    // Shift is held across the four presses: from the end they extend the selection back over
    // "beta".
    win::headless::KeyDown(win::VK_SHIFT);
    for (int I = 0; I < 4; ++I)
        Press(win::VK_LEFT);
    win::headless::KeyUp(win::VK_SHIFT);
    EXPECT_EQ(win::GetPrimarySelectionText(), "beta");

    // Into the gap between "x" and "y", wherever the caret was: at the pointer.
    win::HDC Dc = win::GetDC(Target->GetHandle());
    win::SelectObject(Dc, Target->GetFont()->GetHandle());
    win::SIZE X{};
    win::GetTextExtentPoint32(Dc, "x", 1, &X);
    win::ReleaseDC(Target->GetHandle(), Dc);
    // One pixel in plus the width of the x: if the letter is 6 wide, the click is at 7, between x
    // and y.
    const TPoint At = Target->ClientToScreen(TPoint{1 + X.cx, 5});
    win::headless::Click(At.x, At.y, win::TMouseButton::Middle);
    EXPECT_EQ(Target->GetText(), "xbetay");
    EXPECT_TRUE(Target->Focused());
    EXPECT_EQ(win::GetPrimarySelectionText(), "beta") << "focus gain's select-all came after the read";

    Target->SetReadOnly(true);
    win::headless::Click(At.x, At.y, win::TMouseButton::Middle);
    EXPECT_EQ(Target->GetText(), "xbetay") << "a read-only edit takes nothing";
}

// An input method's composition shows at the caret, underlined, without
// entering the text; what it commits is typed; its window goes beside the caret.
TEST_F(EditText, AnInputMethodComposesAtTheCaretAndCommitsAsTyping) {
    struct Row {
        const char* Name;
        bool EndBeforeCommit; // the order in which the display reports the two
    };
    // The end of the composition and the commit may come in either order; both must leave the same
    // text, one change and the same caret.
    for (const Row& R : {Row{"ended, then committed", true}, Row{"committed, then ended", false}}) {
        SCOPED_TRACE(R.Name);
        // The framework sets the fixture up once per test, so the second row has to renew it by
        // hand.
        TearDown();
        SetUp();
        auto* E = Add<TEdit>(10, 10, 150, 25);
        E->SetText("ab");
        int Changes = 0;
        E->OnChange = [&](TObject*) { ++Changes; };
        ShowForm();
        E->SetFocus();
        E->SetSelStart(1);
        win::POINT Caret{};
        win::GetCaretPos(&Caret);

        win::headless::Compose("\xE3\x81\x8B\xE3\x81\xAA", 1); // two kana, the cursor after the first
        EXPECT_EQ(E->GetText(), "ab");
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(win::GetCompositionString(), "\xE3\x81\x8B\xE3\x81\xAA");
        win::PumpMessages();
        // The underline: the last row of the line, in the text colour, from the caret on.
        win::TEXTMETRIC TM{};
        win::HDC Dc = win::GetDC(E->GetHandle());
        win::SelectObject(Dc, E->GetFont()->GetHandle());
        win::GetTextMetrics(Dc, &TM);
        win::SIZE First{};
        win::GetTextExtentPoint32(Dc, "\xE3\x81\x8B", 3, &First);
        win::ReleaseDC(E->GetHandle(), Dc);
        const int Underline = Caret.y + TM.tmHeight - 1;
        const win::COLORREF Ink = win::GetSysColor(win::COLOR_WINDOWTEXT);
        win::HDC Client = win::GetDC(E->GetHandle());
        EXPECT_EQ(win::GetPixel(Client, Caret.x + 1, Underline), Ink);
        EXPECT_NE(win::GetPixel(Client, Caret.x - 2, Underline), Ink) << "nothing before the caret";
        win::ReleaseDC(E->GetHandle(), Client);
        win::POINT InComposition{};
        win::GetCaretPos(&InComposition);
        EXPECT_EQ(InComposition.x, Caret.x + First.cx) << "the caret at the composition's cursor";
        win::RECT Input{};
        // The form's window is the one reported for text input, though the edit has the focus; the
        // rectangle comes in screen coordinates.
        EXPECT_EQ(win::headless::TextInputRect(Input), Form->GetHandle());
        const TPoint Screen = E->ClientToScreen(TPoint{InComposition.x, InComposition.y});
        EXPECT_EQ(Input.left, Screen.x);
        EXPECT_EQ(Input.top, Screen.y);

        if (R.EndBeforeCommit) win::headless::Compose("", 0);
        win::headless::TypeText("\xE4\xBB\xAE");
        if (!R.EndBeforeCommit) win::headless::Compose("", 0);
        // The literal is split because b is a hexadecimal digit: written in one piece it would be
        // read as part of the escape before it.
        EXPECT_EQ(E->GetText(), "a\xE4\xBB\xAE"
                                "b");
        // The composition and its end count for nothing; only the committed character is a change.
        EXPECT_EQ(Changes, 1);
        EXPECT_EQ(win::GetCompositionString(), "");
        win::GetCaretPos(&InComposition);
        win::SIZE Committed{};
        Dc = win::GetDC(E->GetHandle());
        win::SelectObject(Dc, E->GetFont()->GetHandle());
        win::GetTextExtentPoint32(Dc, "\xE4\xBB\xAE", 3, &Committed);
        win::ReleaseDC(E->GetHandle(), Dc);
        EXPECT_EQ(InComposition.x, Caret.x + Committed.cx) << "after the committed text, composition gone";
    }
}

// The memo takes part the same way: its selection is offered, a middle
// click and a drop put text in at the point.
TEST_F(EditText, AMemoOffersItsSelectionAndTakesPastesAndDropsAtThePoint) {
    auto* Memo = Add<TMemo>(10, 10, 200, 80);
    Memo->SetText("first\nsecond");
    ShowForm();
    Memo->SetFocus();
    // Starts from a known caret, with nothing selected, so five Shift+Right presses cover just
    // "first".
    Memo->SetSelStart(0);
    Memo->SetSelLength(0);
    win::headless::KeyDown(win::VK_SHIFT);
    for (int I = 0; I < 5; ++I)
        Press(win::VK_RIGHT);
    win::headless::KeyUp(win::VK_SHIFT);
    EXPECT_EQ(win::GetPrimarySelectionText(), "first");

    win::SetPrimarySelectionText("X");
    // The left edge of the first line, so both insertions go to position 0.
    const TPoint Start = Memo->ClientToScreen(TPoint{0, 5});
    win::headless::Click(Start.x, Start.y, win::TMouseButton::Middle);
    // "first" was selected before the click, yet the X goes in at the point and replaces nothing.
    EXPECT_EQ(Memo->GetText(), "Xfirst\nsecond");
    // A drop brings its own text, so the primary selection plays no part; the Y lands in front of
    // the X.
    win::headless::DropText(Start.x, Start.y, "Y");
    EXPECT_EQ(Memo->GetText(), "YXfirst\nsecond");
    Memo->SetReadOnly(true);
    win::headless::DropText(Start.x, Start.y, "Z");
    EXPECT_EQ(Memo->GetText(), "YXfirst\nsecond") << "a read-only memo takes nothing";
}
