// SPDX-License-Identifier: MIT
// The SDL backend on SDL's dummy video driver: the SDL twins of top-level
// windows, presenting with the scale, SDL events turned into input, the clock,
// clipboard, beep, options and the fallback when no display opens.
#include "testing/DisplaySession.h"
#include "win/HeadlessBackend.h"
#include "win/Surface.h"
#include "win/Windows.h"
#include "win/backend/sdl/SdlApi.h"
#include "win/backend/sdl/SdlBackend.h"
#include "win/backend/sdl/SdlInternal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace win;

// Runs the SDL backend on a driver without a screen: tests make windows with the window system's
// calls, push made-up SDL events, and read back the SDL window, its pixels or the resulting input
// events. The fixture restarts the backend with chosen options, going through headless so that the
// previous one is gone. Events are consumed in two ways: Take polls the backend directly and keeps
// the input from the windows, while PumpMessages carries it to them and presents what was painted.
// Key mapping, density parsing, fallback and library loading are tested without the fixture.
LRESULT PlainProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// Windows that allow outer sizes from 120x90 to 300 wide (no limit in height).
LRESULT LimitedProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(LParam);
        // These are outer sizes, frame included. Under a desktop's frame the SDL window holds only
        // the client area, so the backend has to convert them.
        info->ptMinTrackSize = {120, 90};
        info->ptMaxTrackSize = {300, 0};
        return 0;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

class SdlTest : public ::testing::Test {
protected:
    // With scale 1 and our own frames, one SDL pixel is one window pixel and the SDL window covers
    // the outer rectangle, so most tests can compare coordinates directly.
    void SetUp() override { Start({1, TSdlFrames::Own}); }
    void TearDown() override {
        // Backend, options and environment are shared by the whole process. Windows go first, then
        // the SDL backend, and only then are the options put back to their defaults.
        ResetWindowSystem();
        InitBackend("headless");
        SetSdlOptions({});
        unsetenv("VANTREL_SCALE");
        unsetenv("SDL_AUDIODRIVER");
    }

    // May be called again inside a test to change options; every window made before is gone
    // afterwards, and so are the SDL windows and surfaces taken from it.
    void Start(TSdlOptions Options) {
        ResetWindowSystem();
        InitBackend("headless"); // the previous SDL backend goes first
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Options and driver variable must be set before InitBackend, since they take part in
        // starting the backend.
        SetSdlOptions(Options);
        ASSERT_TRUE(InitBackend("sdl"));
        ASSERT_STREQ(GetBackendName(), "sdl");
        WNDCLASS c;
        // The class may still be registered from an earlier test in this process, so it is
        // registered only when it cannot be found.
        if (!GetClassInfo(nullptr, "sdlplain", &c)) {
            c.lpfnWndProc = PlainProc;
            c.lpszClassName = "sdlplain";
            c.style = CS_DBLCLKS;
            c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
            RegisterClass(&c);
        }
    }

    // R holds edges, not a size: {40, 30, 240, 130} makes a window of 200x100 at 40,30, and its
    // title is also what dumps and SDL show.
    static HWND Make(DWORD Style, DWORD ExStyle, RECT R, const char* Title = "Form") {
        return CreateWindowEx(ExStyle, "sdlplain", Title, Style, R.left, R.top, R.right - R.left,
                              R.bottom - R.top, nullptr, nullptr, nullptr, nullptr);
    }

    static SDL_Rect Geometry(SDL_Window* W) {
        SDL_Rect r{};
        SDL_GetWindowPosition(W, &r.x, &r.y);
        SDL_GetWindowSize(W, &r.w, &r.h);
        return r;
    }

    // Everything the backend makes of the SDL events waiting now.
    static std::vector<TInputEvent> Take() {
        // Does not wait: it polls until nothing is left. Tests also call it just to discard the
        // events that making a window causes, so that later counts cover only what they pushed.
        std::vector<TInputEvent> out;
        TInputEvent e;
        while (Backend().PollEvent(e))
            out.push_back(e);
        return out;
    }

    static void PushWindowEvent(SDL_Window* W, Uint8 Event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // SDL events name their window by id, not by pointer. SDL_PushEvent copies the event, so
        // the local one may go out of scope.
        e.window.windowID = SDL_GetWindowID(W);
        e.window.event = Event;
        SDL_PushEvent(&e);
    }
    // X and Y count SDL pixels from the SDL window's corner, so under a scale of 2 the point 40,60
    // means 20,30 in window pixels.
    static void PushButton(SDL_Window* W, Uint32 Type, Uint8 Button, int X, int Y) {
        SDL_Event e{};
        e.type = Type;
        e.button.windowID = SDL_GetWindowID(W);
        e.button.button = Button;
        e.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = X;
        e.button.y = Y;
        SDL_PushEvent(&e);
    }
    // The modifiers travel in the event itself and leave SDL's global modifier state alone; text
    // events carry none, which is why a test of typed text sets that state separately.
    static void PushKey(Uint32 Type, SDL_Keycode Key, SDL_Scancode Scan, Uint16 Mods, bool Repeat = false) {
        SDL_Event e{};
        e.type = Type;
        e.key.keysym.sym = Key;
        e.key.keysym.scancode = Scan;
        e.key.keysym.mod = Mods;
        e.key.repeat = Repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void PushText(const char* Text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event keeps its text in a small fixed array; a longer text would be cut, so tests
        // push short ones.
        SDL_strlcpy(e.text.text, Text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
};

// ---- Windows ----------------------------------------------------------------------------------------

TEST_F(SdlTest, EachTopLevelWindowHasAnSdlWindowThatFollowsIt) {
    HWND form = Make(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, {40, 30, 240, 130}, "First title");
    HWND child = CreateWindowEx(0, "sdlplain", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, form, nullptr,
                                nullptr, nullptr);
    SDL_Window* w = SdlWindowOf(form);
    ASSERT_TRUE(w);
    EXPECT_EQ(SdlWindowOf(child), nullptr); // children live on their form's surface
    SDL_Rect g = Geometry(w);
    EXPECT_EQ(g.x, 40);
    EXPECT_EQ(g.y, 30);
    EXPECT_EQ(g.w, 200);
    EXPECT_EQ(g.h, 100);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "First title");
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN);

    SetWindowText(form, "Second title");
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Second title");
    // MoveWindow takes a width and a height after the position, so 150 and 90 are the size
    // expected below, not the right and bottom edges.
    MoveWindow(form, 70, 60, 150, 90, TRUE);
    g = Geometry(w);
    EXPECT_EQ(g.x, 70);
    EXPECT_EQ(g.y, 60);
    EXPECT_EQ(g.w, 150);
    EXPECT_EQ(g.h, 90);
    ShowWindow(form, SW_HIDE);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
    ShowWindow(form, SW_SHOW);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN);
    DestroyWindow(form);
    // The lookup must forget a destroyed form, or its old handle would still lead to an SDL
    // window.
    EXPECT_EQ(SdlWindowOf(form), nullptr);
}

TEST_F(SdlTest, TheKindOfWindowChoosesTheSdlWindowKind) {
    // Only these bits are compared. Others, such as shown or focused, say nothing about the kind
    // of window. Within the mask the match is exact, so an extra flag fails as well as a missing
    // one.
    constexpr Uint32 Kinds = SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                             SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_UTILITY | SDL_WINDOW_RESIZABLE;
    struct TRow {
        const char* Name;
        TSdlFrames Frames;
        DWORD Style;
        DWORD ExStyle;
        Uint32 Flags;
        bool ShowsClientOnly; // the desktop's frame stands in for ours
    } rows[] = {
        {"drop-down list", TSdlFrames::Desktop, WS_POPUP | WS_BORDER, WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
         SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR,
         false},
        {"tool window form", TSdlFrames::Desktop, WS_CAPTION | WS_BORDER | WS_SYSMENU, WS_EX_TOOLWINDOW,
         SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR, true},
        {"sizeable form", TSdlFrames::Desktop, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0,
         SDL_WINDOW_RESIZABLE, true},
        {"form without border", TSdlFrames::Desktop, WS_POPUP, 0, SDL_WINDOW_BORDERLESS, false},
        {"form framed by us", TSdlFrames::Own, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0,
         SDL_WINDOW_BORDERLESS, false},
    };
    for (const TRow& row : rows) {
        // Restarting for each row both applies its frame option and removes the window of the row
        // before.
        Start({1, row.Frames});
        HWND wnd = Make(row.Style | WS_VISIBLE, row.ExStyle, {10, 10, 110, 60});
        SDL_Window* w = SdlWindowOf(wnd);
        ASSERT_TRUE(w) << row.Name;
        EXPECT_EQ(SDL_GetWindowFlags(w) & Kinds, row.Flags) << row.Name;
        // The client area is the same either way; only what the twin shows differs.
        RECT client;
        GetClientRect(wnd, &client);
        POINT origin{0, 0};
        ClientToScreen(wnd, &origin);
        SDL_Rect g = Geometry(w);
        if (row.ShowsClientOnly) {
            EXPECT_EQ(g.x, origin.x) << row.Name;
            EXPECT_EQ(g.y, origin.y) << row.Name;
            EXPECT_EQ(g.w, client.right) << row.Name;
            EXPECT_EQ(g.h, client.bottom) << row.Name;
            // The outer width is 100, so a smaller client proves that a frame was taken off;
            // without this the geometry checks could hold for a window with no frame at all.
            EXPECT_LT(client.right, 100) << row.Name;
            // The twin's corner is the client area's.
            Take();
            PushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
            std::vector<TInputEvent> got = Take();
            ASSERT_FALSE(got.empty()) << row.Name;
            // Only the last event is looked at, as others may come before the press. Adding the
            // outer corner instead of the client's would give 10,10 here.
            EXPECT_EQ(got.back().Pos.x, origin.x) << row.Name;
            EXPECT_EQ(got.back().Pos.y, origin.y) << row.Name;
        } else {
            EXPECT_EQ(g.x, 10) << row.Name;
            EXPECT_EQ(g.w, 100) << row.Name;
        }
    }
}

// ---- Presenting ----------------------------------------------------------------------------------------

TEST_F(SdlTest, PresentingCopiesOnlyWhatWasPaintedEachPixelScaled) {
    for (int scale : {1, 3}) {
        Start({scale, TSdlFrames::Own});
        HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {20, 10, 60, 40});
        // 40x30 window pixels, so at scale 3 the SDL surface must be 120x90. Pumping paints the
        // window and presents it before the pixels are read.
        PumpMessages();
        SDL_Window* w = SdlWindowOf(wnd);
        ASSERT_TRUE(w);
        SDL_Surface* s = SDL_GetWindowSurface(w);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, 40 * scale);
        ASSERT_EQ(s->h, 30 * scale);
        // The pitch is in bytes and may exceed the width, so it is divided by the 4 bytes of a
        // pixel to step by rows. The mask drops the top byte, which holds no colour.
        auto at = [&](int X, int Y) {
            return static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(Y) * (s->pitch / 4) + X] &
                   0xFFFFFF;
        };
        const Uint32 window = PixelFromColor(GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(at(0, 0), window) << scale;
        EXPECT_EQ(at(40 * scale - 1, 30 * scale - 1), window) << scale;

        // Poison what SDL holds, then paint one small area: only it comes back.
        SDL_FillRect(s, nullptr, 0xFF00FF);
        HDC dc = GetDC(wnd);
        RECT r{5, 6, 9, 8};
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        ReleaseDC(wnd, dc);
        PumpMessages();
        const Uint32 highlight = PixelFromColor(GetSysColor(COLOR_HIGHLIGHT));
        // At scale 3 the rectangle 5,6 to 9,8 fills SDL pixels 15 to 26 across and 18 to 23 down.
        // The checks take its first and last pixel, then 27,24 and 14,18 just outside, where the
        // poison must remain.
        EXPECT_EQ(at(5 * scale, 6 * scale), highlight) << scale;
        EXPECT_EQ(at(9 * scale - 1, 8 * scale - 1), highlight) << scale;
        EXPECT_EQ(at(9 * scale, 8 * scale), 0xFF00FFu) << scale;
        // A presented area rounded outwards, or the whole window copied again, would overwrite the
        // poison here.
        EXPECT_EQ(at(5 * scale - 1, 6 * scale), 0xFF00FFu) << scale;
        EXPECT_EQ(at(0, 0), 0xFF00FFu) << scale;
    }
}

TEST_F(SdlTest, UnderADesktopsFrameOnlyTheClientAreaIsPresented) {
    Start({2, TSdlFrames::Desktop});
    HWND wnd = Make(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE, 0, {20, 10, 120, 80});
    PumpMessages();
    SDL_Surface* s = SDL_GetWindowSurface(SdlWindowOf(wnd));
    ASSERT_TRUE(s);
    RECT client;
    GetClientRect(wnd, &client);
    // The SDL surface has the client's width, doubled by the scale; the frame drawn by the desktop
    // has no place in it.
    ASSERT_EQ(s->w, client.right * 2);
    SDL_FillRect(s, nullptr, 0xFF00FF);
    HDC dc = GetDC(wnd); // client coordinates
    RECT r{0, 0, 3, 2};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    ReleaseDC(wnd, dc);
    PumpMessages();
    auto at = [&](int X, int Y) {
        return static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(Y) * (s->pitch / 4) + X] & 0xFFFFFF;
    };
    // The 3x2 rectangle becomes 6x4 SDL pixels: 0,0 and 5,3 are its corners and 6,0 is the first
    // pixel outside. Presenting at the outer window's offset would shift it by the frame.
    EXPECT_EQ(at(0, 0), PixelFromColor(GetSysColor(COLOR_HIGHLIGHT))) << "the client's corner at the twin's";
    EXPECT_EQ(at(5, 3), PixelFromColor(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(at(6, 0), 0xFF00FFu);
}

TEST_F(SdlTest, AResizableWindowTellsTheDesktopItsSizeLimits) {
    Start({1, TSdlFrames::Desktop});
    WNDCLASS c{};
    if (!GetClassInfo(nullptr, "sdllimited", &c)) {
        c.lpfnWndProc = LimitedProc;
        c.lpszClassName = "sdllimited";
        RegisterClass(&c);
    }
    HWND wnd =
        CreateWindowEx(0, "sdllimited", "Limited", WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE, 20,
                       10, 200, 150, nullptr, nullptr, nullptr, nullptr);
    SDL_Window* w = SdlWindowOf(wnd);
    ASSERT_TRUE(w);
    RECT outer, client;
    GetWindowRect(wnd, &outer);
    GetClientRect(wnd, &client);
    // What the frame adds to the client area, measured on this window and then taken off the outer
    // limits.
    const int frameW = (outer.right - outer.left) - client.right;
    const int frameH = (outer.bottom - outer.top) - client.bottom;
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    SDL_GetWindowMinimumSize(w, &minW, &minH);
    SDL_GetWindowMaximumSize(w, &maxW, &maxH);
    // The twin is the client area: its limits are the outer ones less the frame.
    EXPECT_EQ(minW, 120 - frameW);
    EXPECT_EQ(minH, 90 - frameH);
    EXPECT_EQ(maxW, 300 - frameW);
    // The window answers 0 for its greatest height. That has to become a large number for SDL;
    // taking the frame off the 0 would give a negative limit.
    EXPECT_GE(maxH, 4096) << "no limit in height";
}

TEST_F(SdlTest, ExposedWindowsArePresentedWhole) {
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 30, 20});
    PumpMessages();
    SDL_Surface* s = SDL_GetWindowSurface(SdlWindowOf(wnd));
    SDL_FillRect(s, nullptr, 0xFF00FF);
    // Nothing was painted since the surface was filled, so presenting painted areas alone would
    // leave the poison; the expose event must bring back the window's stored pixels.
    PushWindowEvent(SdlWindowOf(wnd), SDL_WINDOWEVENT_EXPOSED);
    PumpMessages();
    EXPECT_EQ(static_cast<const Uint32*>(s->pixels)[0] & 0xFFFFFF, PixelFromColor(GetSysColor(COLOR_WINDOW)));
}

// ---- Input ----------------------------------------------------------------------------------------------

TEST_F(SdlTest, PointerEventsComeInScreenCoordinatesOfTheWindowSystem) {
    Start({2, TSdlFrames::Own});
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {100, 50, 200, 150});
    SDL_Window* w = SdlWindowOf(wnd);
    Take();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(w);
    motion.motion.x = 21; // SDL pixels: 10 window pixels and a half
    motion.motion.y = -3; // above the window, as under a capture
    SDL_PushEvent(&motion);
    PushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 60);
    PushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 40, 60);
    PushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 40, 60); // no such button here
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(w);
    wheel.wheel.preciseY = 0.5f; // half notches add up
    SDL_PushEvent(&wheel);
    SDL_PushEvent(&wheel);
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);

    std::vector<TInputEvent> got = Take();
    // Seven SDL events give five: the extra button yields nothing, and the two half notches make
    // one wheel event.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].Kind, TInputKind::PointerMove);
    EXPECT_EQ(got[0].Pos.x, 110);
    // Halving rounds down, not towards zero: -3 becomes -2, and 50 - 2 = 48. Rounding towards zero
    // would give 49, making the pixels on both sides of the window's edge fall together.
    EXPECT_EQ(got[0].Pos.y, 48);
    EXPECT_EQ(got[1].Kind, TInputKind::ButtonDown);
    EXPECT_EQ(got[1].Button, TMouseButton::Right);
    // 40 / 2 + 100 = 120 across and 60 / 2 + 50 = 80 down.
    EXPECT_EQ(got[1].Pos.x, 120);
    EXPECT_EQ(got[1].Pos.y, 80);
    EXPECT_EQ(got[2].Kind, TInputKind::ButtonUp);
    EXPECT_EQ(got[3].Kind, TInputKind::Wheel);
    // 0.5 + 0.5 makes one full notch, which is 120. The flipped event after it turns a positive
    // step into -120.
    EXPECT_EQ(got[3].WheelDelta, 120);
    EXPECT_EQ(got[3].Pos.x, 120); // where the pointer was last
    EXPECT_EQ(got[4].WheelDelta, -120);
}

TEST_F(SdlTest, MotionNobodySawYetIsMerged) {
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
    Take();
    for (int x = 0; x < 50; ++x) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(SdlWindowOf(wnd));
        motion.motion.x = x;
        SDL_PushEvent(&motion);
    }
    // The press comes after all the motion, so merging must keep the last position, 49, and
    // deliver it before the press; otherwise the button would go down at an outdated place.
    PushButton(SdlWindowOf(wnd), SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 49, 0);
    std::vector<TInputEvent> got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Pos.x, 49);
    EXPECT_EQ(got[1].Kind, TInputKind::ButtonDown);
}

TEST_F(SdlTest, CompositionsAndDropsComeAsTheirOwnEvents) {
    Start({});
    HWND form = Make(WS_POPUP | WS_VISIBLE, 0, {10, 10, 110, 60});
    ASSERT_TRUE(SdlWindowOf(form));
    Take();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "ni", sizeof e.edit.text);
    e.edit.start = 1;
    SDL_PushEvent(&e);
    auto pushDrop = [](Uint32 Type, const char* Item) {
        SDL_Event d{};
        d.type = Type;
        d.drop.file = Item ? SDL_strdup(Item) : nullptr; // the backend frees it, as SDL's own
        SDL_PushEvent(&d);
    };
    // This text stands outside a begin and complete pair and is delivered by itself, whereas the
    // files between the pair are collected into one event with both paths.
    pushDrop(SDL_DROPTEXT, "some text");
    pushDrop(SDL_DROPBEGIN, nullptr);
    pushDrop(SDL_DROPFILE, "/tmp/one");
    pushDrop(SDL_DROPFILE, "/tmp/two");
    pushDrop(SDL_DROPCOMPLETE, nullptr);
    std::vector<TInputEvent> got = Take();
    // Six SDL events give three: the begin and complete markers only delimit the files and make no
    // events of their own.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Kind, TInputKind::Compose);
    EXPECT_EQ(got[0].Text, "ni");
    EXPECT_EQ(got[0].Cursor, 1);
    EXPECT_EQ(got[1].Kind, TInputKind::DropText);
    EXPECT_EQ(got[1].Text, "some text");
    EXPECT_EQ(got[2].Kind, TInputKind::DropFiles);
    EXPECT_EQ(got[2].Files, (std::vector<std::string>{"/tmp/one", "/tmp/two"}));
}

TEST_F(SdlTest, KeysComeWithTheirModifiersAndTextAsCodePoints) {
    Take();
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, true);
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0); // no virtual key: dropped
    PushText("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");           // A, é, €, an emoji
    std::vector<TInputEvent> got = Take();
    // Three keys and four characters. The single text event holds 1 + 2 + 3 + 4 bytes of UTF-8 and
    // must be split by code point, not by byte.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].Kind, TInputKind::KeyDown);
    // Left and right keys are not told apart: left Shift comes as the general VK_SHIFT.
    EXPECT_EQ(got[0].VirtKey, VK_SHIFT);
    EXPECT_EQ(got[0].Mods, ModShift);
    EXPECT_EQ(got[1].VirtKey, 'A');
    EXPECT_TRUE(got[1].Repeat);
    EXPECT_EQ(got[2].Kind, TInputKind::KeyUp);
    std::u32string text;
    for (size_t i = 3; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Kind, TInputKind::Text);
        text += got[i].CodePoint;
    }
    EXPECT_EQ(text, U"A\u00E9\u20AC\U0001F600");
}

TEST_F(SdlTest, TextTypedWithCtrlOrLeftAltIsNoText) {
    struct TRow {
        const char* Name;
        SDL_Keymod Mods;
        bool Typed;
    } rows[] = {
        {"no modifier", KMOD_NONE, true},
        {"shift", KMOD_LSHIFT, true},
        {"ctrl", KMOD_LCTRL, false},
        {"left alt", KMOD_LALT, false},
        {"AltGr as the right Alt", KMOD_RALT, true},
        {"AltGr as Ctrl+Alt", static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RALT), true},
    };
    for (const TRow& row : rows) {
        Take();
        // An SDL text event has no modifiers of its own, so the backend can only go by SDL's
        // current state. It must be set before Take translates the event.
        SDL_SetModState(row.Mods);
        PushText("x");
        // Right Alt counts as AltGr, which types characters on many layouts, so its text is kept
        // even together with Ctrl; Ctrl or left Alt alone suppresses it.
        EXPECT_EQ(Take().size(), row.Typed ? 1u : 0u) << row.Name;
    }
    // The modifier state is global to SDL and would otherwise spoil text in later tests.
    SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlTest, WindowEventsBecomeCloseExposeAndActivation) {
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 50, 50});
    HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {60, 0, 110, 50});
    SDL_Window* w = SdlWindowOf(wnd);
    Take();
    PushWindowEvent(w, SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(w, SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
    std::vector<TInputEvent> got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Kind, TInputKind::Close);
    EXPECT_EQ(got[0].Window, wnd);
    EXPECT_EQ(got[1].Kind, TInputKind::Expose);
    EXPECT_EQ(got[2].Kind, TInputKind::Deactivate);

    // Only the last word of a batch counts: the application back, with the
    // window that has the focus now.
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    got = Take();
    // Gained, lost and gained again in one batch leave a single Activate, so the windows do not go
    // through states that are already over.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Kind, TInputKind::Activate);
    EXPECT_EQ(got[0].Window, wnd);
    // The active window gaining the focus again is no news; another of ours
    // taking it (Alt+Tab between forms) is.
    SetActiveWindow(wnd);
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Take().empty());
    PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SdlWindowOf(other), SDL_WINDOWEVENT_FOCUS_GAINED);
    got = Take();
    // The loss followed by another form's gain means the application kept the focus, so no
    // Deactivate may come before the Activate.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Kind, TInputKind::Activate);
    EXPECT_EQ(got[0].Window, other);
}

TEST_F(SdlTest, AClickAndTypingReachAnEditThroughTheWindowSystem) {
    HWND form = Make(WS_POPUP | WS_VISIBLE, 0, {10, 10, 210, 110});
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 21, form,
                               nullptr, nullptr, nullptr);
    HWND other = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 100, 21, form,
                                nullptr, nullptr, nullptr);
    // The focus starts on the other edit, so the typed text reaches the first one only if the
    // click really moves the focus.
    SetFocus(other);
    PumpMessages();
    SDL_Window* w = SdlWindowOf(form);
    // The form has no frame, so 20,15 is also a client position, inside the edit that covers 10,10
    // to 110,31.
    PushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 15);
    PushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 15);
    PushText("ok");
    // Text and key events are mixed on purpose: only if their order is kept does "ok", a backspace
    // and "!" become "o!".
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0);
    PushKey(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0);
    PushText("!");
    PumpMessages();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetWindowTextString(edit), "o!");
    EXPECT_EQ(GetWindowTextString(other), "");
}

TEST_F(SdlTest, AMoveByTheDesktopReachesTheWindowSystem) {
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {10, 20, 110, 70});
    SDL_Window* w = SdlWindowOf(wnd);
    PumpMessages();
    // As a window manager would: the window moves and grows, and SDL says so.
    SDL_SetWindowPosition(w, 300, 200);
    SDL_SetWindowSize(w, 120, 60);
    PushWindowEvent(w, SDL_WINDOWEVENT_MOVED);
    // A report within the grace time after our own request may be stale; it
    // is taken once that time is over.
    SDL_Delay(300);
    PumpMessages();
    RECT r;
    GetWindowRect(wnd, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    // The edges follow from the new position and size: 300 + 120 = 420 and 200 + 60 = 260.
    EXPECT_EQ(r.right, 420);
    EXPECT_EQ(r.bottom, 260);
    // Taking over the desktop's move must not make the backend send the window back to its old
    // place.
    SDL_Rect g = Geometry(w);
    EXPECT_EQ(g.x, 300);
    EXPECT_EQ(g.w, 120);
}

TEST(SdlKeys, KeysMapToVirtualKeys) {
    struct TRow {
        const char* Name;
        // Letters follow the key code, so the layout decides: A on the Q key gives 'A'. When the
        // code is no letter or digit of ours, the scan code's position decides: é on the key of
        // the 2 gives '2'.
        SDL_Keycode Key;
        SDL_Scancode Scan;
        // Num Lock matters for the keypad's digits and point, which turn into navigation keys
        // without it: 8 becomes VK_UP and 0 becomes VK_INSERT. Enter stays VK_RETURN.
        Uint16 Mods;
        WORD VirtKey;
    } rows[] = {
        {"letter", SDLK_q, SDL_SCANCODE_Q, 0, 'Q'},
        {"letter by layout (AZERTY A on the Q key)", SDLK_a, SDL_SCANCODE_Q, 0, 'A'},
        {"digit", SDLK_7, SDL_SCANCODE_7, 0, '7'},
        {"digit row of a layout without digits", 0xE9 /* é */, SDL_SCANCODE_2, 0, '2'},
        {"punctuation by position", 0xF9 /* ù */, SDL_SCANCODE_APOSTROPHE, 0, 0xDE},
        {"F5", SDLK_F5, SDL_SCANCODE_F5, 0, 0x74},
        {"F13", SDLK_F13, SDL_SCANCODE_F13, 0, 0x7C},
        {"return", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {"right control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL},
        {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, 0, VK_MENU},
        {"keypad 8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, 0x68},
        {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, VK_UP},
        {"keypad 0 without Num Lock", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_INSERT},
        {"keypad point without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, VK_RETURN},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, 0x6B},
        {"unknown", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(SdlKeyToVirtKey(row.Key, row.Scan, row.Mods), row.VirtKey) << row.Name;
}

// ---- Clock, clipboard, beep, options, choosing --------------------------------------------------------

TEST_F(SdlTest, WaitingEndsAtTheDeadlineOrAtAnEvent) {
    std::uint64_t deadline = Backend().NowMs() + 30;
    // The deadline is a time on the NowMs clock, not a duration, and reaching it also returns
    // true. The result therefore does not tell whether an event came; PollEvent does.
    EXPECT_TRUE(Backend().WaitEvent(deadline));
    EXPECT_GE(Backend().NowMs(), deadline);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0);
    EXPECT_TRUE(Backend().WaitEvent(std::nullopt)); // returns although no deadline is set
    TInputEvent e;
    EXPECT_TRUE(Backend().PollEvent(e));
    EXPECT_EQ(e.VirtKey, 'A');
}

TEST_F(SdlTest, TimersFireFromTheWallClock) {
    HWND wnd = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10});
    SetTimer(wnd, 1, 20, nullptr);
    std::uint64_t start = GetTickCount();
    MSG m;
    // The filter lets only WM_TIMER through, so painting or activation messages of the new window
    // cannot end the wait early.
    ASSERT_GT(GetMessage(&m, nullptr, WM_TIMER, WM_TIMER), 0);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_GE(GetTickCount() - start, 20u);
}

TEST_F(SdlTest, ClipboardTextGoesThereAndBack) {
    // The second text is split into two literals because a hex escape takes every hex digit that
    // follows: joined, the e would become part of \x9F.
    for (const char* text : {"plain",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC",
                             "two\nlines"}) {
        SetClipboardText(text);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_EQ(GetClipboardText(), text);
    }
}

TEST_F(SdlTest, BeepsAreCountedAndSilentWithoutASoundDevice) {
    for (const char* driver : {"no-such-audio", "dummy"}) {
        // The variable has to be set before the backend starts, so each driver gets a start of its
        // own.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Start({1, TSdlFrames::Own});
        testing::internal::CaptureStderr();
        EXPECT_TRUE(MessageBeep(MB_OK));
        EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << driver;
        // The count covers beeps asked for, heard or not, and begins again with each start, as the
        // second driver expects 2 and not 4.
        EXPECT_EQ(SdlBeepCount(), 2) << driver;
    }
}

TEST_F(SdlTest, PixelsAreMultipliedOnlyByTheOptionAndDensityComesFromTheEnvironment) {
    struct TRow {
        const char* Name;
        int Option;
        const char* Env;
        int Scale;
        int Dpi;
        bool Complains;
    } rows[] = {
        {"nothing set", 0, nullptr, 1, 96, false},
        {"twice the density, no pixel doubled", 0, "2", 1, 192, false},
        {"a fraction", 0, "1.25", 1, 120, false},
        {"one and a half", 0, "1.5", 1, 144, false},
        {"the option multiplies pixels", 2, nullptr, 2, 96, false},
        {"not a number", 0, "two", 1, 96, true},
        {"too large", 0, "40", 1, 96, true},
        {"below one", 0, "0.5", 1, 96, true},
    };
    for (const TRow& row : rows) {
        if (row.Env)
            setenv("VANTREL_SCALE", row.Env, 1);
        else
            unsetenv("VANTREL_SCALE");
        // The complaint about a bad value is printed while the backend starts, so capturing begins
        // before that.
        testing::internal::CaptureStderr();
        Start({row.Option, TSdlFrames::Own});
        std::string err = testing::internal::GetCapturedStderr();
        // The density must not touch the pixel scale: a factor of 2 in the environment still gives
        // scale 1. Only the option changes it, and 0 there stands for the plain size.
        EXPECT_EQ(SdlScale(), row.Scale) << row.Name;
        EXPECT_EQ(!err.empty(), row.Complains) << row.Name << ": " << err;
        SIZE screen = Backend().ScreenSize();
        SDL_Rect bounds;
        SDL_GetDisplayBounds(0, &bounds);
        // The screen is measured in window pixels, so a scale of 2 halves its width, while a
        // higher density leaves it alone.
        EXPECT_EQ(screen.cx, bounds.w / row.Scale) << row.Name;
        HDC dc = GetDC(nullptr);
        // The density is 96 times the factor: 1.25 gives 120 and 1.5 gives 144. A refused value
        // falls back to 96.
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), row.Dpi) << row.Name;
        ReleaseDC(nullptr, dc);
    }
}

TEST(SdlDensity, XftDpiIsReadFromTheResourceDatabase) {
    struct TRow {
        const char* Resources;
        // 0 means that no usable entry was found. A fraction is rounded to the nearest whole
        // number, so 139.7 gives 140.
        int Dpi;
    } rows[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size: 24\nXft.dpi: 144\nXft.antialias: 1\n", 144},
        {"Xft.dpi: 96\nXft.dpi: 120", 120}, // the last one counts
        {"Xft.dpi:\t139.7\n", 140},
        {"Xft.hinting: 1\n", 0},
        {"Xft.dpi: lots\n", 0},
        {"", 0},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(XftDpiFrom(row.Resources), row.Dpi) << row.Resources;
}

TEST(SdlChoice, ADisplayThatCannotOpenFallsBackToHeadlessWithOneLine) {
    ResetWindowSystem();
    InitBackend("headless");
    setenv("SDL_VIDEODRIVER", "no-such-video", 1);
    testing::internal::CaptureStderr();
    // The call succeeds although SDL could not open, because the headless backend took over. Only
    // the backend's name and SdlIsActive show what is running.
    EXPECT_TRUE(InitBackend("sdl"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(GetBackendName(), "headless");
    EXPECT_EQ(err.rfind("vantrel: no display (", 0), 0u) << err;
    // The first line break is also the last character, so exactly one line was printed.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_FALSE(SdlIsActive());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST(SdlChoice, AStaleDisplayIsNoDisplayThoughSdlWouldRunBlind) {
    // Nothing listens on this display: SDL settles for its offscreen driver,
    // whose windows nobody sees.
    ResetWindowSystem();
    InitBackend("headless");
    // With no driver named, SDL chooses for itself, which is the case where it may settle for one
    // that shows nothing.
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedDisplay = display ? display : "";
    setenv("DISPLAY", ":97", 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(InitBackend(""));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(GetBackendName(), "headless");
    EXPECT_TRUE(IsHeadlessFallback());
    EXPECT_EQ(GetHeadlessFallbackReason().rfind("cannot open display \":97\"", 0), 0u) << err;
    EXPECT_FALSE(SdlIsActive());
    // Asked for by name, the same driver is a choice, as these tests make it.
    setenv("SDL_VIDEODRIVER", "wayland,offscreen", 1);
    EXPECT_TRUE(InitBackend("sdl"));
    EXPECT_STREQ(GetBackendName(), "sdl");
    // The SDL backend started by name is shut down before the environment is put back; this test
    // has no fixture to do it.
    ResetWindowSystem();
    InitBackend("headless");
    if (savedDisplay.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// ---- The display-test session on this backend -------------------------------------------------------

TEST_F(SdlTest, ADumpRequestIsAnsweredWhenTheLoopIsIdle) {
    auto dir = std::filesystem::temp_directory_path() / "vantrel-sdl-dump";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("VANTREL_DUMP_DIR", dir.c_str(), 1);
    HWND form = Make(WS_POPUP | WS_VISIBLE, 0, {5, 5, 45, 25}, "Dumped");
    ASSERT_TRUE(StartDisplaySession());
    // The session took the folder's name when it started, so the variable can go at once and does
    // not reach later tests, even if this one fails.
    unsetenv("VANTREL_DUMP_DIR");
    // The request is an ordinary file whose text names the dump. The temporary stream closes it
    // before the loop runs.
    std::ofstream(dir / "request") << "now\n";
    SetTimer(form, 1, 300, nullptr); // the loop waits until then, answering meanwhile
    MSG m;
    // The loop stops at the first WM_TIMER, which is the only way out, as nothing here posts a
    // quit.
    while (GetMessage(&m, nullptr, 0, 0) > 0 && m.message != WM_TIMER)
        DispatchMessage(&m);
    // The request is removed once it is answered, so a caller can wait for it to vanish and then
    // read the dump.
    EXPECT_FALSE(std::filesystem::exists(dir / "request"));
    std::stringstream text;
    text << std::ifstream(dir / "now.txt").rdbuf();
    EXPECT_NE(text.str().find("top \"Dumped\" class=sdlplain rect=5,5,45,25 visible"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("beeps 0\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "now.png"));

    // A name that would leave the folder is refused, and the request goes.
    const auto outside = dir.parent_path() / "vantrel-sdl-outside.txt";
    // A file left by an earlier run would make the check below fail for the wrong reason.
    std::filesystem::remove(outside);
    std::ofstream(dir / "request") << "../vantrel-sdl-outside\n";
    testing::internal::CaptureStderr();
    SetTimer(form, 1, 300, nullptr);
    while (GetMessage(&m, nullptr, 0, 0) > 0 && m.message != WM_TIMER)
        DispatchMessage(&m);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not a dump name"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(outside));
    // A refused request must go as well, or it would be read again whenever the loop is idle.
    EXPECT_FALSE(std::filesystem::exists(dir / "request"));
    std::filesystem::remove_all(dir);
}

} // namespace

// The table is filled from the library only when every function is there;
// anything else is refused with a reason the backend selection can print.
TEST(SdlLibrary, OpensOnlyALibraryWithEveryFunction) {
    struct TCase {
        const char* File;
        bool Opens;
        const char* Reason;
    };
    const TCase cases[] = {
        {win::SdlLibraryName, true, ""},
        {"libvantrel-no-such-sdl.so", false, "cannot load libvantrel-no-such-sdl.so"},
        {"libm.so.6", false, "libm.so.6 has no SDL_"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // A new table for each case, so that pointers found there can only come from this call.
        win::TSdlApi api;
        std::string error;
        EXPECT_EQ(win::OpenSdlLibrary(c.File, api, error), c.Opens);
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        // The maths library loads but lacks SDL's functions, so the table must stay empty and not
        // half filled; these two entries stand for the rest.
        EXPECT_EQ(api.GetError != nullptr, c.Opens);
        EXPECT_EQ(api.free != nullptr, c.Opens);
    }
}
