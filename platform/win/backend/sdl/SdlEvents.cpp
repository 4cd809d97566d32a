// SPDX-License-Identifier: MIT
// The SDL backend's input: SDL events turned into the window system's input
// events, in screen coordinates of the window system, and waiting for them.
#include "win/backend/sdl/SdlInternal.h"

#include "win/User.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace win {

namespace {

// Events taken from SDL in one go; the rest wait for the next poll, so a flood
// of motion cannot hold the loop.
constexpr int MaxBatch = 256;

int FloorDiv(int A, int B) {
    return A >= 0 ? A / B : -((-A + B - 1) / B);
}

int ModsFrom(Uint16 M) {
    return ((M & KMOD_SHIFT) ? ModShift : 0) | ((M & KMOD_CTRL) ? ModCtrl : 0) |
           ((M & KMOD_ALT) ? ModAlt : 0);
}

// Decodes SDL's UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> CodePoints(const char* Text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(Text);
    while (*p) {
        unsigned char b = *p;
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[k] & 0xC0) != 0x80) ok = false; // also stops at the terminator
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        constexpr char32_t MinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < MinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : U'\uFFFD');
        p += ok ? len : 1;
    }
    return out;
}

} // namespace

void TSdlBackend::Push(const TInputEvent& E) {
    // Motion that nobody has seen yet is replaced by newer motion.
    if (E.Kind == TInputKind::PointerMove && !FEvents.empty() &&
        FEvents.back().Kind == TInputKind::PointerMove && FEvents.back().Mods == E.Mods) {
        FEvents.back().Pos = E.Pos;
        return;
    }
    FEvents.push_back(E);
}

void TSdlBackend::PushPointer(TInputKind Kind, POINT Pos, Uint16 Mods) {
    FLastPointer = Pos;
    TInputEvent e;
    e.Kind = Kind;
    e.Pos = Pos;
    e.Mods = ModsFrom(Mods);
    Push(e);
}

POINT TSdlBackend::ScreenPoint(Uint32 WindowId, int X, int Y) const {
    // Relative to where the window system has the window, so that a window the
    // desktop placed elsewhere still hits its own controls.
    if (const TSdlWindow* w = FindById(WindowId)) {
        const RECT shown = ShownRect(*w);
        return {shown.left + FloorDiv(X, FScale), shown.top + FloorDiv(Y, FScale)};
    }
    return GlobalPointer();
}

POINT TSdlBackend::GlobalPointer() const {
    int x = 0, y = 0;
    Sdl.GetGlobalMouseState(&x, &y);
    return {FloorDiv(x, FScale), FloorDiv(y, FScale)};
}

// Every printable character the window system sees comes from SDL_TEXTINPUT
// through here, already through the layout; TranslateMessage adds only the
// control characters of keys such as Return and Backspace.
void TSdlBackend::PushText(const char* Utf8, Uint16 Mods) {
    // Alt and Ctrl combinations are keys, not characters (AltGr, which some
    // layouts report as Ctrl+Alt or as the right Alt, still types).
    bool ctrl = Mods & KMOD_CTRL, leftAlt = Mods & KMOD_LALT, alt = Mods & KMOD_ALT;
    if ((leftAlt && !ctrl) || (ctrl && !alt)) return;
    for (char32_t cp : CodePoints(Utf8)) {
        TInputEvent e;
        e.Kind = TInputKind::Text;
        e.CodePoint = cp;
        Push(e);
    }
}

void TSdlBackend::Translate(const SDL_Event& E) {
    switch (E.type) {
    case SDL_MOUSEMOTION:
        PushPointer(TInputKind::PointerMove, ScreenPoint(E.motion.windowID, E.motion.x, E.motion.y),
                    static_cast<Uint16>(Sdl.GetModState()));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        TMouseButton button;
        switch (E.button.button) {
        case SDL_BUTTON_LEFT: button = TMouseButton::Left; break;
        case SDL_BUTTON_RIGHT: button = TMouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: button = TMouseButton::Middle; break;
        default: return;
        }
        // Double clicks are the window system's to find, by its own time and
        // distance: every press goes on as a press.
        PushPointer(E.type == SDL_MOUSEBUTTONDOWN ? TInputKind::ButtonDown : TInputKind::ButtonUp,
                    ScreenPoint(E.button.windowID, E.button.x, E.button.y),
                    static_cast<Uint16>(Sdl.GetModState()));
        FEvents.back().Button = button;
        break;
    }
    case SDL_MOUSEWHEEL: {
        float notches = E.wheel.preciseY;
        if (E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // Smooth wheels send parts of a notch: they add up to whole notches,
        // since classic controls count in those.
        FWheelRemainder += notches;
        int whole = static_cast<int>(std::trunc(FWheelRemainder));
        FWheelRemainder -= static_cast<float>(whole);
        int delta = whole * 120;
        if (delta == 0) break;
        TInputEvent e;
        e.Kind = TInputKind::Wheel;
        e.Pos = FLastPointer;
        e.WheelDelta = delta;
        e.Mods = ModsFrom(static_cast<Uint16>(Sdl.GetModState()));
        Push(e);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WORD vk = SdlKeyToVirtKey(E.key.keysym.sym, E.key.keysym.scancode, E.key.keysym.mod);
        if (!vk) break;
        TInputEvent e;
        e.Kind = E.type == SDL_KEYDOWN ? TInputKind::KeyDown : TInputKind::KeyUp;
        e.VirtKey = vk;
        e.Repeat = E.key.repeat != 0;
        e.Mods = ModsFrom(E.key.keysym.mod);
        Push(e);
        break;
    }
    case SDL_TEXTINPUT: PushText(E.text.text, static_cast<Uint16>(Sdl.GetModState())); break;
    case SDL_TEXTEDITING: {
        // The input method's text so far; SDL's start is its cursor.
        TInputEvent e;
        e.Kind = TInputKind::Compose;
        e.Text = E.edit.text;
        e.Cursor = E.edit.start;
        Push(e);
        break;
    }
    case SDL_DROPBEGIN: FDropFiles.clear(); break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT: {
        // SDL leaves the string to us; the drop point is where the pointer is.
        std::string item = E.drop.file ? E.drop.file : "";
        Sdl.free(E.drop.file);
        if (E.type == SDL_DROPFILE) {
            FDropFiles.push_back(std::move(item));
            break;
        }
        TInputEvent e;
        e.Kind = TInputKind::DropText;
        e.Pos = GlobalPointer();
        e.Text = std::move(item);
        Push(e);
        break;
    }
    case SDL_DROPCOMPLETE: {
        if (FDropFiles.empty()) break;
        TInputEvent e;
        e.Kind = TInputKind::DropFiles;
        e.Pos = GlobalPointer();
        e.Files = std::move(FDropFiles);
        FDropFiles.clear();
        Push(e);
        break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(E.window); break;
    default: break;
    }
}

void TSdlBackend::TranslateWindowEvent(const SDL_WindowEvent& E) {
    TSdlWindow* w = FindById(E.windowID);
    if (!w) return;
    TInputEvent e;
    e.Window = w->Wnd;
    switch (E.event) {
    case SDL_WINDOWEVENT_CLOSE:
        e.Kind = TInputKind::Close;
        Push(e);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        e.Kind = TInputKind::Expose;
        Push(e);
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: w->CheckGeometry = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        FFocusGained = true;
        FFocusLost = false;
        // A pop-up never becomes the active window: the form it belongs to stays so.
        FGainedWindow = (w->Flags & SDL_WINDOW_POPUP_MENU) ? nullptr : w->Wnd;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        FFocusLost = true;
        FFocusGained = false;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // The pointer went where we get no motion: the window system must
        // learn that it left, so that hot controls cool down.
        if (!FCaptured)
            PushPointer(TInputKind::PointerMove, GlobalPointer(), static_cast<Uint16>(Sdl.GetModState()));
        break;
    default: break;
    }
}

void TSdlBackend::AfterDrain() {
    if (FFocusGained || FFocusLost) {
        // Losing one of our windows' focus to another of ours is a change of
        // active window, not of the application's activation; only the last
        // word of the batch counts.
        SDL_Window* focus = Sdl.GetKeyboardFocus();
        bool focused = FFocusGained || (focus && FindById(Sdl.GetWindowID(focus)));
        HWND gained = FFocusGained ? FGainedWindow : nullptr;
        FFocusGained = FFocusLost = false;
        FGainedWindow = nullptr;
        TInputEvent e;
        e.Window = gained;
        if (focused && (!FAppFocused || (gained && gained != GetActiveWindow()))) {
            e.Kind = TInputKind::Activate;
            Push(e);
        } else if (!focused && FAppFocused) {
            e.Kind = TInputKind::Deactivate;
            Push(e);
        }
        FAppFocused = focused;
    }
    ApplyCapture();
    CheckForWindowManager();
    std::uint64_t now = NowMs();
    for (auto& [wnd, w] : FWindows)
        if (w->CheckGeometry && now >= w->GraceUntil) CheckGeometry(*w);
}

void TSdlBackend::CheckGeometry(TSdlWindow& W) {
    W.CheckGeometry = false;
    if (!W.Window || !W.Shown) return;
    SDL_Rect now;
    Sdl.GetWindowPosition(W.Window, &now.x, &now.y);
    Sdl.GetWindowSize(W.Window, &now.w, &now.h);
    RECT r = FromSdl(now);
    const RECT known = ShownRect(W);
    if (r.left == known.left && r.top == known.top && r.right == known.right && r.bottom == known.bottom)
        return;
    // The window system answers with an UpdateTopLevel of this same rectangle,
    // which then needs no request of ours.
    W.Requested = now;
    TInputEvent e;
    e.Kind = TInputKind::Moved;
    e.Window = W.Wnd;
    e.Rect = OuterRect(W, r);
    Push(e);
}

std::optional<std::uint64_t> TSdlBackend::NextGraceEnd() const {
    std::optional<std::uint64_t> next;
    for (const auto& [wnd, w] : FWindows)
        if (w->CheckGeometry) next = next ? std::min(*next, w->GraceUntil) : w->GraceUntil;
    return next;
}

bool TSdlBackend::PollEvent(TInputEvent& Out) {
    if (FEvents.empty()) {
        // Peeking rather than SDL_PollEvent: that one stops at the marker SDL
        // leaves at the end of each of its own poll cycles, and would say
        // "nothing" with events still waiting behind it.
        Sdl.PumpEvents();
        SDL_Event batch[32];
        int total = 0, got = 0;
        while (total < MaxBatch &&
               (got = Sdl.PeepEvents(batch, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
            for (int i = 0; i < got; ++i)
                Translate(batch[i]);
            total += got;
        }
        if (total < MaxBatch) AfterDrain();
    }
    if (FEvents.empty()) return false;
    Out = FEvents.front();
    FEvents.pop_front();
    return true;
}

bool TSdlBackend::WaitEvent(std::optional<std::uint64_t> DeadlineMs) {
    for (;;) {
        if (!FEvents.empty()) return true;
        if (FIdleHook) {
            std::function<void()> hook = FIdleHook; // it may replace itself
            hook();
        }
        if (Sdl.PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        std::uint64_t now = NowMs();
        if (DeadlineMs && *DeadlineMs <= now) return true;
        std::uint64_t until = DeadlineMs ? *DeadlineMs : UINT64_MAX;
        if (std::optional<std::uint64_t> grace = NextGraceEnd())
            until = std::min(until, std::max(*grace, now + 1));
        if (FIdleHook) until = std::min<std::uint64_t>(until, now + FIdleInterval);
        int timeout =
            until == UINT64_MAX ? -1 : static_cast<int>(std::min<std::uint64_t>(until - now, INT_MAX));
        if (Sdl.WaitEventTimeout(nullptr, timeout)) return true;
        // A wake-up for geometry checks or the idle hook: the checks may have
        // produced events, and a deadline reached ends the wait.
        if (NextGraceEnd()) {
            TInputEvent e;
            if (PollEvent(e)) {
                FEvents.push_front(e);
                return true;
            }
        }
        if (DeadlineMs && *DeadlineMs <= NowMs()) return true;
    }
}

} // namespace win
