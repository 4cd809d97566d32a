// SPDX-License-Identifier: MIT
#include "win/controls/scrollbar/ScrollBarControl.h"

#include "win/Gdi.h"
#include "win/User.h"
#include "win/user/ScrollTrack.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Runs the scroll bar window class, with one state record per window kept in a map from
// WM_NCCREATE to WM_NCDESTROY. Mouse and timer messages go to the tracker with a freshly built
// geometry and a Sender callback, while keys call Request directly; both ways end in a message to
// the parent. Neither writes the stored range: that is done by the SBM_ messages, which pass it
// through Clamp before they ask for a repaint. Sending to the parent is synchronous, so the range
// can change, or the window go away, in the middle of handling an input message.
constexpr std::uintptr_t RepeatTimer = 1;

struct TScrollBarWindow {
    HWND Handle = nullptr;
    TScrollRange Range{0, 100, 0, 0};
    TScrollTracker Track;
    bool Focused = false;
};

std::unordered_map<HWND, std::shared_ptr<TScrollBarWindow>>& Bars() {
    // Built on first use. The records are shared pointers so that a running message can hold on to
    // one after its entry is erased.
    static std::unordered_map<HWND, std::shared_ptr<TScrollBarWindow>> bars;
    return bars;
}

bool IsVertical(HWND Wnd) {
    // The style is read at each call, so a changed style takes effect at once. A window without
    // the bit counts as horizontal.
    return (static_cast<DWORD>(GetWindowLongPtr(Wnd, GWL_STYLE)) & SBS_VERT) != 0;
}

TScrollBarGeometry Geometry(const TScrollBarWindow& B) {
    TScrollBarGeometry bar(IsVertical(B.Handle) ? TScrollBarKind::Vertical : TScrollBarKind::Horizontal);
    RECT client;
    GetClientRect(B.Handle, &client);
    bar.SetRect(client);
    bar.SetRange(B.Range);
    bar.SetEnabled(IsWindowEnabled(B.Handle) != FALSE);
    return bar;
}

int MaxPos(const TScrollRange& R) {
    // Max is inclusive, so the last page starts at Max - Page + 1: a range of 0 to 100 with page
    // 10 stops at 91. Page 0 counts as 1 and lets the position reach 100.
    return std::max(R.Min, R.Max - std::max(R.Page, 1) + 1);
}

void Clamp(TScrollRange& R) {
    // The page is limited before the position, since MaxPos depends on it. In a range of 0 to 9 a
    // page of 20 becomes 10, which leaves 0 as the only position.
    R.Page = std::clamp(R.Page, 0, std::max(0, R.Max - R.Min + 1));
    R.Pos = std::clamp(R.Pos, R.Min, MaxPos(R));
}

void Request(TScrollBarWindow& B, WORD Code, int Pos) {
    HWND parent = GetParent(B.Handle);
    if (!parent) return;
    // The high word holds only the low 16 bits of the position: 70000 arrives as 4464.
    const WPARAM wp = static_cast<WPARAM>(Code) | (static_cast<WPARAM>(static_cast<WORD>(Pos)) << 16);
    SendMessage(parent, IsVertical(B.Handle) ? WM_VSCROLL : WM_HSCROLL, wp,
                reinterpret_cast<LPARAM>(B.Handle));
}

TScrollTracker::TSend Sender(TScrollBarWindow& B) {
    // B is captured by reference, so the callback is good only while the record lives; the hold in
    // ScrollBarWndProc covers the message being handled.
    return [&B](WORD Code, int Pos) { Request(B, Code, Pos); };
}

void Paint(TScrollBarWindow& B) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(B.Handle, &ps);
    if (!dc) return;
    const TScrollBarGeometry bar = Geometry(B);
    bar.Paint(dc, B.Track.Pressed());
    if (B.Focused) {
        // The focused bar marks its thumb, as the keyboard moves it.
        RECT thumb = bar.Thumb();
        // More than 4 pixels each way leaves at least one after the rectangle is drawn in by 2 on
        // every side.
        if (thumb.right - thumb.left > 4 && thumb.bottom - thumb.top > 4) {
            InflateRect(&thumb, -2, -2);
            DrawFocusRect(dc, &thumb);
        }
    }
    EndPaint(B.Handle, &ps);
}

void Redraw(TScrollBarWindow& B, bool Now) {
    if (Now) InvalidateRect(B.Handle, nullptr, FALSE);
}

LRESULT SetInfo(TScrollBarWindow& B, const SCROLLINFO* Info, bool Redraw_) {
    // Without a structure nothing changes and the current position is the answer.
    if (!Info) return B.Range.Pos;
    if (Info->fMask & SIF_RANGE) {
        B.Range.Min = Info->nMin;
        B.Range.Max = std::max(Info->nMin, Info->nMax);
    }
    // The page comes unsigned; it is capped at the largest int, so that the cast can't turn it
    // negative.
    if (Info->fMask & SIF_PAGE) B.Range.Page = static_cast<int>(std::min<UINT>(Info->nPage, 0x7FFFFFFF));
    if (Info->fMask & SIF_POS) B.Range.Pos = Info->nPos;
    // Clamping waits until every field is in, so the position is judged by the new range and page:
    // range 0 to 50, page 10 and position 100 give 41. The clamped position is returned, whereas
    // SBM_SETPOS returns the old one.
    Clamp(B.Range);
    Redraw(B, Redraw_);
    return B.Range.Pos;
}

void GetInfo(const TScrollBarWindow& B, SCROLLINFO* Info) {
    if (!Info) return;
    if (Info->fMask & SIF_RANGE) {
        Info->nMin = B.Range.Min;
        Info->nMax = B.Range.Max;
    }
    if (Info->fMask & SIF_PAGE) Info->nPage = static_cast<UINT>(B.Range.Page);
    if (Info->fMask & SIF_POS) Info->nPos = B.Range.Pos;
    if (Info->fMask & SIF_TRACKPOS) Info->nTrackPos = B.Range.Pos;
}

void OnKeyDown(TScrollBarWindow& B, WPARAM Key) {
    const bool vertical = IsVertical(B.Handle);
    // SB_ENDSCROLL stands here for a key that doesn't apply, such as Up on a horizontal bar, and
    // such a key sends nothing. The LINEUP and LINEDOWN codes serve both directions.
    WORD code = SB_ENDSCROLL;
    switch (Key) {
    case VK_UP: code = vertical ? SB_LINEUP : SB_ENDSCROLL; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : SB_ENDSCROLL; break;
    case VK_LEFT: code = vertical ? SB_ENDSCROLL : SB_LINEUP; break;
    case VK_RIGHT: code = vertical ? SB_ENDSCROLL : SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    if (code == SB_ENDSCROLL) return;
    Request(B, code, 0);
    // Each key press is a complete request, so the parent gets the end notice straight after it,
    // as after a mouse release.
    Request(B, SB_ENDSCROLL, 0);
}

} // namespace

LRESULT ScrollBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        auto b = std::make_shared<TScrollBarWindow>();
        b->Handle = Wnd;
        // The record is in the map before the default handling, so messages sent during the rest
        // of creation find it.
        Bars()[Wnd] = b;
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    if (Msg == WM_NCDESTROY) {
        Bars().erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    auto it = Bars().find(Wnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY have no record and get the
    // default handling.
    if (it == Bars().end()) return DefWindowProc(Wnd, Msg, WParam, LParam);
    // The parent may destroy the bar while it handles a request. The nested WM_NCDESTROY erases
    // the map entry, and without this second reference b would dangle for the rest of the message.
    const std::shared_ptr<TScrollBarWindow> hold = it->second;
    TScrollBarWindow& b = *hold;
    switch (Msg) {
    // Claims the erase as done, so the background isn't filled before each paint and the bar
    // doesn't flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(b); return 0;
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(Wnd, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        b.Focused = Msg == WM_SETFOCUS;
        InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN: OnKeyDown(b, WParam); return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS a quick second press arrives as a double click; it counts as a press, or
    // every other fast click would be lost.
    case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
        if ((GetWindowLongPtr(Wnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != Wnd) SetFocus(Wnd);
        if (b.Track.Press(Geometry(b), p, Wnd, RepeatTimer, Sender(b))) {
            SetCapture(Wnd);
            InvalidateRect(Wnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (b.Track.Move(Geometry(b), POINT{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}, Sender(b)))
            InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (!b.Track.Active()) return 0;
        // The tracker is released before the capture: ReleaseCapture brings WM_CAPTURECHANGED,
        // which would cancel a press that is still active. The parent may have moved the capture
        // meanwhile, hence the check.
        b.Track.Release(Sender(b));
        if (GetCapture() == Wnd) ReleaseCapture();
        InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(LParam) != Wnd && b.Track.Active()) {
            b.Track.Cancel();
            InvalidateRect(Wnd, nullptr, FALSE);
        }
        return 0;
    case WM_TIMER:
        if (WParam == RepeatTimer) {
            b.Track.Tick(Geometry(b), Sender(b));
            InvalidateRect(Wnd, nullptr, FALSE);
        }
        return 0;
    case SBM_SETPOS: {
        const int old = b.Range.Pos;
        // The cast goes through the signed type, so a negative position survives the unsigned
        // WParam.
        b.Range.Pos = static_cast<int>(static_cast<LONG_PTR>(WParam));
        Clamp(b.Range);
        Redraw(b, LParam != 0);
        return old;
    }
    case SBM_GETPOS: return b.Range.Pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = b.Range.Pos;
        b.Range.Min = static_cast<int>(static_cast<LONG_PTR>(WParam));
        // An inverted range collapses to the single value Min. The page is kept, but Clamp may
        // shorten it to fit.
        b.Range.Max = std::max(b.Range.Min, static_cast<int>(LParam));
        Clamp(b.Range);
        Redraw(b, Msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* p = reinterpret_cast<int*>(WParam)) *p = b.Range.Min;
        if (auto* p = reinterpret_cast<int*>(LParam)) *p = b.Range.Max;
        return 0;
    case SBM_SETSCROLLINFO: return SetInfo(b, reinterpret_cast<const SCROLLINFO*>(LParam), WParam != 0);
    case SBM_GETSCROLLINFO: GetInfo(b, reinterpret_cast<SCROLLINFO*>(LParam)); return TRUE;
    default: break;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void RegisterScrollBarClass() {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, SCROLLBAR_CLASS, &existing)) return;
    WNDCLASS cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = ScrollBarWndProc;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = SCROLLBAR_CLASS;
    RegisterClass(&cls);
}

} // namespace win
