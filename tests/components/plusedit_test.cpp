// SPDX-License-Identifier: MIT
// TPlusEdit97 on a form: the keyboard filters, focus selection and colours,
// the editor-enabled switch, the hover frame pixel by pixel, the mouse events,
// alignment through the window style, and its stored properties.
#include "plusedit_fixture.h"

#include "components/PlusEdit97.h"
#include "components/internal/HInstance.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// Encodes one code point as UTF-8 for Type, which takes a byte string. The last branch writes
// three bytes, so C must not exceed U+FFFF. The keys typed here need one or two.
std::string Utf8(char32_t C) {
    std::string S;
    if (C < 0x80) {
        S += static_cast<char>(C);
    } else if (C < 0x800) {
        // Five high bits go into the lead byte and six low bits into the next. U+00E9 gives 0xC0 |
        // 3 = 0xC3 and 0x80 | 0x29 = 0xA9; U+0141 gives 0xC5 and 0x81.
        S += static_cast<char>(0xC0 | (C >> 6));
        S += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        S += static_cast<char>(0xE0 | (C >> 12));
        S += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (C & 0x3F));
    }
    return S;
}

// A typed character as the window system hands it to the focused window.
// Control characters other than Enter, Escape and Backspace come from key
// combinations (Ctrl+A is 1, Ctrl+Backspace 127), so they are posted as such.
void TypeChar(char32_t C) {
    // 127 lies above 32 but is a control character, so it has to be excluded by hand to take the
    // posted route.
    if (C >= 32 && C != 127) {
        Type(Utf8(C));
        return;
    }
    // A posted message only waits in the queue. Pumping before the return lets the caller check
    // beeps and events straight away.
    win::PostMessage(win::GetFocus(), win::WM_CHAR, C, 0);
    win::PumpMessages();
}

// Distance of a pixel from the nearest window edge, counted from 0 at the border itself. In a
// 121x22 window (120, 21) is in ring 0, (1, 5) in ring 1 and (118, 10) in ring 2. The tests use it
// to treat the frame as nested one-pixel rectangles.
int Ring(int X, int Y, int W, int H) {
    return std::min({X, Y, W - 1 - X, H - 1 - Y});
}

// Gives each test a pair of edits on a shown form with the focus on Other, so that giving the
// focus to Edit is always a real focus gain. MakeEdits has to run before Edit or Other is used.
class PlusEditTest : public EditFixture {
protected:
    // The edit under test and a second one to take the focus away.
    void MakeEdits(int W = 121, int H = 22) {
        Edit = Add<TPlusEdit97>(20, 20, W, H);
        Edit->SetName("Edit");
        Other = Add<TPlusEdit97>(20, 80, 121, 22);
        Other->SetName("Other");
        ShowForm();
        // The form has to be shown first, since a control that is not visible cannot take the
        // focus. Pumping then clears the messages this causes, so they do not mix with what the
        // test does next.
        Other->SetFocus();
        win::PumpMessages();
    }
    win::COLORREF WindowPixel(int X, int Y) { return win::GetWindowPixel(Edit->GetHandle(), X, Y); }
    win::DWORD Style() {
        // The handle is fetched on every call rather than kept, so the style read is that of the
        // window the control has now, also after a change that gives it a new one.
        return static_cast<win::DWORD>(win::GetWindowLong(Edit->GetHandle(), win::GWL_STYLE));
    }

    TPlusEdit97* Edit = nullptr;
    TPlusEdit97* Other = nullptr;
};

} // namespace

// The edit gets an owner but no parent, size or window, so the values checked are those the
// constructor leaves. That is why the height is 19 here, while MakeEdits sets 22.
TEST_F(PlusEditTest, ConstructedDefaults) {
    auto* E = new TPlusEdit97(Form.get());
    EXPECT_EQ(E->GetAlignment(), taLeftJustify);
    EXPECT_TRUE(E->GetAutoSelect());
    EXPECT_FALSE(E->GetChangeColorOnFocus());
    EXPECT_EQ(E->GetColor(), clWindow);
    EXPECT_TRUE(E->GetEditorEnabled());
    EXPECT_EQ(E->GetKeyboardFilter(), kfNone);
    EXPECT_EQ(E->GetMouseBehaviour(), mb97Style);
    EXPECT_EQ(E->GetWidth(), 121);
    EXPECT_EQ(E->GetHeight(), 19);
}

TEST_F(PlusEditTest, KeyboardFilters) {
    // One typed character and its expected fate. Accepted means that OnKeyPress sees the key and
    // nothing beeps; refused means exactly one beep and no event.
    struct Row {
        const char* Name;
        TKeyboardFilter Filter;
        char Separator;
        char32_t Key;
        bool Accepted;
    };
    // Rows that differ in one respect belong together. Full stop and comma swap places with the
    // separator, and the control characters 1, 8, 9 and 27 pass the numeric filter while 13 and
    // 127 do not. kfAll refuses even backspace and the clipboard combinations.
    const std::vector<Row> Rows = {
        {"none: a letter", kfNone, '.', U'a', true},
        {"none: carriage return", kfNone, '.', 13, true},
        {"none: 127", kfNone, '.', 127, true},
        {"none: an accented letter", kfNone, '.', U'\u00E9', true},
        {"numeric: a digit", kfNumeric, '.', U'7', true},
        {"numeric: zero", kfNumeric, '.', U'0', true},
        {"numeric: nine", kfNumeric, '.', U'9', true},
        {"numeric: plus", kfNumeric, '.', U'+', true},
        {"numeric: minus", kfNumeric, '.', U'-', true},
        {"numeric, full stop separator: full stop", kfNumeric, '.', U'.', true},
        {"numeric, full stop separator: comma refused", kfNumeric, '.', U',', false},
        {"numeric, comma separator: comma", kfNumeric, ',', U',', true},
        {"numeric, comma separator: full stop refused", kfNumeric, ',', U'.', false},
        {"numeric: the letter E", kfNumeric, '.', U'E', false},
        {"numeric: space", kfNumeric, '.', U' ', false},
        {"numeric: a letter", kfNumeric, '.', U'a', false},
        {"numeric: backspace", kfNumeric, '.', 8, true},
        {"numeric: tab", kfNumeric, '.', 9, true},
        {"numeric: escape", kfNumeric, '.', 27, true},
        {"numeric: ctrl+a", kfNumeric, '.', 1, true},
        {"numeric: carriage return", kfNumeric, '.', 13, false},
        {"numeric: 127", kfNumeric, '.', 127, false},
        {"numeric: an accented letter", kfNumeric, '.', U'\u00E9', false},
        {"alphabetic: lower case", kfAlphabetic, '.', U'a', true},
        {"alphabetic: upper case", kfAlphabetic, '.', U'Z', true},
        {"alphabetic: backspace", kfAlphabetic, '.', 8, true},
        {"alphabetic: tab", kfAlphabetic, '.', 9, true},
        {"alphabetic: escape", kfAlphabetic, '.', 27, true},
        {"alphabetic: a digit", kfAlphabetic, '.', U'5', false},
        {"alphabetic: space", kfAlphabetic, '.', U' ', false},
        {"alphabetic: punctuation", kfAlphabetic, '.', U'-', false},
        {"alphabetic: carriage return", kfAlphabetic, '.', 13, false},
        {"alphabetic: 127", kfAlphabetic, '.', 127, false},
        {"alphabetic: an accented letter", kfAlphabetic, '.', U'\u00E9', false},
        {"alphabetic: a letter beyond 255", kfAlphabetic, '.', U'\u0141', false},
        {"all: a letter", kfAll, '.', U'a', false},
        {"all: a digit", kfAll, '.', U'1', false},
        {"all: backspace", kfAll, '.', 8, false},
        {"all: ctrl+c", kfAll, '.', 3, false},
        {"all: ctrl+v", kfAll, '.', 22, false},
        {"all: ctrl+x", kfAll, '.', 24, false},
    };
    MakeEdits();
    Edit->SetFocus();
    std::vector<char32_t> Seen;
    Edit->OnKeyPress = [&](TObject* Sender, char32_t& Key) {
        EXPECT_EQ(Sender, Edit);
        Seen.push_back(Key);
    };
    // One control throughout: the filter and the separator are read at every character.
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The text is never cleared between rows, so accepted characters pile up in the edit. That
        // does no harm, because the checks look only at beeps and at the keys the event received.
        Edit->SetKeyboardFilter(R.Filter);
        FormatSettings.DecimalSeparator = R.Separator;
        Seen.clear();
        // The beep counter runs on through the whole test, so each row compares against its own
        // starting value.
        const int Before = win::headless::BeepCount();
        TypeChar(R.Key);
        EXPECT_EQ(win::headless::BeepCount() - Before, R.Accepted ? 0 : 1);
        EXPECT_EQ(Seen, R.Accepted ? std::vector<char32_t>{R.Key} : std::vector<char32_t>{});
    }
    // Tab, Enter and Escape arrived as characters without a key press, so none of them moved the
    // focus. Had it moved, the later rows would have gone to another control.
    EXPECT_TRUE(Edit->Focused());
    // Builds a list of as many MB_OK entries as there were beeps, so the comparison checks the
    // kind of every beep and leaves their number to the loop above.
    EXPECT_EQ(win::headless::Beeps(), std::vector<win::UINT>(win::headless::BeepCount(), win::MB_OK));
}

// The filter judges the character as typed and the handler has the last word, with no second check
// of what it puts in Key.
TEST_F(PlusEditTest, OnKeyPressRunsAfterTheFilter) {
    MakeEdits();
    Edit->SetText("");
    Edit->SetKeyboardFilter(kfNumeric);
    Edit->SetFocus();
    // The handler may turn an accepted character into one the filter would refuse.
    Edit->OnKeyPress = [](TObject*, char32_t& Key) {
        if (Key == U'1') Key = U'x';
    };
    // The 1 passes and the handler makes it x, the a is refused with a beep before the handler
    // sees it, and the 2 passes unchanged. That leaves "x2" and one beep.
    Type("1a2");
    EXPECT_EQ(Edit->GetText(), "x2");
    EXPECT_EQ(win::headless::BeepCount(), 1);
}

TEST_F(PlusEditTest, FilterAllStopsClipboardKeysButNotPaste) {
    MakeEdits();
    Edit->SetText("abc");
    Edit->SetKeyboardFilter(kfAll);
    Edit->SetFocus();
    // The clipboard text differs from the edit's, so a copy or cut that got through would show in
    // the clipboard and a paste would show in the text.
    win::SetClipboardText("zz");
    int Changes = 0;
    // Attached after SetText, so that only changes made by the keys and messages below are
    // counted.
    Edit->OnChange = [&](TObject*) { ++Changes; };

    // Selects the "b", after the focus gain because that selects the whole text. With a selection
    // in place, a cut, a backspace or a typed letter that slipped through would visibly alter
    // "abc".
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    Ctrl('C');
    Ctrl('X');
    Ctrl('V');
    Press(win::VK_BACK);
    Type("q");
    EXPECT_EQ(Edit->GetText(), "abc");
    EXPECT_EQ(win::GetClipboardText(), "zz");
    // One beep each for Ctrl+C, Ctrl+X, Ctrl+V, backspace and the letter q.
    EXPECT_EQ(win::headless::BeepCount(), 5);
    EXPECT_EQ(Changes, 0);

    // Keys without a character are not filtered, nor is a paste by message.
    Press(win::VK_DELETE);
    EXPECT_EQ(Edit->GetText(), "ac");
    // Delete removed the selected "b" and left the caret after the "a", so the pasted "zz" lands
    // between "a" and "c". The delete and the paste make the two changes counted below.
    Edit->Perform(win::WM_PASTE);
    EXPECT_EQ(Edit->GetText(), "azzc");
    EXPECT_EQ(win::headless::BeepCount(), 5);
    EXPECT_EQ(Changes, 2);
}

// The steps form one sequence, each starting from the focus and colours the previous one left, so
// their order matters. Edit gains the focus by Tab and by click, keeps it across a loss by the
// whole program, and gives it up twice.
TEST_F(PlusEditTest, FocusSelectsAllAndHighlights) {
    MakeEdits();
    Edit->SetText("hello");
    // A colour other than the window's shows what the exit does: the control goes to clWindow and
    // does not bring back the colour it had before.
    Edit->SetColor(clYellow);
    Edit->SetChangeColorOnFocus(true);
    std::vector<std::string> Log;
    // Writes down the colours as the handler finds them. In the second step the handler still sees
    // the highlight although the edit is clWindow once the step is over, so the colours go back
    // only after the event.
    Edit->OnExit = [&](TObject*) {
        Log.push_back(std::string("exit ") + (Edit->GetColor() == clHighlight ? "highlight" : "other") +
                      (Edit->GetFont()->GetColor() == clHighlightText ? " text" : " other"));
    };

    struct Step {
        const char* Name;
        std::function<void()> Do;
        TColor Color;
        TColor FontColor;
    };
    const std::vector<Step> Steps = {
        {"by Tab", [] { Press(win::VK_TAB); }, clHighlight, clHighlightText},
        {"exit: window colours, not the yellow", [this] { Other->SetFocus(); }, clWindow, clWindowText},
        {"by a click in the middle of the text", [this] { ClickAt(Edit, 10, 6); }, clHighlight,
         clHighlightText},
        {"the window loses the focus and gets it back: no exit, highlight again",
         [] {
             win::headless::SetAppFocus(false);
             win::headless::SetAppFocus(true);
         },
         clHighlight, clHighlightText},
        {"the flag off while focused: the highlight stays past the exit",
         [this] {
             Edit->SetChangeColorOnFocus(false);
             Other->SetFocus();
         },
         clHighlight, clHighlightText},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Name);
        S.Do();
        win::PumpMessages();
        EXPECT_EQ(Edit->GetColor(), S.Color);
        EXPECT_EQ(Edit->GetFont()->GetColor(), S.FontColor);
        // The whole of "hello" is selected after every way of gaining the focus, even the click
        // into the middle of it, which would otherwise only place the caret.
        if (Edit->Focused()) {
            EXPECT_EQ(Edit->GetSelStart(), 0);
            EXPECT_EQ(Edit->GetSelLength(), 5);
        }
    }
    // Two entries for two real exits: the second step and the last. The program losing the focus
    // adds none.
    EXPECT_EQ(Log, (std::vector<std::string>{"exit highlight text", "exit highlight text"}));
}

// The focus comes by Tab from Other. With AutoSelect off, the gain leaves the selection empty
// instead of covering all five characters.
TEST_F(PlusEditTest, WithoutAutoSelectTheCaretStaysWhereClicked) {
    MakeEdits();
    Edit->SetText("hello");
    Edit->SetAutoSelect(false);
    Press(win::VK_TAB);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->GetSelLength(), 0);
}

TEST_F(PlusEditTest, EditorDisabledHidesTheCaretAndTakesTheArrow) {
    MakeEdits();
    Edit->SetText("ab");
    // Enabled: a caret and the I-beam, as any edit.
    Edit->SetFocus();
    MoveTo(Edit, 30, 5);
    EXPECT_EQ(win::GetCaretOwner(), Edit->GetHandle());
    EXPECT_STREQ(win::GetCursorShapeName(win::GetCursor()), "ibeam");

    Other->SetFocus();
    Edit->SetEditorEnabled(false);
    // Nothing happens until the next focus gain or cursor request.
    EXPECT_EQ(Edit->GetCursor(), crDefault);
    Edit->SetFocus();
    win::PumpMessages();
    EXPECT_EQ(win::GetCaretOwner(), nullptr);
    EXPECT_FALSE(win::IsCaretDrawn());
    // One pixel away from the earlier position, so that the pointer really moves and the control
    // is asked for its cursor again.
    MoveTo(Edit, 31, 5);
    EXPECT_EQ(Edit->GetCursor(), crArrow);
    EXPECT_STREQ(win::GetCursorShapeName(win::GetCursor()), "arrow");
    // Typing still goes in, as the filter allows.
    Press(win::VK_END);
    Type("c");
    EXPECT_EQ(Edit->GetText(), "abc");
    // Gives timers two seconds of virtual time to run, which shows that the caret does not come
    // back by itself or through the typing.
    win::headless::AdvanceTime(2000);
    EXPECT_EQ(win::GetCaretOwner(), nullptr);

    // Enabled again: the caret is back with the next focus gain, the arrow stays.
    Edit->SetEditorEnabled(true);
    // The caret is decided when the focus arrives, so Edit has to lose the focus and gain it again
    // before the new setting shows.
    Other->SetFocus();
    MoveTo(Other, 5, 5);
    Edit->SetFocus();
    MoveTo(Edit, 30, 5);
    EXPECT_EQ(win::GetCaretOwner(), Edit->GetHandle());
    // The earlier cursor request wrote crArrow into the Cursor property, and switching the editor
    // on does not take it back.
    EXPECT_EQ(Edit->GetCursor(), crArrow);
    EXPECT_STREQ(win::GetCursorShapeName(win::GetCursor()), "arrow");
}

namespace {
// Paints the window's second ring red, so that the hover frame's fills show
// exactly where they reach.
void PaintSecondRingRed(win::HWND Wnd, int W, int H) {
    win::HDC DC = win::GetWindowDC(Wnd);
    // The right and bottom edges of a RECT are exclusive and FrameRect draws one pixel wide. For
    // 121x22 this covers the outline of columns 1 to 119 and rows 1 to 20, which is ring 1. The
    // window DC is needed because its origin is the window's corner, border included.
    win::RECT R{1, 1, W - 1, H - 1};
    win::HBRUSH Red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    win::FrameRect(DC, &R, Red);
    win::DeleteObject(Red);
    win::ReleaseDC(Wnd, DC);
}
} // namespace

TEST_F(PlusEditTest, EasyStyleHoverFramePixelByPixel) {
    constexpr int W = 121;
    constexpr int H = 22;
    MakeEdits(W, H);
    Edit->SetBehaviour(mbEasyStyle);
    int Enters = 0;
    Edit->OnMouseEnter = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Enters;
    };
    // The pointer starts on the other edit, so the later move onto Edit counts as an enter. The
    // red ring is painted in between, when only that enter can still draw over it.
    MoveTo(Other, 5, 5);
    PaintSecondRingRed(Edit->GetHandle(), W, H);
    MoveTo(Edit, 40, 8);
    EXPECT_EQ(Enters, 1);
    // The flag stays false although the enter event has run and the frame is drawn, so in this
    // style it does not tell whether the pointer is over the edit.
    EXPECT_FALSE(Edit->GetMouseInControl());

    int Wrong = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            win::COLORREF Want;
            switch (Ring(X, Y, W, H)) {
            // The right column and the bottom row are light, the top row and left column dark. The
            // two shared corners, (120, 0) and (0, 21), belong to the light sides.
            case 0: Want = (X == W - 1 || Y == H - 1) ? Light : Shadow; break;
            case 1:
                // Column 1 down to row 19 and row 1 across to column 118;
                // the rest of the ring is left as it was.
                Want = ((X == 1 && Y <= H - 3) || (Y == 1 && X <= W - 3)) ? Face : win::RGB(255, 0, 0);
                break;
            case 2: Want = WindowColour; break;
            default: continue;
            }
            // The counter goes up only for a wrong pixel, and only the first five are described,
            // so a broken frame does not flood the output. The check after the loop still sees the
            // full number.
            if (WindowPixel(X, Y) != Want && Wrong++ < 5)
                ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << std::hex << WindowPixel(X, Y)
                              << ", expected " << Want;
        }
    EXPECT_EQ(Wrong, 0);
}

TEST_F(PlusEditTest, Style97DrawsNothingOnEnter) {
    constexpr int W = 121;
    constexpr int H = 22;
    MakeEdits(W, H);
    int Enters = 0;
    Edit->OnMouseEnter = [&](TObject*) { ++Enters; };
    MoveTo(Other, 5, 5);
    PaintSecondRingRed(Edit->GetHandle(), W, H);
    // Collects the outer three rings row by row, in the same order every time, so comparing two
    // snapshots compares them pixel by pixel. The inside with the text is left out.
    auto Snapshot = [&] {
        std::vector<win::COLORREF> Pixels;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                if (Ring(X, Y, W, H) < 3) Pixels.push_back(WindowPixel(X, Y));
        return Pixels;
    };
    const auto Before = Snapshot();
    MoveTo(Edit, 40, 8);
    EXPECT_EQ(Enters, 1);
    EXPECT_EQ(Snapshot(), Before);
    // Switching to the hover frame while the mouse is over the control draws
    // nothing until the next enter.
    Edit->SetBehaviour(mbEasyStyle);
    // A move within the control is no enter, so the frame stays undrawn although the hover style
    // is now set. The pointer has to leave and return first.
    MoveTo(Edit, 41, 8);
    EXPECT_EQ(Snapshot(), Before);
    MoveTo(Other, 5, 5);
    MoveTo(Edit, 40, 8);
    EXPECT_EQ(WindowPixel(0, 0), Shadow);
    EXPECT_EQ(WindowPixel(W - 1, H - 1), Light);
    EXPECT_EQ(Enters, 2);
}

TEST_F(PlusEditTest, EasyStyleHoverFrameOutlivesRepaintsUntilLeaveOrFocusLoss) {
    MakeEdits();
    Edit->SetBehaviour(mbEasyStyle);
    auto RepaintBorder = [&] {
        win::RedrawWindow(Edit->GetHandle(), nullptr, nullptr,
                          win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    };
    MoveTo(Other, 5, 5);
    MoveTo(Edit, 40, 8);
    RepaintBorder();
    EXPECT_EQ(WindowPixel(0, 0), Shadow) << "hovered: the frame is painted with the border";
    EXPECT_EQ(WindowPixel(120, 21), Light);
    Edit->SetFocus();
    Other->SetFocus();
    win::PumpMessages();
    RepaintBorder();
    EXPECT_EQ(WindowPixel(0, 0), Face) << "the focus left while the pointer stayed: flat";
    MoveTo(Other, 5, 5);
    MoveTo(Edit, 40, 8);
    EXPECT_EQ(WindowPixel(0, 0), Shadow) << "back at the next enter";
    MoveTo(Other, 5, 5);
    RepaintBorder();
    EXPECT_EQ(WindowPixel(0, 0), Face);
}

TEST_F(PlusEditTest, MouseExitAfterTheBorderRepaint) {
    MakeEdits();
    Edit->SetBehaviour(mbEasyStyle);
    std::vector<std::string> Log;
    Edit->OnMouseEnter = [&](TObject*) { Log.push_back("enter"); };
    Edit->OnMouseExit = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        // The flat border is back when the event runs.
        Log.push_back(WindowPixel(0, 0) == Face && WindowPixel(120, 21) == Face ? "exit, flat"
                                                                                : "exit, framed");
    };
    // The second pass shows that the first exit left the control ready for another enter. The move
    // from (40, 8) to (50, 9) stays inside and adds nothing to the log.
    for (int Pass = 0; Pass < 2; ++Pass) {
        MoveTo(Edit, 40, 8);
        MoveTo(Edit, 50, 9);
        MoveTo(Other, 5, 5);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit, flat", "enter", "exit, flat"}));
}

TEST_F(PlusEditTest, AlignmentRecreatesTheWindow) {
    MakeEdits();
    Edit->SetText("kept");
    EXPECT_EQ(Style() & (win::ES_MULTILINE | win::WS_CLIPCHILDREN), win::ES_MULTILINE | win::WS_CLIPCHILDREN);
    // ES_LEFT is zero, so left alignment can only be recognised by the absence of both other bits.
    EXPECT_EQ(Style() & (win::ES_RIGHT | win::ES_CENTER), win::ES_LEFT);
    win::HWND Before = Edit->GetHandle();
    // Setting the alignment it already has must leave the window alone, which the unchanged handle
    // shows.
    Edit->SetAlignment(taLeftJustify);
    EXPECT_EQ(Edit->GetHandle(), Before);

    // The edit starts left-aligned, so with left as the last row each row is a real change, and
    // the final one shows that the earlier bits are cleared again.
    const std::vector<std::pair<TAlignment, win::DWORD>> Rows = {
        {taRightJustify, win::ES_RIGHT}, {taCenter, win::ES_CENTER}, {taLeftJustify, win::ES_LEFT}};
    for (const auto& [Alignment, Bits] : Rows) {
        SCOPED_TRACE(EnumName(Alignment));
        Edit->SetAlignment(Alignment);
        win::PumpMessages();
        EXPECT_EQ(Style() & (win::ES_RIGHT | win::ES_CENTER), Bits);
        EXPECT_TRUE(Style() & win::ES_MULTILINE);
        EXPECT_EQ(Edit->GetText(), "kept");
    }
}

TEST_F(PlusEditTest, StoredPropertiesReadBack) {
    TForm Source(nullptr);
    Source.SetName("Host");
    auto* Plain = new TPlusEdit97(&Source);
    Plain->SetParent(&Source);
    Plain->SetName("Plain");
    auto* Set = new TPlusEdit97(&Source);
    Set->SetParent(&Source);
    Set->SetName("Set");
    Set->SetAlignment(taCenter);
    Set->SetAutoSelect(false);
    Set->SetChangeColorOnFocus(true);
    Set->SetColor(clYellow);
    Set->SetEditorEnabled(false);
    Set->SetKeyboardFilter(kfAlphabetic);
    Set->SetBehaviour(mbEasyStyle);

    std::string Text = WriteComponent(&Source);
    // Cuts one component out of the written form, from its header to the first "end" after it.
    // This works as long as the block holds no nested object and no name or value with those
    // letters. For a name that was not written, substr throws.
    auto Block = [&Text](const std::string& Name) {
        std::size_t At = Text.find("object " + Name + ":");
        return Text.substr(At, Text.find("end", At) - At);
    };
    // Plain keeps its defaults, and none of them may be written. The search is for a bare
    // substring, so "Color" would also be found inside a longer property name.
    for (const char* Prop : {"Alignment", "AutoSelect", "ChangeColorOnFocus", "Color", "EditorEnabled",
                             "KeyboardFilter", "MouseBehaviour"})
        EXPECT_EQ(Block("Plain").find(Prop), std::string::npos) << Prop << " in\n" << Block("Plain");
    // This class's own properties follow the flat edit's, in their order.
    std::vector<std::size_t> At;
    for (const char* Prop :
         {"Text =", "Alignment = taCenter", "ChangeColorOnFocus = True", "Color = clYellow",
          "EditorEnabled = False", "KeyboardFilter = kfAlphabetic", "MouseBehaviour = mbEasyStyle"})
        At.push_back(Block("Set").find(Prop));
    // A property that was not found yields npos, the largest possible position. If a found one
    // follows it, the list is no longer sorted; if none does, the last entry is npos. So this one
    // line checks both order and presence.
    EXPECT_TRUE(std::is_sorted(At.begin(), At.end()) && At.back() != std::string::npos) << Block("Set");

    TForm Target(nullptr);
    ReadComponent(&Target, Text);
    // The cast gives null when the component is missing or of another class, and the ASSERT then
    // ends the test before the pointer is used.
    auto* Back = dynamic_cast<TPlusEdit97*>(Target.FindComponent("Set"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->GetAlignment(), taCenter);
    EXPECT_FALSE(Back->GetAutoSelect());
    EXPECT_TRUE(Back->GetChangeColorOnFocus());
    EXPECT_EQ(Back->GetColor(), clYellow);
    EXPECT_FALSE(Back->GetEditorEnabled());
    EXPECT_EQ(Back->GetKeyboardFilter(), kfAlphabetic);
    EXPECT_EQ(Back->GetMouseBehaviour(), mbEasyStyle);
}

TEST(HInstanceTest, NamesTheModuleHoldingTheComponentCode) {
    // Linked into this program, the controls' module is the program, which
    // carries its own copy of the package resources.
    EXPECT_EQ(HInstance(), win::GetModuleHandle(nullptr));
    win::HBITMAP Up = win::LoadBitmap(HInstance(), "UPBITMAP");
    ASSERT_NE(Up, nullptr);
    win::BITMAP Info{};
    ASSERT_NE(win::GetObject(Up, sizeof Info, &Info), 0);
    EXPECT_EQ(Info.bmWidth, 7);
    EXPECT_EQ(Info.bmHeight, 4);
    // A bitmap from LoadBitmap belongs to the caller and has to be deleted by it.
    win::DeleteObject(Up);
    EXPECT_EQ(win::LoadBitmap(HInstance(), "NOSUCHBITMAP"), nullptr);
}
