// SPDX-License-Identifier: MIT
// The SDL backend: start-up, the SDL twins of the top-level windows, and the
// clipboard, cursor and capture. Input is in SdlEvents.cpp, pixels in
// SdlPresent.cpp.
#include "win/backend/sdl/SdlInternal.h"

#include "win/Resources.h"
#include "win/User.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace win {

namespace {

// A report from the desktop that differs from what we asked for within this
// time may be a stale answer to an earlier request.
constexpr std::uint64_t GeometryGraceMs = 250;
constexpr int MaxScale = 8;

TSdlOptions& Options() {
    static TSdlOptions options;
    return options;
}

TSdlBackend*& Running() {
    static TSdlBackend* running = nullptr;
    return running;
}

// The screen's density: VANTREL_SCALE (a factor of 96 dpi, fractions such as
// 1.25 too) over the desktop's setting (Xft.dpi) over what SDL measures of the
// display, which is kept to steps of a quarter and to no less than 96.
int DensityFromEnvironment() {
    if (const char* env = std::getenv("VANTREL_SCALE"); env && *env) {
        char* end = nullptr;
        const double v = std::strtod(env, &end);
        if (!*end && v >= 1 && v <= MaxScale) return static_cast<int>(std::lround(96 * v));
        std::fprintf(stderr, "vantrel: VANTREL_SCALE must be a number from 1 to %d, not \"%s\"; using 1\n",
                     MaxScale, env);
        return 96;
    }
    if (int dpi = DesktopSettingsDpi(); dpi > 0) return dpi;
    float vdpi = 0;
    if (Sdl.GetDisplayDPI(0, nullptr, nullptr, &vdpi) == 0 && vdpi > 96)
        return std::max(96, static_cast<int>(std::lround(vdpi / 24)) * 24);
    return 96;
}

// Whether SDL_VIDEODRIVER (a comma-separated list) names Driver: only then is
// a driver without a screen a choice rather than SDL's last resort.
bool DriverAskedFor(const char* Driver) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    if (!env) return false;
    std::string list = env;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = std::min(list.find(',', start), list.size());
        if (list.compare(start, end - start, Driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The display SDL was to open, for saying which one failed.
std::string DisplayName() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display && *display) return std::string("\"") + display + '"';
    if (wayland && *wayland) return std::string("\"") + wayland + '"';
    return "(none set)";
}

void SetHints() {
    // The window system decides about activation, quitting and double
    // clicks; SDL is only to report what happened.
    Sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl.SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    Sdl.SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Sdl.SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Sdl.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Sdl.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window surfaces are copied as they are; going through a GPU
    // renderer would only add a texture upload to every present.
    Sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool IsPopup(const TTopLevelInfo& Info) {
    bool framed = (Info.Style & WS_CAPTION) == WS_CAPTION || (Info.Style & WS_THICKFRAME);
    return !framed && ((Info.ExStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) || (Info.Style & WS_CHILD));
}

SDL_SystemCursor SystemCursorFor(int Shape) {
    switch (Shape) {
    case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
    case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
    case IDC_DRAG: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW; // arrow, up arrow, help
    }
}

} // namespace

// ---- Options and hooks ----------------------------------------------------------------

void SetSdlOptions(const TSdlOptions& Value) {
    Options() = Value;
}
TSdlOptions GetSdlOptions() {
    return Options();
}

bool SdlIsActive() {
    return Running() != nullptr;
}
SDL_Window* SdlWindowOf(HWND Wnd) {
    return Running() ? Running()->WindowOf(Wnd) : nullptr;
}
int SdlScale() {
    return Running() ? Running()->Scale() : 0;
}
int SdlBeepCount() {
    return Running() ? Running()->BeepCount() : 0;
}
void SetSdlIdleHook(std::function<void()> Hook, unsigned IntervalMs) {
    if (Running()) Running()->SetIdleHook(std::move(Hook), IntervalMs);
}

std::unique_ptr<TBackend> CreateSdlBackend(std::string& Error) {
    // SDL is loaded only now, so that runs without it never pay for it.
    if (!LoadSdl(Error)) return nullptr;
    SetHints();
    KeepXErrorsNonFatal();
    // SDL counts its initialisations, so a backend replacing another one can
    // start before the old one stops.
    if (Sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Error = *Sdl.GetError() ? Sdl.GetError() : "SDL video would not start";
        return nullptr;
    }
    if (Sdl.GetNumVideoDisplays() < 1) {
        Error = "SDL found no screen";
        Sdl.QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A stale DISPLAY makes SDL settle for a driver that shows nothing, where
    // a program would run with windows nobody can see or reach.
    const char* driver = Sdl.GetCurrentVideoDriver();
    for (const char* blind : {"offscreen", "dummy"})
        if (driver && std::strcmp(driver, blind) == 0 && !DriverAskedFor(blind)) {
            Error = "cannot open display " + DisplayName() + " (SDL fell back to its " + blind + " driver)";
            Sdl.QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    return std::make_unique<TSdlBackend>(Options());
}

// ---- Life ------------------------------------------------------------------------------

TSdlBackend::TSdlBackend(const TSdlOptions& Opts) {
    // Pixels are multiplied only when asked for; a dense screen is served by
    // the density, at which forms and fonts are drawn sharp at their size.
    FScale = Opts.Scale > 0 ? std::min(Opts.Scale, MaxScale) : 1;
    FPixelsPerInch = DensityFromEnvironment();
    FHasWindowManager = DesktopDrawsFrames();
    FFramesAuto = Opts.Frames == TSdlFrames::Auto;
    FDrawsFrames = FFramesAuto ? FHasWindowManager : Opts.Frames == TSdlFrames::Desktop;
    Sdl.StartTextInput();
    Running() = this;
}

TSdlBackend::~TSdlBackend() {
    if (Running() == this) Running() = nullptr;
    // At the end of the process the window system may be gone already: what
    // is left is dropped without asking it anything.
    FClosing = true;
    Reset();
    for (auto& [shape, cursor] : FCursors)
        Sdl.FreeCursor(cursor);
    FCursors.clear();
    FBeeper.Close();
    Sdl.QuitSubSystem(SDL_INIT_VIDEO);
    if (Sdl.WasInit(SDL_INIT_EVERYTHING) == 0) Sdl.Quit();
}

void TSdlBackend::Reset() {
    for (auto& [wnd, w] : FWindows)
        DropWindow(*w);
    FWindows.clear();
    FStack.clear();
    FEvents.clear();
    if (FCaptureWanted) Sdl.CaptureMouse(SDL_FALSE);
    FCaptured = FCaptureWanted = false;
    FAppFocused = true;
    FFocusLost = FFocusGained = false;
    FGainedWindow = nullptr;
    FWheelRemainder = 0;
    FBeepCount = 0;
    FIdleHook = nullptr;
    FIdleInterval = 0;
    SetCursorShape(IDC_ARROW);
}

void TSdlBackend::Wake() {
    // SDL_PushEvent may be called from any thread; the event itself means
    // nothing and is dropped when the queue is read.
    SDL_Event Event{};
    Event.type = SDL_USEREVENT;
    Sdl.PushEvent(&Event);
}

SIZE TSdlBackend::ScreenSize() const {
    // The screen is every display together, from the origin of the desktop.
    int right = 0, bottom = 0;
    for (int i = 0, n = Sdl.GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (Sdl.GetDisplayBounds(i, &r) != 0) continue;
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    if (right <= 0 || bottom <= 0) return {1280, 1024};
    return {right / FScale, bottom / FScale};
}

// ---- Windows -------------------------------------------------------------------------------

SDL_Rect TSdlBackend::ToSdl(const RECT& R) const {
    return {R.left * FScale, R.top * FScale, std::max<LONG>(R.right - R.left, 1) * FScale,
            std::max<LONG>(R.bottom - R.top, 1) * FScale};
}

RECT TSdlBackend::FromSdl(const SDL_Rect& R) const {
    // Rounded down, also left of and above the first display.
    auto down = [this](int V) { return V >= 0 ? V / FScale : -((-V + FScale - 1) / FScale); };
    return {down(R.x), down(R.y), down(R.x + R.w), down(R.y + R.h)};
}

RECT TSdlBackend::ShownRect(const TSdlWindow& W) const {
    if (!FDrawsFrames || (W.Flags & SDL_WINDOW_BORDERLESS)) return W.Info.Rect;
    return W.Info.Client;
}

RECT TSdlBackend::OuterRect(const TSdlWindow& W, const RECT& Shown) const {
    const RECT& whole = W.Info.Rect;
    const RECT inner = ShownRect(W);
    return {Shown.left - (inner.left - whole.left), Shown.top - (inner.top - whole.top),
            Shown.right + (whole.right - inner.right), Shown.bottom + (whole.bottom - inner.bottom)};
}

void TSdlBackend::CheckForWindowManager() {
    if (FHasWindowManager || !FFramesAuto) return;
    const std::uint64_t now = NowMs();
    if (now < FNextManagerProbe) return;
    FNextManagerProbe = now + 1000;
    // Seen twice in a row: one that is still starting up manages the windows
    // that exist, and ours are to be among them as they are.
    if (!DesktopDrawsFrames()) {
        FManagerSeen = false;
        return;
    }
    if (!std::exchange(FManagerSeen, true)) return;
    FHasWindowManager = FDrawsFrames = true;
    constexpr Uint32 FrameFlags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;
    for (auto& [wnd, w] : FWindows) {
        if (!w->Window) continue;
        const Uint32 flags = FlagsFor(w->Info, false);
        if ((flags & ~FrameFlags) == (w->Flags & ~FrameFlags)) {
            // Decorated from now on, showing only the client area.
            Sdl.SetWindowBordered(w->Window, (flags & SDL_WINDOW_BORDERLESS) ? SDL_FALSE : SDL_TRUE);
            Sdl.SetWindowResizable(w->Window, (flags & SDL_WINDOW_RESIZABLE) ? SDL_TRUE : SDL_FALSE);
            w->Flags = flags;
            ApplyGeometry(*w);
            w->SurfaceW = w->SurfaceH = 0;
        }
        TInputEvent e;
        e.Kind = TInputKind::Expose;
        e.Window = wnd;
        Push(e);
    }
}

TSdlWindow* TSdlBackend::Find(HWND Wnd) const {
    auto it = FWindows.find(Wnd);
    return it == FWindows.end() ? nullptr : it->second.get();
}

TSdlWindow* TSdlBackend::FindById(Uint32 Id) const {
    if (!Id) return nullptr;
    for (const auto& [wnd, w] : FWindows)
        if (w->Id == Id) return w.get();
    return nullptr;
}

SDL_Window* TSdlBackend::WindowOf(HWND Wnd) const {
    TSdlWindow* w = Find(Wnd);
    return w ? w->Window : nullptr;
}

Uint32 TSdlBackend::FlagsFor(const TTopLevelInfo& Info, bool OwnFrames) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (IsPopup(Info)) {
        // The drop-down list: placed at screen coordinates, never decorated,
        // never in the task bar, kept above the form it belongs to.
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
        if (Info.ExStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        return flags;
    }
    bool framed = (Info.Style & WS_CAPTION) == WS_CAPTION || (Info.Style & WS_THICKFRAME);
    if (OwnFrames || !framed) flags |= SDL_WINDOW_BORDERLESS;
    if (!OwnFrames && (Info.Style & WS_THICKFRAME)) flags |= SDL_WINDOW_RESIZABLE;
    if (Info.ExStyle & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    if (Info.ExStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

bool TSdlBackend::MakeWindow(TSdlWindow& W) {
    W.Flags = FlagsFor(W.Info, !FDrawsFrames);
    W.Requested = ToSdl(ShownRect(W));
    W.Window = Sdl.CreateWindow(W.Info.Title.c_str(), W.Requested.x, W.Requested.y, W.Requested.w,
                                W.Requested.h, W.Flags);
    if (!W.Window) {
        std::fprintf(stderr, "vantrel: SDL could not make a window: %s\n", Sdl.GetError());
        return false;
    }
    W.Id = Sdl.GetWindowID(W.Window);
    W.Shown = false;
    W.SurfaceW = W.SurfaceH = 0;
    W.MinSize = W.MaxSize = {0, 0};
    ApplySizeLimits(W);
    ApplyIcon(W);
    return true;
}

void TSdlBackend::ApplyIcon(TSdlWindow& W) {
    TIconImage image;
    if (!W.Info.Icon || !GetIconImage(W.Info.Icon, image) || image.Width <= 0 || image.Height <= 0) return;
    SDL_Surface* icon =
        Sdl.CreateRGBSurfaceWithFormat(0, image.Width, image.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    for (int y = 0; y < image.Height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < image.Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.Width + x;
            row[x] = image.Mask[i] ? 0 : (0xFF000000u | (image.Pixels[i] & 0xFFFFFF));
        }
    }
    Sdl.SetWindowIcon(W.Window, icon); // SDL keeps its own copy
    Sdl.FreeSurface(icon);
}

void TSdlBackend::DropWindow(TSdlWindow& W) {
    if (!W.Window) return;
    if (W.Shown) HandFocusOn(W);
    Sdl.DestroyWindow(W.Window);
    W.Window = nullptr;
    W.Id = 0;
    W.Shown = false;
}

void TSdlBackend::CreateTopLevel(HWND Wnd, const TTopLevelInfo& Info) {
    auto& slot = FWindows[Wnd];
    if (slot) DropWindow(*slot);
    slot = std::make_unique<TSdlWindow>();
    slot->Wnd = Wnd;
    slot->Info = Info;
    if (!MakeWindow(*slot)) return;
    if (std::find(FStack.begin(), FStack.end(), Wnd) == FStack.end()) FStack.push_back(Wnd);
    ApplyVisibility(*slot);
}

void TSdlBackend::UpdateTopLevel(HWND Wnd, const TTopLevelInfo& Info) {
    TSdlWindow* w = Find(Wnd);
    if (!w) return CreateTopLevel(Wnd, Info);
    TTopLevelInfo old = w->Info;
    w->Info = Info;
    if (!w->Window || FlagsFor(Info, !FDrawsFrames) != w->Flags) {
        // Kinds of window SDL fixes at creation (pop-up, utility, decorated):
        // a new twin, whose pixels the window system sends again.
        DropWindow(*w);
        if (!MakeWindow(*w)) return;
        ApplyVisibility(*w);
        TInputEvent e;
        e.Kind = TInputKind::Expose;
        e.Window = Wnd;
        Push(e);
        return;
    }
    if (Info.Title != old.Title) Sdl.SetWindowTitle(w->Window, Info.Title.c_str());
    if (Info.Icon != old.Icon) ApplyIcon(*w);
    ApplyGeometry(*w);
    ApplyVisibility(*w);
}

void TSdlBackend::ApplySizeLimits(TSdlWindow& W) {
    // Only a window the desktop lets the user resize needs them; the limits
    // are of the outer size, the twin may show only the client area.
    if (!(W.Flags & SDL_WINDOW_RESIZABLE)) return;
    const RECT shown = ShownRect(W);
    const int dw = (W.Info.Rect.right - W.Info.Rect.left) - (shown.right - shown.left);
    const int dh = (W.Info.Rect.bottom - W.Info.Rect.top) - (shown.bottom - shown.top);
    auto limit = [&](LONG Outer, int Frame) {
        return Outer > 0 ? std::max<int>(1, Outer - Frame) * FScale : 0;
    };
    const SDL_Point min{limit(W.Info.MinTrack.cx, dw), limit(W.Info.MinTrack.cy, dh)};
    const SDL_Point max{limit(W.Info.MaxTrack.cx, dw), limit(W.Info.MaxTrack.cy, dh)};
    if (min.x != W.MinSize.x || min.y != W.MinSize.y) {
        Sdl.SetWindowMinimumSize(W.Window, std::max(min.x, 1), std::max(min.y, 1));
        W.MinSize = min;
    }
    if (max.x != W.MaxSize.x || max.y != W.MaxSize.y) {
        // SDL takes no "none" for one side alone: a side without a limit gets the largest.
        constexpr int Unlimited = 16384;
        Sdl.SetWindowMaximumSize(W.Window, max.x ? max.x : Unlimited, max.y ? max.y : Unlimited);
        W.MaxSize = max;
    }
}

void TSdlBackend::ApplyGeometry(TSdlWindow& W) {
    SDL_Rect want = ToSdl(ShownRect(W));
    SDL_Rect now;
    Sdl.GetWindowPosition(W.Window, &now.x, &now.y);
    Sdl.GetWindowSize(W.Window, &now.w, &now.h);
    bool moved = false;
    // What SDL has already, or what we asked for and the desktop has not
    // answered yet, needs no new request.
    if ((want.x != now.x || want.y != now.y) && (want.x != W.Requested.x || want.y != W.Requested.y)) {
        Sdl.SetWindowPosition(W.Window, want.x, want.y);
        moved = true;
    }
    if ((want.w != now.w || want.h != now.h) && (want.w != W.Requested.w || want.h != W.Requested.h)) {
        Sdl.SetWindowSize(W.Window, want.w, want.h);
        moved = true;
    }
    if (moved) W.GraceUntil = NowMs() + GeometryGraceMs;
    W.Requested = want;
    ApplySizeLimits(W);
}

void TSdlBackend::ApplyVisibility(TSdlWindow& W) {
    bool want =
        W.Info.Visible && W.Info.Rect.right > W.Info.Rect.left && W.Info.Rect.bottom > W.Info.Rect.top;
    if (want == W.Shown) return;
    if (want) {
        KeepAboveOwner(W);
        Sdl.ShowWindow(W.Window);
        W.Shown = true;
        W.SurfaceW = W.SurfaceH = 0; // the first present covers all of it
        // Without a window manager SDL gives every window it maps the keyboard
        // focus, pop-ups included; the form whose list it is keeps it.
        if (!FHasWindowManager && (W.Flags & SDL_WINDOW_POPUP_MENU)) HandFocusOn(W);
    } else {
        HandFocusOn(W);
        Sdl.HideWindow(W.Window);
        W.Shown = false;
    }
}

void TSdlBackend::HandFocusOn(const TSdlWindow& Leaving) {
    // Only without a window manager: with one, it decides where the focus goes.
    if (FHasWindowManager || FClosing) return;
    SDL_Window* focus = Sdl.GetKeyboardFocus();
    if (focus && focus != Leaving.Window && !(Leaving.Flags & SDL_WINDOW_POPUP_MENU)) return;
    const TSdlWindow* target = Find(GetActiveWindow());
    if (!target || target == &Leaving || !target->Shown || (target->Flags & SDL_WINDOW_POPUP_MENU)) {
        target = nullptr;
        for (auto it = FStack.rbegin(); it != FStack.rend() && !target; ++it) {
            const TSdlWindow* w = Find(*it);
            if (w && w != &Leaving && w->Shown && !(w->Flags & SDL_WINDOW_POPUP_MENU)) target = w;
        }
    }
    if (target) Sdl.SetWindowInputFocus(target->Window);
}

void TSdlBackend::KeepAboveOwner(TSdlWindow& W) {
    if (W.Flags & SDL_WINDOW_POPUP_MENU) return;
    // The owner, or else the form that a modal run disabled before showing this one.
    const TSdlWindow* owner = Find(GetWindow(W.Wnd, GW_OWNER));
    for (auto it = FStack.rbegin(); it != FStack.rend() && !owner; ++it) {
        const TSdlWindow* o = Find(*it);
        if (o && o != &W && o->Shown && !IsWindowEnabled(o->Wnd)) owner = o;
    }
    if (owner && owner->Window && owner != &W) Sdl.SetWindowModalFor(W.Window, owner->Window);
    // A window shown while its owner is disabled is a modal run's: the window
    // manager keeps it above and may mark it so.
    if (FHasWindowManager) SetModalState(W.Window, owner && owner != &W && !IsWindowEnabled(owner->Wnd));
}

void TSdlBackend::DestroyTopLevel(HWND Wnd) {
    auto it = FWindows.find(Wnd);
    if (it == FWindows.end()) return;
    DropWindow(*it->second);
    FWindows.erase(it);
    std::erase(FStack, Wnd);
}

void TSdlBackend::RestackTopLevels(std::span<const HWND> BottomToTop) {
    std::vector<HWND> order;
    for (HWND h : BottomToTop)
        if (Find(h)) order.push_back(h);
    // SDL can only raise; raising everything from the first change upwards
    // gives the new order and leaves the part below alone.
    size_t first = 0;
    while (first < order.size() && first < FStack.size() && order[first] == FStack[first])
        ++first;
    for (size_t i = first; i < order.size(); ++i) {
        TSdlWindow* w = Find(order[i]);
        if (w && w->Shown) Sdl.RaiseWindow(w->Window);
    }
    if (first < order.size() && !FHasWindowManager) {
        // Raising moves the keyboard focus on some desktops; keep it with the active form.
        if (TSdlWindow* active = Find(GetActiveWindow()); active && active->Shown)
            Sdl.SetWindowInputFocus(active->Window);
    }
    FStack = std::move(order);
}

// ---- Clipboard, cursor, pointer, capture, beep -----------------------------------------------

void TSdlBackend::SetClipboardText(const std::string& Text) {
    if (Sdl.SetClipboardText(Text.c_str()) != 0)
        std::fprintf(stderr, "vantrel: the clipboard refused the text: %s\n", Sdl.GetError());
}

std::string TSdlBackend::GetClipboardText() {
    char* text = Sdl.GetClipboardText();
    std::string out = text ? text : "";
    Sdl.free(text);
    return out;
}

bool TSdlBackend::HasClipboardText() {
    return Sdl.HasClipboardText() == SDL_TRUE;
}

void TSdlBackend::SetPrimarySelection(const std::string& Text) {
    // A desktop without one (SDL says so) loses nothing that anyone could paste.
    Sdl.SetPrimarySelectionText(Text.c_str());
}

std::string TSdlBackend::GetPrimarySelection() {
    if (Sdl.HasPrimarySelectionText() != SDL_TRUE) return {};
    char* text = Sdl.GetPrimarySelectionText();
    std::string out = text ? text : "";
    Sdl.free(text);
    return out;
}

void TSdlBackend::SetCursorShape(int Shape) {
    if (Shape == FCursorShape) return;
    FCursorShape = Shape;
    if (Shape == 0) {
        Sdl.ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& cursor = FCursors[Shape];
    if (!cursor) cursor = Sdl.CreateSystemCursor(SystemCursorFor(Shape));
    // A desktop without the shape shows its default pointer instead.
    Sdl.SetCursor(cursor ? cursor : Sdl.GetDefaultCursor());
    Sdl.ShowCursor(SDL_ENABLE);
}

void TSdlBackend::WarpPointer(POINT Pos) {
    Sdl.WarpMouseGlobal(Pos.x * FScale, Pos.y * FScale);
}

void TSdlBackend::SetMouseCapture(bool Captured) {
    FCaptureWanted = Captured;
    // Released even when SDL already dropped it, so that SDL stops wanting it too.
    FCaptured = Sdl.CaptureMouse(Captured ? SDL_TRUE : SDL_FALSE) == 0 && Captured;
}

void TSdlBackend::SetTextInputRect(HWND Wnd, const RECT& ScreenRect) {
    const TSdlWindow* w = Find(Wnd);
    if (!w) return;
    // SDL places the input method's window relative to the window with the
    // keyboard focus, in its pixels.
    const RECT shown = ShownRect(*w);
    SDL_Rect r{(ScreenRect.left - shown.left) * FScale, (ScreenRect.top - shown.top) * FScale,
               (ScreenRect.right - ScreenRect.left) * FScale, (ScreenRect.bottom - ScreenRect.top) * FScale};
    Sdl.SetTextInputRect(&r);
}

void TSdlBackend::ApplyCapture() {
    if (!FCaptureWanted) return;
    // SDL drops the capture whenever the keyboard focus leaves the capturing
    // window (as showing a pop-up does on a desktop without a window manager),
    // and capturing needs a focused window of ours: while it is wanted, it is
    // taken again after every batch of events.
    SDL_Window* focus = Sdl.GetKeyboardFocus();
    bool held = focus && (Sdl.GetWindowFlags(focus) & SDL_WINDOW_MOUSE_CAPTURE);
    if (!held) FCaptured = Sdl.CaptureMouse(SDL_TRUE) == 0;
}

void TSdlBackend::Beep(UINT Type) {
    ++FBeepCount;
    FBeeper.Beep(Type);
}

void TSdlBackend::SetIdleHook(std::function<void()> Hook, unsigned IntervalMs) {
    FIdleHook = std::move(Hook);
    FIdleInterval = FIdleHook ? std::max(IntervalMs, 1u) : 0;
}

} // namespace win
