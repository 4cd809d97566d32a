// SPDX-License-Identifier: MIT
#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/listbox/ListBoxWindow.h"

#include <algorithm>

namespace win {

namespace {

// Paints a list window's rows and its own vertical scroll bar, and answers the non-client messages
// that make room for that bar. ListNcCalcSize narrows the client area by the bar's width while
// ScrollShown is set, and ScrollBarOf then places the bar just right of the client area, so a
// change of ScrollShown needs a new frame calculation before the bar's place is right. No bar
// object is kept: painting and hit testing each rebuild it from the model, which keeps them in
// agreement. PaintList takes its colours from the notification target once and hands them to one
// of two row painters.
int ScrollBarWidth() {
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    return w > 0 ? w : TVScrollBar::DefaultWidth;
}

// Where the client area starts inside the window.
POINT ClientOffset(HWND Wnd) {
    POINT origin{0, 0};
    // Client point (0,0) in screen coordinates less the window's corner is the frame's left and
    // top thickness: a client area at 102,202 in a window at 100,200 gives 2,2.
    ClientToScreen(Wnd, &origin);
    RECT wr;
    GetWindowRect(Wnd, &wr);
    return {origin.x - wr.left, origin.y - wr.top};
}

WORD IdOf(HWND Wnd) {
    return static_cast<WORD>(GetWindowLongPtr(Wnd, GWLP_ID) & 0xFFFF);
}

} // namespace

POINT ClientToWindowPoint(HWND Wnd, POINT P) {
    const POINT o = ClientOffset(Wnd);
    return {P.x + o.x, P.y + o.y};
}

int FontItemHeight(const TListBoxWindow& L) {
    // A null window gives a screen DC, enough for measuring text. A list without a font of its own
    // is measured with whatever font that DC holds.
    HDC dc = GetDC(nullptr);
    if (!dc) return 16;
    HGDIOBJ old = L.Font ? SelectObject(dc, L.Font) : nullptr;
    TEXTMETRIC tm;
    // A tmHeight of 16 with an internal leading of 3 gives a row of 16 - 3 + 2 = 15. When the
    // metrics can't be had the row height falls back to 16.
    const bool ok = GetTextMetrics(dc, &tm) != FALSE;
    // The DC gets its former font back before it is released, so L.Font doesn't stay selected in
    // it.
    if (old) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The character height plus a pixel above and below: the rows of a list
    // sized from the font's height in pixels fit it exactly.
    return ok ? std::max<LONG>(1, tm.tmHeight - tm.tmInternalLeading + 2) : 16;
}

TVScrollBar ScrollBarOf(const TListBoxWindow& L) {
    TVScrollBar bar;
    if (!L.ScrollShown) return bar;
    const POINT o = ClientOffset(L.Handle);
    RECT client;
    GetClientRect(L.Handle, &client);
    // With a client offset of 2,2, a client area of 100 by 80 and a bar 17 wide, the bar is 102,2
    // to 119,82 in window coordinates.
    bar.SetRect({o.x + client.right, o.y, o.x + client.right + ScrollBarWidth(), o.y + client.bottom});
    TScrollRange range;
    range.Min = 0;
    // The range counts rows, not pixels, and Max is inclusive: ten items give 0 to 9, and an empty
    // list gives -1.
    range.Max = L.Model.Count() - 1;
    range.Page = L.Model.PageRows();
    range.Pos = L.Model.TopIndex();
    bar.SetRange(range);
    return bar;
}

void PaintScrollBar(TListBoxWindow& L) {
    if (!L.ScrollShown || !L.Redraw || !IsWindowVisible(L.Handle)) return;
    // A window DC has its origin at the window's corner and reaches the frame, which matches the
    // coordinates of ScrollBarOf; a client DC would clip the bar away.
    HDC dc = GetWindowDC(L.Handle);
    if (!dc) return;
    // A pressed part is drawn as pressed only while the pointer is over it, so dragging off it
    // shows it released though tracking goes on.
    const bool pressed = L.Tracking == TListTracking::ScrollBar && L.BarPartHot;
    ScrollBarOf(L).Paint(dc, pressed ? L.BarPart : TScrollPart::None);
    ReleaseDC(L.Handle, dc);
}

LRESULT ListNcCalcSize(TListBoxWindow& L, WPARAM WParam, LPARAM LParam) {
    // The default frame is worked out without the bar, which this class places
    // itself, whether or not the default would make room for WS_VSCROLL.
    const auto style = static_cast<DWORD>(GetWindowLongPtr(L.Handle, GWL_STYLE));
    // The bit is taken away for the default call only. Left in, the default could reserve room for
    // a bar as well, and the client area would be narrowed twice.
    if (style & WS_VSCROLL) SetWindowLongPtr(L.Handle, GWL_STYLE, style & ~WS_VSCROLL);
    const LRESULT result = DefWindowProc(L.Handle, WM_NCCALCSIZE, WParam, LParam);
    if (style & WS_VSCROLL) SetWindowLongPtr(L.Handle, GWL_STYLE, style);
    // Either form of the message carries the client rectangle first.
    if (L.ScrollShown && LParam) {
        auto* r = reinterpret_cast<RECT*>(LParam);
        // A window narrower than the bar gets a client area of zero width, never a negative one.
        r->right = std::max(r->left, r->right - ScrollBarWidth());
    }
    return result;
}

LRESULT ListNcHitTest(TListBoxWindow& L, WPARAM WParam, LPARAM LParam) {
    if (L.ScrollShown) {
        RECT wr;
        GetWindowRect(L.Handle, &wr);
        // The message carries screen coordinates. The macros keep their sign, which matters on a
        // monitor left of or above the primary one.
        const POINT p{GET_X_LPARAM(LParam) - wr.left, GET_Y_LPARAM(LParam) - wr.top};
        const RECT bar = ScrollBarOf(L).Rect();
        if (p.x >= bar.left && p.x < bar.right && p.y >= bar.top && p.y < bar.bottom) return HTVSCROLL;
    }
    return DefWindowProc(L.Handle, WM_NCHITTEST, WParam, LParam);
}

void ListNcPaint(TListBoxWindow& L, WPARAM WParam, LPARAM LParam) {
    // The default frame goes first, so that nothing it draws can cover the bar. The bar is then
    // painted whole, whatever region WParam names.
    DefWindowProc(L.Handle, WM_NCPAINT, WParam, LParam);
    PaintScrollBar(L);
}

namespace {

// What every row of one paint shares, gathered once by PaintList. Background may be the target's
// own brush, so it is used here but not deleted.
struct TPaintColors {
    HBRUSH Background = nullptr;
    COLORREF Text = 0;
    bool Enabled = true;
    int TextOffset = 0;
};

void DrawStandardItem(const TListBoxWindow& L, HDC Dc, int Index, const RECT& R, const TPaintColors& C) {
    const bool selected = L.Model.Selected() == Index;
    if (selected) {
        FillRect(Dc, &R, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(Dc, &R, C.Background);
        // The text colour is set for each row, because a selected row before this one leaves the
        // highlight text colour in the DC.
        SetTextColor(Dc, C.Enabled ? C.Text : GetSysColor(COLOR_GRAYTEXT));
    }
    const std::string& text = L.Model.Item(Index).Text;
    if (!text.empty())
        TextOut(Dc, R.left + 2, R.top + C.TextOffset, text.data(), static_cast<int>(text.size()));
    if (L.Focused && L.Model.CaretIndex() == Index) DrawFocusRect(Dc, &R);
}

// Lets the target draw one row through WM_DRAWITEM. It is given the whole row rectangle even if
// only part needs painting.
void DrawOwnerItem(const TListBoxWindow& L, HDC Dc, int Index, const RECT& R, const TPaintColors& C,
                   HWND Target) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = IdOf(L.Handle);
    dis.itemID = static_cast<UINT>(Index);
    dis.itemAction = ODA_DRAWENTIRE;
    if (L.Model.Selected() == Index) dis.itemState |= ODS_SELECTED;
    if (L.Focused && L.Model.CaretIndex() == Index) dis.itemState |= ODS_FOCUS;
    if (!C.Enabled) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = L.Handle;
    dis.hDC = Dc;
    dis.rcItem = R;
    dis.itemData = L.Model.Item(Index).Data;
    // The owner may leave its own objects and colours in the DC.
    const int saved = SaveDC(Dc);
    SendMessage(Target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(Dc, saved);
}

} // namespace

void PaintList(TListBoxWindow& L) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(L.Handle, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(L.Handle, &client);
    HWND target = NotifyTarget(L);

    // The default colours go in before the target is asked, so a target that sets none leaves them
    // standing. The text colour is read back afterwards for that reason.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    TPaintColors colors;
    if (target)
        colors.Background = reinterpret_cast<HBRUSH>(SendMessage(
            target, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(L.Handle)));
    if (!colors.Background) colors.Background = GetSysColorBrush(COLOR_WINDOW);
    colors.Text = GetTextColor(dc);
    colors.Enabled = IsWindowEnabled(L.Handle) != FALSE;
    HGDIOBJ oldFont = L.Font ? SelectObject(dc, L.Font) : nullptr;
    // Rows are filled before their text is drawn, and an opaque background would put boxes of
    // another colour over the highlight.
    SetBkMode(dc, TRANSPARENT);

    const int count = L.Model.Count();
    const int first = L.Model.TopIndex();
    // For an empty list LastVisible is one less than the top index, so last falls below first and
    // the row loop doesn't run.
    const int last = std::min(count - 1, L.Model.LastVisible());
    // The empty part below the rows first: an owner may draw a pixel beyond
    // its row, which the row below then covers, as it does on the platform.
    const int rowsBottom = count > 0 ? L.Model.ItemTop(last) + L.Model.HeightOf(last) : 0;
    if (rowsBottom < client.bottom) {
        const RECT below{0, std::max(0, rowsBottom), client.right, client.bottom};
        FillRect(dc, &below, colors.Background);
    }
    if (!L.OwnerDraw) {
        TEXTMETRIC tm;
        // Centres the text in the row: a row of 20 with a font of 16 starts it 2 pixels down. A
        // font taller than the row starts at the top edge.
        if (GetTextMetrics(dc, &tm))
            colors.TextOffset = std::max<LONG>(0, (L.Model.ItemHeight() - tm.tmHeight) / 2);
    }
    for (int i = first; i <= last; ++i) {
        const int top = L.Model.ItemTop(i);
        const RECT row{0, top, client.right, top + L.Model.HeightOf(i)};
        RECT visible;
        // Rows outside the update rectangle are skipped. One that only touches it is drawn in
        // full, and the paint DC clips the rest.
        if (!IntersectRect(&visible, &row, &ps.rcPaint)) continue;
        if (L.OwnerDraw && target)
            DrawOwnerItem(L, dc, i, row, colors, target);
        else if (!L.OwnerDraw)
            DrawStandardItem(L, dc, i, row, colors);
        else
            FillRect(dc, &row, colors.Background);
    }
    // An empty list with the focus still shows where the caret row is.
    if (count == 0 && L.Focused && !L.OwnerDraw) {
        const RECT row{0, 0, client.right, L.Model.ItemHeight()};
        DrawFocusRect(dc, &row);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(L.Handle, &ps);
}

} // namespace win
