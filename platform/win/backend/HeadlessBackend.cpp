// SPDX-License-Identifier: MIT
// The headless backend: a virtual screen and clock, injected input, an
// in-memory clipboard and a beep counter.
#include "win/HeadlessBackend.h"
#include "win/Guards.h"

#include "win/Gdi.h"
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

namespace win {

namespace {

// Simulates a screen, a clock and an input queue, so the window system can run with no display.
// The functions in the headless namespace turn calls into input events, queue them and, outside
// the feeder, pump messages at once, while PollEvent and WaitEvent hand events and time to whoever
// waits. Time stands still until AdvanceTime grants more of it. Presents are logged as rectangles
// and, on request, copied into a mirror per window. With another backend running, the driving
// functions do nothing or return a neutral value.
constexpr SIZE DefaultScreen{1280, 1024};

class THeadlessBackend final : public TBackend {
public:
    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() const override { return FScreen; }
    bool DrawsFrames() const override { return false; }
    int PixelsPerInch() const override { return FPixelsPerInch; }

    void CreateTopLevel(HWND Wnd, const TTopLevelInfo& Info) override { FWindows[Wnd].Info = Info; }
    void UpdateTopLevel(HWND Wnd, const TTopLevelInfo& Info) override { FWindows[Wnd].Info = Info; }
    void DestroyTopLevel(HWND Wnd) override { FWindows.erase(Wnd); }
    void RestackTopLevels(std::span<const HWND>) override {}

    void Present(HWND Wnd, const TPixelView& Surface, std::span<const RECT> Dirty) override {
        // First is the list's length before this present's rectangles go in, so this must precede
        // the insert. Presents of 2 and then 3 rectangles get the ranges (0, 2) and (2, 3).
        FPresents.push_back({Wnd, FPresentRects.size(), Dirty.size()});
        FPresentRects.insert(FPresentRects.end(), Dirty.begin(), Dirty.end());
        // Nobody looks at a headless screen, so its pixels are kept only for
        // tests that check what reached it: a repaint then writes the surface
        // once, not once there and again here.
        if (!FKeepPixels) return;
        TMirror& m = FWindows[Wnd];
        // A new size drops the old picture: the mirror restarts as zeros, and only the dirty parts
        // are filled below.
        if (m.Width != Surface.Width || m.Height != Surface.Height) {
            m.Width = Surface.Width;
            m.Height = Surface.Height;
            m.Pixels.assign(static_cast<size_t>(m.Width) * static_cast<size_t>(m.Height), 0);
        }
        for (const RECT& r0 : Dirty) {
            // Dirty rectangles may reach past the surface; uncut, the copies below would run
            // outside both buffers.
            RECT r = CutRect(r0, RECT{0, 0, Surface.Width, Surface.Height});
            if (r.right <= r.left || r.bottom <= r.top) continue;
            const size_t w = static_cast<size_t>(r.right - r.left);
            std::uint32_t* to = m.Pixels.data() + static_cast<size_t>(r.top) * m.Width + r.left;
            // Stride counts pixels, not bytes, and may exceed the width. With a width of 100 and a
            // stride of 128, a rectangle at top 2, left 5 starts at 205 in the mirror and at 261
            // in the surface.
            const std::uint32_t* from = Surface.Pixels + static_cast<size_t>(r.top) * Surface.Stride + r.left;
            if (w == static_cast<size_t>(m.Width) && Surface.Stride == m.Width) {
                // Whole rows are one run in both: a full repaint is one copy, not one per row.
                std::memcpy(to, from, w * static_cast<size_t>(r.bottom - r.top) * sizeof(std::uint32_t));
                continue;
            }
            for (LONG y = r.top; y < r.bottom; ++y, to += m.Width, from += Surface.Stride)
                std::memcpy(to, from, w * sizeof(std::uint32_t));
        }
    }

    bool PollEvent(TInputEvent& Out) override {
        if (FEvents.empty()) return false;
        Out = FEvents.front();
        FEvents.pop_front();
        return true;
    }

    // True means the caller should look again, for an event or a passed deadline; false means
    // nothing more will come. Queued events go first, then granted time, and the feeder is asked
    // only when both are used up.
    bool WaitEvent(std::optional<std::uint64_t> DeadlineMs) override {
        if (!FEvents.empty()) return true;
        if (FBanked > FNow) {
            // Time handed over by the feeder passes in steps, stopping at each
            // deadline so timers fire at their own times.
            std::uint64_t to = DeadlineMs ? std::min(std::max(*DeadlineMs, FNow), FBanked) : FBanked;
            // From 100 with 500 banked, a deadline of 250 stops the clock at 250, a past deadline
            // of 50 leaves it at 100, and no deadline takes it to 500.
            FNow = to;
            return true;
        }
        if (DeadlineMs && *DeadlineMs <= FNow) return true;
        // A wait started from within the feeder gets false instead of calling the feeder again,
        // which could recurse without end.
        if (!FFeeder || FFeederDepth > 0) return false;
        ++FFeederDepth;
        std::function<bool()> feeder = FFeeder; // it may replace itself
        bool more = false;
        {
            // The depth must drop however the feeder ends, or later waits would never call it and
            // injected events would stay unpumped.
            win::ScopeExit Done([&] { --FFeederDepth; });
            more = feeder();
        }
        return more;
    }

    std::uint64_t NowMs() override { return FNow; }

    void Beep(UINT Type) override { FBeeps.push_back(Type); }
    void SetClipboardText(const std::string& Text) override {
        FClipboard = Text;
        FHasClipboard = true;
    }
    std::string GetClipboardText() override { return FClipboard; }
    bool HasClipboardText() override { return FHasClipboard; }
    void SetPrimarySelection(const std::string& Text) override { FPrimary = Text; }
    std::string GetPrimarySelection() override { return FPrimary; }
    void SetCursorShape(int Shape) override { FCursorShape = Shape; }
    void WarpPointer(POINT Pos) override { FPointer = Pos; }
    void SetMouseCapture(bool) override {}
    void SetTextInputRect(HWND Wnd, const RECT& ScreenRect) override {
        FTextInputWnd = Wnd;
        FTextInputRect = ScreenRect;
    }

    // FFeederDepth is left alone on purpose of balance: a reset made inside the feeder is still
    // followed by the decrement in WaitEvent.
    void Reset() override {
        FScreen = DefaultScreen;
        FNow = FBanked = 0;
        FEvents.clear();
        FBeeps.clear();
        FClipboard.clear();
        FHasClipboard = false;
        FPrimary.clear();
        FCursorShape = 0;
        FFeeder = nullptr;
        FWindows.clear();
        FPresents.clear();
        FPresentRects.clear();
        FKeepPixels = false;
        FPointer = {};
        FTextInputWnd = nullptr;
        FTextInputRect = {};
        FPixelsPerInch = 96;
    }

    // Driving.
    void Queue(const TInputEvent& E) { FEvents.push_back(E); }
    bool InFeeder() const { return FFeederDepth > 0; }

    SIZE FScreen = DefaultScreen;
    // Written by injected moves and by WarpPointer alike, so a button press after a warp lands at
    // the warped position.
    POINT FPointer;
    std::uint64_t FNow = 0;
    // The clock value up to which FNow may run, not an amount left over; equal to FNow when no
    // time is waiting.
    std::uint64_t FBanked = 0;
    std::vector<UINT> FBeeps;
    std::function<bool()> FFeeder;
    // What was presented since TakePresents: windows and the ranges of their
    // dirty rectangles, kept flat so that a present allocates nothing once
    // the lists have grown.
    struct TPresentRange {
        HWND Window;
        size_t First;
        size_t Count;
    };
    std::vector<TPresentRange> FPresents;
    std::vector<RECT> FPresentRects;
    bool FKeepPixels = false;
    HWND FTextInputWnd = nullptr;
    RECT FTextInputRect;
    int FPixelsPerInch = 96;

    struct TMirror {
        TTopLevelInfo Info;
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    std::map<HWND, TMirror> FWindows;

private:
    std::deque<TInputEvent> FEvents;
    std::string FClipboard;
    // Kept apart from the text so that a clipboard set to an empty string still counts as having
    // text.
    bool FHasClipboard = false;
    std::string FPrimary;
    int FCursorShape = 0;
    int FFeederDepth = 0;
};

THeadlessBackend* Headless() {
    // Backend() starts a backend if none runs yet, so even a mere query can do that. The result is
    // null when the running backend is another one.
    return dynamic_cast<THeadlessBackend*>(&Backend());
}

// Queues the event; outside the feeder the pump then handles it at once.
void Inject(TInputEvent E) {
    THeadlessBackend* h = Headless();
    if (!h) return;
    h->Queue(E);
    // Inside the feeder the event stays queued for the wait that called the feeder, which returns
    // to its own loop to read it.
    if (!h->InFeeder()) PumpMessages();
}

// Buttons and wheel act where the last injected move left the pointer, which
// may be ahead of what the window system has handled yet (inside the feeder).
void InjectPointer(TInputKind Kind, TMouseButton Button = TMouseButton::Left, int WheelDelta = 0) {
    THeadlessBackend* h = Headless();
    if (!h) return;
    TInputEvent e;
    e.Kind = Kind;
    e.Pos = h->FPointer;
    e.Button = Button;
    e.WheelDelta = WheelDelta;
    Inject(e);
}

} // namespace

std::unique_ptr<TBackend> CreateHeadlessBackend() {
    return std::make_unique<THeadlessBackend>();
}

namespace headless {

bool IsActive() {
    return Headless() != nullptr;
}

void SetScreenSize(int Width, int Height) {
    if (THeadlessBackend* h = Headless()) h->FScreen = {std::max(Width, 1), std::max(Height, 1)};
}

void MovePointer(int X, int Y) {
    THeadlessBackend* h = Headless();
    if (!h) return;
    // Set before injecting, because InjectPointer takes the event's position from here.
    h->FPointer = {X, Y};
    InjectPointer(TInputKind::PointerMove);
}

void ButtonDown(TMouseButton Button) {
    InjectPointer(TInputKind::ButtonDown, Button);
}
void ButtonUp(TMouseButton Button) {
    InjectPointer(TInputKind::ButtonUp, Button);
}

// Outside the feeder each step is pumped before the next, so handlers of the move and the press
// have run by the time the button goes up.
void Click(int X, int Y, TMouseButton Button) {
    MovePointer(X, Y);
    ButtonDown(Button);
    ButtonUp(Button);
}

void Wheel(int Delta) {
    InjectPointer(TInputKind::Wheel, TMouseButton::Left, Delta);
}

void KeyDown(WORD VirtKey, bool Repeat) {
    TInputEvent e;
    e.Kind = TInputKind::KeyDown;
    e.VirtKey = VirtKey;
    e.Repeat = Repeat;
    Inject(e);
}

void KeyUp(WORD VirtKey) {
    TInputEvent e;
    e.Kind = TInputKind::KeyUp;
    e.VirtKey = VirtKey;
    Inject(e);
}

void Key(WORD VirtKey) {
    KeyDown(VirtKey);
    KeyUp(VirtKey);
}

namespace {

// Decodes UTF-8; each malformed byte becomes one U+FFFD.
std::vector<char32_t> CodePoints(const std::string& Text) {
    std::vector<char32_t> out;
    size_t i = 0, n = Text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(Text[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or a byte that cannot
        // start a sequence.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(Text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        constexpr char32_t MinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values beyond Unicode and surrogates. C0 80 decodes to 0, below
        // the 0x80 that two bytes must reach.
        if (ok && (cp < MinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad byte only that byte is skipped, so E2 41 yields U+FFFD and then a proper A.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

} // namespace

void TypeText(const std::string& Utf8) {
    for (char32_t cp : CodePoints(Utf8)) {
        // Control characters come from keys on a real keyboard; type them so.
        switch (cp) {
        case U'\b': Key(VK_BACK); continue;
        case U'\t': Key(VK_TAB); continue;
        case U'\r':
        // A CR LF pair presses Return twice, since each character is handled alone.
        case U'\n': Key(VK_RETURN); continue;
        case U'\x1b': Key(VK_ESCAPE); continue;
        default: break;
        }
        if (cp < 32 || cp == 127) continue;
        TInputEvent e;
        e.Kind = TInputKind::Text;
        e.CodePoint = cp;
        Inject(e);
    }
}

void SetPixelsPerInch(int Value) {
    if (THeadlessBackend* h = Headless()) h->FPixelsPerInch = std::clamp(Value, 24, 960);
}

void Compose(const std::string& Utf8, int Cursor) {
    TInputEvent e;
    e.Kind = TInputKind::Compose;
    e.Text = Utf8;
    e.Cursor = Cursor;
    Inject(e);
}

void DropText(int X, int Y, const std::string& Utf8) {
    TInputEvent e;
    e.Kind = TInputKind::DropText;
    // The drop carries its own position and leaves FPointer unchanged, so a later button press
    // still acts at the old place.
    e.Pos = {X, Y};
    e.Text = Utf8;
    Inject(e);
}

void DropFiles(int X, int Y, const std::vector<std::string>& Paths) {
    TInputEvent e;
    e.Kind = TInputKind::DropFiles;
    e.Pos = {X, Y};
    e.Files = Paths;
    Inject(e);
}

// Out is left untouched when the headless backend is not running.
HWND TextInputRect(RECT& Out) {
    THeadlessBackend* h = Headless();
    if (!h) return nullptr;
    Out = h->FTextInputRect;
    return h->FTextInputWnd;
}

void SetAppFocus(bool Focused) {
    TInputEvent e;
    e.Kind = Focused ? TInputKind::Activate : TInputKind::Deactivate;
    Inject(e);
}

void ActivateWindow(HWND Wnd) {
    TInputEvent e;
    e.Kind = TInputKind::Activate;
    e.Window = Wnd;
    Inject(e);
}

void RequestClose(HWND Wnd) {
    TInputEvent e;
    e.Kind = TInputKind::Close;
    e.Window = Wnd;
    Inject(e);
}

void AdvanceTime(std::uint64_t Ms) {
    THeadlessBackend* h = Headless();
    if (!h) return;
    // Grants add up: two calls of 50 inside the feeder at time 100 bank 150, then 200.
    h->FBanked = std::max(h->FBanked, h->FNow) + Ms;
    if (h->InFeeder()) return; // the waiting loop steps through it
    // Step from one due time to the next, handling everything due at each.
    for (int guard = 0; guard < 1000000; ++guard) {
        PumpMessages();
        std::optional<std::uint64_t> next = NextTimerDue();
        if (std::optional<std::uint64_t> blink = CaretNextBlink())
            next = next ? std::min(*next, *blink) : *blink;
        // Stops when nothing is due within the grant, or when something is still due after
        // pumping, where the clock could not move on. With a timer every 30 ms, advancing 100 from
        // 0 stops at 30, 60 and 90.
        if (!next || *next > h->FBanked || *next <= h->FNow) break;
        h->FNow = *next;
    }
    // Covers the rest after the last due time, such as 90 to 100.
    h->FNow = h->FBanked;
    PumpMessages();
}

std::uint64_t Now() {
    THeadlessBackend* h = Headless();
    return h ? h->FNow : 0;
}

int BeepCount() {
    THeadlessBackend* h = Headless();
    return h ? static_cast<int>(h->FBeeps.size()) : 0;
}

std::vector<UINT> Beeps() {
    THeadlessBackend* h = Headless();
    return h ? h->FBeeps : std::vector<UINT>{};
}

void SetIdleFeeder(std::function<bool()> Feeder) {
    if (THeadlessBackend* h = Headless()) h->FFeeder = std::move(Feeder);
}

bool InFeeder() {
    THeadlessBackend* h = Headless();
    return h && h->InFeeder();
}

std::vector<TPresentRecord> TakePresents() {
    THeadlessBackend* h = Headless();
    if (!h) return {};
    std::vector<TPresentRecord> out;
    out.reserve(h->FPresents.size());
    for (const auto& p : h->FPresents) {
        const auto first = h->FPresentRects.begin() + static_cast<std::ptrdiff_t>(p.First);
        out.push_back({p.Window, std::vector<RECT>(first, first + static_cast<std::ptrdiff_t>(p.Count))});
    }
    // Both lists must be emptied together, as the ranges index into the rectangles.
    h->FPresents.clear();
    h->FPresentRects.clear();
    return out;
}

void KeepPresentedPixels(bool On) {
    THeadlessBackend* h = Headless();
    if (!h) return;
    h->FKeepPixels = On;
    if (!On)
        for (auto& [wnd, m] : h->FWindows) {
            // A zero size makes PresentedPixel answer CLR_INVALID and forces a fresh buffer at the
            // next kept present.
            m.Width = m.Height = 0;
            m.Pixels = {};
        }
}

COLORREF PresentedPixel(HWND Wnd, int X, int Y) {
    THeadlessBackend* h = Headless();
    if (!h) return CLR_INVALID;
    auto it = h->FWindows.find(Wnd);
    if (it == h->FWindows.end() || X < 0 || Y < 0 || X >= it->second.Width || Y >= it->second.Height)
        return CLR_INVALID;
    // Parts of a mirror that no present has covered since its last resize read as pixel value 0.
    return ColorFromPixel(it->second.Pixels[static_cast<size_t>(Y) * it->second.Width + X]);
}

} // namespace headless

} // namespace win
