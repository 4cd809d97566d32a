// SPDX-License-Identifier: MIT
// Placing windows: position, size, z-order, visibility and enabling.
#include "win/user/WindowInternal.h"

#include <algorithm>

namespace win {

namespace {

// Changes a window's rectangle, sibling order, visibility and enabled state, then brings the
// client area, backend, painting and activation into line. SetWindowPos is the main path: the
// window procedure may edit the request, then the rectangle, client area, order and visibility are
// settled in that order, and the result is reported last. ShowWindow shares ShowState and
// PassActivationOn with it. Sent messages can destroy the window, so these functions hold it by
// shared_ptr and test Alive afterwards. Sibling lists run from front to back.
bool Activatable(const TWnd& W) {
    return W.IsTopLevel() && !(W.Style & WS_CHILD);
}

THwndList& Siblings(TWnd& W) {
    if (TWnd* p = FindWnd(W.Parent)) return p->Children;
    return State().TopLevels;
}

void SortBands() {
    auto& tops = State().TopLevels;
    // Stable, so windows keep their order within the topmost and the normal band.
    std::stable_partition(tops.begin(), tops.end(), [](HWND h) {
        TWnd* w = FindWnd(h);
        return w && (w->ExStyle & WS_EX_TOPMOST);
    });
}

// Moves W in its sibling list; returns whether the order changed.
bool Restack(TWnd& W, HWND InsertAfter) {
    auto& list = Siblings(W);
    const THwndList before = list;
    // Taken out before the place is looked up, so positions refer to the other windows. In [A, B,
    // C], moving A after B gives [B, C] and then [B, A, C].
    list.erase(std::remove(list.begin(), list.end(), W.Handle), list.end());
    if (W.IsTopLevel()) {
        // HWND_TOP and a plain sibling handle leave the topmost bit alone; they only move the
        // window within its band.
        if (InsertAfter == HWND_TOPMOST)
            W.ExStyle |= WS_EX_TOPMOST;
        else if (InsertAfter == HWND_NOTOPMOST || InsertAfter == HWND_BOTTOM)
            W.ExStyle &= ~WS_EX_TOPMOST;
    }
    if (InsertAfter == HWND_BOTTOM) {
        list.push_back(W.Handle);
    } else if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), W.Handle);
    } else {
        // A handle that is not in the list, including W's own, which was just removed, puts W in
        // front.
        auto it = std::find(list.begin(), list.end(), InsertAfter);
        list.insert(it == list.end() ? list.begin() : it + 1, W.Handle);
    }
    if (W.IsTopLevel()) {
        // Owned windows stay above their owner.
        std::vector<HWND> owned;
        // Collected in list order, so the owned windows keep their order among themselves. [W, D,
        // X] with D owned by W becomes [D, W, X].
        for (HWND h : list)
            if (TWnd* o = FindWnd(h); o && o->Owner == W.Handle) owned.push_back(h);
        if (!owned.empty()) {
            list.erase(std::remove_if(
                           list.begin(), list.end(),
                           [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); }),
                       list.end());
            auto at = std::find(list.begin(), list.end(), W.Handle);
            list.insert(at, owned.begin(), owned.end());
        }
        // Last, because the steps above may have put a normal window before a topmost one. With T
        // topmost, raising A in [T, A] gives [A, T], which is sorted back to [T, A] and reported
        // as unchanged.
        SortBands();
    }
    GeometryChanged(); // the list and, for top-level windows, the topmost bit
    return list != before;
}

void ShowState(TWnd& W, bool Show) {
    bool was = W.Style & WS_VISIBLE;
    // Leaving before CaretOff keeps the two caret calls paired.
    if (was == Show) return;
    CaretOff();
    if (Show)
        W.Style |= WS_VISIBLE;
    else
        W.Style &= ~WS_VISIBLE;
    GeometryChanged();
    // A top-level window has its own backend window to update; a hidden child instead uncovers
    // part of its parent, which must be painted again.
    if (W.IsTopLevel()) {
        SyncBackendWindow(W);
        if (Show && W.Surface) W.Surface->MarkAllDirty();
    } else if (!Show) {
        ExposeParentArea(W.Parent, W.Rect);
    }
    if (Show)
        InvalidateWindowRects(W, {RECT{0, 0, W.Width(), W.Height()}}, InvalidateErase | InvalidateFrame,
                              TChildren::All);
    CaretOn();
}

} // namespace

// A hidden or dying active window hands activation to its owner, else to the
// topmost visible window that can take it.
void PassActivationOn(HWND From) {
    TState& s = State();
    // Callers need not check first: nothing happens unless From holds activation.
    if (s.Active != From) return;
    TWnd* w = FindWnd(From);
    HWND next = nullptr;
    if (w)
        if (TWnd* o = FindWnd(w->Owner); o && !o->Destroying && (o->Style & WS_VISIBLE) && Activatable(*o))
            next = o->Handle;
    // The list runs front to back, so the first match is the topmost. From is skipped by handle,
    // whatever its style says.
    if (!next)
        for (HWND t : s.TopLevels)
            if (TWnd* c = FindWnd(t); t != From && c && !c->Destroying && (c->Style & WS_VISIBLE) &&
                                      Activatable(*c) && !(c->Style & WS_DISABLED)) {
                next = t;
                break;
            }
    // With no candidate left this is null, and no window stays active.
    SetActiveWindow(next);
}

void RecalcNonClient(TWnd& W) {
    // The message starts from the whole window rectangle, and the handler shrinks it to the client
    // area in the same coordinates.
    RECT r = W.Rect;
    SendMessage(W.Handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    // The handler may have destroyed the window. W itself stays valid only because the callers
    // hold it.
    if (!FindWnd(W.Handle)) return;
    LONG w = W.Width(), h = W.Height();
    // Made relative to the window's own corner: with Rect.left at 100 and an answer of 104, the
    // client area starts at 4.
    RECT c{r.left - W.Rect.left, r.top - W.Rect.top, r.right - W.Rect.left, r.bottom - W.Rect.top};
    c.left = std::clamp<LONG>(c.left, 0, w);
    c.top = std::clamp<LONG>(c.top, 0, h);
    // Bounded below by the left edge just clamped, so the client area never has a negative width;
    // the bottom edge works alike.
    c.right = std::clamp<LONG>(c.right, c.left, w);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, h);
    W.Client = c;
    GeometryChanged();
}

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w) return FALSE;
    WINDOWPOS pos{Wnd,
                  InsertAfter,
                  ClampWindowCoord(X),
                  ClampWindowCoord(Y),
                  ClampWindowSize(Width),
                  ClampWindowSize(Height),
                  Flags};
    // The handler then sees the real position and size instead of arguments the caller meant to be
    // ignored.
    if (Flags & SWP_NOMOVE) {
        pos.x = w->Rect.left;
        pos.y = w->Rect.top;
    }
    if (Flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    if (!(Flags & SWP_NOSENDCHANGING)) {
        SendMessage(Wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!w->Alive) return FALSE;
    }
    // The handler may have written any numbers into pos, so the limits are applied again.
    pos.x = ClampWindowCoord(pos.x);
    pos.y = ClampWindowCoord(pos.y);
    pos.cx = ClampWindowSize(pos.cx);
    pos.cy = ClampWindowSize(pos.cy);
    // Flags edited by the handler replace the caller's from here on.
    Flags = pos.flags;

    CaretOff();
    RECT oldRect = w->Rect;
    RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = pos.cx != w->Width() || pos.cy != w->Height();
    // Read before any showing or hiding below. A window that only now appears is invalidated by
    // ShowState instead.
    bool visible = w->Style & WS_VISIBLE;
    bool redraw = !(Flags & SWP_NOREDRAW);
    bool restacked = false;

    // The area the child leaves, taken from its old rectangle.
    if ((moved || sized) && visible && redraw && !w->IsTopLevel()) ExposeParentArea(w->Parent, oldRect);
    w->Rect = newRect;
    GeometryChanged();
    // RecalcNonClient reads Rect, so the new one is stored first. A pure move skips this, as
    // Client is relative to the window.
    if (sized || (Flags & SWP_FRAMECHANGED)) {
        RecalcNonClient(*w);
        if (!w->Alive) return FALSE;
    }
    if (!(Flags & SWP_NOZORDER)) restacked = Restack(*w, pos.hwndInsertAfter);
    if (w->IsTopLevel()) {
        if (sized) ResizeSurface(*w);
        SyncBackendWindow(*w);
        if (restacked) RestackBackend();
    }
    if (visible && redraw) {
        // A moved child is painted afresh at its new place in the parent; a moved top-level window
        // keeps its contents. A change of order alone repaints without erasing.
        if (sized || (Flags & SWP_FRAMECHANGED) || (moved && !w->IsTopLevel()))
            InvalidateWindowRects(*w, {RECT{0, 0, w->Width(), w->Height()}},
                                  InvalidateErase | InvalidateFrame, TChildren::All);
        else if (restacked && !w->IsTopLevel())
            InvalidateWindowRects(*w, {RECT{0, 0, w->Width(), w->Height()}}, InvalidateFrame, TChildren::All);
    }
    if (Flags & SWP_SHOWWINDOW) ShowState(*w, true);
    if (Flags & SWP_HIDEWINDOW) {
        ShowState(*w, false);
        // After the hide, so the window is already invisible when activation moves on.
        PassActivationOn(Wnd);
    }
    CaretOn();

    // A plain move or resize does not activate; it takes a show, or a real change of order other
    // than to the bottom. The style is read again because the show above may have set WS_VISIBLE.
    bool activate = !(Flags & SWP_NOACTIVATE) && Activatable(*w) && (w->Style & WS_VISIBLE) &&
                    ((Flags & SWP_SHOWWINDOW) || (restacked && pos.hwndInsertAfter != HWND_BOTTOM));
    if (activate) SetActiveWindow(Wnd);

    // A request that changed nothing sends no message. The flags tell the handler what did happen:
    // a pure move arrives with SWP_NOSIZE added.
    if (moved || sized || (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || restacked) {
        WINDOWPOS done{Wnd, pos.hwndInsertAfter, newRect.left, newRect.top, pos.cx, pos.cy, Flags};
        if (!moved) done.flags |= SWP_NOMOVE;
        if (!sized) done.flags |= SWP_NOSIZE;
        SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    }
    return w->Alive ? TRUE : FALSE;
}

BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint) {
    return SetWindowPos(Wnd, nullptr, X, Y, Width, Height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0u : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND Wnd, int Cmd) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w) return FALSE;
    bool was = w->Style & WS_VISIBLE;
    bool show = Cmd != SW_HIDE;
    if (was != show) {
        // Sent while the style still has its old value.
        SendMessage(Wnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!w->Alive) return was;
        ShowState(*w, show);
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        // ShowState sends no messages, so the notice that SetWindowPos would give is built here.
        WINDOWPOS done{Wnd, nullptr, w->Rect.left, w->Rect.top, w->Width(), w->Height(), flags};
        SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
        if (!w->Alive) return was;
    }
    if (!show) {
        PassActivationOn(Wnd);
    } else if (Cmd != SW_SHOWNA && Cmd != SW_SHOWNOACTIVATE && Activatable(*w) && !(w->Style & WS_DISABLED)) {
        SetActiveWindow(Wnd);
    }
    // The earlier visibility, not success.
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND Wnd) {
    TWnd* w = FindWnd(Wnd);
    return w && IsVisibleChain(*w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w) return FALSE;
    bool wasDisabled = w->Style & WS_DISABLED;
    // Already in the wanted state: no messages, and the old state is returned.
    if (wasDisabled == !Enable) return wasDisabled ? TRUE : FALSE;
    if (!Enable) {
        // Sent before the bit is set, so the window can end a drag or other mode while still
        // enabled.
        SendMessage(Wnd, WM_CANCELMODE, 0, 0);
        if (!w->Alive) return FALSE;
        w->Style |= WS_DISABLED;
        GeometryChanged();
        // A disabled window must not keep receiving the keyboard.
        if (State().Focus == Wnd) SetFocus(nullptr);
    } else {
        w->Style &= ~WS_DISABLED;
        GeometryChanged();
    }
    // Handlers run by the focus change may have destroyed the window.
    if (w->Alive) SendMessage(Wnd, WM_ENABLE, Enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
    TWnd* w = FindWnd(Wnd);
    return w && !(w->Style & WS_DISABLED) ? TRUE : FALSE;
}

} // namespace win
