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
        New->Window = std::make_unique<designer::TDesignerWindow>(nullptr, New->Designer,
                                                                  designer::TImageModules{}, New->Tracer);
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

} // namespace
