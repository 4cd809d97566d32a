// SPDX-License-Identifier: MIT
// Creating and showing a form of 200 of the class library's standard and
// additional controls (check boxes, radio buttons, panels, radio groups,
// static texts, bevels, shapes, speed and bit buttons), then freeing it. The
// Qt Widgets counterpart is bench/qt_classic_controls; compare with
// bench/classic_controls_vs_qt.sh.
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win/HeadlessBackend.h"
#include "win/Windows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vcl;

// Ten kinds in turn, twenty of each, on a grid of 10 columns.
void AddControls(TForm* Form) {
    for (int I = 0; I < 200; ++I) {
        // I % 10 picks both the column and the kind, so each column holds a single kind. The last
        // control ends at 1070 + 110 = 1180 across and 730 + 34 = 764 down, inside the 1200 x 780
        // form.
        const int X = 8 + (I % 10) * 118, Y = 8 + (I / 10) * 38;
        TControl* C = nullptr;
        switch (I % 10) {
        case 0: {
            auto* B = new TCheckBox(Form);
            B->SetCaption("Check " + std::to_string(I));
            B->SetChecked(I % 20 == 0);
            C = B;
            break;
        }
        case 1: {
            auto* R = new TRadioButton(Form);
            R->SetCaption("Radio " + std::to_string(I));
            C = R;
            break;
        }
        case 2: {
            auto* P = new TPanel(Form);
            P->SetCaption("Panel " + std::to_string(I));
            C = P;
            break;
        }
        case 3: {
            auto* G = new TRadioGroup(Form);
            G->SetCaption("Group");
            G->GetItems()->Add("One");
            G->GetItems()->Add("Two");
            G->SetColumns(2);
            // The index refers to an item, so it is set once "One" and "Two" have been added.
            G->SetItemIndex(0);
            C = G;
            break;
        }
        case 4: {
            auto* S = new TStaticText(Form);
            S->SetCaption("Static " + std::to_string(I));
            S->SetBorderStyle(sbsSunken);
            C = S;
            break;
        }
        case 5: C = new TBevel(Form); break;
        case 6: {
            auto* S = new TShape(Form);
            S->SetShape(stEllipse);
            S->GetBrush()->SetColor(clYellow);
            C = S;
            break;
        }
        case 7: {
            auto* S = new TSpeedButton(Form);
            S->SetCaption("S");
            // All twenty speed buttons share group 1, and none of them is pressed down here.
            S->SetGroupIndex(1);
            C = S;
            break;
        }
        case 8: {
            auto* B = new TBitBtn(Form);
            B->SetKind(bkOK);
            C = B;
            break;
        }
        case 9: {
            // The same class as case 0, here in its third, grayed state, so that all three states
            // get painted.
            auto* B = new TCheckBox(Form);
            B->SetCaption("Another " + std::to_string(I));
            B->SetAllowGrayed(true);
            B->SetState(cbGrayed);
            C = B;
            break;
        }
        }
        // The constructor argument made the form the owner, which frees the control; the parent
        // makes it appear there. A new case must set C, as it is used unchecked.
        C->SetParent(Form);
        C->SetBounds(X, Y, 110, 34);
    }
}

// The time is for a whole form, from construction to destruction, with no per-control rate.
// Backend, screen size and application are set up once before the loop.
void BM_CreateAndShow200ClassicControls(benchmark::State& State) {
    win::InitBackend("headless");
    win::ResetWindowSystem();
    win::headless::SetScreenSize(1280, 800);
    Application->Initialize();
    for (auto _ : State) {
        auto Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 1200, 780);
        AddControls(Form.get());
        Form->Show();
        win::PumpMessages();
        // Taking the presents in each iteration keeps them from piling up over the run.
        benchmark::DoNotOptimize(win::headless::TakePresents());
        Form.reset();
        win::PumpMessages();
    }
}
BENCHMARK(BM_CreateAndShow200ClassicControls)->Unit(benchmark::kMillisecond);

} // namespace
