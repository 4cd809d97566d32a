// SPDX-License-Identifier: MIT
// Sending and posting messages, the queue and the loop primitives, timers.
#include "win/user/WindowInternal.h"

#include <algorithm>

namespace win {

namespace {

bool InRange(UINT Msg, UINT Min, UINT Max) {
    return (Min == 0 && Max == 0) || (Msg >= Min && Msg <= Max);
}

bool WindowMatches(HWND Msg, HWND Filter) {
    return !Filter || Msg == Filter || IsDescendant(Filter, Msg);
}

std::uint64_t Now() {
    return Backend().NowMs();
}

bool HasWork() {
    TState& s = State();
    return !s.Posted.empty() || !s.PendingInput.empty() || InputWaiting() || s.QuitPosted || HasPaintWork() ||
           HasDueTimer(Now());
}

// A wheel turn goes to the focus window and bubbles up its parents. A window
// that takes it returns nonzero (the native convention returns 0 either way,
// which would leave no way to tell); when none did, the window under the
// pointer and its parents get it, unless they were asked already.
LRESULT DispatchWheel(const MSG& Msg) {
    TWnd* w = FindWnd(Msg.hwnd);
    LRESULT r = w ? CallWindowProc(w->Proc, Msg.hwnd, WM_MOUSEWHEEL, Msg.wParam, Msg.lParam) : 0;
    if (r) return r;
    const POINT at{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
    HWND under = WindowFromPoint(at);
    TWnd* u = FindWnd(under);
    if (!u || !IsEnabledChain(*u) || (Msg.hwnd && IsDescendant(under, Msg.hwnd))) return 0;
    return CallWindowProc(u->Proc, under, WM_MOUSEWHEEL, Msg.wParam, Msg.lParam);
}

} // namespace

MSG MakeMsg(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    MSG m;
    m.hwnd = Wnd;
    m.message = Msg;
    m.wParam = WParam;
    m.lParam = LParam;
    m.time = static_cast<DWORD>(Now());
    m.pt = State().CursorPos;
    return m;
}

// ---- Sending and posting --------------------------------------------------------------

LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (!Proc) return 0;
    return Proc(Wnd, Msg, WParam, LParam);
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Nothing of the window is needed once its procedure runs.
    TWnd* w = FindWnd(Wnd);
    if (!w) return 0;
    return CallWindowProc(w->Proc, Wnd, Msg, WParam, LParam);
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Wnd && !FindWnd(Wnd)) return FALSE;
    State().Posted.push_back(MakeMsg(Wnd, Msg, WParam, LParam));
    return TRUE;
}

void PostQuitMessage(int ExitCode) {
    State().QuitPosted = true;
    State().QuitCode = ExitCode;
}

DWORD GetMessagePos() {
    const POINT& p = State().Current.pt;
    return static_cast<DWORD>(MAKELPARAM(p.x, p.y));
}
DWORD GetTickCount() {
    return static_cast<DWORD>(Now());
}

// ---- Retrieval --------------------------------------------------------------------------

BOOL PeekMessage(MSG* Out, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveFlags) {
    TState& s = State();
    bool remove = RemoveFlags & PM_REMOVE;
    CaretTick(Now());
    MSG m;
    auto posted = std::find_if(s.Posted.begin(), s.Posted.end(), [&](const MSG& p) {
        return (!Wnd || WindowMatches(p.hwnd, Wnd)) && InRange(p.message, FilterMin, FilterMax);
    });
    if (posted != s.Posted.end()) {
        m = *posted;
        if (remove) s.Posted.erase(posted);
    } else if (RetrieveInput(m, Wnd, FilterMin, FilterMax, remove)) {
    } else if (s.QuitPosted && !Wnd && InRange(WM_QUIT, FilterMin, FilterMax)) {
        m = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(s.QuitCode), 0);
        if (remove) s.QuitPosted = false;
    } else if (InRange(WM_PAINT, FilterMin, FilterMax) && RetrievePaint(m, Wnd)) {
    } else if (InRange(WM_TIMER, FilterMin, FilterMax) && RetrieveTimer(m, Wnd, remove)) {
    } else {
        PresentAll();
        return FALSE;
    }
    if (Out) *Out = m;
    if (remove) s.Current = m;
    return TRUE;
}

BOOL WaitMessage() {
    for (;;) {
        if (HasWork() || TakeWake()) return TRUE;
        PresentAll();
        std::optional<std::uint64_t> deadline = NextTimerDue();
        if (std::optional<std::uint64_t> blink = CaretNextBlink())
            deadline = deadline ? std::min(*deadline, *blink) : *blink;
        if (!Backend().WaitEvent(deadline)) return FALSE;
        CaretTick(Now());
    }
}

namespace {

// Waits for what may bring a message that a filter takes: new input, or the
// next timer or caret blink still to come. Work already waiting was passed
// over by the filter, so it must not end the wait, or the caller would spin.
BOOL WaitForNewWork() {
    PresentAll();
    std::uint64_t now = Now();
    std::optional<std::uint64_t> deadline;
    for (const TTimer& t : State().Timers)
        if (t.Due > now) deadline = deadline ? std::min(*deadline, t.Due) : t.Due;
    if (std::optional<std::uint64_t> blink = CaretNextBlink())
        deadline = deadline ? std::min(*deadline, *blink) : *blink;
    if (!Backend().WaitEvent(deadline)) return FALSE;
    CaretTick(Now());
    return TRUE;
}

} // namespace

int GetMessage(MSG* Out, HWND Wnd, UINT FilterMin, UINT FilterMax) {
    const bool filtered = Wnd || FilterMin || FilterMax;
    for (;;) {
        MSG m;
        if (PeekMessage(&m, Wnd, FilterMin, FilterMax, PM_REMOVE)) {
            if (Out) *Out = m;
            return m.message == WM_QUIT ? 0 : 1;
        }
        if (!(filtered ? WaitForNewWork() : WaitMessage())) {
            if (Out) *Out = MakeMsg(nullptr, WM_QUIT, 0, 0);
            return -1;
        }
    }
}

// Only the control characters come from here. Printable characters arrive as
// the backend's text events (Input.cpp makes them WM_CHAR), because only
// the display knows the keyboard layout, dead keys and input methods.
BOOL TranslateMessage(const MSG* Msg) {
    if (!Msg || (Msg->message != WM_KEYDOWN && Msg->message != WM_SYSKEYDOWN)) return FALSE;
    // The text that the display sends after this key may now reach the focus.
    State().TranslatedKey = State().KeyDownSerial;
    const auto& keys = State().KeyState;
    bool ctrl = keys[VK_CONTROL] & 0x80;
    bool alt = keys[VK_MENU] & 0x80;
    WPARAM vk = Msg->wParam;
    WPARAM ch = 0;
    switch (vk) {
    case VK_BACK: ch = ctrl ? 127 : 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = ctrl ? 10 : 13; break;
    case VK_ESCAPE: ch = 27; break;
    default:
        if (ctrl && !alt && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
    }
    if (!ch) return FALSE;
    UINT msg = Msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character goes ahead of anything posted meanwhile, right behind its key.
    State().Posted.push_front(MakeMsg(Msg->hwnd, msg, ch, Msg->lParam));
    return TRUE;
}

LRESULT DispatchMessage(const MSG* Msg) {
    if (!Msg) return 0;
    if (Msg->message == WM_TIMER && Msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(Msg->lParam);
        if (Msg->hwnd && !IsWindow(Msg->hwnd)) return 0;
        proc(Msg->hwnd, WM_TIMER, Msg->wParam, static_cast<DWORD>(Now()));
        return 0;
    }
    if (Msg->message == WM_MOUSEWHEEL) return DispatchWheel(*Msg);
    if (Msg->message != WM_PAINT) {
        TWnd* w = FindWnd(Msg->hwnd);
        return w ? CallWindowProc(w->Proc, Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam) : 0;
    }
    // WM_PAINT looks at the window again afterwards: hold it.
    std::shared_ptr<TWnd> w = HoldWnd(Msg->hwnd);
    if (!w) return 0;
    int serial = w->PaintSerial;
    LRESULT r = CallWindowProc(w->Proc, Msg->hwnd, WM_PAINT, Msg->wParam, Msg->lParam);
    if (w->Alive && w->PaintSerial == serial) {
        // The handler painted nothing through BeginPaint; consider it painted so
        // the loop does not hand out the same WM_PAINT forever.
        w->Update.clear();
        w->UpdateErase = false;
        w->InternalPaint = false;
    }
    return r;
}

void PumpMessages() {
    TState& s = State();
    if (s.Pump) {
        // The installed pump may be replaced while it runs; keep it alive.
        std::function<void()> pump = s.Pump;
        pump();
        return;
    }
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

void SetMessagePump(std::function<void()> Pump) {
    State().Pump = std::move(Pump);
}

// ---- Timers ---------------------------------------------------------------------------

UINT_PTR SetTimer(HWND Wnd, UINT_PTR IDEvent, UINT Elapse, TIMERPROC Proc) {
    TState& s = State();
    if (Wnd && !FindWnd(Wnd)) return 0;
    // The platform's minimum; a zero period would make the loop spin.
    Elapse = std::max<UINT>(Elapse, 10);
    if (!Wnd) {
        auto same = std::find_if(s.Timers.begin(), s.Timers.end(),
                                 [&](const TTimer& t) { return !t.Wnd && t.Id == IDEvent && IDEvent; });
        if (same == s.Timers.end()) IDEvent = s.NextThreadTimerId++;
    }
    auto it = std::find_if(s.Timers.begin(), s.Timers.end(),
                           [&](const TTimer& t) { return t.Wnd == Wnd && t.Id == IDEvent; });
    if (it == s.Timers.end()) it = s.Timers.insert(s.Timers.end(), TTimer{});
    *it = TTimer{Wnd, IDEvent, Elapse, Proc, Now() + Elapse, s.TimerSeq++, false};
    return Wnd ? (IDEvent ? IDEvent : 1) : IDEvent;
}

BOOL KillTimer(HWND Wnd, UINT_PTR IDEvent) {
    auto& timers = State().Timers;
    auto n = std::erase_if(timers, [&](const TTimer& t) { return t.Wnd == Wnd && t.Id == IDEvent; });
    return n ? TRUE : FALSE;
}

void ForgetWindowTimers(HWND Wnd) {
    std::erase_if(State().Timers, [&](const TTimer& t) { return t.Wnd == Wnd; });
}

bool HasDueTimer(std::uint64_t Now) {
    const auto& timers = State().Timers;
    return std::any_of(timers.begin(), timers.end(), [&](const TTimer& t) { return t.Due <= Now; });
}

std::optional<std::uint64_t> NextTimerDue() {
    std::optional<std::uint64_t> due;
    for (const TTimer& t : State().Timers)
        due = due ? std::min(*due, t.Due) : t.Due;
    return due;
}

bool RetrieveTimer(MSG& Out, HWND Filter, bool Remove) {
    std::uint64_t now = Now();
    TTimer* best = nullptr;
    for (TTimer& t : State().Timers) {
        if (t.Due > now || (Filter && !WindowMatches(t.Wnd, Filter))) continue;
        if (!best || t.Due < best->Due || (t.Due == best->Due && t.Seq < best->Seq)) best = &t;
    }
    if (!best) return false;
    Out = MakeMsg(best->Wnd, WM_TIMER, best->Id, reinterpret_cast<LPARAM>(best->Proc));
    // The next period counts from now: a late loop gets one WM_TIMER, not a burst.
    if (Remove) best->Due = now + best->Elapse;
    return true;
}

} // namespace win
