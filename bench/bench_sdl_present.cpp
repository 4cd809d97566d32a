// SPDX-License-Identifier: MIT
// Presenting through the SDL backend: a whole 286x602 form and a one-edit
// update, straight into the backend and through the window system's loop.
// Runs on the X display in DISPLAY (Xvfb gives steady figures), or on SDL's
// dummy video driver when there is none; the label names the driver.
#include "win/Surface.h"
#include "win/Windows.h"
#include "win/backend/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace win;

constexpr int FormWidth = 286, FormHeight = 602;
const RECT EditArea{20, 40, 141, 59}; // a numeric edit of the demonstration form

LRESULT FillProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != WM_PAINT) return DefWindowProc(Wnd, Msg, WParam, LParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(Wnd, &ps);
    return 0;
}

// A form-sized window on the SDL backend, painted and presented once; nullptr
// (with the benchmark skipped) when SDL cannot start.
HWND MakeForm(benchmark::State& State, int Scale) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    ResetWindowSystem();
    InitBackend("headless"); // a fresh SDL backend for each run, with its scale
    SetSdlOptions({Scale, TSdlFrames::Own});
    InitBackend("sdl");
    if (!SdlIsActive()) {
        State.SkipWithError("the SDL backend could not start");
        return nullptr;
    }
    WNDCLASS probe;
    if (!GetClassInfo(nullptr, "sdlbenchform", &probe)) {
        WNDCLASS c;
        c.lpfnWndProc = FillProc;
        c.lpszClassName = "sdlbenchform";
        RegisterClass(&c);
    }
    HWND form = CreateWindowEx(0, "sdlbenchform", "bench", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100,
                               FormWidth, FormHeight, nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
    State.SetLabel(SDL_GetCurrentVideoDriver());
    return form;
}

// The backend alone: pixels copied into the SDL window and sent to the screen.
void PresentStraight(benchmark::State& State, int Scale, const RECT& Area) {
    HWND form = MakeForm(State, Scale);
    if (!form) return;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(FormWidth) * FormHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    TPixelView view{pixels.data(), FormWidth, FormHeight, FormWidth};
    for (auto _ : State)
        Backend().Present(form, view, std::span<const RECT>(&Area, 1));
    State.SetItemsProcessed(State.iterations() * (Area.right - Area.left) * (Area.bottom - Area.top));
    ResetWindowSystem();
}

void BM_SdlPresentFullForm(benchmark::State& State) {
    PresentStraight(State, 1, RECT{0, 0, FormWidth, FormHeight});
}
BENCHMARK(BM_SdlPresentFullForm)->Unit(benchmark::kMicrosecond);

void BM_SdlPresentFullFormScale2(benchmark::State& State) {
    PresentStraight(State, 2, RECT{0, 0, FormWidth, FormHeight});
}
BENCHMARK(BM_SdlPresentFullFormScale2)->Unit(benchmark::kMicrosecond);

void BM_SdlPresentEditUpdate(benchmark::State& State) {
    PresentStraight(State, 1, EditArea);
}
BENCHMARK(BM_SdlPresentEditUpdate)->Unit(benchmark::kMicrosecond);

// Through the loop: the window system repaints the area, then presents it.
void BM_SdlLoopEditUpdate(benchmark::State& State) {
    HWND form = MakeForm(State, 1);
    if (!form) return;
    for (auto _ : State) {
        InvalidateRect(form, &EditArea, FALSE);
        PumpMessages();
    }
    ResetWindowSystem();
}
BENCHMARK(BM_SdlLoopEditUpdate)->Unit(benchmark::kMicrosecond);

// A full repaint through the loop: the whole form painted, then presented;
// what Qt's repaint() of a form-sized window does on its xcb platform.
void BM_SdlLoopFullRepaint(benchmark::State& State) {
    HWND form = MakeForm(State, 1);
    if (!form) return;
    for (auto _ : State) {
        InvalidateRect(form, nullptr, FALSE);
        PumpMessages();
    }
    ResetWindowSystem();
}
BENCHMARK(BM_SdlLoopFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
