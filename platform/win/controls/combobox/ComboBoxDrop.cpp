// SPDX-License-Identifier: MIT
// The dropped list of the COMBOBOX class, and the keys and wheel that move
// the selection. While the list is down it holds the capture: a click on an
// item picks it, a click anywhere else closes the list as it was.
#include "win/Gdi.h"
#include "win/User.h"
#include "win/Utf8.h"
#include "win/controls/combobox/ComboBoxWindow.h"
#include "win/controls/edit/EditControl.h"
#include "win/controls/listbox/ListBoxControl.h"

#include <algorithm>
#include <cctype>

namespace win {

namespace {

// A typed prefix is forgotten after this long without a key.
constexpr DWORD PrefixTimeout = 1000;

int Count(const TComboBoxWindow& C) {
    return static_cast<int>(std::max<LRESULT>(0, SendMessage(C.List, LB_GETCOUNT, 0, 0)));
}

int ListHeight(const TComboBoxWindow& C) {
    const int rows = std::clamp(Count(C), 1, C.VisibleRows);
    int height = 0;
    for (int i = 0; i < rows; ++i) {
        const LRESULT h = SendMessage(C.List, LB_GETITEMHEIGHT, static_cast<WPARAM>(Count(C) ? i : 0), 0);
        height += h > 0 ? static_cast<int>(h) : 16;
    }
    return height + 2; // the list's border
}

TComboBoxWindow* ComboOfChild(HWND Child) {
    HWND parent = GetParent(Child);
    return parent ? ComboOf(parent) : nullptr;
}

bool InsideListClient(HWND List, POINT P) {
    RECT client;
    GetClientRect(List, &client);
    return PtInRect(&client, P) != FALSE;
}

bool InsideListWindow(HWND List, POINT ClientPt) {
    POINT screen = ClientPt;
    ClientToScreen(List, &screen);
    RECT wr;
    GetWindowRect(List, &wr);
    return PtInRect(&wr, screen) != FALSE;
}

int ItemAt(HWND List, POINT P) {
    const LRESULT r = SendMessage(List, LB_ITEMFROMPOINT, 0, MAKELPARAM(P.x, P.y));
    if (HIWORD(r)) return -1; // outside every item
    return static_cast<int>(LOWORD(r));
}

} // namespace

void ComboDropDown(TComboBoxWindow& C) {
    if (C.Dropped || C.Kind == CBS_SIMPLE || !C.List) return;
    // Before the list is placed: items added here count for its height.
    ComboNotify(C, CBN_DROPDOWN);
    if (!IsWindow(C.Handle)) return;
    C.SelectionBeforeDrop = ComboSelection(C);
    RECT wr;
    GetWindowRect(C.Handle, &wr);
    const int height = ListHeight(C);
    int top = wr.bottom;
    // Above the combo box when there is no room below it.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0) top = wr.top - height;
    SetWindowPos(C.List, nullptr, wr.left, top, wr.right - wr.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const int sel = ComboSelection(C);
    if (sel >= 0) SendMessage(C.List, LB_SETTOPINDEX, static_cast<WPARAM>(sel), 0);
    C.Dropped = true;
    C.ListPressed = false;
    SetCapture(C.List);
    InvalidateRect(C.Handle, nullptr, FALSE);
}

void ComboCloseUp(TComboBoxWindow& C, TCloseUp How) {
    if (!C.Dropped) return;
    C.Dropped = false;
    C.ButtonDown = false;
    C.ListPressed = false;
    if (GetCapture() == C.List) ReleaseCapture();
    ShowWindow(C.List, SW_HIDE);
    InvalidateRect(C.Handle, nullptr, FALSE);
    const int sel = ComboSelection(C);
    if (How == TCloseUp::Accept) {
        ComboNotify(C, CBN_SELENDOK);
        if (sel != C.SelectionBeforeDrop) {
            C.SelectionBeforeDrop = sel;
            // Through the user's path: the edit takes the item's text.
            SendMessage(C.List, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            ComboSelectByUser(C, sel);
        }
    } else {
        SendMessage(C.List, LB_SETCURSEL, static_cast<WPARAM>(C.SelectionBeforeDrop), 0);
        ComboNotify(C, CBN_SELENDCANCEL);
    }
    ComboNotify(C, CBN_CLOSEUP);
}

bool ComboKeyDown(TComboBoxWindow& C, WPARAM Key, bool Alt) {
    const bool toggle = Key == VK_F4 || (Alt && (Key == VK_DOWN || Key == VK_UP));
    if (toggle) {
        if (C.Dropped)
            ComboCloseUp(C, TCloseUp::Accept);
        else
            ComboDropDown(C);
        return true;
    }
    if (C.Dropped && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        ComboCloseUp(C, Key == VK_RETURN ? TCloseUp::Accept : TCloseUp::Cancel);
        return true;
    }
    const int count = Count(C);
    const int sel = ComboSelection(C);
    const int page = std::max(1, C.VisibleRows - 1);
    int to = sel;
    switch (Key) {
    case VK_UP: to = sel < 0 ? 0 : sel - 1; break;
    case VK_DOWN: to = sel + 1; break;
    case VK_PRIOR: to = sel - page; break;
    case VK_NEXT: to = sel + page; break;
    // Home and End belong to the edit, where there is one.
    case VK_HOME:
        if (C.Edit) return false;
        to = 0;
        break;
    case VK_END:
        if (C.Edit) return false;
        to = count - 1;
        break;
    default: return false;
    }
    if (count == 0) return true;
    to = std::clamp(to, 0, count - 1);
    if (C.Dropped) {
        // In the open list the highlight moves; the pick waits for Enter.
        SendMessage(C.List, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
        if (C.Edit) ComboSetEditText(C, ComboItemText(C, to));
        InvalidateRect(C.Handle, nullptr, FALSE);
        return true;
    }
    ComboSelectByUser(C, to);
    return true;
}

void ComboChar(TComboBoxWindow& C, char32_t Char) {
    if (C.Edit || Char < 32) return;
    // Type-ahead in the list-only style: the typed letters so far, or the next
    // item that begins with a letter typed again.
    const DWORD now = GetTickCount();
    if (now - C.PrefixTime > PrefixTimeout) C.Prefix.clear();
    C.PrefixTime = now;
    const std::string typed = EncodeUtf8(std::u32string(1, Char));
    const bool repeat = C.Prefix == typed;
    if (!repeat) C.Prefix += typed;
    const int sel = ComboSelection(C);
    const int start = repeat || C.Prefix.size() == typed.size() ? sel : sel - 1;
    const LRESULT at = SendMessage(C.List, LB_FINDSTRING, static_cast<WPARAM>(start),
                                   reinterpret_cast<LPARAM>(C.Prefix.c_str()));
    if (at < 0) {
        MessageBeep(0);
        return;
    }
    if (C.Dropped) {
        SendMessage(C.List, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        InvalidateRect(C.Handle, nullptr, FALSE);
        return;
    }
    ComboSelectByUser(C, static_cast<int>(at));
}

void ComboWheel(TComboBoxWindow& C, WPARAM WParam) {
    if (C.Dropped) {
        SendMessage(C.List, WM_MOUSEWHEEL, WParam, 0);
        return;
    }
    C.WheelRest += static_cast<short>(HIWORD(WParam));
    while (C.WheelRest >= WHEEL_DELTA) {
        C.WheelRest -= WHEEL_DELTA;
        ComboKeyDown(C, VK_UP, false);
    }
    while (C.WheelRest <= -WHEEL_DELTA) {
        C.WheelRest += WHEEL_DELTA;
        ComboKeyDown(C, VK_DOWN, false);
    }
}

LRESULT ComboListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TComboBoxWindow* c = ComboOfList(Wnd);
    if (!c || c->Kind == CBS_SIMPLE || !c->Dropped) return ListBoxWndProc(Wnd, Msg, WParam, LParam);
    const POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!InsideListWindow(Wnd, p)) {
            // A press on the combo box's own button closes the list it opened.
            ComboCloseUp(*c, TCloseUp::Cancel);
            return 0;
        }
        c->ListPressed = InsideListClient(Wnd, p);
        ListBoxWndProc(Wnd, Msg, WParam, LParam);
        if (c->Dropped && GetCapture() != Wnd) SetCapture(Wnd);
        return 0;
    case WM_MOUSEMOVE:
        // The highlight follows the pointer over the items, also while the
        // button that dropped the list is still held.
        if ((!(WParam & MK_LBUTTON) || c->ButtonDown) && InsideListClient(Wnd, p)) {
            const int at = ItemAt(Wnd, p);
            if (at >= 0 && at != ComboSelection(*c))
                SendMessage(Wnd, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
            return 0;
        }
        return ListBoxWndProc(Wnd, Msg, WParam, LParam);
    case WM_LBUTTONUP: {
        const bool pick =
            InsideListClient(Wnd, p) && ItemAt(Wnd, p) >= 0 && (c->ListPressed || c->ButtonDown);
        ListBoxWndProc(Wnd, Msg, WParam, LParam);
        c->ButtonDown = false;
        c->ListPressed = false;
        if (pick) {
            ComboCloseUp(*c, TCloseUp::Accept);
            return 0;
        }
        if (c->Dropped && GetCapture() != Wnd) SetCapture(Wnd);
        InvalidateRect(c->Handle, nullptr, FALSE);
        return 0;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT r = ListBoxWndProc(Wnd, Msg, WParam, LParam);
        // The capture went to another window of the program: the list closes.
        const auto to = reinterpret_cast<HWND>(LParam);
        if (to && to != Wnd && c->Dropped) ComboCloseUp(*c, TCloseUp::Cancel);
        return r;
    }
    case WM_KEYDOWN:
        if (ComboKeyDown(*c, WParam, GetKeyState(VK_MENU) < 0)) return 0;
        break;
    default: break;
    }
    return ListBoxWndProc(Wnd, Msg, WParam, LParam);
}

LRESULT ComboEditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TComboBoxWindow* c = ComboOfChild(Wnd);
    if (!c) return EditWndProc(Wnd, Msg, WParam, LParam);
    switch (Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKeyDown(*c, WParam, Msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)) return 0;
        break;
    case WM_CHAR:
        // Enter and Escape that closed the list type nothing.
        if (WParam == 13 || WParam == 27) return 0;
        break;
    case WM_MOUSEWHEEL: ComboWheel(*c, WParam); return 0;
    case WM_LBUTTONDOWN:
        // The focus goes through the combo box, so that its form sees it come.
        if (GetFocus() != Wnd) SetFocus(c->Handle);
        break;
    case WM_GETDLGCODE: return SendMessage(c->Handle, WM_GETDLGCODE, WParam, LParam);
    case WM_KILLFOCUS: {
        const LRESULT r = EditWndProc(Wnd, Msg, WParam, LParam);
        if (reinterpret_cast<HWND>(WParam) != c->Handle) SendMessage(c->Handle, WM_KILLFOCUS, WParam, 0);
        return r;
    }
    default: break;
    }
    return EditWndProc(Wnd, Msg, WParam, LParam);
}

} // namespace win
