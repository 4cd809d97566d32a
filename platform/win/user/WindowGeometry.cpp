// SPDX-License-Identifier: MIT
// Window geometry: positions on the screen and on surfaces, coordinate
// mapping and finding the window under a point.
#include "win/user/WindowInternal.h"

namespace win {

// ---- Geometry -----------------------------------------------------------------------

POINT WindowScreenOrigin(const TWnd& W) {
    // WindowScreenOrigin and ClientScreenOrigin call each other up the parent chain until no
    // parent is found; there Rect already holds screen coordinates. A top-level window at x 100
    // with Client.left 4 puts a child with Rect.left 10 at 100 + 4 + 10 = 114.
    if (TWnd* p = FindWnd(W.Parent)) {
        POINT o = ClientScreenOrigin(*p);
        // The 0LL makes the sum 64 bits wide before it is clamped, so adding two LONGs cannot
        // overflow.
        return {ClampScreenCoord(0LL + o.x + W.Rect.left), ClampScreenCoord(0LL + o.y + W.Rect.top)};
    }
    return {W.Rect.left, W.Rect.top};
}

POINT ClientScreenOrigin(const TWnd& W) {
    POINT o = WindowScreenOrigin(W);
    return {ClampScreenCoord(0LL + o.x + W.Client.left), ClampScreenCoord(0LL + o.y + W.Client.top)};
}

POINT WindowOriginOnRoot(const TWnd& W) {
    // The root's own screen position cancels out: one walk up sums the rest.
    long long x = 0, y = 0;
    // Each step adds the child's place in its parent's client area and that area's offset in the
    // parent window. The loop ends at the root before its Rect is used: a child at left 10 with a
    // client offset of 4 gives 14.
    for (const TWnd* w = &W; const TWnd* p = FindWnd(w->Parent); w = p) {
        x = ClampScreenCoord(x + w->Rect.left + p->Client.left);
        y = ClampScreenCoord(y + w->Rect.top + p->Client.top);
    }
    return {static_cast<LONG>(x), static_cast<LONG>(y)};
}

bool IsVisibleChain(const TWnd& W) {
    // The window itself counts, so a visible child of a hidden parent is not visible here.
    for (const TWnd* w = &W; w; w = FindWnd(w->Parent))
        if (!(w->Style & WS_VISIBLE)) return false;
    return true;
}

bool IsEnabledChain(const TWnd& W) {
    for (const TWnd* w = &W; w; w = FindWnd(w->Parent))
        if (w->Style & WS_DISABLED) return false;
    return true;
}

BOOL GetWindowRect(HWND Wnd, RECT* Out) {
    if (!Out) return FALSE;
    // The desktop is answered from the backend's screen size before any lookup.
    if (Wnd == GetDesktopWindow()) {
        SIZE s = Backend().ScreenSize();
        *Out = {0, 0, s.cx, s.cy};
        return TRUE;
    }
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    POINT o = WindowScreenOrigin(*w);
    *Out = {o.x, o.y, o.x + w->Width(), o.y + w->Height()};
    return TRUE;
}

BOOL GetClientRect(HWND Wnd, RECT* Out) {
    if (!Out) return FALSE;
    if (Wnd == GetDesktopWindow()) return GetWindowRect(Wnd, Out);
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    *Out = {0, 0, w->Client.right - w->Client.left, w->Client.bottom - w->Client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND Wnd, POINT* Pt) {
    if (!Pt) return FALSE;
    if (Wnd == GetDesktopWindow()) return TRUE;
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    POINT o = ClientScreenOrigin(*w);
    Pt->x = ClampScreenCoord(0LL + Pt->x + o.x);
    Pt->y = ClampScreenCoord(0LL + Pt->y + o.y);
    return TRUE;
}

BOOL ScreenToClient(HWND Wnd, POINT* Pt) {
    if (!Pt) return FALSE;
    if (Wnd == GetDesktopWindow()) return TRUE;
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    POINT o = ClientScreenOrigin(*w);
    Pt->x = ClampScreenCoord(0LL + Pt->x - o.x);
    Pt->y = ClampScreenCoord(0LL + Pt->y - o.y);
    return TRUE;
}

int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count) {
    POINT from{0, 0}, to{0, 0};
    // The point starts at (0, 0), so the call turns it into the window's client origin. Null and
    // the desktop keep (0, 0), which stands for screen coordinates. An invalid handle returns 0
    // before any point is touched.
    if (From && From != GetDesktopWindow() && !ClientToScreen(From, &from)) return 0;
    if (To && To != GetDesktopWindow() && !ClientToScreen(To, &to)) return 0;
    // With client origins (100, 200) for From and (30, 50) for To, each point moves by (70, 150).
    const LONG dx = ClampScreenCoord(0LL + from.x - to.x), dy = ClampScreenCoord(0LL + from.y - to.y);
    for (UINT i = 0; Points && i < Count; ++i) {
        Points[i].x = ClampScreenCoord(0LL + Points[i].x + dx);
        Points[i].y = ClampScreenCoord(0LL + Points[i].y + dy);
    }
    return static_cast<int>(MAKELPARAM(dx, dy));
}

namespace {

// Deepest visible window under the screen point inside W (which contains it),
// skipping windows that answer HTTRANSPARENT; nullptr when all of them do.
HWND HitDescend(HWND Wnd, POINT Pt) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return nullptr;
    POINT co = ClientScreenOrigin(*w);
    RECT client = MoveRect(w->Client, co.x - w->Client.left, co.y - w->Client.top);
    if (InRect(client, Pt)) {
        const THwndList children = w->Children;
        for (HWND c : children) {
            TWnd* cw = FindWnd(c);
            if (!cw || !(cw->Style & WS_VISIBLE)) continue;
            RECT r;
            GetWindowRect(c, &r);
            if (!InRect(r, Pt)) continue;
            if (HWND hit = HitDescend(c, Pt)) return hit;
        }
    }
    if (!IsWindow(Wnd)) return nullptr;
    LRESULT ht = SendMessage(Wnd, WM_NCHITTEST, 0, MAKELPARAM(Pt.x, Pt.y));
    return ht == HTTRANSPARENT || !IsWindow(Wnd) ? nullptr : Wnd;
}

} // namespace

HWND WindowFromPoint(POINT Pt) {
    const THwndList tops = State().TopLevels;
    for (HWND t : tops) {
        TWnd* w = FindWnd(t);
        if (!w || !(w->Style & WS_VISIBLE) || !InRect(w->Rect, Pt)) continue;
        if (HWND hit = HitDescend(t, Pt)) return hit;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND Parent, POINT Pt, UINT Flags) {
    TWnd* p = FindWnd(Parent);
    if (!p) return nullptr;
    RECT client{0, 0, p->Client.right - p->Client.left, p->Client.bottom - p->Client.top};
    if (!InRect(client, Pt)) return nullptr;
    // No message is sent in this loop, so the child list is walked in place.
    for (HWND c : p->Children) {
        TWnd* cw = FindWnd(c);
        if (!cw || !InRect(cw->Rect, Pt)) continue;
        if ((Flags & CWP_SKIPINVISIBLE) && !(cw->Style & WS_VISIBLE)) continue;
        if ((Flags & CWP_SKIPDISABLED) && (cw->Style & WS_DISABLED)) continue;
        return c;
    }
    return Parent;
}

HWND ChildWindowFromPoint(HWND Parent, POINT Pt) {
    return ChildWindowFromPointEx(Parent, Pt, CWP_ALL);
}

} // namespace win
