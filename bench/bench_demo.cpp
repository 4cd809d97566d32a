// SPDX-License-Identifier: MIT
// The demo's main form on the headless backend: start-up to the first frame,
// a full repaint, one key typed into NumEdit971 through to the surface, and
// dropping down the font picker's 104 entries.
#include "demo/Demo.h"
#include "demo/Unit2.h"

#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"
#include "win/Windows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace orlenby;

// Both forms, made once as the program makes them.
void StartUp() {
    if (Form1) return;
    win::InitBackend("headless");
    vcl::Application->Initialize();
    vcl::Application->CreateForm(&Form1);
    vcl::Application->CreateForm(&Form2);
    Form1->Show();
    win::PumpMessages();
    win::headless::TakePresents();
}

void BM_DemoFormFirstFrame(benchmark::State& State) {
    StartUp();
    for (auto _ : State) {
        // A second main form, read from the same description, to its first frame.
        auto Form = std::make_unique<TForm1>(nullptr);
        Form->Show();
        win::PumpMessages();
        State.PauseTiming();
        Form.reset();
        win::PumpMessages();
        win::headless::TakePresents();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_DemoFormFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFullRepaint(benchmark::State& State) {
    StartUp();
    const win::HWND Wnd = Form1->GetHandle();
    for (auto _ : State) {
        win::RedrawWindow(Wnd, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                              win::RDW_UPDATENOW);
        win::PumpMessages();
        benchmark::DoNotOptimize(win::headless::TakePresents());
    }
}
BENCHMARK(BM_DemoFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_DemoKeyIntoNumEdit(benchmark::State& State) {
    StartUp();
    vantrel::TNumEdit97* Edit = Form1->NumEdit971;
    Edit->SetFocus();
    win::PumpMessages();
    Edit->SetSelStart(static_cast<int>(Edit->GetText().size()));
    long I = 0;
    for (auto _ : State) {
        // A digit and Backspace in turn, so that every key changes the text.
        if (I++ % 2 == 0) {
            win::headless::KeyDown('5');
            win::headless::TypeText("5");
            win::headless::KeyUp('5');
        } else {
            win::headless::Key(win::VK_BACK);
        }
        benchmark::DoNotOptimize(win::headless::TakePresents());
    }
}
BENCHMARK(BM_DemoKeyIntoNumEdit)->Unit(benchmark::kMicrosecond);

void BM_DemoFontDropDown(benchmark::State& State) {
    StartUp();
    Form1->FontComboBox971->SetFocus();
    win::PumpMessages();
    for (auto _ : State) {
        win::headless::KeyDown(win::VK_MENU);
        win::headless::KeyDown(win::VK_DOWN);
        State.PauseTiming();
        win::headless::KeyUp(win::VK_DOWN);
        win::headless::KeyUp(win::VK_MENU);
        win::headless::Key(win::VK_ESCAPE);
        win::headless::TakePresents();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_DemoFontDropDown)->Unit(benchmark::kMicrosecond);

} // namespace
