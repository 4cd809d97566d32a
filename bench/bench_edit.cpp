// SPDX-License-Identifier: MIT
// One key press into a focused edit, through the message loop to the
// repainted and presented surface: WM_KEYDOWN, WM_CHAR, the edit's change
// notification, WM_PAINT of the edit and the present of the changed area.
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TEditForm {
    std::unique_ptr<vcl::TForm> Form;
    vcl::TEdit* Edit = nullptr;
    int Changes = 0;

    TEditForm() {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 286, 602);
        Edit = new vcl::TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(37, 32, 121, 22);
        Edit->SetText("12345");
        Edit->OnChange = [this](vcl::TObject*) { ++Changes; };
        Form->Show();
        Edit->SetFocus();
        Edit->SetSelStart(5);
        win::PumpMessages();
    }
    ~TEditForm() {
        Form.reset();
        win::ResetWindowSystem();
    }
};

// A typed character and a Backspace per iteration, so the text stays short;
// "per_key" is the time of one of them.
void BM_EditKeyPressToSurface(benchmark::State& State) {
    TEditForm F;
    for (auto _ : State) {
        win::headless::TypeText("7");
        win::headless::Key(win::VK_BACK);
    }
    if (F.Edit->GetText() != "12345" || F.Changes != 2 * static_cast<int>(State.iterations()))
        State.SkipWithError("the keys did not reach the edit");
    State.SetItemsProcessed(2 * State.iterations());
    State.counters["per_key"] = benchmark::Counter(2.0 * static_cast<double>(State.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EditKeyPressToSurface)->Unit(benchmark::kMicrosecond);

// The text setter with a new value: window text, change notification, repaint.
void BM_EditSetTextToSurface(benchmark::State& State) {
    TEditForm F;
    bool Flip = false;
    for (auto _ : State) {
        F.Edit->SetText(Flip ? "100,00 F" : "200,00 F");
        win::PumpMessages();
        Flip = !Flip;
    }
}
BENCHMARK(BM_EditSetTextToSurface)->Unit(benchmark::kMicrosecond);

} // namespace
