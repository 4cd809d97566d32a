// SPDX-License-Identifier: MIT
// The multi-line mode of the EDIT class (ES_MULTILINE with ES_WANTRETURN):
// rows of text with line breaks, wrapping, vertical and sideways scrolling
// with the standard scroll bars, and the line messages. Text, selection and
// undo are the one-line edit's model; line breaks are held as '\n', and a
// "\r\n" or a lone '\r' given to the window becomes one.
#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/edit/MultiLineWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Handles the messages of multi-line edit windows, each with its own state in one map keyed by
// window handle. MultiLineEditWndProc adds the entry at WM_NCCREATE, looks it up for later
// messages and drops it at WM_NCDESTROY. An edit of the text changes the model first and then goes
// through TextChanged, which measures the rows again before anything asks for them, repaints and
// tells the parent. Caret and selection moves end in Moved, which brings the caret into view;
// ScrollView moves the view and leaves the caret's text position alone.
std::unordered_map<HWND, std::shared_ptr<TMultiLineEdit>>& Edits() {
    static std::unordered_map<HWND, std::shared_ptr<TMultiLineEdit>> edits;
    return edits;
}

bool IsReadOnly(const TMultiLineEdit& E) {
    return (EditStyle(E.Handle) & ES_READONLY) != 0;
}

TEditCase CaseOf(DWORD Style) {
    if (Style & ES_UPPERCASE) return TEditCase::Upper;
    if (Style & ES_LOWERCASE) return TEditCase::Lower;
    return TEditCase::Normal;
}

// Squeezes the text in place: out never passes i, so no unread character is overwritten.
// "a\r\nb\rc" becomes "a\nb\nc".
std::u32string Normalized(std::string_view Utf8) {
    std::u32string text = DecodeUtf8(Utf8);
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            // Only the '\r' of a pair is dropped here; its '\n' is copied on the next step.
            if (i + 1 < text.size() && text[i + 1] == U'\n') continue;
            text[out++] = U'\n';
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
    return text;
}

// The control id goes in the low word and the code in the high word. SendMessage returns only
// after the parent has handled it, so the parent's code may change or destroy this edit in the
// middle of a handler.
void Notify(TMultiLineEdit& E, WORD Code) {
    HWND parent = GetParent(E.Handle);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetWindowLongPtr(E.Handle, GWLP_ID) & 0xFFFF);
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(Code) << 16),
                reinterpret_cast<LPARAM>(E.Handle));
}

void UpdateCaret(TMultiLineEdit& E) {
    // The caret may belong to another window by now, and that one must not be moved.
    if (!E.Focused || GetCaretOwner() != E.Handle) return;
    const POINT p = PosOfChar(E, E.Model.Caret());
    SetCaretPos(p.x, p.y);
}

// After the caret, the selection or the view moved: a scrolled view paints
// again whole, a moved selection the rows between its old and new ends.
void Moved(TMultiLineEdit& E, bool KeepGoal = false, std::size_t OldTop = SIZE_MAX, int OldX = -1) {
    // -1 means no goal, so the next Up or Down takes the caret's x afresh.
    if (!KeepGoal) E.GoalX = -1;
    // The defaults stand for the view as it is now. They are filled in before ScrollToCaret, which
    // may move it; a caller that has already moved the view passes the earlier values.
    if (OldTop == SIZE_MAX) OldTop = E.TopRow;
    if (OldX < 0) OldX = E.XScroll;
    ScrollToCaret(E);
    const std::size_t selStart = E.Model.SelStart(), selEnd = E.Model.SelEnd();
    if (E.TopRow != OldTop || E.XScroll != OldX) {
        InvalidateRect(E.Handle, nullptr, FALSE);
    } else if (selStart != E.ShownSelStart || selEnd != E.ShownSelEnd) {
        // These old ends are looked up in the present rows. TextChanged collapses them to the
        // caret after an edit, so positions from the earlier text do not get here.
        const bool had = E.ShownSelStart != E.ShownSelEnd, has = selStart != selEnd;
        if (had) InvalidateRows(E, E.Rows.RowOf(E.ShownSelStart), E.Rows.RowOf(E.ShownSelEnd));
        if (has) InvalidateRows(E, E.Rows.RowOf(selStart), E.Rows.RowOf(selEnd));
    }
    E.ShownSelStart = selStart;
    E.ShownSelEnd = selEnd;
    PaintEditScrollBars(E);
    UpdateCaret(E);
    // A selection made with the focus is the desktop's primary selection.
    if (!E.Focused || selStart == selEnd) {
        // Once this is cleared, selecting the same text again offers it again.
        E.OfferedPrimary.clear();
    } else if (std::string text = EncodeUtf8(E.Model.SelectedText()); text != E.OfferedPrimary) {
        // Moved runs on every step of a drag, so the desktop is told only when the selected text
        // differs from the last offer.
        SetPrimarySelectionText(text);
        E.OfferedPrimary = std::move(text);
    }
}

// Changed tells whether the model altered the text. Measuring and caret work happen either way,
// but without a change the parent gets no EN_UPDATE or EN_CHANGE.
void TextChanged(TMultiLineEdit& E, bool Changed) {
    // The old row count and scroll position must be read before the rows are measured again, or
    // there is nothing to compare with.
    const std::size_t oldTop = E.TopRow, oldCount = E.Rows.Count();
    const int oldX = E.XScroll;
    const auto [first, last] = MeasureMultiLineChange(E);
    // What the edit shifted: its rows, or everything below when rows came or
    // went (wrapping can carry a change down to the end of its line).
    InvalidateRows(E, first, E.Rows.Count() != oldCount || E.Rows.WrapWidth() > 0 ? SIZE_MAX : last);
    // The selection shown before the edit is gone with it.
    E.ShownSelStart = E.ShownSelEnd = E.Model.Caret();
    // Deleted rows can leave the view beyond the end of the text.
    ClampScroll(E);
    // With the earlier top row and x passed along, a shift made by ClampScroll counts as scrolling
    // and repaints the whole view.
    Moved(E, false, oldTop, oldX);
    // This comes before the test of Changed, so input that the limit kept out entirely is still
    // reported.
    if (E.Model.HitLimit()) Notify(E, EN_MAXTEXT);
    if (!Changed) return;
    Notify(E, EN_UPDATE);
    Notify(E, EN_CHANGE);
}

// The case is read from the style each time, as the style can change after creation. Read-only is
// the caller's concern: paste and InsertAt test it, while EM_REPLACESEL goes ahead regardless.
void Replace(TMultiLineEdit& E, std::u32string_view Text, TUndoable Undo) {
    E.Model.SetCase(CaseOf(EditStyle(E.Handle)));
    TextChanged(E, E.Model.ReplaceSelection(Text, Undo));
}

void ScrollView(TMultiLineEdit& E, long Rows, int Pixels) {
    // TopRow is unsigned, so the sum is made in a signed long: three rows up from row 1 gives -2,
    // which is held at 0 instead of wrapping to a huge row.
    const long top = static_cast<long>(E.TopRow) + Rows;
    E.TopRow = static_cast<std::size_t>(std::max(0L, top));
    E.XScroll += Pixels;
    ClampScroll(E);
    InvalidateRect(E.Handle, nullptr, FALSE);
    PaintEditScrollBars(E);
    UpdateCaret(E);
}

// The range counts rows. ScrollTarget turns the code into a new top row and ScrollView gets the
// difference: from row 5 to a target of 8 it scrolls by 3. When the target is the present row,
// nothing is painted and the parent hears nothing.
void OnVScroll(TMultiLineEdit& E, WORD Code, int Pos) {
    TScrollRange range{0, static_cast<int>(E.Rows.Count()) - 1, static_cast<int>(PageRows(E)),
                       static_cast<int>(E.TopRow)};
    if (Code == SB_ENDSCROLL) return;
    const int to = ScrollTarget(range, Code, Pos);
    if (to == range.Pos) return;
    ScrollView(E, to - range.Pos, 0);
    Notify(E, EN_VSCROLL);
}

void OnHScroll(TMultiLineEdit& E, WORD Code, int Pos) {
    const int width = E.FormatRect.right - E.FormatRect.left;
    // Sideways the range is in pixels, from 0 to the widest row, with the width of the formatting
    // rectangle as the page.
    TScrollRange range{0, std::max(0, E.Rows.MaxWidth()), width, E.XScroll};
    if (Code == SB_ENDSCROLL) return;
    const int to = ScrollTarget(range, Code, Pos, E.AveCharWidth);
    if (to == range.Pos) return;
    ScrollView(E, 0, to - range.Pos);
    Notify(E, EN_HSCROLL);
}

// Up and Down keep the x where the caret started, across short rows.
void MoveVertically(TMultiLineEdit& E, long Rows, TSelect Mode) {
    const std::size_t row = E.Rows.RowOf(E.Model.Caret());
    // The goal is kept relative to the row's origin, since rows may begin at different x. A caret
    // at 80 that passes a row only 30 wide still aims at 80 on the next long row, provided the
    // caller passes KeepGoal to Moved.
    if (E.GoalX < 0) E.GoalX = PosOfChar(E, E.Model.Caret()).x - RowOriginX(E, row);
    const long to = std::clamp<long>(static_cast<long>(row) + Rows, 0, static_cast<long>(E.Rows.Count()) - 1);
    const auto target = static_cast<std::size_t>(to);
    const POINT p{RowOriginX(E, target) + E.GoalX, RowY(E, target)};
    E.Model.PlaceCaret(CharFromPoint(E, p), Mode);
}

// Keys that move the caret sideways or to an end leave the switch and reach the Moved at the
// bottom, which drops the goal. Up, Down and the page keys call Moved themselves to keep it, and
// the editing keys return because their own paths update the view.
void OnKeyDown(TMultiLineEdit& E, WPARAM Key) {
    const TSelect mode = GetKeyState(VK_SHIFT) < 0 ? TSelect::Extend : TSelect::Move;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::size_t row = E.Rows.RowOf(E.Model.Caret());
    const long page = static_cast<long>(PageRows(E));
    switch (Key) {
    case VK_LEFT: E.Model.MoveCaret(ctrl ? TCaretMove::WordLeft : TCaretMove::Left, mode); break;
    case VK_RIGHT: E.Model.MoveCaret(ctrl ? TCaretMove::WordRight : TCaretMove::Right, mode); break;
    case VK_HOME: E.Model.PlaceCaret(ctrl ? 0 : E.Rows.Start(row), mode); break;
    case VK_END: E.Model.PlaceCaret(ctrl ? E.Model.Length() : E.Rows.End(E.Model.Text(), row), mode); break;
    case VK_UP:
    case VK_DOWN:
        MoveVertically(E, Key == VK_UP ? -1 : 1, mode);
        Moved(E, true);
        return;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page moves the view and the caret together.
        const long by = Key == VK_PRIOR ? -page : page;
        MoveVertically(E, by, mode);
        // The new top is worked out signed: a page of 10 up from row 2 gives -8, which becomes 0.
        const long top = std::max(0L, static_cast<long>(E.TopRow) + by);
        E.TopRow = static_cast<std::size_t>(top);
        ClampScroll(E);
        Moved(E, true);
        return;
    }
    case VK_DELETE:
        // Shift+Delete is a cut, sent as a message so that WM_CUT does the read-only test.
        if (GetKeyState(VK_SHIFT) < 0)
            SendMessage(E.Handle, WM_CUT, 0, 0);
        else if (!IsReadOnly(E))
            TextChanged(E, E.Model.DeleteForward());
        return;
    case VK_INSERT:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies and does not paste.
        if (ctrl)
            SendMessage(E.Handle, WM_COPY, 0, 0);
        else if (GetKeyState(VK_SHIFT) < 0)
            SendMessage(E.Handle, WM_PASTE, 0, 0);
        return;
    default: return;
    }
    Moved(E);
}

void OnChar(TMultiLineEdit& E, char32_t C) {
    switch (C) {
    case 8:
        if (!IsReadOnly(E)) TextChanged(E, E.Model.DeleteBackward());
        return;
    // Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22, X is 24
    // and Z is 26.
    case 3: SendMessage(E.Handle, WM_COPY, 0, 0); return;
    case 22: SendMessage(E.Handle, WM_PASTE, 0, 0); return;
    case 24: SendMessage(E.Handle, WM_CUT, 0, 0); return;
    case 26: SendMessage(E.Handle, WM_UNDO, 0, 0); return;
    // Enter and Ctrl+Enter break the line; a Tab that reaches the window is typed.
    case 13:
    case 10: C = U'\n'; break;
    case 9: break;
    default:
        // Drops the remaining control codes, 127 to 159 included, as well as surrogates and values
        // past the end of Unicode, which are not characters. 160 is the first one accepted above
        // that gap.
        if (C < 32 || (C >= 127 && C < 160) || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return;
    }
    // Tested only after the shortcuts, so copying still works in a read-only edit.
    if (IsReadOnly(E)) return;
    E.Model.SetCase(CaseOf(EditStyle(E.Handle)));
    TextChanged(E, E.Model.TypeChar(C));
}

void Copy(TMultiLineEdit& E) {
    // Without a selection the clipboard keeps what it has.
    if (E.Model.HasSelection()) SetClipboardText(EncodeUtf8(E.Model.SelectedText()));
}

void OnButtonDown(TMultiLineEdit& E, WPARAM Keys, LPARAM Pos) {
    const POINT p{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
    E.Model.PlaceCaret(CharFromPoint(E, p), (Keys & MK_SHIFT) ? TSelect::Extend : TSelect::Move);
    // Taken from the model after the caret is placed, so a drag that follows a Shift+click goes on
    // from the older anchor.
    E.DragAnchor = E.Model.Anchor();
    E.MouseDown = true;
    // With the capture, moves and the release arrive even when the pointer has left the window.
    SetCapture(E.Handle);
    Moved(E);
    // The focus comes last, so OnSetFocus puts the caret straight at the clicked place.
    if (GetFocus() != E.Handle) SetFocus(E.Handle);
}

// The primary selection pasted at a middle click, or text dropped from
// another program, goes in at the point.
bool InsertAt(TMultiLineEdit& E, POINT P, const std::string& Text) {
    if (GetFocus() != E.Handle) SetFocus(E.Handle);
    if (IsReadOnly(E) || Text.empty()) return false;
    // A plain move drops any selection, so the text is inserted at the point and replaces nothing.
    E.Model.PlaceCaret(CharFromPoint(E, P), TSelect::Move);
    Replace(E, Normalized(Text), TUndoable::Yes);
    return true;
}

void DragTo(TMultiLineEdit& E, POINT P) {
    // The anchor stays and the other end follows the pointer, so the second position may be the
    // smaller one.
    E.Model.SetSel(static_cast<long>(E.DragAnchor), static_cast<long>(CharFromPoint(E, P)));
    Moved(E);
}

void OnMouseMove(TMultiLineEdit& E, LPARAM Pos) {
    const POINT p{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
    const TScrollTracker::TSend sendV = [&](WORD Code, int At) { OnVScroll(E, Code, At); };
    const TScrollTracker::TSend sendH = [&](WORD Code, int At) { OnHScroll(E, Code, At); };
    // The scroll bars lie outside the client area, so their trackers work in window coordinates.
    const POINT wp = EditClientToWindow(E.Handle, p);
    // A held scroll bar takes the mouse first; the return keeps the move from changing the
    // selection as well.
    if (E.VTrack.Active()) {
        if (E.VTrack.Move(VBarOf(E), wp, sendV)) PaintEditScrollBars(E);
        return;
    }
    if (E.HTrack.Active()) {
        if (E.HTrack.Move(HBarOf(E), wp, sendH)) PaintEditScrollBars(E);
        return;
    }
    if (!E.MouseDown) return;
    DragTo(E, p);
    // Beyond the top or bottom the view keeps scrolling while the button is held.
    const bool outside = p.y < E.FormatRect.top || p.y >= E.FormatRect.bottom;
    // A pointer at rest sends no moves, so a timer carries the scrolling on. Setting it again
    // under the same id restarts it and adds no second one.
    if (outside)
        SetTimer(E.Handle, EditDragTimer, TScrollTracker::RepeatInterval, nullptr);
    else
        KillTimer(E.Handle, EditDragTimer);
}

void EndTracking(TMultiLineEdit& E) {
    const TScrollTracker::TSend sendV = [&](WORD Code, int At) { OnVScroll(E, Code, At); };
    const TScrollTracker::TSend sendH = [&](WORD Code, int At) { OnHScroll(E, Code, At); };
    // Both trackers are released before the capture: ReleaseCapture sends WM_CAPTURECHANGED at
    // once, and its handler cancels whatever is still being tracked.
    E.VTrack.Release(sendV);
    E.HTrack.Release(sendH);
    KillTimer(E.Handle, EditDragTimer);
    E.MouseDown = false;
    if (GetCapture() == E.Handle) ReleaseCapture();
    PaintEditScrollBars(E);
}

void OnTimer(TMultiLineEdit& E, WPARAM Id) {
    if (Id == EditScrollTimer) {
        if (E.VTrack.Active()) E.VTrack.Tick(VBarOf(E), [&](WORD Code, int At) { OnVScroll(E, Code, At); });
        if (E.HTrack.Active()) E.HTrack.Tick(HBarOf(E), [&](WORD Code, int At) { OnHScroll(E, Code, At); });
        PaintEditScrollBars(E);
        return;
    }
    // KillTimer does not take back a WM_TIMER already in the queue, so a late one is stopped by
    // the MouseDown test.
    if (Id != EditDragTimer || !E.MouseDown) return;
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(E.Handle, &p);
    // The view scrolls one row first, so that DragTo then picks the character under the pointer in
    // the moved view.
    if (p.y < E.FormatRect.top)
        ScrollView(E, -1, 0);
    else if (p.y >= E.FormatRect.bottom)
        ScrollView(E, 1, 0);
    DragTo(E, p);
}

void OnNcButtonDown(TMultiLineEdit& E, WPARAM Hit, LPARAM Pos) {
    RECT wr;
    GetWindowRect(E.Handle, &wr);
    // The message gives screen coordinates; less the window's corner they are window coordinates,
    // as in OnMouseMove. A press at (510, 220) on a window at (500, 200) becomes (10, 20).
    const POINT p{GET_X_LPARAM(Pos) - wr.left, GET_Y_LPARAM(Pos) - wr.top};
    bool started = false;
    if (Hit == static_cast<WPARAM>(HTVSCROLL))
        started = E.VTrack.Press(VBarOf(E), p, E.Handle, EditScrollTimer,
                                 [&](WORD Code, int At) { OnVScroll(E, Code, At); });
    else if (Hit == static_cast<WPARAM>(HTHSCROLL))
        started = E.HTrack.Press(HBarOf(E), p, E.Handle, EditScrollTimer,
                                 [&](WORD Code, int At) { OnHScroll(E, Code, At); });
    // Only a press that a tracker accepted takes the capture, which then leads the moves to
    // OnMouseMove and the release to EndTracking.
    if (!started) return;
    SetCapture(E.Handle);
    PaintEditScrollBars(E);
}

void OnWheel(TMultiLineEdit& E, WPARAM WParam) {
    // Fine wheels send parts of a notch, which add up here. With a WHEEL_DELTA of 120, three steps
    // of 50 make 150: one notch is scrolled and 30 is kept. The cast to short keeps the sign for
    // turning the other way.
    E.WheelRest += static_cast<short>(HIWORD(WParam));
    const int notches = E.WheelRest / WHEEL_DELTA;
    if (notches == 0) return;
    E.WheelRest -= notches * WHEEL_DELTA;
    // Three rows a notch, as the platform's default wheel setting scrolls.
    ScrollView(E, -3L * notches, 0);
}

void OnSetFocus(TMultiLineEdit& E) {
    // Set before UpdateCaret, which does nothing for an edit without the focus.
    E.Focused = true;
    CreateCaret(E.Handle, nullptr, 1, E.LineHeight);
    UpdateCaret(E);
    ShowCaret(E.Handle);
    if (E.Model.HasSelection()) InvalidateRect(E.Handle, nullptr, FALSE);
    Notify(E, EN_SETFOCUS);
}

void OnKillFocus(TMultiLineEdit& E) {
    E.Focused = false;
    E.OfferedPrimary.clear();
    if (E.MouseDown) EndTracking(E);
    // The window gaining the focus may have made its own caret already, and that one must stay.
    if (GetCaretOwner() == E.Handle) DestroyCaret();
    if (E.Model.HasSelection() && !(EditStyle(E.Handle) & ES_NOHIDESEL))
        InvalidateRect(E.Handle, nullptr, FALSE);
    Notify(E, EN_KILLFOCUS);
}

void ResetFormatRect(TMultiLineEdit& E) {
    GetClientRect(E.Handle, &E.FormatRect);
}

// A new width wraps again; everything else only moves.
void Relayout(TMultiLineEdit& E) {
    // The rows are measured first, since finding the caret's row and place depends on them.
    MeasureMultiLine(E);
    ScrollToCaret(E);
    InvalidateRect(E.Handle, nullptr, TRUE);
    UpdateCaret(E);
}

std::size_t CharArg(const TMultiLineEdit& E, WPARAM WParam) {
    const auto v = static_cast<LONG_PTR>(WParam);
    // -1 stands for the start of the selection; a position past the end is held at the text's
    // length.
    if (v < 0) return E.Model.SelStart();
    return std::min(static_cast<std::size_t>(v), E.Model.Length());
}

LRESULT GetLine(const TMultiLineEdit& E, WPARAM Line, LPARAM Buffer) {
    auto* out = reinterpret_cast<char*>(Buffer);
    if (!out || Line >= E.Rows.Count()) return 0;
    WORD size = 0;
    // The caller puts the buffer's size in its first two bytes, so it is read before the text
    // overwrites them. memcpy is used because a char buffer need not be aligned for a WORD.
    std::memcpy(&size, out, sizeof size);
    const std::size_t begin = E.Rows.Start(Line);
    const std::string text = EncodeUtf8(
        std::u32string_view(E.Model.Text()).substr(begin, E.Rows.End(E.Model.Text(), Line) - begin));
    // As on the platform: no terminating NUL, as much as the buffer holds.
    const std::size_t n = Utf8PrefixBytes(text, size);
    std::memcpy(out, text.data(), n);
    return static_cast<LRESULT>(n);
}

LRESULT OnCreate(HWND Wnd, const CREATESTRUCT* Create) {
    auto e = std::make_shared<TMultiLineEdit>();
    e->Handle = Wnd;
    // The entry must exist before WM_NCCREATE returns, since the messages that follow, such as
    // WM_NCCALCSIZE and WM_CREATE, need it.
    Edits()[Wnd] = e;
    ResetFormatRect(*e);
    e->Model.SetCase(CaseOf(Create ? static_cast<DWORD>(Create->style) : EditStyle(Wnd)));
    // The case is set first so that it applies to the initial text too. TextChanged is not used
    // here, so the parent gets no notification for that text.
    e->Model.SetText(Normalized(Create && Create->lpszName ? Create->lpszName : ""));
    MeasureMultiLine(*e);
    return 0;
}

} // namespace

bool IsMultiLineEdit(HWND Wnd) {
    return Edits().count(Wnd) != 0;
}

// A window without an entry, as before WM_NCCREATE or after WM_NCDESTROY, gets the default
// handling. So does a message whose case breaks out of the switch.
LRESULT MultiLineEditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        OnCreate(Wnd, reinterpret_cast<const CREATESTRUCT*>(LParam));
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    auto it = Edits().find(Wnd);
    if (Msg == WM_NCDESTROY) {
        if (it != Edits().end()) Edits().erase(it);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (it == Edits().end() || !IsWindow(Wnd)) return DefWindowProc(Wnd, Msg, WParam, LParam);
    // A handler may notify the parent, and the parent may destroy the window. WM_NCDESTROY then
    // erases the map's entry while this call still uses the state, which this copy keeps alive
    // until the return.
    const std::shared_ptr<TMultiLineEdit> hold = it->second;
    TMultiLineEdit& e = *hold;
    switch (Msg) {
    case WM_CREATE:
    case WM_SIZE:
        // A new size brings the default formatting rectangle back.
        ResetFormatRect(e);
        Relayout(e);
        return 0;
    case WM_SETTEXT:
        e.Model.SetCase(CaseOf(EditStyle(Wnd)));
        e.TopRow = 0;
        e.XScroll = 0;
        // A null pointer counts as empty text, and the model's answer decides whether the parent
        // is notified.
        TextChanged(e, e.Model.SetText(Normalized(LParam ? reinterpret_cast<const char*>(LParam) : "")));
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(LParam);
        if (!out || WParam == 0) return 0;
        const std::string text = e.Model.TextUtf8();
        // WParam counts the final NUL, so a buffer of 10 takes at most 9 bytes of text. The test
        // for 0 above keeps this subtraction from wrapping.
        const std::size_t n = Utf8PrefixBytes(text, static_cast<std::size_t>(WParam) - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    // Counted in UTF-8 bytes, the unit of WM_GETTEXT, and not in characters.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Utf8Length(e.Model.Text()));
    case WM_SETFONT:
        e.Font = reinterpret_cast<HFONT>(WParam);
        Relayout(e);
        // A caret's height is fixed when it is made, so a new font needs a new caret, after
        // Relayout has measured the line height.
        if (e.Focused && GetCaretOwner() == Wnd) {
            CreateCaret(Wnd, nullptr, 1, e.LineHeight);
            UpdateCaret(e);
            ShowCaret(Wnd);
        }
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e.Font);
    case WM_STYLECHANGED:
    case WM_ENABLE:
        Relayout(e);
        PaintEditScrollBars(e, TBarPaint::Always);
        return 0;
    // Answering 1 says the background is dealt with, which leaves it to the painting.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintMultiLine(e); return 0;
    case WM_NCCALCSIZE: return EditNcCalcSize(e, WParam, LParam);
    case WM_NCHITTEST: return EditNcHitTest(e, WParam, LParam);
    case WM_NCPAINT:
        // The default painting goes first, so that it cannot cover the scroll bars.
        DefWindowProc(Wnd, Msg, WParam, LParam);
        PaintEditScrollBars(e, TBarPaint::Always);
        return 0;
    case WM_NCLBUTTONDOWN:
    // The second of two quick presses arrives as a double click; handled as a press, it still
    // scrolls.
    case WM_NCLBUTTONDBLCLK:
        if (WParam == static_cast<WPARAM>(HTVSCROLL) || WParam == static_cast<WPARAM>(HTHSCROLL)) {
            OnNcButtonDown(e, WParam, LParam);
            return 0;
        }
        break;
    case WM_VSCROLL: OnVScroll(e, LOWORD(WParam), static_cast<short>(HIWORD(WParam))); return 0;
    case WM_HSCROLL: OnHScroll(e, LOWORD(WParam), static_cast<short>(HIWORD(WParam))); return 0;
    case WM_MOUSEWHEEL: OnWheel(e, WParam); return 0;
    // Inside a dialog this keeps Enter, Tab and the arrows coming to the edit and not to the
    // dialog's own key handling.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_SETFOCUS: OnSetFocus(e); return 0;
    case WM_KILLFOCUS: OnKillFocus(e); return 0;
    case WM_CHAR: OnChar(e, static_cast<char32_t>(WParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(e, WParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(e, WParam, LParam); return 0;
    case WM_LBUTTONDBLCLK: {
        std::size_t begin = 0, end = 0;
        e.Model.WordAt(CharFromPoint(e, POINT{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}), begin, end);
        // MouseDown is not set here, so moving the pointer after a double click leaves the word
        // selected.
        e.Model.SetSel(static_cast<long>(begin), static_cast<long>(end));
        Moved(e);
        return 0;
    }
    case WM_MOUSEMOVE: OnMouseMove(e, LParam); return 0;
    case WM_LBUTTONUP: EndTracking(e); return 0;
    case WM_CAPTURECHANGED:
        // LParam is the window that gains the capture. When it is another one, the trackers are
        // cancelled without a function to send scroll codes through.
        if (reinterpret_cast<HWND>(LParam) != Wnd) {
            e.VTrack.Cancel();
            e.HTrack.Cancel();
            e.MouseDown = false;
            KillTimer(Wnd, EditDragTimer);
        }
        return 0;
    case WM_TIMER: OnTimer(e, WParam); return 0;
    case WM_MBUTTONDOWN: {
        // Read before the focus arrives, which may select the edit's own text.
        const std::string text = GetPrimarySelectionText();
        InsertAt(e, POINT{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}, text);
        return 0;
    }
    case WM_DROPTEXT: {
        const auto* drop = reinterpret_cast<const TDropText*>(LParam);
        return drop && drop->Text && InsertAt(e, drop->Pos, drop->Text) ? 1 : 0;
    }
    case WM_COPY: Copy(e); return 0;
    case WM_CUT:
        if (!e.Model.HasSelection()) return 0;
        Copy(e);
        // In a read-only edit a cut still copies and only the deletion is left out.
        if (!IsReadOnly(e)) TextChanged(e, e.Model.DeleteSelection());
        return 0;
    case WM_PASTE:
        if (!IsReadOnly(e) && IsClipboardFormatAvailable(CF_TEXT))
            Replace(e, Normalized(GetClipboardText()), TUndoable::Yes);
        return 0;
    case WM_CLEAR:
        if (!IsReadOnly(e)) TextChanged(e, e.Model.DeleteSelection());
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (IsReadOnly(e) || !e.Model.CanUndo()) return FALSE;
        TextChanged(e, e.Model.Undo());
        return TRUE;
    case EM_CANUNDO: return e.Model.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: e.Model.EmptyUndo(); return 0;
    case EM_GETSEL: {
        const auto start = static_cast<DWORD>(e.Model.SelStart());
        const auto end = static_cast<DWORD>(e.Model.SelEnd());
        if (auto* p = reinterpret_cast<DWORD*>(WParam)) *p = start;
        if (auto* p = reinterpret_cast<DWORD*>(LParam)) *p = end;
        // Each half of the result holds 16 bits, so larger positions are capped: a selection from
        // 70000 to 70010 returns 65535 twice, while the pointers receive the real values.
        return MAKELPARAM(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL:
        // Both ends are passed on signed, so a -1 from the caller reaches the model as a negative
        // number.
        e.Model.SetSel(static_cast<long>(static_cast<LONG_PTR>(WParam)), static_cast<long>(LParam));
        Moved(e);
        return 0;
    case EM_SCROLLCARET: Moved(e); return TRUE;
    case EM_REPLACESEL:
        Replace(e, Normalized(LParam ? reinterpret_cast<const char*>(LParam) : ""),
                WParam ? TUndoable::Yes : TUndoable::No);
        return 0;
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(LParam)) *r = e.FormatRect;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // A rectangle given here lasts until the next WM_SIZE, which puts the client area back; a
        // null pointer does so at once.
        if (const auto* r = reinterpret_cast<const RECT*>(LParam))
            e.FormatRect = *r;
        else
            ResetFormatRect(e);
        Relayout(e);
        return 0;
    case EM_SETREADONLY:
        // The style bit is the only record of the read-only state, and IsReadOnly reads it anew
        // each time.
        SetWindowLongPtr(Wnd, GWL_STYLE,
                         WParam ? (EditStyle(Wnd) | ES_READONLY) : (EditStyle(Wnd) & ~ES_READONLY));
        InvalidateRect(Wnd, nullptr, TRUE);
        return TRUE;
    case EM_LIMITTEXT: e.Model.SetLimit(static_cast<std::size_t>(WParam)); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(e.Model.Limit());
    case EM_GETMODIFY: return e.Model.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: e.Model.SetModified(WParam != 0); return 0;
    // Password characters are for one-line edits only.
    case EM_SETPASSWORDCHAR: return 0;
    case EM_GETPASSWORDCHAR: return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(e.Rows.Count());
    case EM_LINEFROMCHAR: return static_cast<LRESULT>(e.Rows.RowOf(CharArg(e, WParam)));
    case EM_LINEINDEX: {
        const auto line = static_cast<LONG_PTR>(WParam);
        // A negative number asks for the caret's row; a row past the last one gives -1.
        const std::size_t row = line < 0 ? e.Rows.RowOf(e.Model.Caret()) : static_cast<std::size_t>(line);
        return row < e.Rows.Count() ? static_cast<LRESULT>(e.Rows.Start(row)) : -1;
    }
    case EM_LINELENGTH: {
        // WParam is a character position here, not a row number. The length is in characters,
        // without the line break, whereas EM_GETLINE returns bytes.
        const std::size_t row = e.Rows.RowOf(CharArg(e, WParam));
        return static_cast<LRESULT>(e.Rows.End(e.Model.Text(), row) - e.Rows.Start(row));
    }
    case EM_GETLINE: return GetLine(e, WParam, LParam);
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(e.TopRow);
    case EM_LINESCROLL:
        // WParam counts characters sideways and LParam rows: 3 characters at an average width of 7
        // scroll by 21 pixels.
        ScrollView(e, static_cast<long>(LParam),
                   static_cast<int>(static_cast<LONG_PTR>(WParam)) * e.AveCharWidth);
        return TRUE;
    case EM_SCROLL: {
        const std::size_t before = e.TopRow;
        OnVScroll(e, static_cast<WORD>(WParam), 0);
        // The rows really scrolled are returned, which may be fewer than asked for near either end
        // of the text.
        return MAKELPARAM(static_cast<int>(e.TopRow) - static_cast<int>(before), 1);
    }
    case EM_POSFROMCHAR: {
        // The position just after the last character is valid, so only larger ones give -1.
        if (WParam > e.Model.Length()) return -1;
        const POINT p = PosOfChar(e, static_cast<std::size_t>(WParam));
        return MAKELPARAM(p.x, p.y);
    }
    case EM_CHARFROMPOS: {
        const std::size_t at = CharFromPoint(e, POINT{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
        // The character goes in the low word and its row in the high word.
        return MAKELPARAM(static_cast<int>(at), static_cast<int>(e.Rows.RowOf(at)));
    }
    default: break;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

} // namespace win
