// SPDX-License-Identifier: MIT
#include "win/controls/listbox/ListBoxControl.h"

#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/listbox/ListBoxWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Per-window state; see the edit class for why it lives here and is shared.
std::unordered_map<HWND, std::shared_ptr<TListBoxWindow>>& Lists() {
    static std::unordered_map<HWND, std::shared_ptr<TListBoxWindow>> lists;
    return lists;
}

DWORD StyleOf(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongPtr(Wnd, GWL_STYLE));
}

// WM_COMMAND has only the low word of its wParam for the identifier, so the stored value is cut to
// 16 bits.
WORD IdOf(HWND Wnd) {
    return static_cast<WORD>(GetWindowLongPtr(Wnd, GWLP_ID) & 0xFFFF);
}

// The wParam packs the control id low and the code high: id 5 with code 1 gives 0x10005.
// SendMessage returns only after the receiver has handled it, so the receiver may already have
// changed or destroyed the list when this returns.
void Notify(TListBoxWindow& L, WORD Code) {
    if (!(StyleOf(L.Handle) & LBS_NOTIFY)) return;
    if (HWND target = NotifyTarget(L))
        SendMessage(target, WM_COMMAND,
                    static_cast<WPARAM>(IdOf(L.Handle)) | (static_cast<WPARAM>(Code) << 16),
                    reinterpret_cast<LPARAM>(L.Handle));
}

RECT ItemRect(const TListBoxWindow& L, int Index) {
    RECT client;
    GetClientRect(L.Handle, &client);
    const int top = L.Model.ItemTop(Index);
    return {0, top, client.right, top + L.Model.HeightOf(Index)};
}

void InvalidateItem(TListBoxWindow& L, int Index) {
    // Callers pass old indexes unchecked, so -1 for "no selection" ends here. Row 0 of an empty
    // list is let through because the caret index is 0 even then.
    if (!L.Model.IsValid(Index) && !(Index == 0 && L.Model.Count() == 0)) return;
    const RECT r = ItemRect(L, Index);
    InvalidateRect(L.Handle, &r, FALSE);
}

// The rows moved: everything in the client area, and the thumb.
void Scrolled(TListBoxWindow& L) {
    InvalidateRect(L.Handle, nullptr, FALSE);
    PaintScrollBar(L);
}

// Shows or hides the scroll bar as the rows start or stop fitting. As on the
// platform, the WS_VSCROLL bit says whether the bar is there now; the style the
// list was made with says whether it may be.
void UpdateScrollBar(TListBoxWindow& L) {
    const DWORD style = StyleOf(L.Handle);
    // LBS_DISABLENOSCROLL keeps the bar in place even when all rows fit, but only in a list that
    // was created with WS_VSCROLL.
    const bool need = L.WantsScroll && ((style & LBS_DISABLENOSCROLL) || L.Model.NeedsScrolling());
    if (need != L.ScrollShown) {
        // Recorded before the style and frame change, since both send messages to this window. A
        // call that comes back here through them finds the state already settled and does not
        // start the change again.
        L.ScrollShown = need;
        SetWindowLongPtr(L.Handle, GWL_STYLE, need ? (style | WS_VSCROLL) : (style & ~WS_VSCROLL));
        // SWP_FRAMECHANGED makes the platform ask for the client area again through WM_NCCALCSIZE;
        // without it the new style bit would not change the frame.
        SetWindowPos(L.Handle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    PaintScrollBar(L);
}

void ContentChanged(TListBoxWindow& L) {
    if (!L.Redraw) return;
    UpdateScrollBar(L);
    InvalidateRect(L.Handle, nullptr, FALSE);
}

void ShowItem(TListBoxWindow& L, int Index) {
    if (L.Model.EnsureVisible(Index)) Scrolled(L);
}

// Selection by the program: no notification.
void Select(TListBoxWindow& L, int Index) {
    // Both are read first because SetSelected moves the caret along with the selection, and the
    // rows they leave must be drawn again.
    const int old = L.Model.Selected();
    const int oldCaret = L.Model.CaretIndex();
    if (L.Model.SetSelected(Index)) {
        InvalidateItem(L, old);
        InvalidateItem(L, L.Model.Selected());
    }
    // Checked apart from the selection: with row 3 selected and the caret moved to 7 by
    // LB_SETCARETINDEX, selecting 3 again changes no selection but brings the caret back to 3.
    if (oldCaret != L.Model.CaretIndex()) {
        InvalidateItem(L, oldCaret);
        InvalidateItem(L, L.Model.CaretIndex());
    }
    if (L.Model.Selected() >= 0) ShowItem(L, L.Model.Selected());
}

// Asks the notification target for a row height through WM_MEASUREITEM. The structure goes out
// holding Default, so a target that leaves it alone keeps that height, as does a list with no
// target.
int MeasureItem(TListBoxWindow& L, int Index, int Default) {
    HWND target = NotifyTarget(L);
    if (!target) return Default;
    RECT client;
    GetClientRect(L.Handle, &client);
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = IdOf(L.Handle);
    mis.itemID = static_cast<UINT>(Index);
    mis.itemWidth = static_cast<UINT>(std::max<LONG>(0, client.right));
    mis.itemHeight = static_cast<UINT>(Default);
    mis.itemData = L.Model.IsValid(Index) ? L.Model.Item(Index).Data : 0;
    mis.hwndItem = L.Handle;
    SendMessage(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // The limit is applied while the value is still unsigned, so a huge height cannot turn
    // negative in the cast. An answer of 0 becomes 1, which keeps later divisions by the row
    // height valid, and 40000 becomes 32767.
    return std::clamp(static_cast<int>(std::min<UINT>(mis.itemHeight, 32767)), 1, 32767);
}

// Sorted tells whether the message permits sorting: LB_ADDSTRING does, and then Index is ignored
// in a sorted list. LB_INSERTSTRING does not, so its position holds even with LBS_SORT. Returns
// the index the item ended up at.
LRESULT AddItem(TListBoxWindow& L, int Index, LPARAM Value, bool Sorted) {
    TListItem item;
    if (L.HasStrings) {
        const char* text = reinterpret_cast<const char*>(Value);
        item.Text = text ? text : "";
    } else {
        item.Data = static_cast<std::uintptr_t>(Value);
    }
    const int at =
        (Sorted && L.Sorted) ? L.Model.AddSorted(std::move(item)) : L.Model.Insert(Index, std::move(item));
    if (at < 0) return LB_ERR;
    // Until it is measured the new item has height 0, for which HeightOf answers the shared row
    // height.
    if (L.Model.OwnHeights()) {
        // The owner may read the item's data while measuring, so measure once it is in.
        L.Model.Item(at).Height = MeasureItem(L, at, L.Model.ItemHeight());
    }
    ContentChanged(L);
    return at;
}

LRESULT DeleteItem(TListBoxWindow& L, int Index) {
    if (!L.Model.Delete(Index)) return LB_ERR;
    ContentChanged(L);
    return L.Model.Count();
}

// A list without strings hands out the item's data value itself, as raw bytes with no terminator,
// and returns its size.
LRESULT GetItemText(const TListBoxWindow& L, int Index, char* Buffer) {
    if (!L.Model.IsValid(Index) || !Buffer) return LB_ERR;
    const TListItem& item = L.Model.Item(Index);
    if (!L.HasStrings) {
        std::memcpy(Buffer, &item.Data, sizeof item.Data);
        return sizeof item.Data;
    }
    // The caller sized the buffer from LB_GETTEXTLEN, as the message requires.
    std::memcpy(Buffer, item.Text.data(), item.Text.size());
    // The terminator is not part of the length that LB_GETTEXTLEN reports: "abc" answers 3 but
    // fills 4 bytes.
    Buffer[item.Text.size()] = '\0';
    return static_cast<LRESULT>(item.Text.size());
}

// Index matters only when rows have their own heights; otherwise the one shared height changes for
// the whole list.
LRESULT SetItemHeight(TListBoxWindow& L, int Index, int Height) {
    if (Height <= 0 || Height > 255) return LB_ERR;
    if (L.Model.OwnHeights()) {
        if (!L.Model.IsValid(Index)) return LB_ERR;
        L.Model.Item(Index).Height = Height;
    } else {
        L.Model.SetItemHeight(Height);
    }
    // Setting the same top index again is not idle, because SetTopIndex clamps it to the new
    // limit. With 20 rows in a view of 100, going from height 20 to 10 lowers the largest top
    // index from 15 to 10.
    L.Model.SetTopIndex(L.Model.TopIndex());
    ContentChanged(L);
    return LB_OKAY;
}

// The answer carries the row in the low word and 1 in the high word when the point is outside, so
// row 3 marked outside is 0x10003. An empty list answers row 0, outside.
LRESULT ItemFromPoint(const TListBoxWindow& L, LPARAM Pos) {
    const POINT p{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
    RECT client;
    GetClientRect(L.Handle, &client);
    const int count = L.Model.Count();
    if (count == 0) return MAKELPARAM(0, 1);
    const bool inside = p.x >= 0 && p.x < client.right && p.y >= 0 && p.y < client.bottom;
    int index = L.Model.ItemFromY(p.y);
    // A point left or right of the client area but level with a row keeps that row's index and is
    // only marked outside.
    bool outside = !inside;
    if (index < 0) {
        // Not on a row: the nearest row, marked as outside.
        index = p.y < 0 ? std::max(0, L.Model.TopIndex() - 1) : std::min(count - 1, L.Model.LastVisible());
        outside = true;
    }
    return MAKELPARAM(index, outside ? 1 : 0);
}

// ---- Life -------------------------------------------------------------------------------

std::shared_ptr<TListBoxWindow> StateOf(HWND Wnd, const CREATESTRUCT* Create = nullptr) {
    // Returns the state of a window and builds it the first time the handle is seen. Create comes
    // with WM_NCCREATE only; without it, style and owner are read from the window itself.
    auto& lists = Lists();
    auto it = lists.find(Wnd);
    if (it != lists.end()) return it->second;
    auto l = std::make_shared<TListBoxWindow>();
    l->Handle = Wnd;
    const DWORD style = Create ? static_cast<DWORD>(Create->style) : StyleOf(Wnd);
    l->Owner = Create ? Create->hwndParent : GetParent(Wnd);
    l->OwnerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    l->Model.SetOwnHeights((style & LBS_OWNERDRAWVARIABLE) != 0);
    // Must come before Sorted, which reads it: items that are bare data have no text to sort by.
    l->HasStrings = !l->OwnerDraw || (style & LBS_HASSTRINGS);
    l->Sorted = (style & LBS_SORT) && l->HasStrings;
    // Kept apart from the window style, because WS_VSCROLL is cleared below and from then on tells
    // only whether the bar is showing.
    l->WantsScroll = (style & WS_VSCROLL) != 0;
    // Stored before the style is changed: SetWindowLongPtr sends style messages to this same
    // window, and they must find this state rather than build a second one.
    lists[Wnd] = l;
    // No bar until the rows need one.
    if (StyleOf(Wnd) & WS_VSCROLL) SetWindowLongPtr(Wnd, GWL_STYLE, StyleOf(Wnd) & ~WS_VSCROLL);
    l->Model.SetItemHeight(FontItemHeight(*l));
    return l;
}

// Gives the model its view height, on which the top index limit and the page size depend. A fixed
// owner-drawn list is measured here as row 0, before it has items, so the owner sees item data 0.
void OnCreate(TListBoxWindow& L) {
    RECT client;
    GetClientRect(L.Handle, &client);
    L.Model.SetViewHeight(client.bottom);
    // Fixed owner-drawn rows take the height the owner gives them once.
    if (L.OwnerDraw && !L.Model.OwnHeights()) L.Model.SetItemHeight(MeasureItem(L, 0, FontItemHeight(L)));
}

// Only rows the list draws itself follow the font; owner-drawn ones keep the height their owner
// gave. The top index is set again because a new row height moves its limit. The font handle is
// stored as it is, and WM_GETFONT gives the same one back.
void OnSetFont(TListBoxWindow& L, HFONT Font, bool Repaint) {
    L.Font = Font;
    if (!L.OwnerDraw) {
        L.Model.SetItemHeight(FontItemHeight(L));
        L.Model.SetTopIndex(L.Model.TopIndex());
        if (L.Redraw) UpdateScrollBar(L);
    }
    if (Repaint) InvalidateRect(L.Handle, nullptr, TRUE);
}

LRESULT ListMessage(TListBoxWindow& L, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Widened as a signed value first, so a caller's -1 arrives as -1, meaning "append", "no
    // selection" or "search from the first row" depending on the message.
    const int index = static_cast<int>(static_cast<LONG_PTR>(WParam));
    switch (Msg) {
    case LB_ADDSTRING: return AddItem(L, -1, LParam, true);
    case LB_INSERTSTRING: return AddItem(L, index, LParam, false);
    case LB_DELETESTRING: return DeleteItem(L, index);
    case LB_RESETCONTENT:
        L.Model.Clear();
        ContentChanged(L);
        return LB_OKAY;
    // An index past the end clears the selection just as -1 does, and both answer LB_ERR, so after
    // -1 that result does not mean failure.
    case LB_SETCURSEL: Select(L, index); return index >= 0 && L.Model.Selected() == index ? index : LB_ERR;
    case LB_GETCURSEL: return L.Model.Selected();
    case LB_GETSEL:
        if (!L.Model.IsValid(index)) return LB_ERR;
        return L.Model.Selected() == index ? 1 : 0;
    case LB_GETTEXT: return GetItemText(L, index, reinterpret_cast<char*>(LParam));
    case LB_GETTEXTLEN:
        if (!L.Model.IsValid(index)) return LB_ERR;
        return L.HasStrings ? static_cast<LRESULT>(L.Model.Item(index).Text.size()) : sizeof(std::uintptr_t);
    case LB_GETCOUNT: return L.Model.Count();
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const char* text = reinterpret_cast<const char*>(LParam);
        if (!L.HasStrings || !text) return LB_ERR;
        // The search begins after the given row and wraps around. LB_FINDSTRING and
        // LB_SELECTSTRING match beginnings; only LB_FINDSTRINGEXACT compares whole texts.
        const int found = L.Model.Find(index, text, Msg == LB_FINDSTRINGEXACT);
        if (found >= 0 && Msg == LB_SELECTSTRING) Select(L, found);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_GETTOPINDEX: return L.Model.TopIndex();
    case LB_SETTOPINDEX:
        // A valid row beyond the largest top index is accepted and clamped. An empty list takes
        // any index from 0 up and stays at 0.
        if (index < 0 || (index >= L.Model.Count() && L.Model.Count() > 0)) return LB_ERR;
        ListSetTop(L, index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        // Row 0 answers also in an empty list, so the row height can be read.
        auto* r = reinterpret_cast<RECT*>(LParam);
        if (!r || index < 0 || index >= std::max(1, L.Model.Count())) return LB_ERR;
        *r = ItemRect(L, index);
        return 1;
    }
    case LB_GETITEMDATA:
        return L.Model.IsValid(index) ? static_cast<LRESULT>(L.Model.Item(index).Data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!L.Model.IsValid(index)) return LB_ERR;
        L.Model.Item(index).Data = static_cast<std::uintptr_t>(LParam);
        return LB_OKAY;
    case LB_SETCARETINDEX:
        if (!L.Model.IsValid(index)) return LB_ERR;
        // The row the caret leaves is invalidated before the move, while the model still knows it.
        // The selection stays as it is.
        InvalidateItem(L, L.Model.CaretIndex());
        L.Model.SetCaretIndex(index);
        InvalidateItem(L, index);
        ShowItem(L, index);
        return LB_OKAY;
    case LB_GETCARETINDEX: return L.Model.CaretIndex();
    case LB_SETITEMHEIGHT: return SetItemHeight(L, index, static_cast<int>(LOWORD(LParam)));
    case LB_GETITEMHEIGHT:
        // With heights per row an unknown index is an error, except in an empty list, which
        // answers the default height. With one shared height the index is not looked at.
        if (L.Model.OwnHeights() && !L.Model.IsValid(index))
            return L.Model.Count() == 0 ? L.Model.ItemHeight() : LB_ERR;
        return L.Model.HeightOf(index);
    case LB_ITEMFROMPOINT: return ItemFromPoint(L, LParam);
    default: return DefWindowProc(L.Handle, Msg, WParam, LParam);
    }
}

} // namespace

// Index may lie out of range, as in top - 1 at the first row: the model clamps it, and nothing is
// repainted when the top stays the same.
void ListSetTop(TListBoxWindow& L, int Index) {
    if (L.Model.SetTopIndex(Index)) Scrolled(L);
}

// Notifies only when the selection really changed, so a click on the row already selected sends
// nothing.
void ListSelectByUser(TListBoxWindow& L, int Index) {
    const int old = L.Model.Selected();
    Select(L, Index);
    if (L.Model.Selected() != old) Notify(L, LBN_SELCHANGE);
}

// The parent is looked up on each call, so a list moved by SetParent reports to its new parent at
// once. The owner noted at creation serves only when there is no parent, and is checked because it
// may be gone by then.
HWND NotifyTarget(const TListBoxWindow& L) {
    if (HWND parent = GetParent(L.Handle)) return parent;
    return IsWindow(L.Owner) ? L.Owner : nullptr;
}

LRESULT ListBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        // The platform may give a destroyed window's handle to a new one, so whatever is left
        // under this value is removed before fresh state is built.
        Lists().erase(Wnd);
        StateOf(Wnd, reinterpret_cast<const CREATESTRUCT*>(LParam));
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (Msg == WM_NCDESTROY) {
        Lists().erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    // StateOf would otherwise build state for a handle that is no longer a window, and no
    // WM_NCDESTROY would follow to remove it.
    if (!IsWindow(Wnd)) return 0;
    // Handlers send messages to the parent, which may destroy this window meanwhile. WM_NCDESTROY
    // then erases the map entry, and this reference keeps the state alive until the handler
    // returns.
    const std::shared_ptr<TListBoxWindow> hold = StateOf(Wnd);
    TListBoxWindow& l = *hold;
    if (Msg >= LB_ADDSTRING && Msg <= LB_ITEMFROMPOINT) return ListMessage(l, Msg, WParam, LParam);
    switch (Msg) {
    case WM_CREATE: OnCreate(l); return 0;
    case WM_SIZE: {
        RECT client;
        GetClientRect(Wnd, &client);
        // A taller view lowers the largest top index, so this can move the rows; hence the whole
        // client area is drawn again.
        l.Model.SetViewHeight(client.bottom);
        if (l.Redraw) UpdateScrollBar(l);
        InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    }
    case WM_SETFONT: OnSetFont(l, reinterpret_cast<HFONT>(WParam), LOWORD(LParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(l.Font);
    case WM_SETREDRAW:
        l.Redraw = WParam != 0;
        if (l.Redraw) {
            UpdateScrollBar(l);
            InvalidateRect(Wnd, nullptr, TRUE);
        }
        return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(Wnd, nullptr, FALSE); return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT fills the whole client area itself
    case WM_PAINT: PaintList(l); return 0;
    // Asks a dialog to leave arrow keys and characters to the list instead of using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCCALCSIZE: return ListNcCalcSize(l, WParam, LParam);
    case WM_NCHITTEST: return ListNcHitTest(l, WParam, LParam);
    case WM_NCPAINT: ListNcPaint(l, WParam, LParam); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (WParam == static_cast<WPARAM>(HTVSCROLL)) {
            POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            RECT wr;
            GetWindowRect(Wnd, &wr);
            // The message carries screen coordinates, while the bar is tested in window
            // coordinates: a press at x 310 in a window whose left edge is 300 becomes 10.
            ListStartBarTracking(l, POINT{p.x - wr.left, p.y - wr.top});
            return 0;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    case WM_SETFOCUS:
        l.Focused = true;
        InvalidateItem(l, l.Model.CaretIndex());
        Notify(l, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        l.Focused = false;
        InvalidateItem(l, l.Model.CaretIndex());
        Notify(l, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: ListButtonDown(l, LParam); return 0;
    case WM_LBUTTONDBLCLK:
        ListButtonDown(l, LParam);
        // Tracking is Items after a press in the client area and ScrollBar after one on the bar,
        // so quick clicks on the bar do not count as a double click on a row.
        if (l.Tracking == TListTracking::Items) Notify(l, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE: ListMouseMove(l, LParam); return 0;
    case WM_LBUTTONUP: ListEndTracking(l, true); return 0;
    case WM_CAPTURECHANGED:
        // LParam names the window that takes the capture. When another one does, tracking ends
        // without a release, as the capture is no longer this list's to give up.
        if (reinterpret_cast<HWND>(LParam) != Wnd) ListEndTracking(l, false);
        return 0;
    case WM_TIMER: ListTimer(l, WParam); return 0;
    case WM_KEYDOWN: ListKeyDown(l, WParam); return 0;
    case WM_CHAR: ListChar(l, WParam); return 0;
    case WM_VSCROLL: ListVScroll(l, WParam); return 0;
    case WM_MOUSEWHEEL: ListWheel(l, WParam); return 1; // taken: no other window gets it
    default: break;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void RegisterListBoxClass() {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, LISTBOX_CLASS, &existing)) return;
    WNDCLASS cls;
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and LBN_DBLCLK
    // would not be sent.
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = ListBoxWndProc;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = LISTBOX_CLASS;
    RegisterClass(&cls);
}

} // namespace win
