// SPDX-License-Identifier: MIT
// Input: backend events turned into messages, capture, focus, activation, key
// state and the pointer.
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cstdlib>

namespace win {

namespace {

std::uint64_t Now() {
    return Backend().NowMs();
}

// Callers pass a window from RootOf, so this asks whether the whole tree under that root can
// become active.
bool Activatable(const TWnd& W) {
    return W.IsTopLevel() && !(W.Style & WS_CHILD);
}

// Reads KeyState, not the event, so ConvertPointer must record the button and modifiers first. A
// left press with Shift held then gives MK_LBUTTON | MK_SHIFT, 1 | 4 = 5.
WPARAM MouseKeyFlags() {
    const auto& k = State().KeyState;
    WPARAM f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// Bit 0x80 means held, bit 0x01 is the toggle. From 0x00 a press gives 0x81, a repeat keeps 0x81,
// the release leaves 0x01; the next press gives 0x80 and its release 0x00.
void SetKey(int Vk, bool Down) {
    BYTE& k = State().KeyState[static_cast<size_t>(Vk & 0xFF)];
    if (Down && !(k & 0x80)) k ^= 0x01; // toggles on each press, not on repeats
    k = static_cast<BYTE>(Down ? (k | 0x80) : (k & ~0x80));
}

void SyncModifiers(int Mods) {
    // A negative Mods leaves the modifier keys as they were. Any other value overrides them, which
    // also corrects a modifier whose press or release never arrived as a key event.
    if (Mods < 0) return;
    SetKey(VK_SHIFT, Mods & ModShift);
    SetKey(VK_CONTROL, Mods & ModCtrl);
    SetKey(VK_MENU, Mods & ModAlt);
}

int ButtonVk(TMouseButton B) {
    switch (B) {
    case TMouseButton::Right: return VK_RBUTTON;
    case TMouseButton::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

// Client message numbers for a button: down, up, double click.
UINT ButtonMsg(TMouseButton B, int Which) {
    // Down, up and double click are consecutive numbers for each button, so Which is 0, 1 or 2.
    // Right with 1 is 0x204 + 1 = 0x205, WM_RBUTTONUP.
    UINT base = B == TMouseButton::Right    ? WM_RBUTTONDOWN
                : B == TMouseButton::Middle ? WM_MBUTTONDOWN
                                            : WM_LBUTTONDOWN;
    return base + static_cast<UINT>(Which);
}

// The window that pointer input at P goes to, and the hit-test code there.
HWND PointerTarget(POINT P, LRESULT& Hit) {
    TState& s = State();
    Hit = HTCLIENT;
    // A live capture window takes the pointer wherever it is. It gets no WM_NCHITTEST, and Hit
    // stays HTCLIENT.
    if (TWnd* c = FindWnd(s.Capture)) return c->Handle;
    HWND w = WindowFromPoint(P);
    if (!w) return nullptr;
    Hit = SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(P.x, P.y));
    // The hit-test handler may have destroyed the window, so the handle is checked again.
    return IsWindow(w) ? w : nullptr;
}

// Turns one pointer event into at most one queued message. Returns false when
// the event produces none (it fell on the desktop, on a disabled window, or
// was eaten by activation).
bool ConvertPointer(const TInputEvent& E, MSG& Out) {
    TState& s = State();
    // Position and key state are recorded before any early return, so a release over the desktop
    // still clears the button. MakeMsg also stamps this position into the message.
    s.CursorPos = E.Pos;
    if (E.Kind == TInputKind::ButtonDown) SetKey(ButtonVk(E.Button), true);
    if (E.Kind == TInputKind::ButtonUp) SetKey(ButtonVk(E.Button), false);
    SyncModifiers(E.Mods);

    if (E.Kind == TInputKind::Wheel) {
        // The wheel follows the focus, or the active window when there is no focus; the pointer
        // plays no part here.
        HWND target = s.Focus ? s.Focus : s.Active;
        if (!FindWnd(target)) return false;
        // The cast through WORD keeps a negative delta inside bits 16 to 31: -120 becomes 0xFF88
        // there, with the key flags below it.
        WPARAM wp = (MouseKeyFlags() & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(E.WheelDelta)) << 16);
        // Wheel coordinates stay in screen space, because DispatchWheel passes them to
        // WindowFromPoint.
        Out = MakeMsg(target, WM_MOUSEWHEEL, wp, MAKELPARAM(E.Pos.x, E.Pos.y));
        return true;
    }

    LRESULT hit = HTCLIENT;
    HWND target = PointerTarget(E.Pos, hit);
    TWnd* w = FindWnd(target);
    // A disabled window, or one below a disabled parent, gets neither WM_SETCURSOR nor activation
    // from the event.
    if (!w || !IsEnabledChain(*w)) return false;
    bool captured = s.Capture == target;
    bool client = captured || hit == HTCLIENT;

    UINT clientMsg = WM_MOUSEMOVE;
    bool doubleClick = false;
    if (E.Kind == TInputKind::ButtonDown) {
        TClickMemory& last = s.LastClick;
        std::uint64_t now = Now();
        bool near = std::abs(E.Pos.x - last.Pos.x) <= 4 && std::abs(E.Pos.y - last.Pos.y) <= 4;
        // With a DoubleClickTime of 500, presses at 0, 200, 400 and 600 ms on one spot give down,
        // double, down, double. Windows whose class lacks CS_DBLCLKS get plain downs throughout.
        doubleClick = !last.WasDouble && last.Wnd == target && last.Button == static_cast<UINT>(E.Button) &&
                      now - last.Time <= s.DoubleClickTime && near && (w->Class->Style & CS_DBLCLKS);
        // A third quick press starts a new pair instead of being a second double click.
        last = {target, static_cast<UINT>(E.Button), now, E.Pos, doubleClick};
        clientMsg = ButtonMsg(E.Button, doubleClick ? 2 : 0);
    } else if (E.Kind == TInputKind::ButtonUp) {
        clientMsg = ButtonMsg(E.Button, 1);
    }

    // During a capture no WM_SETCURSOR is sent, so the cursor shape stays as the capturing window
    // set it.
    if (!captured) {
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(static_cast<int>(hit), static_cast<int>(clientMsg)));
        // The handler may destroy the target, which would leave w dangling; look it up again
        // before use.
        if (!(w = FindWnd(target))) return false;
    }
    if (E.Kind == TInputKind::ButtonDown) {
        TWnd* root = RootOf(*w);
        if (Activatable(*root) && root->Handle != s.Active) {
            LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->Handle),
                                     MAKELPARAM(static_cast<int>(hit), static_cast<int>(clientMsg)));
            // A reply of 0, as from a procedure that ignores the message, counts as consent to
            // activate.
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) {
                ActivateTopLevel(root->Handle, WA_CLICKACTIVE);
            }
            // The eating replies drop the message whether or not activation took place. The press
            // is already in LastClick, so a quick second one can still make a double click.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return false;
            if (!(w = FindWnd(target))) return false;
        }
    }

    if (client) {
        // Under capture the pointer may lie outside the window, so these can be negative: origin
        // (100, 100) and pointer (90, 120) give (-10, 20).
        POINT o = ClientScreenOrigin(*w);
        Out = MakeMsg(target, clientMsg, MouseKeyFlags(), MAKELPARAM(E.Pos.x - o.x, E.Pos.y - o.y));
    } else {
        // The nonclient button messages run in the same order as the client ones, so a shift
        // converts them: WM_RBUTTONUP is 0x205 - 0x201 + 0xA1 = 0xA5, WM_NCRBUTTONUP. They carry
        // the hit code and screen coordinates.
        UINT nc = clientMsg == WM_MOUSEMOVE ? WM_NCMOUSEMOVE : clientMsg - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
        Out = MakeMsg(target, nc, static_cast<WPARAM>(hit), MAKELPARAM(E.Pos.x, E.Pos.y));
    }
    return true;
}

bool ConvertKey(const TInputEvent& E, MSG& Out) {
    TState& s = State();
    bool down = E.Kind == TInputKind::KeyDown;
    // A release counts as pressed with Alt if Alt was down before it: releasing
    // Alt itself is a system key too.
    bool altBefore = s.KeyState[VK_MENU] & 0x80;
    SetKey(E.VirtKey, down);
    SyncModifiers(E.Mods);
    bool alt = down ? (s.KeyState[VK_MENU] & 0x80) != 0 : altBefore;
    bool ctrl = s.KeyState[VK_CONTROL] & 0x80;
    HWND target = s.Focus;
    bool sys = (alt && !ctrl) || E.VirtKey == VK_F10;
    if (!FindWnd(target)) {
        // Without a focus window keys go to the active window as system keys.
        target = s.Active;
        sys = true;
    }
    if (!FindWnd(target)) return false;
    LPARAM lp = 1 | (alt ? (1 << 29) : 0);
    if (E.Repeat) lp |= 1 << 30;
    if (!down) lp |= static_cast<LPARAM>(0xC0000000u);
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    Out = MakeMsg(target, msg, E.VirtKey, lp);
    s.TextKey = down ? ++s.KeyDownSerial : 0;
    return true;
}

// Whether a typed character belongs to a key-down that the loop handled
// without translating it. While that key is still waiting to be handled
// (a filtered peek took the text first) it cannot be known: the text goes on.
bool TextOfConsumedKey() {
    TState& s = State();
    if (!s.TextKey || s.TranslatedKey == s.TextKey) return false;
    for (const MSG& m : s.PendingInput)
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) return false;
    return true;
}

void SendActivateApp(bool Active) {
    // Every top-level window hears of it, hidden ones included.
    const THwndList tops = State().TopLevels;
    for (HWND w : tops)
        if (FindWnd(w)) SendMessage(w, WM_ACTIVATEAPP, Active ? TRUE : FALSE, 0);
}

// The top-level window the desktop's choice stands for: its root, if that can
// be active now (a form that a modal one disabled cannot).
HWND DesktopChoice(HWND Wnd) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return nullptr;
    w = RootOf(*w);
    if (!Activatable(*w) || !IsWindowEnabled(w->Handle) || !IsWindowVisible(w->Handle)) return nullptr;
    return w->Handle;
}

// The desktop activated Wnd (or, for nullptr, the application as a whole).
void DesktopActivate(HWND Wnd) {
    TState& s = State();
    HWND target = DesktopChoice(Wnd);
    if (!s.AppFocused) {
        s.AppFocused = true;
        // The application first, then the window, as the platform orders them.
        SendActivateApp(true);
        // The remembered window passes the same tests again, since it may have been closed, hidden
        // or disabled in the meantime.
        if (!target) target = DesktopChoice(s.ActiveBeforeAppFocusOut);
    }
    if (target && target != s.Active) SetActiveWindow(target);
}

void DesktopDeactivate() {
    TState& s = State();
    // A second deactivation must stop here: Active is already null by then and would overwrite the
    // remembered window.
    if (!s.AppFocused) return;
    s.AppFocused = false;
    s.ActiveBeforeAppFocusOut = s.Active;
    // Releases that happen while another application has the keyboard are not seen here, so held
    // keys would otherwise stay down. The toggle bits are cleared as well.
    s.KeyState.fill(0);
    SendActivateApp(false);
    SetActiveWindow(nullptr);
    // Deactivation drops a focus inside the old active window; this call covers a focus anywhere
    // else.
    SetFocus(nullptr);
}

// Events that are not messages of their own are handled here; returns whether
// E produced a message in Out.
bool Convert(const TInputEvent& E, MSG& Out) {
    switch (E.Kind) {
    case TInputKind::PointerMove:
    case TInputKind::ButtonDown:
    case TInputKind::ButtonUp:
    case TInputKind::Wheel: return ConvertPointer(E, Out);
    case TInputKind::KeyDown:
    case TInputKind::KeyUp: return ConvertKey(E, Out);
    case TInputKind::Text:
        if (!FindWnd(State().Focus) || E.CodePoint < 32 || E.CodePoint == 127) return false;
        // What an input method commits is its own, whatever the key that
        // committed it did (Enter in a dialog, say).
        if (Composing())
            EndComposition();
        else if (TextOfConsumedKey())
            return false;
        Out = MakeMsg(State().Focus, WM_CHAR, static_cast<WPARAM>(E.CodePoint), 1);
        return true;
    case TInputKind::Activate: DesktopActivate(E.Window); return false;
    case TInputKind::Deactivate: DesktopDeactivate(); return false;
    case TInputKind::Close:
        if (!FindWnd(E.Window)) return false;
        Out = MakeMsg(E.Window, WM_CLOSE, 0, 0);
        return true;
    case TInputKind::Moved:
        if (TWnd* w = FindWnd(E.Window); w && w->IsTopLevel())
            SetWindowPos(E.Window, nullptr, E.Rect.left, E.Rect.top, E.Rect.right - E.Rect.left,
                         E.Rect.bottom - E.Rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    case TInputKind::Compose: ConvertComposition(E); return false;
    case TInputKind::DropText:
    case TInputKind::DropFiles: ConvertDrop(E); return false;
    case TInputKind::Expose:
        if (TWnd* w = FindWnd(E.Window); w && w->Surface) w->Surface->MarkAllDirty();
        return false;
    }
    return false;
}

bool Matches(const MSG& M, HWND Filter, UINT Min, UINT Max) {
    // A range of 0 to 0 means no message filter.
    return (!Filter || M.hwnd == Filter) &&
           ((Min == 0 && Max == 0) || (M.message >= Min && M.message <= Max));
}

} // namespace

// May take one event from the backend, and keeps it in RawEvents for RetrieveInput. It does not
// convert the event, so asking runs no window procedure.
bool InputWaiting() {
    TState& s = State();
    if (!s.RawEvents.empty() || s.PointerMoved) return true;
    TInputEvent e;
    if (!Backend().PollEvent(e)) return false;
    s.RawEvents.push_back(e);
    return true;
}

bool RetrieveInput(MSG& Out, HWND Filter, UINT Min, UINT Max, bool Remove) {
    TState& s = State();
    for (;;) {
        // Converted messages that the filter rejects stay in PendingInput, in order, for a later
        // call. Without Remove the match stays too, and the next call finds it again.
        auto it = std::find_if(s.PendingInput.begin(), s.PendingInput.end(),
                               [&](const MSG& m) { return Matches(m, Filter, Min, Max); });
        if (it != s.PendingInput.end()) {
            Out = *it;
            if (Remove) s.PendingInput.erase(it);
            return true;
        }
        TInputEvent e;
        if (s.PointerMoved) {
            // Owed after SetCursorPos or a capture release: the window now under
            // the pointer learns about it.
            s.PointerMoved = false;
            e.Kind = TInputKind::PointerMove;
            e.Pos = s.CursorPos;
        } else if (!s.RawEvents.empty()) {
            e = s.RawEvents.front();
            // The event leaves the queue before Convert, whose handlers may run a message loop and
            // come back into this function; otherwise it would be handled twice.
            s.RawEvents.pop_front();
        } else if (!Backend().PollEvent(e)) {
            return false;
        }
        MSG m;
        if (Convert(e, m)) s.PendingInput.push_back(m);
    }
}

// ---- Capture ------------------------------------------------------------------------------

HWND SetCapture(HWND Wnd) {
    TState& s = State();
    if (!FindWnd(Wnd)) return nullptr;
    HWND old = FindWnd(s.Capture) ? s.Capture : nullptr;
    // The new owner is stored before the old one is told, so GetCapture inside WM_CAPTURECHANGED
    // already returns it.
    s.Capture = Wnd;
    Backend().SetMouseCapture(true);
    if (old && old != Wnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Wnd));
    return old;
}

BOOL ReleaseCapture() {
    TState& s = State();
    HWND old = s.Capture;
    if (!old) return TRUE;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again returns at
    // once instead of recursing.
    s.Capture = nullptr;
    s.PointerMoved = true;
    Backend().SetMouseCapture(false);
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return FindWnd(State().Capture) ? State().Capture : nullptr;
}

// ---- Focus and activation -----------------------------------------------------------------

HWND SetFocus(HWND Wnd) {
    TState& s = State();
    TWnd* w = nullptr;
    // Null is a valid argument and clears the focus; a dead handle changes nothing.
    if (Wnd && !(w = FindWnd(Wnd))) return nullptr;
    HWND old = FindWnd(s.Focus) ? s.Focus : nullptr;
    if (Wnd == old) return old;
    if (w) {
        TWnd* root = RootOf(*w);
        if (Activatable(*root) && root->Handle != s.Active) {
            SetActiveWindow(root->Handle);
            // Activation may have put the focus somewhere already (WM_ACTIVATE).
            if (!FindWnd(Wnd)) return nullptr;
            if (s.Focus == Wnd) return old;
            // Activation may have focused a different window; that one must now get WM_KILLFOCUS.
            old = FindWnd(s.Focus) ? s.Focus : nullptr;
        }
    }
    s.Focus = Wnd;
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
    // The WM_KILLFOCUS handler may move the focus on or destroy Wnd; in either case WM_SETFOCUS is
    // not sent.
    if (Wnd && s.Focus == Wnd && (w = FindWnd(Wnd))) {
        RootOf(*w)->LastFocus = Wnd;
        SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    return FindWnd(State().Focus) ? State().Focus : nullptr;
}

HWND SetActiveWindow(HWND Wnd) {
    return ActivateTopLevel(Wnd, WA_ACTIVE);
}

HWND ActivateTopLevel(HWND Wnd, WPARAM How) {
    TState& s = State();
    HWND old = FindWnd(s.Active) ? s.Active : nullptr;
    TWnd* w = nullptr;
    if (Wnd) {
        if (!(w = FindWnd(Wnd))) return nullptr;
        // A child handle stands for its root, so callers may pass any window of the tree.
        w = RootOf(*w);
        if (!Activatable(*w)) return old;
        Wnd = w->Handle;
    }
    if (Wnd == old) return old;
    // Set before any message is sent: a SetFocus made within WM_ACTIVATE then finds its root
    // active and does not activate it again.
    s.Active = Wnd;
    if (Wnd) SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (old) {
        // Remembers the focused window while the focus is still inside the old window, before its
        // handlers can move it.
        if (TWnd* o = FindWnd(old); o && FindWnd(s.Focus) && IsDescendant(old, s.Focus))
            o->LastFocus = s.Focus;
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Wnd));
        RedrawWindow(old, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    // A handler of the old window may have activated something else or destroyed Wnd, which then
    // must not be told that it is active.
    if (Wnd && s.Active == Wnd && IsWindow(Wnd)) {
        SendMessage(Wnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(Wnd, WM_ACTIVATE, How, reinterpret_cast<LPARAM>(old));
        RedrawWindow(Wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    } else if (!Wnd && FindWnd(s.Focus) && old && IsDescendant(old, s.Focus)) {
        SetFocus(nullptr);
    }
    return old;
}

HWND GetActiveWindow() {
    return FindWnd(State().Active) ? State().Active : nullptr;
}

// Clears the handles silently, without WM_KILLFOCUS, WM_CAPTURECHANGED or WM_ACTIVATE. Capture and
// focus are dropped for descendants too.
void ForgetWindowInput(HWND Wnd) {
    TState& s = State();
    if (s.Capture && (s.Capture == Wnd || IsDescendant(Wnd, s.Capture))) {
        s.Capture = nullptr;
        Backend().SetMouseCapture(false);
    }
    if (s.Focus && (s.Focus == Wnd || IsDescendant(Wnd, s.Focus))) s.Focus = nullptr;
    if (s.Active == Wnd) s.Active = nullptr;
    if (s.ActiveBeforeAppFocusOut == Wnd) s.ActiveBeforeAppFocusOut = nullptr;
    if (s.LastClick.Wnd == Wnd) s.LastClick = {};
}

// ---- Key state and pointer --------------------------------------------------------------

std::int16_t GetKeyState(int VirtKey) {
    BYTE k = State().KeyState[static_cast<size_t>(VirtKey & 0xFF)];
    // A held key sets the sign bit, so callers can test for a negative result: 0x81 becomes
    // 0x8001, which is -32767.
    return static_cast<std::int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

BOOL GetCursorPos(POINT* Out) {
    if (!Out) return FALSE;
    *Out = State().CursorPos;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    TState& s = State();
    s.CursorPos = {X, Y};
    // Makes RetrieveInput produce a WM_MOUSEMOVE for the new position without waiting for the
    // backend to report one.
    s.PointerMoved = true;
    Backend().WarpPointer(s.CursorPos);
    return TRUE;
}

UINT GetDoubleClickTime() {
    return State().DoubleClickTime;
}

// ---- Cursors, beep, clipboard -------------------------------------------------------------

namespace {

struct TCursorName {
    int Id;
    const char* Name;
};
// LoadCursor and both shape lookups accept just the ids in this table, so a new cursor needs a row
// here.
constexpr TCursorName CursorNames[] = {
    {IDC_ARROW, "arrow"},
    {IDC_IBEAM, "ibeam"},
    {IDC_WAIT, "wait"},
    {IDC_CROSS, "cross"},
    {IDC_UPARROW, "uparrow"},
    {IDC_SIZENWSE, "sizenwse"},
    {IDC_SIZENESW, "sizenesw"},
    {IDC_SIZEWE, "sizewe"},
    {IDC_SIZENS, "sizens"},
    {IDC_SIZEALL, "sizeall"},
    {IDC_NO, "no"},
    {IDC_HAND, "hand"},
    {IDC_APPSTARTING, "appstarting"},
    {IDC_HELP, "help"},
    {IDC_DRAG, "drag"},
};

} // namespace

// Standard cursors are named by their id: the handle's value is the IDC_* number,
// so they need no storage and are the same handle on every load.
HCURSOR LoadCursor(HINSTANCE Instance, int CursorName) {
    // Cursors from a module's resources are not supported; a non-null instance gets null.
    if (Instance) return nullptr;
    for (const TCursorName& c : CursorNames)
        if (c.Id == CursorName) return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(c.Id));
    return nullptr;
}

// Null and handles outside the table give 0, which GetCursorShapeName turns into "none".
int GetCursorShapeId(HCURSOR Cursor) {
    auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(Cursor));
    for (const TCursorName& c : CursorNames)
        if (c.Id == id) return id;
    return 0;
}

const char* GetCursorShapeName(HCURSOR Cursor) {
    int id = GetCursorShapeId(Cursor);
    for (const TCursorName& c : CursorNames)
        if (c.Id == id) return c.Name;
    return "none";
}

HCURSOR SetCursor(HCURSOR Cursor) {
    TState& s = State();
    HCURSOR old = s.Cursor;
    // The backend is called only when the handle changes, so handlers may set the same cursor on
    // each move at little cost.
    if (Cursor != old) {
        s.Cursor = Cursor;
        Backend().SetCursorShape(GetCursorShapeId(Cursor));
    }
    return old;
}

HCURSOR GetCursor() {
    return State().Cursor;
}

BOOL MessageBeep(UINT Type) {
    Backend().Beep(Type);
    return TRUE;
}

void SetPrimarySelectionText(const std::string& Text) {
    Backend().SetPrimarySelection(Text);
}
std::string GetPrimarySelectionText() {
    return Backend().GetPrimarySelection();
}
void SetClipboardText(const std::string& Text) {
    Backend().SetClipboardText(Text);
}
std::string GetClipboardText() {
    return Backend().GetClipboardText();
}
BOOL IsClipboardFormatAvailable(UINT Format) {
    return (Format == CF_TEXT || Format == CF_UNICODETEXT) && Backend().HasClipboardText() ? TRUE : FALSE;
}

} // namespace win
