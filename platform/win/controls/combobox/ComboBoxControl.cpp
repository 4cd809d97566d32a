// SPDX-License-Identifier: MIT
#include "win/controls/combobox/ComboBoxControl.h"

#include "win/Gdi.h"
#include "win/User.h"
#include "win/Utf8.h"
#include "win/controls/combobox/ComboBoxWindow.h"
#include "win/controls/edit/EditControl.h"
#include "win/controls/listbox/ListBoxControl.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Builds the combo box from other controls: a list box that holds the items and the selection,
// and, except in the list-only style, an edit for the text. Create makes these windows and swaps
// their window procedures; after that most CB_ messages are answered by sending the matching LB_
// message to the list. Reports from the inner windows reach the owner under the combo box's own
// handle and id, through ComboNotify and Forward. The state lives in a map keyed by window handle,
// entered at WM_CREATE and removed at WM_NCDESTROY.
constexpr int EditId = 1001;
constexpr int ListId = 1000;

std::unordered_map<HWND, std::shared_ptr<TComboBoxWindow>>& Combos() {
    static std::unordered_map<HWND, std::shared_ptr<TComboBoxWindow>> combos;
    return combos;
}

DWORD StyleOf(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongPtr(Wnd, GWL_STYLE));
}

// Answers CB_ERR when there is no list, so callers can handle that like a request the list
// refused.
LRESULT ToList(const TComboBoxWindow& C, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) {
    return C.List ? SendMessage(C.List, Msg, WParam, LParam) : CB_ERR;
}

// A null font measures whatever the screen DC has selected. The old font goes back before the DC
// is released, and 13 stands in when measuring fails.
int FontHeight(HFONT Font) {
    HDC dc = GetDC(nullptr);
    if (!dc) return 13;
    HGDIOBJ old = Font ? SelectObject(dc, Font) : nullptr;
    TEXTMETRIC tm;
    const int h = GetTextMetrics(dc, &tm) ? tm.tmHeight : 13;
    if (old) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return h;
}

// The edit and the field show the selected item.
void ShowSelection(TComboBoxWindow& C) {
    // With nothing selected the edit keeps its text, so a caller that wants it empty must clear it
    // itself.
    if (C.Edit) {
        const int sel = ComboSelection(C);
        if (sel >= 0) ComboSetEditText(C, ComboItemText(C, sel));
    }
    InvalidateRect(C.Handle, nullptr, FALSE);
}

void Create(HWND Wnd, const CREATESTRUCT* Create) {
    auto c = std::make_shared<TComboBoxWindow>();
    // Stored before the inner windows are made, so that a message arriving here during their
    // creation already finds the state.
    Combos()[Wnd] = c;
    TComboBoxWindow& C = *c;
    C.Handle = Wnd;
    C.Owner = GetParent(Wnd);
    const DWORD style = Create ? static_cast<DWORD>(Create->style) : StyleOf(Wnd);
    // The low two bits hold the kind: 1 simple, 2 drop-down, 3 list-only. A style with neither bit
    // set is taken as simple.
    C.Kind = (style & 3) == 0 ? CBS_SIMPLE : (style & 3);
    C.OwnerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    if (C.Kind != CBS_DROPDOWNLIST) {
        DWORD edit = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE) edit |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE) edit |= ES_LOWERCASE;
        // The size is provisional; ComboLayout runs right after Create and puts the edit in its
        // place.
        C.Edit =
            CreateWindowEx(0, EDIT_CLASS, "", edit, 0, 0, 10, 10, Wnd,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(EditId)), nullptr, nullptr);
        if (C.Edit) SetWindowLongPtr(C.Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
    DWORD list = WS_CHILD | WS_VSCROLL | LBS_NOTIFY;
    if (style & CBS_SORT) list |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED) list |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE) list |= LBS_OWNERDRAWVARIABLE;
    // An owner-drawn combo box without CBS_HASSTRINGS gets a list that stores the caller's item
    // values instead of text.
    if (!C.OwnerDraw || (style & CBS_HASSTRINGS)) list |= LBS_HASSTRINGS;
    if (C.Kind == CBS_SIMPLE)
        list |= WS_VISIBLE;
    else
        list |= WS_BORDER;
    C.List = CreateWindowEx(C.Kind == CBS_SIMPLE ? WS_EX_CLIENTEDGE : (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                            LISTBOX_CLASS, "", list, 0, 0, 10, 10, Wnd,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(ListId)), nullptr, nullptr);
    if (!C.List) return;
    SetWindowLongPtr(C.List, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboListProc));
    // The dropped list floats at screen coordinates; it keeps reporting to the
    // combo box, which made it.
    if (C.Kind != CBS_SIMPLE) SetParent(C.List, nullptr);
}

// Does nothing for a window without state, such as one whose creation ended before WM_CREATE.
void Destroy(HWND Wnd) {
    auto it = Combos().find(Wnd);
    if (it == Combos().end()) return;
    // The floating list has no parent to take it along.
    if (it->second->List && IsWindow(it->second->List)) DestroyWindow(it->second->List);
    Combos().erase(it);
}

LRESULT GetText(const TComboBoxWindow& C, WPARAM Size, char* Buffer) {
    if (C.Edit) return SendMessage(C.Edit, WM_GETTEXT, Size, reinterpret_cast<LPARAM>(Buffer));
    // The zero check must come before Size - 1 below, which would wrap around.
    if (!Buffer || Size == 0) return 0;
    const int sel = ComboSelection(C);
    const std::string text = sel >= 0 ? ComboItemText(C, sel) : std::string();
    // Size counts the terminator: with Size 4 at most 3 bytes of text fit. The returned length
    // leaves the terminator out.
    const std::size_t n = Utf8PrefixBytes(text, static_cast<std::size_t>(Size) - 1);
    std::memcpy(Buffer, text.data(), n);
    Buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT SetText(TComboBoxWindow& C, const char* Text) {
    if (C.Edit) {
        ComboSetEditText(C, Text ? Text : "");
        return TRUE;
    }
    // The list-only field can show only an item.
    const LRESULT at =
        ToList(C, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Text ? Text : ""));
    // Text that matches no item leaves the selection as it was. A match is selected without
    // CBN_SELCHANGE, as the program made the change and not the user.
    if (at < 0) return CB_ERR;
    ToList(C, LB_SETCURSEL, static_cast<WPARAM>(at));
    InvalidateRect(C.Handle, nullptr, FALSE);
    return TRUE;
}

// Owner-draw requests of the list go on to the parent, as from the combo box.
LRESULT Forward(TComboBoxWindow& C, UINT Msg, LPARAM LParam) {
    if (!C.Owner) return 0;
    const auto id = static_cast<UINT>(GetWindowLongPtr(C.Handle, GWLP_ID));
    if (Msg == WM_DRAWITEM) {
        // Works on a copy, so the list's own structure keeps its type, id and handle.
        DRAWITEMSTRUCT d = *reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = id;
        d.hwndItem = C.Handle;
        return SendMessage(C.Owner, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&d));
    }
    // Changed in place, unlike the draw request, because the owner answers by writing the item
    // size into this structure and the list has to see it.
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
    m->CtlType = ODT_COMBOBOX;
    m->CtlID = id;
    m->hwndItem = C.Handle;
    return SendMessage(C.Owner, WM_MEASUREITEM, id, LParam);
}

void OnCommand(TComboBoxWindow& C, WPARAM WParam, LPARAM LParam) {
    const auto from = reinterpret_cast<HWND>(LParam);
    const WORD code = HIWORD(WParam);
    if (from == C.Edit) {
        // Text set by ComboSetEditText also makes the edit report changes; these are not passed on
        // as typing.
        if (C.SettingText) return;
        if (code == EN_UPDATE) ComboNotify(C, CBN_EDITUPDATE);
        if (code == EN_CHANGE) ComboNotify(C, CBN_EDITCHANGE);
        return;
    }
    if (from == C.List && code == LBN_DBLCLK) ComboNotify(C, CBN_DBLCLK);
    // A selection made in the always-shown list of the simple style.
    if (from == C.List && code == LBN_SELCHANGE && C.Kind == CBS_SIMPLE) {
        ShowSelection(C);
        ComboNotify(C, CBN_SELCHANGE);
    }
}

} // namespace

// The pointer is good until Destroy erases the entry, so code that sends messages while using it
// needs the state kept alive, as ComboBoxWndProc does.
TComboBoxWindow* ComboOf(HWND Wnd) {
    auto it = Combos().find(Wnd);
    return it == Combos().end() ? nullptr : it->second.get();
}

// A floating list has no parent that leads back to its combo box, so the entries are searched one
// by one.
TComboBoxWindow* ComboOfList(HWND List) {
    for (const auto& [wnd, c] : Combos())
        if (c->List == List) return c.get();
    return nullptr;
}

// Packs the id in the low word and the code in the high word: id 5 with code 1 gives 0x00010005.
// The owner handles it before this returns and may change or destroy the combo box meanwhile.
void ComboNotify(TComboBoxWindow& C, WORD Code) {
    if (!C.Owner) return;
    const auto id = static_cast<WORD>(GetWindowLongPtr(C.Handle, GWLP_ID) & 0xFFFF);
    SendMessage(C.Owner, WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(Code) << 16),
                reinterpret_cast<LPARAM>(C.Handle));
}

void ComboSetEditText(TComboBoxWindow& C, const std::string& Text) {
    if (!C.Edit) return;
    // SendMessage returns after the edit has handled the text, so the flag covers the change
    // reports sent on the way.
    C.SettingText = true;
    SendMessage(C.Edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    SendMessage(C.Edit, EM_SETSEL, 0, -1);
    C.SettingText = false;
}

// Any negative answer, including the one for a missing list, comes out as -1 for no selection.
int ComboSelection(const TComboBoxWindow& C) {
    return static_cast<int>(std::max<LRESULT>(-1, ToList(C, LB_GETCURSEL)));
}

std::string ComboItemText(const TComboBoxWindow& C, int Index) {
    const LRESULT len = ToList(C, LB_GETTEXTLEN, static_cast<WPARAM>(Index));
    if (len < 0) return {};
    // One byte more than the length, as LB_GETTEXT also writes a terminator. For "abc" the buffer
    // has 4 bytes and is cut back to 3; a failed read gives an empty string.
    std::string s(static_cast<std::size_t>(len) + 1, '\0');
    const LRESULT got = ToList(C, LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, len)));
    return s;
}

// A height set through CB_SETITEMHEIGHT with index -1 wins; otherwise it follows the font, so a
// font height of 13 gives 15.
int ComboFieldHeight(const TComboBoxWindow& C) {
    return C.FieldHeight > 0 ? C.FieldHeight : FontHeight(C.Font) + 2;
}

RECT ComboButtonRect(const TComboBoxWindow& C) {
    RECT client;
    GetClientRect(C.Handle, &client);
    if (C.Kind == CBS_SIMPLE) return {};
    // With a 100 x 24 client area and a scroll bar width of 17 the button is {81, 2, 98, 22}. The
    // lower bounds of 2 keep the edges from crossing in a very small window.
    const int w = std::max(0, GetSystemMetrics(SM_CXVSCROLL));
    return {std::max<LONG>(2, client.right - 2 - w), 2, std::max<LONG>(2, client.right - 2),
            std::max<LONG>(2, client.bottom - 2)};
}

RECT ComboFieldRect(const TComboBoxWindow& C) {
    RECT client;
    GetClientRect(C.Handle, &client);
    // The simple style has no button and its field takes just the top strip: a field height of 15
    // ends it at 21, leaving the rest to the list.
    if (C.Kind == CBS_SIMPLE) return {2, 2, client.right - 2, 2 + ComboFieldHeight(C) + 4};
    const RECT button = ComboButtonRect(C);
    return {2, 2, button.left, client.bottom - 2};
}

void ComboLayout(TComboBoxWindow& C) {
    const RECT field = ComboFieldRect(C);
    if (C.Edit) {
        // The edit's text sits where the list-only field draws its item.
        MoveWindow(C.Edit, field.left + 1, field.top + 1, std::max<LONG>(0, field.right - field.left - 2),
                   std::max<LONG>(0, field.bottom - field.top - 2), TRUE);
    }
    if (C.Kind == CBS_SIMPLE && C.List) {
        RECT client;
        GetClientRect(C.Handle, &client);
        // The list fills what lies below the field. With the field ending at 21 in a client height
        // of 120, it starts at 23 and is 97 high. A floating list is not placed here.
        MoveWindow(C.List, 0, field.bottom + 2, client.right,
                   std::max<LONG>(0, client.bottom - field.bottom - 2), TRUE);
    }
    InvalidateRect(C.Handle, nullptr, FALSE);
}

void ComboSelectByUser(TComboBoxWindow& C, int Index) {
    const int count = static_cast<int>(ToList(C, LB_GETCOUNT));
    if (count <= 0) return;
    // A step past either end stops at the end: index 7 of 5 items becomes 4. If that is already
    // the selection, the owner hears nothing.
    Index = std::clamp(Index, 0, count - 1);
    if (Index == ComboSelection(C)) return;
    ToList(C, LB_SETCURSEL, static_cast<WPARAM>(Index));
    ShowSelection(C);
    // Sent last, so an owner that asks for the selection or the text in its handler gets the new
    // one.
    ComboNotify(C, CBN_SELCHANGE);
}

LRESULT ComboBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        // Removes state left under this handle value, in case the value is used again for a new
        // window.
        Combos().erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (Msg == WM_CREATE) {
        Create(Wnd, reinterpret_cast<const CREATESTRUCT*>(LParam));
        if (auto* c = ComboOf(Wnd)) ComboLayout(*c);
        return 0;
    }
    if (Msg == WM_NCDESTROY) {
        Destroy(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    auto it = Combos().find(Wnd);
    if (it == Combos().end()) return DefWindowProc(Wnd, Msg, WParam, LParam);
    // Handlers below send messages whose receivers may destroy this window and erase its map
    // entry. The extra reference keeps the state valid until the handler returns.
    const std::shared_ptr<TComboBoxWindow> hold = it->second;
    TComboBoxWindow& c = *hold;
    switch (Msg) {
    case WM_DESTROY:
        // Closed here, while the list still exists; Destroy takes it away later, at WM_NCDESTROY.
        if (c.Dropped) ComboCloseUp(c, TCloseUp::Cancel);
        return 0;
    case WM_SIZE: ComboLayout(c); return 0;
    case WM_SETFONT:
        c.Font = reinterpret_cast<HFONT>(WParam);
        if (c.Edit) SendMessage(c.Edit, WM_SETFONT, WParam, LParam);
        ToList(c, WM_SETFONT, WParam, LParam);
        // The field height may come from the font, so the inner windows are placed again.
        ComboLayout(c);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c.Font);
    case WM_SETTEXT: return SetText(c, reinterpret_cast<const char*>(LParam));
    case WM_GETTEXT: return GetText(c, WParam, reinterpret_cast<char*>(LParam));
    case WM_GETTEXTLENGTH:
        if (c.Edit) return SendMessage(c.Edit, WM_GETTEXTLENGTH, 0, 0);
        return static_cast<LRESULT>(ComboSelection(c) >= 0 ? ComboItemText(c, ComboSelection(c)).size() : 0);
    case WM_ENABLE:
        if (c.Edit) EnableWindow(c.Edit, WParam != 0);
        InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    // Reports the background as done, so nothing is cleared ahead of WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintCombo(c); return 0;
    // While the list is down, every key is claimed, so a dialog does not take Enter or Escape for
    // its own buttons.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | (c.Dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        if (c.Edit) {
            // This sends WM_KILLFOCUS back to the combo box with the edit as the new focus; that
            // case returns early below, so no CBN_KILLFOCUS goes out.
            SetFocus(c.Edit);
            SendMessage(c.Edit, EM_SETSEL, 0, -1);
        } else {
            c.Focused = true;
            InvalidateRect(Wnd, nullptr, FALSE);
        }
        ComboNotify(c, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS: {
        const auto to = reinterpret_cast<HWND>(WParam);
        if (to && to == c.Edit) return 0; // the focus went into the combo box's own edit
        if (c.Dropped) ComboCloseUp(c, TCloseUp::Cancel);
        c.Focused = false;
        InvalidateRect(Wnd, nullptr, FALSE);
        ComboNotify(c, CBN_KILLFOCUS);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Keys that ComboKeyDown does not take go on to DefWindowProc, which keeps the system's
        // Alt combinations working.
        if (ComboKeyDown(c, WParam, Msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)) return 0;
        break;
    case WM_CHAR: ComboChar(c, static_cast<char32_t>(WParam)); return 0;
    case WM_MOUSEWHEEL: ComboWheel(c, WParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != Wnd && !(c.Edit && GetFocus() == c.Edit)) SetFocus(Wnd);
        const POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
        const RECT button = ComboButtonRect(c);
        const RECT field = ComboFieldRect(c);
        const bool onButton = PtInRect(&button, p);
        // In the list-only style the whole field opens the list; in the other styles a press must
        // hit the button.
        const bool onField = c.Kind == CBS_DROPDOWNLIST && PtInRect(&field, p);
        if (!onButton && !onField) return 0;
        if (c.Dropped) {
            ComboCloseUp(c, TCloseUp::Cancel);
        } else {
            c.ButtonDown = true;
            ComboDropDown(c);
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return SendMessage(c.List, Msg, WParam, LParam);
    case WM_COMMAND: OnCommand(c, WParam, LParam); return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: return Forward(c, Msg, LParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // The owner gets the combo box's handle in place of the inner window's, and its brush is
        // returned to the control that asked.
        return c.Owner ? SendMessage(c.Owner, Msg, WParam, reinterpret_cast<LPARAM>(Wnd)) : 0;
    case CB_ADDSTRING: {
        const LRESULT at = ToList(c, LB_ADDSTRING, WParam, LParam);
        InvalidateRect(Wnd, nullptr, FALSE);
        return at;
    }
    case CB_INSERTSTRING: return ToList(c, LB_INSERTSTRING, WParam, LParam);
    case CB_DELETESTRING: {
        const LRESULT left = ToList(c, LB_DELETESTRING, WParam, LParam);
        InvalidateRect(Wnd, nullptr, FALSE);
        return left;
    }
    case CB_GETCOUNT: return ToList(c, LB_GETCOUNT);
    case CB_GETCURSEL: return ToList(c, LB_GETCURSEL);
    case CB_SETCURSEL: {
        const LRESULT r = ToList(c, LB_SETCURSEL, WParam);
        // Index -1 removes the selection, and ShowSelection would leave the old text standing. The
        // cast through LONG_PTR makes a WPARAM of -1 test as negative.
        if (c.Edit && static_cast<int>(static_cast<LONG_PTR>(WParam)) < 0) ComboSetEditText(c, "");
        ShowSelection(c);
        return r;
    }
    case CB_GETLBTEXT: return ToList(c, LB_GETTEXT, WParam, LParam);
    case CB_GETLBTEXTLEN: return ToList(c, LB_GETTEXTLEN, WParam);
    case CB_RESETCONTENT:
        ToList(c, LB_RESETCONTENT);
        if (c.Edit) ComboSetEditText(c, "");
        InvalidateRect(Wnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_FINDSTRING: return ToList(c, LB_FINDSTRING, WParam, LParam);
    case CB_FINDSTRINGEXACT: return ToList(c, LB_FINDSTRINGEXACT, WParam, LParam);
    case CB_SELECTSTRING: {
        const LRESULT at = ToList(c, LB_SELECTSTRING, WParam, LParam);
        if (at >= 0) ShowSelection(c);
        return at;
    }
    case CB_GETITEMDATA: return ToList(c, LB_GETITEMDATA, WParam);
    case CB_SETITEMDATA: return ToList(c, LB_SETITEMDATA, WParam, LParam);
    case CB_SHOWDROPDOWN:
        if (WParam && !c.Dropped) ComboDropDown(c);
        // Hiding the list by message accepts the choice, whereas losing the focus cancels it. Both
        // checks make a repeated request do nothing.
        if (!WParam && c.Dropped) ComboCloseUp(c, TCloseUp::Accept);
        return TRUE;
    case CB_GETDROPPEDSTATE: return c.Dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (auto* r = reinterpret_cast<RECT*>(LParam)) GetWindowRect(c.List, r);
        return TRUE;
    case CB_SETITEMHEIGHT:
        // Index -1 means the field; other indexes go to the list's items.
        if (static_cast<LONG_PTR>(WParam) == -1) {
            c.FieldHeight = static_cast<int>(LParam);
            ComboLayout(c);
            return 0;
        }
        return ToList(c, LB_SETITEMHEIGHT, WParam, LParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<LONG_PTR>(WParam) == -1) return ComboFieldHeight(c);
        return ToList(c, LB_GETITEMHEIGHT, WParam);
    case CB_SETMINVISIBLE: c.VisibleRows = std::max(1, static_cast<int>(WParam)); return TRUE;
    case CB_GETMINVISIBLE: return c.VisibleRows;
    case CB_LIMITTEXT: return c.Edit ? SendMessage(c.Edit, EM_LIMITTEXT, WParam, 0) : TRUE;
    case CB_GETEDITSEL: return c.Edit ? SendMessage(c.Edit, EM_GETSEL, WParam, LParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!c.Edit) return CB_ERR;
        // Start and end are packed as two signed 16-bit halves, so 0xFFFF becomes -1: an LParam of
        // 0xFFFF0000 selects from 0 to the end.
        SendMessage(c.Edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(LParam))),
                    static_cast<short>(HIWORD(LParam)));
        return TRUE;
    default: break;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void RegisterComboBoxClass() {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, COMBOBOX_CLASS, &existing)) return;
    WNDCLASS cls;
    // Needed for WM_LBUTTONDBLCLK to be sent; the window procedure treats it like a single press.
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = ComboBoxWndProc;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = COMBOBOX_CLASS;
    RegisterClass(&cls);
}

} // namespace win
