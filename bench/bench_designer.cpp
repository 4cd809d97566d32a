// SPDX-License-Identifier: MIT
// The form designer on the headless backend: opening the demo's main form
// (read, shown designing, property panel and tree filled), and one step of
// dragging a selected control with its handles, through to the repaint.
#include "demo/Demo.h"
#include "demo/FormResource.h"
#include "designer/Designer.h"
#include "designer/DesignerWindow.h"
#include "script/EventTrace.h"

#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

struct TSession {
    designer::TDesigner Designer;
    script::TEventTracer Tracer{std::cerr};
    std::unique_ptr<designer::TDesignerWindow> Window;
    std::string Text;
};

TSession& Session() {
    static TSession* S = [] {
        win::InitBackend("headless");
        win::headless::SetScreenSize(1600, 1000);
        vcl::Application->Initialize();
        designer::RegisterStockControls();
        // The demo's form class brings every control class of the form in.
        vcl::RegisterClass<orlenby::TForm1>();
        auto* New = new TSession;
        New->Text = std::string(orlenby::FormResourceText("TFORM1", "Demo.vfm"));
        New->Designer.NewForm();
        New->Window = std::make_unique<designer::TDesignerWindow>(nullptr, New->Designer, New->Tracer);
        New->Window->Show();
        New->Window->ShowDesignedForm();
        win::PumpMessages();
        return New;
    }();
    return *S;
}

void BM_OpenDemoForm(benchmark::State& State) {
    TSession& S = Session();
    for (auto _ : State) {
        S.Designer.OpenText(S.Text, "Demo.vfm");
        win::PumpMessages();
        win::headless::TakePresents();
    }
}
BENCHMARK(BM_OpenDemoForm)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& State) {
    TSession& S = Session();
    S.Designer.OpenText(S.Text, "Demo.vfm");
    S.Designer.Select(S.Designer.GetForm()->FindComponent("SpinEdit971"));
    win::PumpMessages();
    S.Designer.BeginGesture();
    int Step = 8;
    for (auto _ : State) {
        S.Designer.MoveBy(Step, 0, designer::TSnap::None);
        Step = -Step;
        win::PumpMessages();
        win::headless::TakePresents();
    }
    S.Designer.EndGesture();
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// A form of 4,000 edits: one arrow-key move of a selected edit, as the
// designer makes it (the change, its undo step and the modified check).
std::string ManyEditsText(int Count) {
    std::string T = "object Form1: TForm1\n  Left = 0\n  Top = 0\n  Width = 1400\n  Height = 900\n"
                    "  Caption = 'Form1'\n";
    for (int I = 0; I < Count; ++I) {
        T += "  object Edit" + std::to_string(I + 1) + ": TEdit\n";
        T +=
            "    Left = " + std::to_string(I % 60 * 22) + "\n    Top = " + std::to_string(I / 60 * 12) + "\n";
        T += "    Width = 20\n    Height = 11\n    TabOrder = " + std::to_string(I) + "\n";
        T += "    Text = 'Edit" + std::to_string(I + 1) + "'\n  end\n";
    }
    return T + "end\n";
}

void BM_ArrowMoveOnALargeForm(benchmark::State& State) {
    TSession& S = Session();
    S.Designer.OpenText(ManyEditsText(static_cast<int>(State.range(0))), "Many.vfm");
    S.Designer.Select(S.Designer.GetForm()->FindComponent("Edit2000"));
    win::PumpMessages();
    win::headless::TakePresents();
    int Step = 1;
    bool Modified = false;
    for (auto _ : State) {
        S.Designer.MoveBy(Step, 0, designer::TSnap::None);
        Modified = S.Designer.IsModified();
        Step = -Step;
    }
    benchmark::DoNotOptimize(Modified);
    State.counters["undo_steps"] = static_cast<double>(State.iterations());
    S.Designer.NewForm();
    win::PumpMessages();
}
BENCHMARK(BM_ArrowMoveOnALargeForm)->Arg(4000)->Unit(benchmark::kMillisecond);

// A form of 500 buttons in 25 rows of 20, as text.
std::string LargeForm() {
    std::string Text = "object Form1: TForm1\n  Left = 8\n  Top = 8\n  Width = 1500\n  Height = 700\n"
                       "  Caption = 'Form1'\n  Color = clBtnFace\n  PixelsPerInch = 96\n  TextHeight = 13\n";
    for (int I = 0; I < 500; ++I)
        Text += "  object Button" + std::to_string(I + 1) +
                ": TButton\n    Left = " + std::to_string(8 + I % 20 * 72) +
                "\n    Top = " + std::to_string(8 + I / 20 * 26) +
                "\n    Width = 64\n    Height = 22\n    TabOrder = " + std::to_string(I) + "\n  end\n";
    return Text + "end\n";
}

void BM_OpenLargeForm(benchmark::State& State) {
    TSession& S = Session();
    const std::string Text = LargeForm();
    for (auto _ : State) {
        S.Designer.OpenText(Text, "large.vfm");
        win::PumpMessages();
        win::headless::TakePresents();
    }
}
BENCHMARK(BM_OpenLargeForm)->Unit(benchmark::kMillisecond);

// A click on a control of the 500: the pointer pressed and released on it,
// through the new selection's handles, property panel and tree to the
// presented surfaces.
void BM_ClickInLargeForm(benchmark::State& State) {
    TSession& S = Session();
    S.Designer.OpenText(LargeForm(), "large.vfm");
    win::PumpMessages();
    vcl::TCustomForm* Form = S.Designer.GetForm();
    int I = 0;
    for (auto _ : State) {
        auto* C = static_cast<vcl::TControl*>(Form->FindComponent("Button" + std::to_string(1 + I++ % 500)));
        const vcl::TPoint P = C->ClientToScreen(vcl::TPoint{4, 4});
        win::headless::Click(P.x, P.y);
        win::PumpMessages();
        win::headless::TakePresents();
    }
}
BENCHMARK(BM_ClickInLargeForm)->Unit(benchmark::kMillisecond);

} // namespace
