// SPDX-License-Identifier: MIT
// A full repaint of a form holding 50 flat edits and 50 flat buttons: every
// frame, client area and windowless button painted, then presented.
#include "toolbar97/Edit97.h"
#include "toolbar97/ToolbarButton97.h"
#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/Windows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vcl;
using namespace toolbar97;

// An 8 x 5 arrow in black on an olive ground (the transparent colour).
void MakeArrow(TBitmap* Glyph) {
    Glyph->SetSize(8, 5);
    // Each row loses one black pixel at either end: row 0 is black throughout, row 1 from 1 to 6,
    // row 3 only at 3 and 4. In row 4 no X is both >= 4 and < 4, so it stays olive.
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 8; ++X)
            Glyph->SetPixel(X, Y, (X >= Y && X < 8 - Y) ? clBlack : clOlive);
}

std::unique_ptr<TForm> MakeForm() {
    win::InitBackend("headless");
    win::ResetWindowSystem();
    Application->Initialize();
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 800, 600);
    for (int I = 0; I < 50; ++I) {
        // Five columns by ten rows: I = 7 gives Col 2, Row 1, so its edit sits at (320, 60) and
        // its button 22 pixels lower.
        int Col = I % 5, Row = I / 5;
        auto* Edit = new TEdit97(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(8 + Col * 156, 8 + Row * 52, 121, 19);
        Edit->SetText("Edit " + std::to_string(I));
        auto* Button = new TToolbarButton97(Form.get());
        Button->SetParent(Form.get());
        Button->SetBounds(8 + Col * 156, 30 + Row * 52, I % 2 ? 23 : 97, 22);
        MakeArrow(Button->GetGlyph());
        if (I % 2 == 0) Button->SetCaption("More Money");
    }
    Form->Show();
    win::PumpMessages();
    // Discards what the first showing presented, so that the first timed repaint takes only its
    // own presents.
    win::headless::TakePresents();
    return Form;
}

void BM_FullFormRepaint(benchmark::State& State) {
    std::unique_ptr<TForm> Form = MakeForm();
    win::HWND Wnd = Form->GetHandle();
    for (auto _ : State) {
        // RDW_UPDATENOW paints before the call returns; the pump after it lets the result be
        // presented.
        win::RedrawWindow(Wnd, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                              win::RDW_UPDATENOW);
        win::PumpMessages();
        benchmark::DoNotOptimize(win::headless::TakePresents());
    }
    // The form has to go while the window system it was made in still stands; left to the end of
    // the scope, it would outlive the reset.
    Form.reset();
    win::ResetWindowSystem();
}
BENCHMARK(BM_FullFormRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
