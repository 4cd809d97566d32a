// SPDX-License-Identifier: MIT
// How the cost of a form and of typing grows with the work, on the headless
// backend:
// - a form description of 100, 1,000 and 10,000 controls (the package's edits,
//   spin pairs and combo box with the class library's group boxes, ten
//   controls to a box) read and shown to its first frame, with the time per
//   control at each size;
// - 10,000 and 100,000 characters typed into one edit, with the time per
//   character.
// - forms of 4,000, 10,000, 16,000 and 64,000 edits as direct children of the form,
//   side by side in a grid or stacked on one place, read and shown, and a
//   form of that many direct children closed;
// After the table, one line per measure gives the ratio of the time for ten
// times the work to the time for the smaller size: a cost that grows in
// proportion to the work keeps it near 10; and for each measure of more than
// two sizes, the growth exponent from the smallest to the largest (1 for a
// cost in proportion to the work).
#include "components/ComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

void StartUp() {
    static bool Done = false;
    if (Done) return;
    Done = true;
    win::InitBackend("headless");
    win::ResetWindowSystem();
    vcl::Application->Initialize();
    // The reader finds classes by name: naming them here keeps them linked in.
    const vcl::TClassInfo* Classes[] = {
        &vantrel::TPlusEdit97::StaticClass(), &vantrel::TNumEdit97::StaticClass(),
        &vantrel::TSpin97::StaticClass(),     &vantrel::TSpinEdit97::StaticClass(),
        &vantrel::TLinkEdit97::StaticClass(), &vantrel::TComboBox97::StaticClass(),
        &vcl::TGroupBox::StaticClass()};
    benchmark::DoNotOptimize(Classes);
}

// Ten controls to a group box, two columns of five; the boxes fill a square
// form, so the surface grows with the number of controls as the work does.
constexpr int PerBox = 10;
constexpr int BoxWidth = 130;
constexpr int BoxHeight = 120;

std::string FormText(int Controls) {
    const int Boxes = (Controls + PerBox - 1) / PerBox;
    int Columns = 1;
    while (Columns * Columns < Boxes)
        ++Columns;
    const int Rows = (Boxes + Columns - 1) / Columns;
    std::string T = "object BenchForm: TForm\n  Left = 0\n  Top = 0\n  Caption = 'Scaling'\n";
    T += "  ClientWidth = " + std::to_string(Columns * BoxWidth) + "\n";
    T += "  ClientHeight = " + std::to_string(Rows * BoxHeight) + "\n";
    static const char* const Kinds[] = {"TPlusEdit97", "TNumEdit97",  "TSpinEdit97", "TLinkEdit97",
                                        "TComboBox97", "TPlusEdit97", "TSpin97"};
    int Made = 0;
    for (int B = 0; B < Boxes; ++B) {
        const std::string Box = "Box" + std::to_string(B);
        T += "  object " + Box + ": TGroupBox\n";
        T += "    Left = " + std::to_string(B % Columns * BoxWidth) + "\n";
        T += "    Top = " + std::to_string(B / Columns * BoxHeight) + "\n";
        T += "    Width = " + std::to_string(BoxWidth) + "\n    Height = " + std::to_string(BoxHeight) + "\n";
        T += "    Caption = '" + Box + "'\n";
        for (int C = 0; C < PerBox && Made < Controls; ++C, ++Made) {
            const std::string Kind = Kinds[Made % 7];
            T += "    object C" + std::to_string(Made) + ": " + Kind + "\n";
            T += "      Left = " + std::to_string(4 + C % 2 * 62) + "\n";
            T += "      Top = " + std::to_string(16 + C / 2 * 20) + "\n";
            T += "      Width = " + std::string(Kind == "TSpin97" ? "20" : "60") + "\n      Height = 19\n";
            if (Kind == "TComboBox97") T += "      Items.Strings = (\n        'one'\n        'two')\n";
            T += "    end\n";
        }
        T += "  end\n";
    }
    return T + "end\n";
}

// Reading the description and showing the form until its first frame is on
// the surface; taking the form down again is not timed.
void BM_ReadAndShowForm(benchmark::State& State) {
    StartUp();
    const int Controls = static_cast<int>(State.range(0));
    const std::string Text = FormText(Controls);
    for (auto _ : State) {
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        vcl::ReadComponent(Form.get(), Text);
        Form->Show();
        win::PumpMessages();
        benchmark::DoNotOptimize(win::headless::TakePresents());
        State.PauseTiming();
        if (Form->ComponentCount() != Controls + (Controls + PerBox - 1) / PerBox)
            State.SkipWithError("the form did not hold every control");
        Form.reset();
        win::PumpMessages();
        win::headless::TakePresents();
        State.ResumeTiming();
    }
    State.counters["controls"] = Controls;
    State.counters["per_control"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Controls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadAndShowForm)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Edits straight on the form: side by side in a square grid of 32 x 20 cells,
// or all stacked on one place (each covered by the ones above it).
std::string FlatFormText(int Controls, bool Stacked) {
    int Columns = 1;
    while (Columns * Columns < Controls)
        ++Columns;
    constexpr int CellW = 32, CellH = 20;
    std::string T = "object BenchForm: TForm\n  Left = 0\n  Top = 0\n  Caption = 'Flat'\n";
    T += "  ClientWidth = " + std::to_string(Stacked ? 200 : Columns * CellW) + "\n";
    T += "  ClientHeight = " + std::to_string(Stacked ? 100 : (Controls + Columns - 1) / Columns * CellH) +
         "\n";
    for (int C = 0; C < Controls; ++C) {
        T += "  object E" + std::to_string(C) + ": TPlusEdit97\n";
        T += "    Left = " + std::to_string(Stacked ? 8 : C % Columns * CellW) + "\n";
        T += "    Top = " + std::to_string(Stacked ? 8 : C / Columns * CellH) + "\n";
        T += "    Width = 30\n    Height = 19\n  end\n";
    }
    return T + "end\n";
}

// Reading and showing a form of direct children; Arg 1 is 1 for stacked.
void BM_ReadAndShowFlat(benchmark::State& State) {
    StartUp();
    const int Controls = static_cast<int>(State.range(0));
    const std::string Text = FlatFormText(Controls, State.range(1) != 0);
    for (auto _ : State) {
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        vcl::ReadComponent(Form.get(), Text);
        Form->Show();
        win::PumpMessages();
        benchmark::DoNotOptimize(win::headless::TakePresents());
        State.PauseTiming();
        if (Form->ComponentCount() != Controls) State.SkipWithError("the form did not hold every control");
        Form.reset();
        win::PumpMessages();
        win::headless::TakePresents();
        State.ResumeTiming();
    }
    State.counters["per_control"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Controls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadAndShowFlat)
    ->ArgsProduct({{4000, 10000, 16000, 64000}, {0, 1}})
    ->ArgNames({"controls", "stacked"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Closing a shown form of that many direct children: its windows and
// controls taken down.
void BM_CloseFlat(benchmark::State& State) {
    StartUp();
    const int Controls = static_cast<int>(State.range(0));
    const std::string Text = FlatFormText(Controls, false);
    for (auto _ : State) {
        State.PauseTiming();
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        vcl::ReadComponent(Form.get(), Text);
        Form->Show();
        win::PumpMessages();
        win::headless::TakePresents();
        State.ResumeTiming();
        Form.reset();
        win::PumpMessages();
    }
    State.counters["per_control"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Controls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CloseFlat)->Arg(4000)->Arg(16000)->Arg(64000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Characters typed one by one at the end of a focused edit, each through the
// message loop to the presented surface.
void BM_TypeIntoEdit(benchmark::State& State) {
    StartUp();
    const int Count = static_cast<int>(State.range(0));
    const std::string Text(static_cast<std::size_t>(Count), 'x');
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(100, 100, 286, 200);
    auto* Edit = new vcl::TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(37, 32, 121, 22);
    Form->Show();
    Edit->SetFocus();
    win::PumpMessages();
    for (auto _ : State) {
        State.PauseTiming();
        Edit->SetText("");
        win::PumpMessages();
        win::headless::TakePresents();
        State.ResumeTiming();
        win::headless::TypeText(Text);
        benchmark::DoNotOptimize(win::headless::TakePresents());
    }
    if (Edit->GetText().size() != Text.size()) State.SkipWithError("the characters did not reach the edit");
    State.counters["per_char"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Form.reset();
    win::PumpMessages();
}
BENCHMARK(BM_TypeIntoEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The console table, then the ratios of each family's sizes ten times apart.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Reports) override {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& R : Reports) {
            if (R.error_occurred || R.run_type != Run::RT_Iteration) continue;
            // The size is the first argument; the rest name the family.
            std::string Name = R.benchmark_name();
            const auto Slash = Name.find('/');
            if (Slash == std::string::npos) continue;
            std::string Rest = Name.substr(Slash + 1);
            const auto Next = Rest.find('/');
            std::string Size = Next == std::string::npos ? Rest : Rest.substr(0, Next);
            Size = Size.substr(Size.find(':') == std::string::npos ? 0 : Size.find(':') + 1);
            std::string Family = Name.substr(0, Slash) + (Next == std::string::npos ? "" : Rest.substr(Next));
            Name = Family;
            FTimes[Name][std::stol(Size)] = R.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [Family, Sizes] : FTimes) {
            for (const auto& [Size, Time] : Sizes) {
                auto Big = Sizes.find(Size * 10);
                if (Big == Sizes.end() || Time <= 0) continue;
                std::printf("%s: %ld -> %ld (10x the work) takes %.1fx the time\n", Family.c_str(), Size,
                            Big->first, Big->second / Time);
            }
            if (Sizes.size() < 3) continue;
            const auto& [Small, SmallTime] = *Sizes.begin();
            const auto& [Large, LargeTime] = *Sizes.rbegin();
            if (SmallTime > 0)
                std::printf("%s: growth exponent %.2f from %ld to %ld\n", Family.c_str(),
                            std::log(LargeTime / SmallTime) / std::log(static_cast<double>(Large) / Small),
                            Small, Large);
        }
    }

private:
    std::map<std::string, std::map<long, double>> FTimes;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
