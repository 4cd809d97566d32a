// SPDX-License-Identifier: MIT
// The default window procedure and the classic non-client area.
#include "win/Gdi.h"
#include "win/user/WindowInternal.h"

#include <cstring>

namespace win {

namespace {

// Supplies the default answers to window messages and the geometry and painting of the frame
// around the client area. Layers works out the nested rectangles from a window's size and styles;
// WM_NCCALCSIZE, hit testing, DefaultNonClient and DefaultNcPaint read them from there, so the
// drawn frame and the reserved space agree. DefWindowProc switches on the message and hands the
// longer cases to the helpers. Handlers that send messages look the window up again before using
// it further, since the receiver may have destroyed it.
constexpr int CaptionHeight = 18;
constexpr int SmallCaptionHeight = 15;

// The first matching style wins; the widths do not add up. A caption includes WS_DLGFRAME, so a
// titled window without a sizing frame gets 3.
int FrameWidth(DWORD Style, DWORD ExStyle) {
    if (Style & WS_THICKFRAME) return 4;
    if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME)) return 3;
    return (Style & WS_BORDER) ? 1 : 0;
}

// The layers of the non-client area from the outside in: frame, caption,
// client edge. WS_VSCROLL and WS_HSCROLL add nothing here: a class that draws
// a scroll bar shows and hides it as its content needs and makes room for it
// in its own WM_NCCALCSIZE.
struct TNcLayers {
    RECT Frame;    // inside the frame
    RECT Caption;  // the title bar (empty without one)
    RECT CloseBox; // the close button at its right end (empty without a system menu)
    RECT Client;   // inside the client or static edge
};

TNcLayers Layers(const TWnd& W) {
    TNcLayers l;
    LONG w = W.Width(), h = W.Height();
    RECT r{0, 0, w, h};
    // A desktop that draws frames shows only the client area of a top-level
    // window; the frame and caption are laid out all the same, so that the
    // client area is the one the form was designed with.
    int f = FrameWidth(W.Style, W.ExStyle);
    r = {r.left + f, r.top + f, r.right - f, r.bottom - f};
    l.Frame = r;
    l.Caption = {};
    l.CloseBox = {};
    if ((W.Style & WS_CAPTION) == WS_CAPTION) {
        int ch = (W.ExStyle & WS_EX_TOOLWINDOW) ? SmallCaptionHeight : CaptionHeight;
        l.Caption = {r.left, r.top, r.right, r.top + ch};
        if (W.Style & WS_SYSMENU) {
            // A button two pixels narrower than high, two pixels in from the
            // end and the top, above the separating line.
            const int h = ch - 5, bw = h + 2;
            if (r.right - r.left > bw + 8)
                l.CloseBox = {r.right - 2 - bw, r.top + 2, r.right - 2, r.top + 2 + h};
        }
        r.top += ch;
    }
    int edge = ((W.ExStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((W.ExStyle & WS_EX_STATICEDGE) ? 1 : 0);
    r = {r.left + edge, r.top + edge, r.right - edge, r.bottom - edge};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    l.Client = r;
    return l;
}

void Fill(HDC Dc, RECT R, int SysColor) {
    if (!EmptyRect(R)) FillRect(Dc, &R, GetSysColorBrush(SysColor));
}

LRESULT HitTest(const TWnd& W, POINT Screen) {
    POINT o = WindowScreenOrigin(W);
    POINT p{Screen.x - o.x, Screen.y - o.y};
    if (!InRect(RECT{0, 0, W.Width(), W.Height()}, p)) return HTNOWHERE;
    if (InRect(W.Client, p)) return HTCLIENT;
    TNcLayers l = Layers(W);
    if (InRect(l.CloseBox, p)) return HTCLOSE;
    if (InRect(l.Caption, p)) return HTCAPTION;
    return HTBORDER;
}

LRESULT SetCursorDefault(HWND Wnd, WPARAM WParam, LPARAM LParam) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    // A parent may decide the cursor for its children (a splitter, a busy form).
    if ((w->Style & WS_CHILD) && w->Parent) {
        if (SendMessage(w->Parent, WM_SETCURSOR, WParam, LParam)) return TRUE;
        if (!(w = FindWnd(Wnd))) return FALSE;
    }
    // Asked on behalf of a child, a parent leaves the shape to the child's class.
    if (reinterpret_cast<HWND>(WParam) != Wnd) return FALSE;
    // Read as signed, because HTERROR is negative and would not match as an unsigned word.
    auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(LParam)));
    if (hit == HTCLIENT) {
        if (w->Class->Cursor) SetCursor(w->Class->Cursor);
        return w->Class->Cursor ? TRUE : FALSE;
    }
    if (hit == HTERROR || hit == HTNOWHERE) return FALSE;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

HBRUSH ClassBrush(const TWnd& W) {
    HBRUSH b = W.Class->Background;
    auto value = reinterpret_cast<std::uintptr_t>(b);
    // A system colour index + 1 stands for that colour's brush.
    if (value > 0 && value <= static_cast<std::uintptr_t>(COLOR_COUNT))
        return GetSysColorBrush(static_cast<int>(value) - 1);
    return b;
}

LRESULT CopyText(const std::string& Text, WPARAM Size, LPARAM Buffer) {
    char* out = reinterpret_cast<char*>(Buffer);
    if (!out || Size == 0) return 0;
    // Size counts the terminator. For the bytes 61 C3 A9 and Size 3, n starts at 2, the byte there
    // is a continuation, so n drops to 1 and the two-byte sequence is left out whole.
    size_t n = std::min<size_t>(Text.size(), Size - 1);
    // Never cut a UTF-8 sequence in two.
    while (n > 0 && n < Text.size() && (static_cast<unsigned char>(Text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, Text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

// A raised button face with a cross two pixels thick.
void PaintCloseBox(HDC Dc, RECT Box) {
    Fill(Dc, Box, COLOR_BTNFACE);
    RECT edge = Box;
    DrawEdge(Dc, &edge, EDGE_RAISED, BF_RECT);
    const int h = Box.bottom - Box.top, w = Box.right - Box.left;
    const int size = h - 6, x0 = Box.left + (w - size) / 2 - 1, y0 = Box.top + 3;
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    for (int i = 0; i < size; ++i) {
        RECT a{x0 + i, y0 + i, x0 + i + 2, y0 + i + 1};
        RECT b{x0 + size - 1 - i, y0 + i, x0 + size + 1 - i, y0 + i + 1};
        FillRect(Dc, &a, ink);
        FillRect(Dc, &b, ink);
    }
}

// The window a press on a close box went to: the release there closes it.
HWND PressedCloseBox = nullptr;

} // namespace

void DefaultNcPaint(HWND Wnd) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return;
    TNcLayers l = Layers(*w);
    HDC dc = GetWindowDC(Wnd);
    if (!dc) return;
    w = FindWnd(Wnd);
    RECT whole{0, 0, w->Width(), w->Height()};
    int f = l.Frame.left;
    if (f == 1) {
        FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (f >= 3) {
        RECT r = whole;
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < f; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
            InflateRect(&r, -1, -1);
        }
    }
    if (!EmptyRect(l.Caption)) {
        bool active = State().Active == Wnd;
        RECT cap = l.Caption;
        cap.bottom -= 1; // a line of button face separates the title bar from the client
        Fill(dc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(dc, RECT{cap.left, cap.bottom, cap.right, cap.bottom + 1}, COLOR_BTNFACE);
        if (!w->Text.empty()) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            RECT text{cap.left + 4, cap.top, (EmptyRect(l.CloseBox) ? cap.right : l.CloseBox.left) - 2,
                      cap.bottom};
            DrawText(dc, w->Text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (oldFont) SelectObject(dc, oldFont);
        }
        if (!EmptyRect(l.CloseBox)) PaintCloseBox(dc, l.CloseBox);
    }
    RECT inner =
        l.Caption.bottom > 0 ? RECT{l.Frame.left, l.Caption.bottom, l.Frame.right, l.Frame.bottom} : l.Frame;
    if (w->ExStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->ExStyle & WS_EX_STATICEDGE) DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    ReleaseDC(Wnd, dc);
}

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(LParam);
        if (!r) return 0;
        RECT c = Layers(*w).Client;
        LONG x = r->left, y = r->top;
        *r = {x + c.left, y + c.top, x + c.right, y + c.bottom};
        return 0;
    }
    case WM_NCHITTEST: return HitTest(*w, POINT{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
    case WM_NCPAINT: DefaultNcPaint(Wnd); return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_ERASEBKGND: {
        HBRUSH brush = ClassBrush(*w);
        if (!brush) return 0;
        RECT r{0, 0, w->Client.right - w->Client.left, w->Client.bottom - w->Client.top};
        FillRect(reinterpret_cast<HDC>(WParam), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(Wnd, &ps);
        EndPaint(Wnd, &ps);
        return 0;
    }
    case WM_SETCURSOR: return SetCursorDefault(Wnd, WParam, LParam);
    case WM_MOUSEACTIVATE:
        if ((w->Style & WS_CHILD) && w->Parent) {
            LRESULT r = SendMessage(w->Parent, WM_MOUSEACTIVATE, WParam, LParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns bubble up to the parent, as on the platform.
        if ((w->Style & WS_CHILD) && w->Parent) return SendMessage(w->Parent, WM_MOUSEWHEEL, WParam, LParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(WParam) != WA_INACTIVE) {
            HWND focus = GetFocus();
            if (!focus || !IsDescendant(Wnd, focus)) {
                HWND last = w->LastFocus;
                SetFocus(IsWindow(last) && IsDescendant(Wnd, last) ? last : Wnd);
            }
        }
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == Wnd) ReleaseCapture();
        return 0;
    case WM_CLOSE: DestroyWindow(Wnd); return 0;
    case WM_NCLBUTTONDOWN: PressedCloseBox = WParam == static_cast<WPARAM>(HTCLOSE) ? Wnd : nullptr; return 0;
    case WM_NCLBUTTONUP:
        if (WParam == static_cast<WPARAM>(HTCLOSE) && PressedCloseBox == Wnd) {
            PressedCloseBox = nullptr;
            SendMessage(Wnd, WM_SYSCOMMAND, SC_CLOSE, LParam);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((WParam & 0xFFF0) == SC_CLOSE) SendMessage(Wnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window the focus is in.
        if (WParam == VK_F4 && (LParam & (1 << 29)))
            if (HWND Root = GetAncestor(Wnd, GA_ROOT)) PostMessage(Root, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETTEXT:
        w->Text = LParam ? reinterpret_cast<const char*>(LParam) : "";
        if (w->IsTopLevel()) SyncBackendWindow(*w);
        if ((w->Style & WS_CAPTION) == WS_CAPTION)
            RedrawWindow(Wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return TRUE;
    case WM_SETICON: {
        if (WParam != ICON_BIG) return 0;
        HICON old = w->Icon;
        w->Icon = reinterpret_cast<HICON>(LParam);
        if (w->IsTopLevel() && old != w->Icon) SyncBackendWindow(*w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETTEXT: return CopyText(w->Text, WParam, LParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->Text.size());
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        if (!pos) return 0;
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(Wnd, WM_MOVE, 0,
                        MAKELPARAM(w->Rect.left + w->Client.left, w->Rect.top + w->Client.top));
        if (!(pos->flags & SWP_NOSIZE) && (w = FindWnd(Wnd)))
            SendMessage(Wnd, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(w->Client.right - w->Client.left, w->Client.bottom - w->Client.top));
        return 0;
    }
    case WM_GETDLGCODE: return 0;
    default: return 0;
    }
}

} // namespace win
