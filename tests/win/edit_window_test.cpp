// SPDX-License-Identifier: MIT
// The EDIT window class driven the way a user drives it: keys, text, pointer
// and clipboard through the headless backend, results read back through the
// edit's messages, its parent's notifications and the screen's pixels.
#include "win/Bitmap.h"
#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace win;

namespace {

// Sends input to an edit inside a small parent window and compares what the edit, the parent and
// the screen then show. SetUp builds the windows anew: Edit, multi-line and focused, is mostly the
// one under test, and Other serves as a place for the focus to go or as a second opinion on a
// layout. ParentProc stores notifications in Commands, which Changes counts, and answers colour
// requests from ParentBrush. Window procedures are plain functions, so this state and that of the
// two subclass procedures lives in file-level variables. Tests that read pixels pump messages
// first, so that painting is done.
struct TCommand {
    WORD Id;
    WORD Code;
    HWND From;
};

std::vector<TCommand> Commands;
HBRUSH ParentBrush = nullptr;

LRESULT ParentProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_COMMAND:
        Commands.push_back({LOWORD(WParam), HIWORD(WParam), reinterpret_cast<HWND>(LParam)});
        return 0;
    case WM_CTLCOLOREDIT: return reinterpret_cast<LRESULT>(ParentBrush);
    default: return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

// Shared by the edits MakeEdit creates, so an id cannot tell Edit from Other; Changes goes by the
// window instead.
constexpr WORD EditId = 7;

class EditWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowSystem();
        WNDCLASS cls;
        // The class may still be registered from an earlier test, and a second registration under
        // the same name would fail the ASSERT below.
        if (!GetClassInfo(nullptr, "EditTestParent", &cls)) {
            cls = WNDCLASS{};
            cls.lpfnWndProc = ParentProc;
            cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            cls.lpszClassName = "EditTestParent";
            ASSERT_NE(RegisterClass(&cls), 0);
        }
        Commands.clear();
        ParentBrush = nullptr;
        Parent = CreateWindowEx(0, "EditTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(Parent);
        Other = MakeEdit(10, 60, 0);
        Edit = MakeEdit(10, 10, ES_MULTILINE);
        SetActiveWindow(Parent);
        SetFocus(Edit);
        PumpMessages();
        // Drops what creating and focusing the edits may have sent, so a test counts from zero.
        Commands.clear();
    }
    void TearDown() override { ResetWindowSystem(); }

    HWND MakeEdit(int X, int Y, DWORD Style) {
        HWND e =
            CreateWindowEx(0, EDIT_CLASS, "", WS_CHILD | WS_VISIBLE | Style, X, Y, 200, 20, Parent,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(EditId)), nullptr, nullptr);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that gives back a window.
        EXPECT_TRUE(e);
        return e;
    }

    void SetText(const std::string& Text) {
        SendMessage(Edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    }
    std::string Text() const { return GetWindowTextString(Edit); }
    // Asks through pointers, because the packed return value of EM_GETSEL has just 16 bits for
    // each position.
    std::pair<DWORD, DWORD> Sel() const {
        DWORD s = 0, e = 0;
        SendMessage(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {s, e};
    }
    void Select(long Start, long End) { SendMessage(Edit, EM_SETSEL, static_cast<WPARAM>(Start), End); }
    int Changes() const {
        int n = 0;
        for (const auto& c : Commands)
            n += c.Code == EN_CHANGE && c.From == Edit;
        return n;
    }
    // Screen point on the boundary before character Index: a column further
    // right is already half-way through a 2-pixel "l".
    POINT CharPoint(HWND Wnd, int Index) const {
        const LRESULT pos = SendMessage(Wnd, EM_POSFROMCHAR, static_cast<WPARAM>(Index), 0);
        // The 5 pixels take the point from the top of the line into the text; the pointer
        // functions want screen coordinates, so the client position is converted.
        POINT p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos) + 5};
        ClientToScreen(Wnd, &p);
        return p;
    }
    static void Chord(WORD Modifier, WORD Key) {
        headless::KeyDown(Modifier);
        headless::Key(Key);
        headless::KeyUp(Modifier);
    }

    HWND Parent = nullptr;
    HWND Edit = nullptr;
    HWND Other = nullptr;
};

struct TKeyRow {
    const char* Name;
    const char* Text;
    long SelStart, SelEnd;
    const char* Clipboard;
    std::function<void()> Keys;
    const char* Expected;
    DWORD ExpStart, ExpEnd;
    const char* ExpClipboard; // nullptr: not checked
};

TEST_F(EditWindow, KeyTable) {
    const TKeyRow rows[] = {
        {"typing replaces the selection", "hello", 1, 4, "", [] { headless::TypeText("EY"); }, "hEYo", 3, 3,
         nullptr},
        {"backspace arrives as character 8", "abc", 3, 3, "", [] { headless::Key(VK_BACK); }, "ab", 2, 2,
         nullptr},
        {"enter, tab and escape insert nothing", "abc", 1, 1, "",
         [] {
             headless::Key(VK_RETURN);
             headless::Key(VK_TAB);
             headless::Key(VK_ESCAPE);
         },
         "abc", 1, 1, nullptr},
        {"ctrl+c copies the selection", "hello", 0, 2, "", [] { Chord(VK_CONTROL, 'C'); }, "hello", 0, 2,
         "he"},
        {"ctrl+x cuts", "hello", 1, 3, "", [] { Chord(VK_CONTROL, 'X'); }, "hlo", 1, 1, "el"},
        {"ctrl+v pastes the first line only", "ab", 1, 1, "12\r\n34", [] { Chord(VK_CONTROL, 'V'); }, "a12b",
         3, 3, nullptr},
        {"ctrl+z undoes a paste", "ab", 2, 2, "cd",
         [] {
             Chord(VK_CONTROL, 'V');
             Chord(VK_CONTROL, 'Z');
         },
         "ab", 2, 2, nullptr},
        {"delete removes the next character", "abc", 1, 1, "", [] { headless::Key(VK_DELETE); }, "ac", 1, 1,
         nullptr},
        {"shift+delete cuts", "abc", 0, 1, "", [] { Chord(VK_SHIFT, VK_DELETE); }, "bc", 0, 0, "a"},
        {"ctrl+insert copies, shift+insert pastes", "abc", 0, 3, "",
         [] {
             Chord(VK_CONTROL, VK_INSERT);
             // End drops the selection and goes to 3. Without it the paste would put "abc" over
             // itself and the text would stay three characters long.
             headless::Key(VK_END);
             Chord(VK_SHIFT, VK_INSERT);
         },
         "abcabc", 6, 6, "abc"},
        {"shift+home selects back to the start", "hello", 3, 3, "", [] { Chord(VK_SHIFT, VK_HOME); }, "hello",
         0, 3, nullptr},
        {"shift+end selects to the end", "hello", 1, 1, "", [] { Chord(VK_SHIFT, VK_END); }, "hello", 1, 5,
         nullptr},
        {"ctrl+backspace types nothing", "abc", 3, 3, "", [] { Chord(VK_CONTROL, VK_BACK); }, "abc", 3, 3,
         nullptr},
    };
    for (const auto& row : rows) {
        // The rows share one edit, so text, selection and clipboard are set anew each time, the
        // text first because the selection refers to it.
        SetText(row.Text);
        Select(row.SelStart, row.SelEnd);
        SetClipboardText(row.Clipboard);
        row.Keys();
        EXPECT_EQ(Text(), row.Expected) << row.Name;
        EXPECT_EQ(Sel(), std::make_pair(row.ExpStart, row.ExpEnd)) << row.Name;
        if (row.ExpClipboard) {
            EXPECT_EQ(GetClipboardText(), row.ExpClipboard) << row.Name;
        }
    }
}

TEST_F(EditWindow, ReadOnlyRefusesChangesButCopies) {
    SetText("fixed");
    // SetText has just caused an EN_CHANGE; the count of 0 below is about the refused input alone.
    Commands.clear();
    SendMessage(Edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLongPtr(Edit, GWL_STYLE) & ES_READONLY);
    Select(0, 3);
    SetClipboardText("zz");
    headless::TypeText("x");
    headless::Key(VK_BACK);
    headless::Key(VK_DELETE);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(GetClipboardText(), "zz");
    Chord(VK_CONTROL, 'X'); // copies, and keeps the text
    EXPECT_EQ(GetClipboardText(), "fix");
    EXPECT_EQ(Text(), "fixed");
    EXPECT_EQ(Changes(), 0);
    // The program may still replace the selection.
    SendMessage(Edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("mix"));
    EXPECT_EQ(Text(), "mixed");
}

TEST_F(EditWindow, ChangeNotificationOnlyWhenTheTextChanges) {
    SetText("abc");
    ASSERT_EQ(Changes(), 1);
    EXPECT_EQ(Commands.back().Id, EditId);
    EXPECT_EQ(Commands.back().From, Edit);
    SetText("abc");
    EXPECT_EQ(Changes(), 1) << "the same text again";
    Select(0, 0);
    headless::Key(VK_BACK);
    EXPECT_EQ(Changes(), 1) << "backspace at the start";
    SetClipboardText("");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Changes(), 1) << "pasting nothing";
    // Typed at 0, where the caret still is, giving "xyabc"; two characters bring the count from 1
    // to 3.
    headless::TypeText("xy");
    EXPECT_EQ(Changes(), 3) << "one per typed character";
    SendMessage(Edit, EM_LIMITTEXT, 5, 0);
    headless::TypeText("zzz");
    EXPECT_EQ(Text(), "xyabc");
    EXPECT_EQ(Changes(), 3) << "typing at the limit";
    EXPECT_TRUE(std::any_of(Commands.begin(), Commands.end(),
                            [](const TCommand& c) { return c.Code == EN_MAXTEXT; }));
    EXPECT_TRUE(SendMessage(Edit, EM_GETMODIFY, 0, 0));
}

WNDPROC EditProc = nullptr;
std::vector<UINT> Seen;

// Notes the four messages in the order they come and lets WM_COPY alone of them through. A key
// handler that changed the text directly, without sending its message, would leave a gap in Seen.
LRESULT RefusingPaste(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_PASTE || Msg == WM_CUT || Msg == WM_COPY || Msg == WM_UNDO) {
        Seen.push_back(Msg);
        if (Msg != WM_COPY) return 0; // refused, as an edit built on the class may do
    }
    return CallWindowProc(EditProc, Wnd, Msg, WParam, LParam);
}

TEST_F(EditWindow, ClipboardKeysGoThroughTheWindowsOwnMessages) {
    SetText("abc");
    EditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefusingPaste)));
    Seen.clear();
    Select(0, 1);
    SetClipboardText("Q");
    Chord(VK_CONTROL, 'V');
    Chord(VK_CONTROL, 'X');
    Chord(VK_SHIFT, VK_DELETE);
    Chord(VK_SHIFT, VK_INSERT);
    Chord(VK_CONTROL, 'C');
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(Seen, (std::vector<UINT>{WM_PASTE, WM_CUT, WM_CUT, WM_PASTE, WM_COPY, WM_UNDO}));
    EXPECT_EQ(Text(), "abc");
    // The copy got through and replaced "Q" with the selected a; the selection was still there
    // because neither cut had removed it.
    EXPECT_EQ(GetClipboardText(), "a");
}

WNDPROC FocusEditProc = nullptr;
std::pair<DWORD, DWORD> SelAtFocus;

// Selects everything on focus gain, as an edit that selects all on entry does.
LRESULT SelectAllOnFocus(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The edit handles the message first, so the selection read below is what it holds once the
    // focus is in, and the select-all comes last.
    const LRESULT r = CallWindowProc(FocusEditProc, Wnd, Msg, WParam, LParam);
    if (Msg == WM_SETFOCUS) {
        DWORD s = 0, e = 0;
        SendMessage(Wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        SelAtFocus = {s, e};
        SendMessage(Wnd, EM_SETSEL, 0, -1);
    }
    return r;
}

TEST_F(EditWindow, ClickPlacesTheCaretBeforeTakingTheFocus) {
    SetText("hello world");
    FocusEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SelectAllOnFocus)));
    SetFocus(Other);
    ASSERT_EQ(GetCaretOwner(), Other);
    const POINT at = CharPoint(Edit, 4);
    headless::Click(at.x, at.y);
    EXPECT_EQ(GetFocus(), Edit);
    // An edit that placed the caret after taking the focus would report an older selection here
    // and then undo the select-all.
    EXPECT_EQ(SelAtFocus, std::make_pair(DWORD{4}, DWORD{4})) << "the caret was placed first";
    EXPECT_EQ(Sel(), std::make_pair(DWORD{0}, DWORD{11})) << "the focus gain's select-all stands";
    EXPECT_EQ(GetCaretOwner(), Edit);
    EXPECT_EQ(GetCapture(), nullptr);

    // With the focus already there, a click just places the caret.
    headless::AdvanceTime(1000);
    const POINT two = CharPoint(Edit, 2);
    headless::Click(two.x, two.y);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{2}, DWORD{2}));
}

TEST_F(EditWindow, DraggingSelectsWithTheMouseCaptured) {
    SetText("hello world");
    const POINT from = CharPoint(Edit, 1);
    const POINT to = CharPoint(Edit, 4);
    // The press must come at boundary 1, as that sets the anchor which the moves and the
    // Shift+click later on select from.
    headless::MovePointer(from.x, from.y);
    headless::ButtonDown();
    EXPECT_EQ(GetCapture(), Edit);
    headless::MovePointer(to.x, to.y);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{1}, DWORD{4}));
    // Beyond the window the selection runs to the end.
    headless::MovePointer(to.x + 1000, to.y + 50);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{1}, DWORD{11}));
    headless::ButtonUp();
    EXPECT_EQ(GetCapture(), nullptr);
    // Shift+click extends from the anchor.
    headless::AdvanceTime(1000);
    const POINT shiftAt = CharPoint(Edit, 3);
    headless::KeyDown(VK_SHIFT);
    headless::Click(shiftAt.x, shiftAt.y);
    headless::KeyUp(VK_SHIFT);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{1}, DWORD{3}));
    // A double click selects the word under the pointer.
    const POINT word = CharPoint(Edit, 8);
    // Two clicks with no time between them make the double click; time passes before them so that
    // the Shift+click is not counted as the first. Position 8 is in "world", 6 to 11.
    headless::AdvanceTime(1000);
    headless::Click(word.x, word.y);
    headless::Click(word.x, word.y);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{6}, DWORD{11}));
}

TEST_F(EditWindow, CaretFollowsTheFocusAndADestroyedCaretStaysGone) {
    EXPECT_EQ(GetCaretOwner(), Edit);
    SetFocus(Other);
    EXPECT_EQ(GetCaretOwner(), Other);
    SetFocus(Edit);
    DestroyCaret(); // an edit that shows no caret while focused
    // Typing and moving both shift the caret's place, yet neither may create it again. Gaining the
    // focus anew does, as the end shows.
    headless::TypeText("abc");
    headless::Key(VK_LEFT);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(GetCaretOwner(), nullptr);
    SetFocus(Other);
    SetFocus(Edit);
    EXPECT_EQ(GetCaretOwner(), Edit);
}

TEST_F(EditWindow, FormattingRectangleClipsTheText) {
    // Forty wide letters need far more than the 60 pixels of the rectangle, so text that was not
    // clipped would show outside.
    SetText(std::string(40, 'W'));
    const RECT rect{0, 0, 60, 16};
    SendMessage(Edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    RECT back;
    SendMessage(Edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back, rect);
    Select(0, 0);
    // With the focus gone neither caret nor selection is drawn, so a pixel that differs from the
    // window colour is text.
    SetFocus(Other);
    PumpMessages();
    int inside = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) {
            if (GetWindowPixel(Edit, x, y) == GetSysColor(COLOR_WINDOW)) continue;
            (x < 60 && y < 16 ? inside : outside)++;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    // A window without ES_MULTILINE keeps its client rectangle.
    SendMessage(Other, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    SendMessage(Other, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back, (RECT{0, 0, 200, 20}));
}

TEST_F(EditWindow, ColoursComeFromTheParentAndTheSelectionShowsWhileFocused) {
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    ParentBrush = yellow;
    SetText("abc");
    Select(0, -1);
    PumpMessages();
    // Column 150 is well to the right of "abc", so this is bare background painted with the
    // parent's brush.
    EXPECT_EQ(GetWindowPixel(Edit, 150, 10), RGB(255, 255, 0));
    int highlight = 0;
    for (int x = 0; x < 60; ++x)
        highlight += GetWindowPixel(Edit, x, 2) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(highlight, 0);
    SetFocus(Other);
    PumpMessages();
    highlight = 0;
    for (int x = 0; x < 60; ++x)
        highlight += GetWindowPixel(Edit, x, 2) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(highlight, 0) << "the selection hides with the focus";
    DeleteObject(yellow);
}

TEST_F(EditWindow, LongTextScrollsToKeepTheCaretInView) {
    headless::TypeText(std::string(80, 'm'));
    const LRESULT first = SendMessage(Edit, EM_POSFROMCHAR, 0, 0);
    const LRESULT last = SendMessage(Edit, EM_POSFROMCHAR, 80, 0);
    EXPECT_LT(GET_X_LPARAM(first), 0);
    EXPECT_LE(GET_X_LPARAM(last), 200);
    // The end must lie in the window and close to its right edge: above 150 means the text was not
    // scrolled much further than needed.
    EXPECT_GT(GET_X_LPARAM(last), 150);
    headless::Key(VK_HOME);
    EXPECT_EQ(GET_X_LPARAM(SendMessage(Edit, EM_POSFROMCHAR, 0, 0)), 0);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 0);
}

TEST_F(EditWindow, RightAlignedTextEndsAtTheRightEdge) {
    HWND right = MakeEdit(10, 100, ES_MULTILINE | ES_RIGHT);
    SendMessage(right, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("42"));
    // 200 - 1: the last column is left for the caret.
    EXPECT_EQ(GET_X_LPARAM(SendMessage(right, EM_POSFROMCHAR, 2, 0)), 199);
    EXPECT_GT(GET_X_LPARAM(SendMessage(right, EM_POSFROMCHAR, 0, 0)), 150);
}

TEST_F(EditWindow, PasswordEditGivesNothingAway) {
    SendMessage(Edit, EM_SETPASSWORDCHAR, '*', 0);
    SetText("secret");
    Select(0, -1);
    SetClipboardText("before");
    Chord(VK_CONTROL, 'C');
    Chord(VK_CONTROL, 'X');
    // Neither key has written to the clipboard, and the cut has kept the text too. Reading the
    // text by message still gives the real characters.
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(Text(), "secret");
    EXPECT_EQ(SendMessage(Edit, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(EditWindow, TextTravelsAsUtf8AndPositionsCountCodePoints) {
    SetText("\xC3\xA9t\xC3\xA9"); // été
    // Two characters of two bytes and one of one: the length is 5 bytes although the positions run
    // from 0 to 3.
    EXPECT_EQ(GetWindowTextLength(Edit), 5);
    Select(1, 2);
    EXPECT_EQ(Sel(), std::make_pair(DWORD{1}, DWORD{2}));
    // One byte goes to the closing zero. Of the other four, é and t use three, and the next é
    // needs two, so it is left out whole.
    char small[5];
    // A buffer too small for the next character stops before it.
    EXPECT_EQ(GetWindowText(Edit, small, 5), 3);
    EXPECT_STREQ(small, "\xC3\xA9t");
    Select(2, 2);
    headless::Key(VK_DELETE);
    EXPECT_EQ(Text(), "\xC3\xA9t");
}

} // namespace

// Each edit lays out again only the stretch it changed: the places of the
// characters must stay those of a text measured whole.
TEST_F(EditWindow, EditedTextIsLaidOutAsATextMeasuredWhole) {
    // Gives places relative to the first character, so that a scrolled edit can be compared with
    // one that is not. The length counts bytes, so with é in the text the loop asks beyond the
    // last character, in both edits alike.
    auto places = [](HWND Wnd) {
        const int n = GetWindowTextLength(Wnd);
        const int origin = GET_X_LPARAM(SendMessage(Wnd, EM_POSFROMCHAR, 0, 0));
        std::vector<int> out;
        for (int i = 0; i <= n; ++i)
            out.push_back(GET_X_LPARAM(SendMessage(Wnd, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0)) - origin);
        return out;
    };
    // WM_SETTEXT hands Other the text in one piece, which makes it the measure that Edit, changed
    // step by step, must match.
    auto sameAsWhole = [&](const char* Step) {
        SendMessage(Other, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text().c_str()));
        EXPECT_EQ(places(Edit), places(Other)) << "after " << Step << ": '" << Text() << "'";
    };
    headless::TypeText("Wim iii MMM");
    sameAsWhole("typing");
    Select(4, 4);
    headless::TypeText("WW\xC3\xA9");
    sameAsWhole("typing in the middle");
    headless::Key(VK_BACK);
    headless::Key(VK_DELETE);
    sameAsWhole("Backspace and Delete");
    // Covers "im WW", so the paste gives "Wlllii MMM": five letters make way for three thin ones,
    // and what follows must move.
    Select(1, 6);
    SetClipboardText("lll");
    Chord(VK_CONTROL, 'V');
    sameAsWhole("a paste over a selection");
    Chord(VK_CONTROL, 'Z');
    sameAsWhole("an undo");
    Select(0, 3);
    Chord(VK_CONTROL, 'X');
    sameAsWhole("a cut at the start");
    SendMessage(Edit, EM_SETPASSWORDCHAR, '#', 0);
    headless::TypeText("m");
    // Other needs the same password character before the comparison, as the places are now those
    // of the mark and no longer of the letters.
    SendMessage(Other, EM_SETPASSWORDCHAR, '#', 0);
    sameAsWhole("typing behind a password character");
}

// Only the characters the window can show are drawn; the pixels must be
// those of the whole text drawn at the same place.
TEST_F(EditWindow, ALongScrolledTextShowsWhatDrawingItWholeShows) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "The quick brown fox jumps over the lazy dog " + std::to_string(i) + ". ";
    SetText(text);
    // A caret in the middle puts text beyond both edges, so drawing has to begin and end inside
    // the string.
    Select(1000, 1000);
    SetFocus(Other); // no caret, no selection in the picture
    PumpMessages();
    RECT client;
    GetClientRect(Edit, &client);
    const int origin = GET_X_LPARAM(SendMessage(Edit, EM_POSFROMCHAR, 0, 0));
    ASSERT_LT(origin, -2000);

    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, client.right, client.bottom);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    FillRect(mem, &client, GetSysColorBrush(COLOR_WINDOW));
    // TextOut then draws the letters alone, over the window colour filled in above.
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = SelectObject(mem, reinterpret_cast<HFONT>(SendMessage(Edit, WM_GETFONT, 0, 0)));
    TextOut(mem, origin, 0, text.data(), static_cast<int>(text.size()));

    HDC shown = GetDC(Edit);
    int differ = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            differ += GetPixel(shown, x, y) != GetPixel(mem, x, y);
    EXPECT_EQ(differ, 0);
    ReleaseDC(Edit, shown);
    // The old objects go back in before anything is deleted, since a bitmap cannot be deleted
    // while a device context has it selected.
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}
