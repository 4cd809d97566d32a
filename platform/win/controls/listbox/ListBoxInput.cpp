// SPDX-License-Identifier: MIT
// Mouse, keys and scrolling of the LISTBOX class: selection that follows the
// pointer while the button is held, the scroll bar's parts, keyboard selection.
#include "win/User.h"
#include "win/controls/edit/EditModel.h"
#include "win/controls/listbox/ListBoxWindow.h"

#include <algorithm>
#include <string>

namespace win {

namespace {

void StepBar(TListBoxWindow& L, TScrollPart Part) {
    WORD code = SB_ENDSCROLL;
    switch (Part) {
    case TScrollPart::LineUp: code = SB_LINEUP; break;
    case TScrollPart::LineDown: code = SB_LINEDOWN; break;
    case TScrollPart::PageUp: code = SB_PAGEUP; break;
    case TScrollPart::PageDown: code = SB_PAGEDOWN; break;
    default: return;
    }
    SendMessage(L.Handle, WM_VSCROLL, code, 0);
}

void TrackBar(TListBoxWindow& L, POINT ClientPt) {
    const POINT wp = ClientToWindowPoint(L.Handle, ClientPt);
    const TVScrollBar bar = ScrollBarOf(L);
    if (L.BarPart == TScrollPart::Thumb) {
        ListSetTop(L, bar.PosFromThumbTop(wp.y - L.ThumbGrab));
        return;
    }
    const bool hot = bar.HitTest(wp) == L.BarPart;
    if (hot != L.BarPartHot) {
        L.BarPartHot = hot;
        PaintScrollBar(L);
    }
}

// Selection follows the pointer while the button is held; beyond the top or
// bottom edge the list scrolls one row at a time, again at each timer tick.
void TrackItems(TListBoxWindow& L, POINT P) {
    const int count = L.Model.Count();
    if (count == 0) return;
    int index = -1;
    if (P.y < 0) {
        index = std::max(0, L.Model.TopIndex() - 1);
    } else if (P.y >= L.Model.ViewHeight()) {
        const int lastWhole = L.Model.TopIndex() + L.Model.PageRows() - 1;
        index = std::min(count - 1, lastWhole + 1);
    } else {
        index = L.Model.ItemFromY(P.y);
        KillTimer(L.Handle, ListRepeatTimer);
        if (index >= 0) ListSelectByUser(L, index);
        return;
    }
    ListSelectByUser(L, index);
    SetTimer(L.Handle, ListRepeatTimer, ListRepeatInterval, nullptr);
}

} // namespace

void ListEndTracking(TListBoxWindow& L, bool Release) {
    const TListTracking was = L.Tracking;
    if (was == TListTracking::None) return;
    L.Tracking = TListTracking::None;
    KillTimer(L.Handle, ListRepeatTimer);
    if (was == TListTracking::ScrollBar) {
        SendMessage(L.Handle, WM_VSCROLL, SB_ENDSCROLL, 0);
        L.BarPart = TScrollPart::None;
        PaintScrollBar(L);
    }
    if (Release && GetCapture() == L.Handle) ReleaseCapture();
}

void ListStartBarTracking(TListBoxWindow& L, POINT WindowPt) {
    const TVScrollBar bar = ScrollBarOf(L);
    const TScrollPart part = bar.HitTest(WindowPt);
    if (part == TScrollPart::None) return;
    L.Tracking = TListTracking::ScrollBar;
    L.BarPart = part;
    L.BarPartHot = true;
    const POINT origin = ClientToWindowPoint(L.Handle, POINT{0, 0});
    L.LastPointer = {WindowPt.x - origin.x, WindowPt.y - origin.y};
    SetCapture(L.Handle);
    if (part == TScrollPart::Thumb) {
        L.ThumbGrab = WindowPt.y - bar.Thumb().top;
    } else {
        StepBar(L, part);
        SetTimer(L.Handle, ListRepeatTimer, ListRepeatDelay, nullptr);
    }
    PaintScrollBar(L);
}

void ListButtonDown(TListBoxWindow& L, LPARAM Pos) {
    const POINT p{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
    // A press on the frame delivered as a client message (beyond the client
    // area) that lands on the scroll bar works the bar.
    if (L.ScrollShown) {
        const POINT wp = ClientToWindowPoint(L.Handle, p);
        if (ScrollBarOf(L).HitTest(wp) != TScrollPart::None) {
            ListStartBarTracking(L, wp);
            return;
        }
    }
    RECT client;
    GetClientRect(L.Handle, &client);
    if (p.x < 0 || p.y < 0 || p.x >= client.right || p.y >= client.bottom)
        return; // a press elsewhere that reached the list through its capture
    const int index = L.Model.ItemFromY(p.y);
    if (index >= 0) ListSelectByUser(L, index);
    L.Tracking = TListTracking::Items;
    L.LastPointer = p;
    SetCapture(L.Handle);
    // A floating list (no parent window) leaves the focus where it is: it
    // serves a control that keeps the keyboard.
    if (GetParent(L.Handle) && GetFocus() != L.Handle) SetFocus(L.Handle);
}

void ListMouseMove(TListBoxWindow& L, LPARAM Pos) {
    const POINT p{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
    L.LastPointer = p;
    if (L.Tracking == TListTracking::Items)
        TrackItems(L, p);
    else if (L.Tracking == TListTracking::ScrollBar)
        TrackBar(L, p);
}

void ListTimer(TListBoxWindow& L, WPARAM Id) {
    if (Id != ListRepeatTimer) return;
    if (L.Tracking == TListTracking::Items) {
        TrackItems(L, L.LastPointer);
        return;
    }
    if (L.Tracking != TListTracking::ScrollBar || L.BarPart == TScrollPart::Thumb) {
        KillTimer(L.Handle, ListRepeatTimer);
        return;
    }
    // Page steps stop once the thumb has reached the pointer.
    const TVScrollBar bar = ScrollBarOf(L);
    if (L.BarPartHot && bar.HitTest(ClientToWindowPoint(L.Handle, L.LastPointer)) == L.BarPart)
        StepBar(L, L.BarPart);
    SetTimer(L.Handle, ListRepeatTimer, ListRepeatInterval, nullptr);
}

// ---- Keys and scrolling ---------------------------------------------------------------

void ListKeyDown(TListBoxWindow& L, WPARAM Key) {
    const int count = L.Model.Count();
    if (count == 0) return;
    const int sel = L.Model.Selected();
    const int cur = sel >= 0 ? sel : L.Model.CaretIndex();
    const int rows = L.Model.PageRows();
    const int top = L.Model.TopIndex();
    int next = cur;
    switch (Key) {
    case VK_UP: next = sel >= 0 ? cur - 1 : cur; break;
    case VK_DOWN: next = sel >= 0 ? cur + 1 : cur; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_PRIOR: next = cur > top ? top : cur - rows + 1; break;
    case VK_NEXT: {
        const int bottom = top + rows - 1;
        next = cur < bottom ? bottom : cur + rows - 1;
        break;
    }
    default: return;
    }
    ListSelectByUser(L, std::clamp(next, 0, count - 1));
}

void ListChar(TListBoxWindow& L, WPARAM Char) {
    if (!L.HasStrings || Char < 32 || Char == 127 || Char > 0x10FFFF) return;
    // Typing a character selects the next item that begins with it.
    const char32_t c = static_cast<char32_t>(Char);
    const std::string prefix = EncodeUtf8(std::u32string_view(&c, 1));
    const int found = L.Model.Find(L.Model.Selected(), prefix, false);
    if (found >= 0) ListSelectByUser(L, found);
}

void ListVScroll(TListBoxWindow& L, WPARAM WParam) {
    const int top = L.Model.TopIndex();
    const int rows = L.Model.PageRows();
    switch (LOWORD(WParam)) {
    case SB_LINEUP: ListSetTop(L, top - 1); break;
    case SB_LINEDOWN: ListSetTop(L, top + 1); break;
    case SB_PAGEUP: ListSetTop(L, top - rows); break;
    case SB_PAGEDOWN: ListSetTop(L, top + rows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ListSetTop(L, HIWORD(WParam)); break;
    case SB_TOP: ListSetTop(L, 0); break;
    case SB_BOTTOM: ListSetTop(L, L.Model.MaxTopIndex()); break;
    default: break;
    }
}

void ListWheel(TListBoxWindow& L, WPARAM WParam) {
    // Three rows per notch, as the desktop's default.
    constexpr int stepDelta = WHEEL_DELTA / 3;
    L.WheelRest += static_cast<std::int16_t>(HIWORD(WParam));
    const int steps = L.WheelRest / stepDelta;
    L.WheelRest -= steps * stepDelta;
    if (steps != 0) ListSetTop(L, L.Model.TopIndex() - steps);
}

} // namespace win
