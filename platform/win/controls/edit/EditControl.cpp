// SPDX-License-Identifier: MIT
#include "win/controls/edit/EditControl.h"

#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/edit/EditWindow.h"
#include "win/controls/edit/MultiLineWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Per-window state, kept here rather than in GWLP_USERDATA, which belongs to
// whoever builds on the class. Held by shared_ptr so that a handler that
// destroys the window from inside a notification cannot pull the state away
// from under the message being handled.
std::unordered_map<HWND, std::shared_ptr<TEditWindow>>& Edits() {
    static std::unordered_map<HWND, std::shared_ptr<TEditWindow>> edits;
    return edits;
}

DWORD StyleOf(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongPtr(Wnd, GWL_STYLE));
}

bool IsReadOnly(HWND Wnd) {
    return (StyleOf(Wnd) & ES_READONLY) != 0;
}

bool IsShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}
bool IsCtrlDown() {
    return GetKeyState(VK_CONTROL) < 0;
}

TEditCase CaseOf(DWORD Style) {
    if (Style & ES_UPPERCASE) return TEditCase::Upper;
    if (Style & ES_LOWERCASE) return TEditCase::Lower;
    return TEditCase::Normal;
}

std::shared_ptr<TEditWindow> StateOf(HWND Wnd) {
    auto& edits = Edits();
    auto it = edits.find(Wnd);
    if (it != edits.end()) return it->second;
    // A window whose creation messages did not come this way (a subclass that
    // swallowed them) still gets a working edit.
    auto e = std::make_shared<TEditWindow>();
    e->Handle = Wnd;
    GetClientRect(Wnd, &e->FormatRect);
    e->Layout.SetRect(e->FormatRect);
    edits[Wnd] = e;
    MeasureEdit(*e);
    return e;
}

void Notify(TEditWindow& E, WORD Code) {
    HWND parent = GetParent(E.Handle);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetWindowLongPtr(E.Handle, GWLP_ID) & 0xFFFF);
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(Code) << 16),
                reinterpret_cast<LPARAM>(E.Handle));
}

void UpdateCaret(TEditWindow& E) {
    if (!E.Focused || GetCaretOwner() != E.Handle) return;
    SetCaretPos(E.Layout.CaretX(E.Model.Caret()) + CompositionCaretOffset(E), E.FormatRect.top);
}

// After the caret or selection moved: scroll it into view and show it.
void SelectionMoved(TEditWindow& E) {
    E.Layout.ScrollToCaret(E.Model.Caret());
    InvalidateRect(E.Handle, nullptr, FALSE);
    UpdateCaret(E);
    OfferPrimary(E);
}

// After the text changed: lay it out again, show it and tell the parent. The
// state is settled before the notifications go out, since their handlers may
// change the text again.
void TextChanged(TEditWindow& E, bool Changed) {
    MeasureEditChange(E);
    SelectionMoved(E);
    if (E.Model.HitLimit()) Notify(E, EN_MAXTEXT);
    if (!Changed) return;
    Notify(E, EN_UPDATE);
    Notify(E, EN_CHANGE);
}

void PrepareInsert(TEditWindow& E) {
    E.Model.SetCase(CaseOf(StyleOf(E.Handle)));
}

std::u32string FirstLine(std::u32string Text) {
    const auto cut = Text.find_first_of(U"\r\n");
    if (cut != std::u32string::npos) Text.resize(cut);
    return Text;
}

void SetWindowTextFrom(TEditWindow& E, const char* Text) {
    PrepareInsert(E);
    const bool changed = E.Model.SetText(DecodeUtf8(Text ? std::string_view(Text) : std::string_view()));
    E.Layout.ResetScroll();
    TextChanged(E, changed);
}

LRESULT GetText(TEditWindow& E, WPARAM Size, char* Buffer) {
    if (!Buffer || Size == 0) return 0;
    const std::string text = E.Model.TextUtf8();
    const std::size_t n = Utf8PrefixBytes(text, static_cast<std::size_t>(Size) - 1);
    std::memcpy(Buffer, text.data(), n);
    Buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

void Copy(TEditWindow& E) {
    // A password edit never gives its text away.
    if (!E.Model.HasSelection() || E.PasswordChar != 0) return;
    SetClipboardText(EncodeUtf8(E.Model.SelectedText()));
}

// A copy, then a clear: a read-only edit (or a password edit, which copies
// nothing) keeps its text, as on the platform.
void Cut(TEditWindow& E) {
    if (!E.Model.HasSelection()) return;
    Copy(E);
    if (IsReadOnly(E.Handle) || E.PasswordChar != 0) return;
    TextChanged(E, E.Model.DeleteSelection());
}

void Paste(TEditWindow& E) {
    if (IsReadOnly(E.Handle) || !IsClipboardFormatAvailable(CF_TEXT)) return;
    PrepareInsert(E);
    // One line only: the edit never holds a line break the user put there.
    const std::u32string text = FirstLine(DecodeUtf8(GetClipboardText()));
    TextChanged(E, E.Model.ReplaceSelection(text, TUndoable::Yes));
}

// The middle button pastes the primary selection at the pointer, as on X.
void PastePrimaryAt(TEditWindow& E, LPARAM Pos) {
    // Read before the focus arrives: a select-all on entry would offer this
    // edit's own text in its place.
    const std::u32string text = FirstLine(DecodeUtf8(GetPrimarySelectionText()));
    if (GetFocus() != E.Handle) SetFocus(E.Handle);
    if (IsReadOnly(E.Handle) || text.empty()) return;
    E.Model.PlaceCaret(E.Layout.CharFromX(GET_X_LPARAM(Pos)), TSelect::Move);
    PrepareInsert(E);
    TextChanged(E, E.Model.ReplaceSelection(text, TUndoable::Yes));
}

// Text from another program goes in at the drop point, as a paste there.
LRESULT DropTextAt(TEditWindow& E, const TDropText* Drop) {
    if (!Drop || !Drop->Text || IsReadOnly(E.Handle)) return 0;
    const std::u32string text = FirstLine(DecodeUtf8(Drop->Text));
    if (GetFocus() != E.Handle) SetFocus(E.Handle);
    E.Model.PlaceCaret(E.Layout.CharFromX(Drop->Pos.x), TSelect::Move);
    PrepareInsert(E);
    TextChanged(E, E.Model.ReplaceSelection(text, TUndoable::Yes));
    return 1;
}

LRESULT Undo(TEditWindow& E) {
    if (IsReadOnly(E.Handle) || !E.Model.CanUndo()) return FALSE;
    TextChanged(E, E.Model.Undo());
    return TRUE;
}

void OnChar(TEditWindow& E, char32_t C) {
    switch (C) {
    case 8:
        if (!IsReadOnly(E.Handle)) TextChanged(E, E.Model.DeleteBackward());
        return;
    // The clipboard keys go round through the window's own messages, so that a
    // window built on this class can refuse or change them.
    case 3: SendMessage(E.Handle, WM_COPY, 0, 0); return;
    case 22: SendMessage(E.Handle, WM_PASTE, 0, 0); return;
    case 24: SendMessage(E.Handle, WM_CUT, 0, 0); return;
    case 26: SendMessage(E.Handle, WM_UNDO, 0, 0); return;
    default: break;
    }
    // Control characters (Enter and Tab among them), C1 controls and non-characters.
    if (C < 32 || (C >= 127 && C < 160) || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return;
    if (IsReadOnly(E.Handle)) return;
    if ((StyleOf(E.Handle) & ES_NUMBER) && (C < '0' || C > '9')) {
        MessageBeep(0);
        return;
    }
    PrepareInsert(E);
    TextChanged(E, E.Model.TypeChar(C));
}

void OnKeyDown(TEditWindow& E, WPARAM Key) {
    const TSelect mode = IsShiftDown() ? TSelect::Extend : TSelect::Move;
    const bool ctrl = IsCtrlDown();
    switch (Key) {
    case VK_LEFT: E.Model.MoveCaret(ctrl ? TCaretMove::WordLeft : TCaretMove::Left, mode); break;
    case VK_RIGHT: E.Model.MoveCaret(ctrl ? TCaretMove::WordRight : TCaretMove::Right, mode); break;
    case VK_HOME: E.Model.MoveCaret(TCaretMove::Home, mode); break;
    case VK_END: E.Model.MoveCaret(TCaretMove::End, mode); break;
    case VK_DELETE:
        if (IsShiftDown())
            SendMessage(E.Handle, WM_CUT, 0, 0);
        else if (!IsReadOnly(E.Handle))
            TextChanged(E, E.Model.DeleteForward());
        return;
    case VK_INSERT:
        if (ctrl)
            SendMessage(E.Handle, WM_COPY, 0, 0);
        else if (IsShiftDown())
            SendMessage(E.Handle, WM_PASTE, 0, 0);
        return;
    default: return;
    }
    SelectionMoved(E);
}

void OnSetFocus(TEditWindow& E) {
    E.Focused = true;
    CreateCaret(E.Handle, nullptr, 1, E.LineHeight);
    SetCaretPos(E.Layout.CaretX(E.Model.Caret()), E.FormatRect.top);
    ShowCaret(E.Handle);
    // A shown selection, or the cue banner of an empty edit, changes with the focus.
    const bool Cue = E.Model.Length() == 0 && !E.CueBanner.empty();
    if (E.Model.HasSelection() || Cue) InvalidateRect(E.Handle, nullptr, FALSE);
    Notify(E, EN_SETFOCUS);
}

void OnKillFocus(TEditWindow& E) {
    E.Focused = false;
    E.OfferedPrimary.clear();
    if (!E.Composition.empty()) CompositionChanged(E, WM_IME_ENDCOMPOSITION);
    if (E.MouseDown) {
        E.MouseDown = false;
        if (GetCapture() == E.Handle) ReleaseCapture();
    }
    if (GetCaretOwner() == E.Handle) DestroyCaret();
    if ((E.Model.HasSelection() && !(StyleOf(E.Handle) & ES_NOHIDESEL)) ||
        (E.Model.Length() == 0 && !E.CueBanner.empty()))
        InvalidateRect(E.Handle, nullptr, FALSE);
    Notify(E, EN_KILLFOCUS);
}

void OnButtonDown(TEditWindow& E, WPARAM Keys, LPARAM Pos) {
    const std::size_t at = E.Layout.CharFromX(GET_X_LPARAM(Pos));
    const bool extend = (Keys & MK_SHIFT) != 0;
    E.Model.PlaceCaret(at, extend ? TSelect::Extend : TSelect::Move);
    E.DragAnchor = E.Model.Anchor();
    E.DragLast = at;
    E.MouseDown = true;
    SetCapture(E.Handle);
    SelectionMoved(E);
    // The caret is placed before the focus arrives, so that whatever the focus
    // gain selects (select-all on entry) is what the click leaves behind.
    if (GetFocus() != E.Handle) SetFocus(E.Handle);
}

void OnMouseMove(TEditWindow& E, LPARAM Pos) {
    if (!E.MouseDown) return;
    const std::size_t at = E.Layout.CharFromX(GET_X_LPARAM(Pos));
    // Only a real drag changes the selection: a pointer that stays on the
    // character it was pressed on leaves the focus gain's selection alone.
    if (at == E.DragLast) return;
    E.DragLast = at;
    E.Model.SetSel(static_cast<long>(E.DragAnchor), static_cast<long>(at));
    SelectionMoved(E);
}

void OnButtonUp(TEditWindow& E) {
    if (!E.MouseDown) return;
    E.MouseDown = false;
    if (GetCapture() == E.Handle) ReleaseCapture();
}

void OnDoubleClick(TEditWindow& E, LPARAM Pos) {
    std::size_t begin = 0, end = 0;
    E.Model.WordAt(E.Layout.CharFromX(GET_X_LPARAM(Pos)), begin, end);
    E.Model.SetSel(static_cast<long>(begin), static_cast<long>(end));
    SelectionMoved(E);
}

void ResetFormatRect(TEditWindow& E) {
    GetClientRect(E.Handle, &E.FormatRect);
    E.Layout.SetRect(E.FormatRect);
}

LRESULT SetFormatRect(TEditWindow& E, const RECT* Rect, bool Repaint) {
    // Only multi-line windows take a formatting rectangle, as on the platform.
    if (!(StyleOf(E.Handle) & ES_MULTILINE)) return 0;
    if (Rect)
        E.FormatRect = *Rect;
    else
        GetClientRect(E.Handle, &E.FormatRect);
    E.Layout.SetRect(E.FormatRect);
    E.Layout.ScrollToCaret(E.Model.Caret());
    if (Repaint) InvalidateRect(E.Handle, nullptr, TRUE);
    UpdateCaret(E);
    return 0;
}

LRESULT OnGetSel(TEditWindow& E, WPARAM WParam, LPARAM LParam) {
    const auto start = static_cast<DWORD>(E.Model.SelStart());
    const auto end = static_cast<DWORD>(E.Model.SelEnd());
    if (auto* p = reinterpret_cast<DWORD*>(WParam)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(LParam)) *p = end;
    return MAKELPARAM(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

void OnSetFont(TEditWindow& E, HFONT Font, bool Redraw) {
    E.Font = Font;
    MeasureEdit(E);
    E.Layout.ScrollToCaret(E.Model.Caret());
    // The caret takes the new line height.
    if (E.Focused && GetCaretOwner() == E.Handle) {
        CreateCaret(E.Handle, nullptr, 1, E.LineHeight);
        SetCaretPos(E.Layout.CaretX(E.Model.Caret()), E.FormatRect.top);
        ShowCaret(E.Handle);
    }
    if (Redraw) InvalidateRect(E.Handle, nullptr, TRUE);
}

LRESULT OnCreate(HWND Wnd, const CREATESTRUCT* Create) {
    auto e = StateOf(Wnd);
    ResetFormatRect(*e);
    if (Create && (static_cast<DWORD>(Create->style) & ES_PASSWORD)) e->PasswordChar = U'*';
    e->Model.SetCase(CaseOf(Create ? static_cast<DWORD>(Create->style) : StyleOf(Wnd)));
    // The initial text is not a change the parent is told of.
    e->Model.SetText(DecodeUtf8(Create && Create->lpszName ? Create->lpszName : ""));
    MeasureEdit(*e);
    return 0;
}

} // namespace

LRESULT EditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        // ES_WANTRETURN makes a window of many lines; a multi-line style alone
        // only lets it take a formatting rectangle.
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(LParam);
        const DWORD style = create ? static_cast<DWORD>(create->style) : StyleOf(Wnd);
        if ((style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            return MultiLineEditWndProc(Wnd, Msg, WParam, LParam);
    }
    if (IsMultiLineEdit(Wnd)) return MultiLineEditWndProc(Wnd, Msg, WParam, LParam);
    if (Msg == WM_NCCREATE) {
        Edits().erase(Wnd);
        OnCreate(Wnd, reinterpret_cast<const CREATESTRUCT*>(LParam));
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (Msg == WM_NCDESTROY) {
        Edits().erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (!IsWindow(Wnd)) return 0;
    const std::shared_ptr<TEditWindow> hold = StateOf(Wnd);
    TEditWindow& e = *hold;
    switch (Msg) {
    case WM_CREATE: ResetFormatRect(e); return 0;
    case WM_SETTEXT: SetWindowTextFrom(e, reinterpret_cast<const char*>(LParam)); return TRUE;
    case WM_GETTEXT: return GetText(e, WParam, reinterpret_cast<char*>(LParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Utf8Length(e.Model.Text()));
    case WM_SETFONT: OnSetFont(e, reinterpret_cast<HFONT>(WParam), LOWORD(LParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e.Font);
    case WM_SIZE:
        // A new size brings the default formatting rectangle back, as on the
        // platform; windows that keep their own set it again after this.
        ResetFormatRect(e);
        e.Layout.ScrollToCaret(e.Model.Caret());
        UpdateCaret(e);
        return 0;
    case WM_STYLECHANGED:
    case WM_ENABLE:
        MeasureEdit(e);
        InvalidateRect(Wnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT fills the whole client area itself
    case WM_PAINT: PaintEdit(e); return 0;
    // Typed characters and arrows are the edit's; Enter, Escape and Tab are left
    // to the form, as for a one-line edit.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS: OnSetFocus(e); return 0;
    case WM_KILLFOCUS: OnKillFocus(e); return 0;
    case WM_CHAR: OnChar(e, static_cast<char32_t>(WParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(e, WParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(e, WParam, LParam); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(e, LParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(e, LParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(e); return 0;
    case WM_MBUTTONDOWN: PastePrimaryAt(e, LParam); return 0;
    case WM_DROPTEXT: return DropTextAt(e, reinterpret_cast<const TDropText*>(LParam));
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        CompositionChanged(e, Msg);
        UpdateCaret(e);
        return 0;
    case WM_CAPTURECHANGED: e.MouseDown = false; return 0;
    case WM_COPY: Copy(e); return 0;
    case WM_CUT: Cut(e); return 0;
    case WM_PASTE: Paste(e); return 0;
    case WM_CLEAR:
        if (!IsReadOnly(Wnd)) TextChanged(e, e.Model.DeleteSelection());
        return 0;
    case WM_UNDO:
    case EM_UNDO: return Undo(e);
    case EM_CANUNDO: return e.Model.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: e.Model.EmptyUndo(); return 0;
    case EM_GETSEL: return OnGetSel(e, WParam, LParam);
    case EM_SETSEL:
        e.Model.SetSel(static_cast<long>(static_cast<LONG_PTR>(WParam)), static_cast<long>(LParam));
        SelectionMoved(e);
        return 0;
    case EM_SCROLLCARET: SelectionMoved(e); return TRUE;
    case EM_REPLACESEL: {
        PrepareInsert(e);
        const char* text = reinterpret_cast<const char*>(LParam);
        const bool changed =
            e.Model.ReplaceSelection(DecodeUtf8(text ? text : ""), WParam ? TUndoable::Yes : TUndoable::No);
        TextChanged(e, changed);
        return 0;
    }
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(LParam)) *r = e.FormatRect;
        return 0;
    case EM_SETRECT: return SetFormatRect(e, reinterpret_cast<const RECT*>(LParam), true);
    case EM_SETRECTNP: return SetFormatRect(e, reinterpret_cast<const RECT*>(LParam), false);
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(Wnd);
        SetWindowLongPtr(Wnd, GWL_STYLE, WParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
        InvalidateRect(Wnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_LIMITTEXT: e.Model.SetLimit(static_cast<std::size_t>(WParam)); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(e.Model.Limit());
    case EM_GETMODIFY: return e.Model.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: e.Model.SetModified(WParam != 0); return 0;
    case EM_SETPASSWORDCHAR:
        e.PasswordChar = static_cast<char32_t>(WParam);
        MeasureEdit(e);
        SelectionMoved(e);
        return 0;
    case EM_GETPASSWORDCHAR: return static_cast<LRESULT>(e.PasswordChar);
    case EM_SETCUEBANNER:
        e.CueBanner = LParam ? reinterpret_cast<const char*>(LParam) : "";
        InvalidateRect(Wnd, nullptr, TRUE);
        return TRUE;
    case EM_POSFROMCHAR:
        if (WParam > e.Model.Length()) return -1;
        return MAKELPARAM(e.Layout.XOfChar(static_cast<std::size_t>(WParam)), e.FormatRect.top);
    case EM_CHARFROMPOS: return MAKELPARAM(static_cast<int>(e.Layout.CharFromX(GET_X_LPARAM(LParam))), 0);
    default: break;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void RegisterEditClass() {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, EDIT_CLASS, &existing)) return;
    WNDCLASS cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = EditWndProc;
    cls.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    cls.lpszClassName = EDIT_CLASS;
    RegisterClass(&cls);
}

} // namespace win
