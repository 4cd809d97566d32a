// SPDX-License-Identifier: MIT
// The combo box's drop-down list with 10,000 items on the headless backend:
// dropping it down (placing and sizing it under the combo box, showing it,
// taking the capture, the first paint and its present), the same with the
// list's window made anew first, and scrolling the open list by a page.
#include "components/ComboBox97.h"

#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int ItemCount = 10000;

struct TComboForm {
    std::unique_ptr<vcl::TForm> Form;
    vantrel::TComboBox97* Combo = nullptr;

    TComboForm() {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Combo = new vantrel::TComboBox97(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetBounds(12, 20, 225, 19);
        vcl::TStrings* Items = Combo->GetItems();
        Items->BeginUpdate();
        for (int I = 0; I < ItemCount; ++I)
            Items->Add("Font face " + std::to_string(I));
        Items->EndUpdate();
        Form->Show();
        Combo->SetFocus();
        win::PumpMessages();
    }
    ~TComboForm() {
        Form.reset();
        win::ResetWindowSystem();
    }
    vcl::TListBox* List() const { return Combo->List; }
    void Drop() {
        Combo->BtnClick(Combo);
        win::PumpMessages(); // paints and presents the list
    }
    void Close() { win::headless::Key(win::VK_ESCAPE); }
};

bool Dropped(TComboForm& F, benchmark::State& State) {
    if (F.List()->GetVisible() && F.List()->GetHeight() == 8 * 13 + 2 &&
        F.List()->GetItems()->GetCount() == ItemCount)
        return true;
    State.SkipWithError("the list did not drop down");
    return false;
}

// Every drop-down after the first: the list's window exists.
void BM_ComboDropDown10000(benchmark::State& State) {
    TComboForm F;
    F.Drop();
    F.Close();
    for (auto _ : State) {
        F.Drop();
        State.PauseTiming();
        if (!Dropped(F, State)) break;
        F.Close();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_ComboDropDown10000)->Unit(benchmark::kMicrosecond);

// The first drop-down after the list's window went (a new style, sorting or
// item height): the window is made and takes the 10,000 kept items.
void BM_ComboFirstDropDown10000(benchmark::State& State) {
    TComboForm F;
    for (auto _ : State) {
        F.Drop();
        State.PauseTiming();
        if (!Dropped(F, State)) break;
        F.Close();
        // Toggling the item height back and forth makes the window go.
        F.List()->SetItemHeight(15);
        F.List()->SetItemHeight(16);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_ComboFirstDropDown10000)->Unit(benchmark::kMicrosecond);

// One page down in the open list, repainted and presented.
void BM_ComboScrollPage10000(benchmark::State& State) {
    TComboForm F;
    F.Drop();
    if (!Dropped(F, State)) return;
    const win::HWND H = F.List()->GetHandle();
    for (auto _ : State) {
        if (F.List()->GetTopIndex() >= ItemCount - 8) {
            State.PauseTiming();
            win::SendMessage(H, win::WM_VSCROLL, win::SB_TOP, 0);
            win::PumpMessages();
            State.ResumeTiming();
        }
        const int Top = F.List()->GetTopIndex();
        win::SendMessage(H, win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
        win::PumpMessages();
        if (F.List()->GetTopIndex() == Top) {
            State.SkipWithError("the list did not scroll");
            break;
        }
    }
}
BENCHMARK(BM_ComboScrollPage10000)->Unit(benchmark::kMicrosecond);

} // namespace
