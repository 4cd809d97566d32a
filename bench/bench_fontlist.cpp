// SPDX-License-Identifier: MIT
// Building the font picker's list: this machine's fonts through fontconfig,
// and 5,000 injected faces, each entry added at its sorted place in the
// drop-down list. The injected faces come in family order, as the fontconfig
// source delivers them, and shuffled, the worst case for sorted insertion.
// Headless backend.
#include "components/FontComboBox97.h"

#include "vcl/Forms.h"
#include "win/Fonts.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"
#include "win/text/FontScan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string LowerCase(std::string S) {
    for (char& C : S)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

struct TPickerOnForm {
    std::unique_ptr<vcl::TForm> Form;
    vantrel::TFontComboBox97* Picker = nullptr;

    TPickerOnForm() {
        setenv("VANTREL_BACKEND", "headless", 0);
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        Picker = new vantrel::TFontComboBox97(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(10, 10, 200, 22);
        Form->Show();
        win::PumpMessages();
    }
    ~TPickerOnForm() {
        Form.reset();
        win::ResetWindowSystem();
    }
};

enum TOrder { FamilyOrder, Shuffled };

std::vector<win::TFontFaceInfo> InjectedFaces(int Count, TOrder Order) {
    std::vector<win::TFontFaceInfo> Faces;
    Faces.reserve(static_cast<std::size_t>(Count));
    std::uint32_t Seed = 12345;
    for (int I = 0; I < Count; ++I) {
        Seed = Seed * 1664525u + 1013904223u;
        win::TFontFaceInfo F;
        F.Family = "Face " + std::to_string(Seed % 100000) + " " + std::to_string(I);
        F.CodePageRange1 = 1; // ANSI only: one entry per face
        F.FontType = I % 4 == 0 ? win::RASTER_FONTTYPE : win::TRUETYPE_FONTTYPE;
        Faces.push_back(std::move(F));
    }
    if (Order == FamilyOrder)
        std::stable_sort(Faces.begin(), Faces.end(),
                         [](const win::TFontFaceInfo& A, const win::TFontFaceInfo& B) {
                             return LowerCase(A.Family) < LowerCase(B.Family);
                         });
    return Faces;
}

void BM_FontListThisMachine(benchmark::State& State) {
    TPickerOnForm P; // the first window creation scans the machine once
    for (auto _ : State) {
        P.Picker->CreateFontList();
        benchmark::DoNotOptimize(P.Picker->GetItems()->GetCount());
    }
    State.counters["entries"] = P.Picker->GetItems()->GetCount();
}
BENCHMARK(BM_FontListThisMachine)->Unit(benchmark::kMillisecond);

// The same from cold: the machine's fonts scanned afresh each time, as the
// first window creation of a new process does, then the list built from them.
void BM_FontListThisMachineFirstScan(benchmark::State& State) {
    const auto reader = static_cast<win::gdi::TFaceReader>(State.range(0));
    TPickerOnForm P;
    for (auto _ : State) {
        win::TScopedFontSource Source(win::gdi::ScanFontconfigFaces(reader));
        P.Picker->CreateFontList();
        benchmark::DoNotOptimize(P.Picker->GetItems()->GetCount());
    }
    State.counters["entries"] = P.Picker->GetItems()->GetCount();
}
BENCHMARK(BM_FontListThisMachineFirstScan)
    ->ArgName("freetype")
    ->Arg(win::gdi::frSfntTables)
    ->Arg(win::gdi::frFreeType)
    ->Unit(benchmark::kMillisecond);

void BM_FontList5000Injected(benchmark::State& State) {
    win::TScopedFontSource Source(InjectedFaces(5000, static_cast<TOrder>(State.range(0))));
    TPickerOnForm P;
    for (auto _ : State) {
        P.Picker->CreateFontList();
        benchmark::DoNotOptimize(P.Picker->GetItems()->GetCount());
    }
    State.counters["entries"] = P.Picker->GetItems()->GetCount();
}
BENCHMARK(BM_FontList5000Injected)
    ->ArgName("shuffled")
    ->Arg(FamilyOrder)
    ->Arg(Shuffled)
    ->Unit(benchmark::kMillisecond);

// The same once the drop-down list has its window (it was dropped down and
// closed again): every entry is then a message to the list window.
void BM_FontList5000IntoListWindow(benchmark::State& State) {
    win::TScopedFontSource Source(InjectedFaces(5000, static_cast<TOrder>(State.range(0))));
    TPickerOnForm P;
    P.Picker->BtnClick(P.Picker);
    win::PumpMessages();
    P.Picker->List->SetVisible(false);
    P.Picker->List->SetEnabled(false);
    win::ReleaseCapture();
    win::PumpMessages();
    for (auto _ : State) {
        P.Picker->CreateFontList();
        benchmark::DoNotOptimize(P.Picker->GetItems()->GetCount());
    }
    State.counters["entries"] = P.Picker->GetItems()->GetCount();
}
BENCHMARK(BM_FontList5000IntoListWindow)
    ->ArgName("shuffled")
    ->Arg(FamilyOrder)
    ->Arg(Shuffled)
    ->Unit(benchmark::kMillisecond);

} // namespace
