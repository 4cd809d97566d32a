// SPDX-License-Identifier: MIT
// Reading and showing a form description of 10,000 lines: strict, lenient on the same text, and
// lenient on a text where a tenth of the lines are of classes and properties it does not know.

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vcl;

// Group boxes of buttons, edits and labels, 10 lines a control; with Unknown, every tenth
// control is of a class nobody registered and every control carries a line its class lacks.
std::string MakeForm(bool Unknown) {
    std::string S = "object BigForm: TForm\n  Left = 0\n  Top = 0\n  Caption = 'Big'\n"
                    "  ClientHeight = 700\n  ClientWidth = 1000\n";
    int Lines = 6, N = 0;
    for (int Box = 0; Lines < 10000; ++Box) {
        S += "  object Box" + std::to_string(Box) +
             ": TGroupBox\n    Left = " + std::to_string(Box % 10 * 100) +
             "\n    Top = " + std::to_string(Box / 10 % 7 * 100) +
             "\n    Width = 100\n    Height = 100\n    Caption = 'Box'\n    TabOrder = 0\n";
        Lines += 7;
        for (int I = 0; I < 10 && Lines < 10000; ++I, ++N) {
            static const char* const Classes[] = {"TButton", "TEdit", "TLabel"};
            const char* Class = Unknown && N % 10 == 0 ? "TFancyWidget" : Classes[N % 3];
            S += "    object C" + std::to_string(N) + ": " + Class +
                 "\n      Left = 4\n      Top = " + std::to_string(I * 9) +
                 "\n      Width = 90\n      Height = 9\n";
            S += std::string("      ") + (N % 3 == 1 ? "Text" : "Caption") + " = 'Item " + std::to_string(N) +
                 "'\n";
            S += Unknown ? "      StyleHint = shSoft\n" : "      Hint = 'A hint'\n";
            S += "      ShowHint = True\n      Tag = " + std::to_string(N) + "\n    end\n";
            Lines += 10;
        }
        S += "  end\n";
        ++Lines;
    }
    return S + "end\n";
}

void ReadAndShow(benchmark::State& State, bool Lenient, bool Unknown) {
    win::InitBackend("headless");
    Application->Initialize();
    // Naming the classes links them in.
    benchmark::DoNotOptimize(&TGroupBox::StaticClass());
    benchmark::DoNotOptimize(&TButton::StaticClass());
    benchmark::DoNotOptimize(&TEdit::StaticClass());
    benchmark::DoNotOptimize(&TLabel::StaticClass());
    const std::string Text = MakeForm(Unknown);
    TReadOptions Options;
    Options.FileName = "big.dfm";
#ifndef BENCH_STRICT_ONLY
    Options.Lenient = Lenient;
    Options.SkipLog = nullptr;
#else
    (void)Lenient;
#endif
    for (auto _ : State) {
        auto Form = ReadNewComponent<TForm>(Text, Options);
        Form->Show();
        win::PumpMessages();
        benchmark::DoNotOptimize(Form.get());
    }
    State.counters["lines"] = 10000;
}

void BM_ReadShowStrict(benchmark::State& State) {
    ReadAndShow(State, false, false);
}
BENCHMARK(BM_ReadShowStrict)->Unit(benchmark::kMillisecond);

#ifndef BENCH_STRICT_ONLY
void BM_ReadShowLenient(benchmark::State& State) {
    ReadAndShow(State, true, false);
}
BENCHMARK(BM_ReadShowLenient)->Unit(benchmark::kMillisecond);

void BM_ReadShowLenientUnknownLines(benchmark::State& State) {
    ReadAndShow(State, true, true);
}
BENCHMARK(BM_ReadShowLenientUnknownLines)->Unit(benchmark::kMillisecond);
#endif

} // namespace
