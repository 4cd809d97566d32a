// SPDX-License-Identifier: MIT
// The COMBOBOX class in the classic look: a sunken field, the selected item
// (or the edit) in it, and a raised button with a triangle at its right.
#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/combobox/ComboBoxWindow.h"

#include <algorithm>

namespace win {

namespace {

// Centres a 7 by 4 pixel triangle in R from one-pixel-high rows, each losing a pixel at both ends:
// with left at 5, row 0 covers x 5 to 11 and row 3 only x 8. Shift moves it right and down alike.
void DrawDownTriangle(HDC Dc, const RECT& R, int Shift, HBRUSH Brush) {
    const int w = R.right - R.left, h = R.bottom - R.top;
    const int rows = 4; // 7, 5, 3 and 1 pixels wide
    const int left = R.left + (w - 7) / 2 + Shift;
    const int top = R.top + (h - rows) / 2 + Shift;
    for (int i = 0; i < rows; ++i) {
        const RECT row{left + i, top + i, left + 7 - i, top + i + 1};
        FillRect(Dc, &row, Brush);
    }
}

void PaintButton(const TComboBoxWindow& C, HDC Dc) {
    RECT button = ComboButtonRect(C);
    if (button.right <= button.left) return;
    // An open list alone does not press the button in: ComboListProc clears ButtonDown when the
    // mouse button is released, so the button stands raised again while the list stays down.
    const bool pushed = C.Dropped && C.ButtonDown;
    if (pushed) {
        FillRect(Dc, &button, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(Dc, &button, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT edge = button;
        DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (IsWindowEnabled(C.Handle)) {
        DrawDownTriangle(Dc, button, pushed ? 1 : 0, GetSysColorBrush(COLOR_BTNTEXT));
    } else {
        // The light copy goes first, one pixel right and down; the shadow-coloured one must cover
        // it where they overlap to give the engraved, disabled look.
        DrawDownTriangle(Dc, button, 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        DrawDownTriangle(Dc, button, 0, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

// The list-only field: the selected item, highlighted while the combo box
// has the focus and its list is up.
void PaintField(const TComboBoxWindow& C, HDC Dc, HBRUSH Background) {
    RECT field = ComboFieldRect(C);
    FillRect(Dc, &field, Background);
    InflateRect(&field, -1, -1);
    const int sel = ComboSelection(C);
    // The highlight needs the focus, an enabled window and a closed list; while the list is down
    // the field is drawn plain.
    const bool highlight = C.Focused && !C.Dropped && IsWindowEnabled(C.Handle);
    if (C.OwnerDraw) {
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = static_cast<UINT>(GetWindowLongPtr(C.Handle, GWLP_ID));
        d.itemID = static_cast<UINT>(sel);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) |
                      (IsWindowEnabled(C.Handle) ? 0 : ODS_DISABLED);
        d.hwndItem = C.Handle;
        d.hDC = Dc;
        d.rcItem = field;
        // Without a selection sel is -1 and there is no item to ask, so the handler gets 0 as item
        // data.
        d.itemData = sel >= 0 ? static_cast<std::uintptr_t>(
                                    SendMessage(C.List, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0))
                              : 0;
        // The parent draws the whole item, highlight and focus mark included, before SendMessage
        // returns, so d can live on the stack. Without an owner only the background shows.
        if (C.Owner) SendMessage(C.Owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        return;
    }
    if (highlight) FillRect(Dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    if (sel >= 0) {
        const std::string text = ComboItemText(C, sel);
        HGDIOBJ old = C.Font ? SelectObject(Dc, C.Font) : nullptr;
        SetBkMode(Dc, TRANSPARENT);
        // An enabled field without highlight keeps the colour already in the DC, which the parent
        // may have set while answering WM_CTLCOLORLISTBOX.
        SetTextColor(Dc, !IsWindowEnabled(C.Handle) ? GetSysColor(COLOR_GRAYTEXT)
                         : highlight                ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                    : GetTextColor(Dc));
        RECT textRect = field;
        textRect.left += 2;
        DrawText(Dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (old) SelectObject(Dc, old);
    }
    if (highlight) DrawFocusRect(Dc, &field);
}

} // namespace

void PaintCombo(TComboBoxWindow& C) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(C.Handle, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(C.Handle, &client);
    // These defaults must be set before the parent is asked for its brush, or they would overwrite
    // the colours its handler chose.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH background = nullptr;
    if (C.Owner)
        background = reinterpret_cast<HBRUSH>(SendMessage(
            C.Owner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(C.Handle)));
    if (!background) background = GetSysColorBrush(COLOR_WINDOW);
    // In the simple style the frame ends two pixels below the field: a field bottom of 20 gives a
    // frame bottom of 22, where the face-coloured rest begins.
    RECT frame = C.Kind == CBS_SIMPLE ? RECT{0, 0, client.right, ComboFieldRect(C).bottom + 2} : client;
    if (C.Kind == CBS_SIMPLE) {
        // Below the field the list shows; the strip between stays the face colour.
        RECT rest{0, frame.bottom, client.right, client.bottom};
        FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    // With an edit only the background is filled here, as the child window paints its own text.
    if (C.Edit) {
        RECT field = ComboFieldRect(C);
        FillRect(dc, &field, background);
    } else {
        PaintField(C, dc, background);
    }
    PaintButton(C, dc);
    EndPaint(C.Handle, &ps);
}

} // namespace win
