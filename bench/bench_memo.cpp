// SPDX-License-Identifier: MIT
// A memo holding a megabyte of text: a key typed in the middle of it and a
// page scroll, each through the message loop to the repainted surface, and
// the text set whole.
#include "vcl/Forms.h"
#include "vcl/Memo.h"

#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string MegabyteText() {
    std::string s;
    int n = 0;
    while (s.size() < 1000000)
        s += "Line " + std::to_string(n++) +
             ": the quick brown fox jumps over the lazy dog, again and again.\n";
    return s;
}

struct TMemoForm {
    std::unique_ptr<vcl::TForm> Form;
    vcl::TMemo* Memo = nullptr;
    std::string Text = MegabyteText();

    explicit TMemoForm(bool Fill = true) {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 640, 480);
        Memo = new vcl::TMemo(Form.get());
        Memo->SetParent(Form.get());
        Memo->SetBounds(8, 8, 600, 400);
        Memo->SetScrollBars(vcl::ssBoth);
        Form->Show();
        Memo->SetFocus();
        if (Fill) Memo->SetText(Text);
        win::PumpMessages();
    }
    ~TMemoForm() {
        Form.reset();
        win::ResetWindowSystem();
    }
};

// A typed character and a Backspace per iteration in the middle of the text;
// "per_key" is the time of one of them.
void BM_MemoKeyInMiddleOfMegabyte(benchmark::State& State) {
    TMemoForm F;
    F.Memo->SetSelStart(static_cast<int>(F.Text.size() / 2));
    win::PumpMessages();
    for (auto _ : State) {
        win::headless::TypeText("7");
        win::headless::Key(win::VK_BACK);
    }
    if (F.Memo->GetText().size() != F.Text.size()) State.SkipWithError("the keys did not reach the memo");
    State.counters["per_key"] = benchmark::Counter(2.0 * static_cast<double>(State.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemoKeyInMiddleOfMegabyte)->Unit(benchmark::kMicrosecond);

// Page Down and Page Up in turn from the middle of the text.
void BM_MemoPageScroll(benchmark::State& State) {
    TMemoForm F;
    F.Memo->SetSelStart(static_cast<int>(F.Text.size() / 2));
    win::PumpMessages();
    for (auto _ : State) {
        win::headless::Key(win::VK_NEXT);
        win::headless::Key(win::VK_PRIOR);
    }
    State.counters["per_page"] =
        benchmark::Counter(2.0 * static_cast<double>(State.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemoPageScroll)->Unit(benchmark::kMicrosecond);

// The whole megabyte set as the text, laid out and painted.
void BM_MemoOpenMegabyte(benchmark::State& State) {
    TMemoForm F(false);
    bool Flip = false;
    for (auto _ : State) {
        F.Memo->SetText(Flip ? F.Text : F.Text + "x");
        win::PumpMessages();
        Flip = !Flip;
    }
}
BENCHMARK(BM_MemoOpenMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
