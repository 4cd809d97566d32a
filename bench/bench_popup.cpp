// SPDX-License-Identifier: MIT
// Popup menus and hints on the headless backend: opening a popup menu of 20
// items (measuring its rows, showing its window, taking the capture, the first
// paint and its present), and the first frame of a hint (the pause's timer
// firing, the hint window measured, shown, painted and presented).
#include "vcl/Forms.h"
#include "vcl/HintWindow.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct TMenuForm {
    std::unique_ptr<vcl::TForm> Form;
    vcl::TPopupMenu* Menu = nullptr;
    vcl::TEdit* Edit = nullptr;

    TMenuForm() {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Menu = new vcl::TPopupMenu(Form.get());
        for (int I = 0; I < 20; ++I) {
            auto* Item = new vcl::TMenuItem(Form.get());
            Item->SetCaption(I % 7 == 6 ? "-" : "&Command number " + std::to_string(I));
            if (I % 3 == 0) Item->SetShortCut(vcl::scCtrl | static_cast<vcl::TShortCut>('A' + I));
            Menu->GetItems()->Add(Item);
        }
        Edit = new vcl::TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(20, 20, 121, 21);
        Edit->SetHint("A hint|A longer hint");
        Edit->SetShowHint(true);
        Form->Show();
        win::PumpMessages();
    }
    ~TMenuForm() {
        Form.reset();
        win::ResetWindowSystem();
    }
};

void BM_OpenPopupMenu20(benchmark::State& State) {
    TMenuForm F;
    for (auto _ : State) {
        F.Menu->Popup(200, 150);
        win::PumpMessages(); // paints and presents the menu
        State.PauseTiming();
        if (!F.Menu->IsOpen() || F.Menu->GetOpenLevels().front()->GetCount() != 20) {
            State.SkipWithError("the menu did not open");
            break;
        }
        F.Menu->CloseMenu();
        win::PumpMessages();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPopupMenu20)->Unit(benchmark::kMicrosecond);

void BM_FirstHintFrame(benchmark::State& State) {
    TMenuForm F;
    const vcl::TPoint Over = F.Edit->ClientToScreen(vcl::TPoint{10, 5});
    for (auto _ : State) {
        State.PauseTiming();
        win::headless::MovePointer(Over.x, Over.y);
        State.ResumeTiming();
        win::headless::AdvanceTime(vcl::Application->GetHintPause());
        State.PauseTiming();
        vcl::THintWindow* W = vcl::Application->GetHintWindow();
        if (!W || !W->IsShowing()) {
            State.SkipWithError("no hint showed");
            break;
        }
        win::headless::MovePointer(5, 5);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_FirstHintFrame)->Unit(benchmark::kMicrosecond);

} // namespace
