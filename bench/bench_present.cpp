// SPDX-License-Identifier: MIT
// Presenting window surfaces through the headless backend, which copies what
// it is given as a display backend would.
#include "win/HeadlessBackend.h"
#include "win/Windows.h"

#include <benchmark/benchmark.h>

namespace {

using namespace win;

LRESULT FillProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != WM_PAINT) return DefWindowProc(Wnd, Msg, WParam, LParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(Wnd, &ps);
    return 0;
}

// A form-sized window (286x602 with a 1-pixel border), painted once.
HWND MakeForm() {
    InitBackend("headless");
    ResetWindowSystem();
    WNDCLASS probe;
    if (!GetClassInfo(nullptr, "benchform", &probe)) {
        WNDCLASS c;
        c.lpfnWndProc = FillProc;
        c.lpszClassName = "benchform";
        RegisterClass(&c);
    }
    HWND form = CreateWindowEx(0, "benchform", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 286, 602,
                               nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
    headless::TakePresents();
    return form;
}

// The whole surface goes to the backend: what a first frame or an expose costs.
void BM_PresentWholeSurface(benchmark::State& State) {
    HWND form = MakeForm();
    for (auto _ : State) {
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        PumpMessages();
        benchmark::DoNotOptimize(headless::TakePresents());
    }
    State.SetItemsProcessed(State.iterations() * 286 * 602);
}
BENCHMARK(BM_PresentWholeSurface);

// One edit-sized area repainted and presented: what a keystroke costs.
void BM_PresentEditSizedUpdate(benchmark::State& State) {
    HWND form = MakeForm();
    RECT edit{20, 40, 141, 59};
    for (auto _ : State) {
        InvalidateRect(form, &edit, FALSE);
        PumpMessages();
        benchmark::DoNotOptimize(headless::TakePresents());
    }
}
BENCHMARK(BM_PresentEditSizedUpdate);

// An idle pass of the loop with nothing to paint or present.
void BM_IdleLoopPass(benchmark::State& State) {
    MakeForm();
    for (auto _ : State)
        PumpMessages();
}
BENCHMARK(BM_IdleLoopPass);

} // namespace
