// SPDX-License-Identifier: MIT
// The font picker with 5,000 faces, entries previewed in their own faces and
// five recent faces above the list: dropping the list down (placing it,
// showing it, the first paint and its present) and scrolling it by a page.
// The faces are either 5,000 names this machine lacks (each is matched once,
// then drawn in the list's font) or this machine's families, each listed once
// and drawn in itself. Headless backend.
#include "components/FontComboBox97.h"

#include "vcl/Forms.h"
#include "win/Fonts.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FaceCount = 5000;

enum TFaces { MissingNames, MachineFamilies };

std::vector<win::TFontFaceInfo> Faces(TFaces Kind) {
    std::vector<win::TFontFaceInfo> Machine;
    if (Kind == MachineFamilies) Machine = win::CreateFontconfigSource()->Faces();
    std::vector<win::TFontFaceInfo> Out;
    for (int I = 0; I < FaceCount; ++I) {
        win::TFontFaceInfo F;
        F.Family = Kind == MissingNames || Machine.empty()
                       ? "Face " + std::to_string(I * 7919 % 100003)
                       : Machine[static_cast<std::size_t>(I) % Machine.size()].Family;
        F.CodePageRange1 = 1; // one entry per face
        F.FontType = win::TRUETYPE_FONTTYPE;
        Out.push_back(std::move(F));
    }
    return Out;
}

struct TPreviewPicker {
    win::TScopedFontSource Source;
    std::unique_ptr<vcl::TForm> Form;
    vantrel::TFontComboBox97* Picker = nullptr;

    explicit TPreviewPicker(TFaces Kind) : Source(Faces(Kind)) {
        setenv("VANTREL_BACKEND", "headless", 0);
        win::InitBackend("headless");
        win::ResetWindowSystem();
        vcl::Application->Initialize();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        Picker = new vantrel::TFontComboBox97(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(10, 10, 200, 22);
        Picker->SetPreviewFonts(true);
        Picker->SetRecentFonts(5);
        Form->Show();
        Picker->SetFocus();
        win::PumpMessages();
        // Five picks, so that the recent rows are drawn too.
        for (int I = 0; I < 5; ++I) {
            Drop();
            Picker->List->SetItemIndex(I * 100);
            win::headless::Key(win::VK_RETURN);
        }
    }
    ~TPreviewPicker() {
        Form.reset();
        win::ResetWindowSystem();
    }
    void Drop() {
        Picker->BtnClick(Picker);
        win::PumpMessages();
    }
    void Close() { win::headless::Key(win::VK_ESCAPE); }
};

void BM_FontPreviewDropDown(benchmark::State& State) {
    TPreviewPicker P(static_cast<TFaces>(State.range(0)));
    State.counters["entries"] = P.Picker->GetItems()->GetCount();
    if (P.Picker->GetRecent().empty()) State.SkipWithError("no recent faces");
    for (auto _ : State) {
        P.Drop();
        State.PauseTiming();
        if (!P.Picker->List->GetVisible()) {
            State.SkipWithError("the list did not drop down");
            break;
        }
        P.Close();
        // A new page each time, so that the faces drawn are new to the picker.
        const int Top = P.Picker->List->GetTopIndex();
        P.Picker->List->SetTopIndex(Top + 8 < P.Picker->GetItems()->GetCount() - 8 ? Top + 8 : 0);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_FontPreviewDropDown)
    ->ArgName("machine")
    ->Arg(MissingNames)
    ->Arg(MachineFamilies)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

// One page down in the open list, every page faces not drawn yet.
void BM_FontPreviewScrollPage5000(benchmark::State& State) {
    TPreviewPicker P(static_cast<TFaces>(State.range(0)));
    P.Drop();
    const win::HWND H = P.Picker->List->GetHandle();
    // From the top: 600 pages stay within the first pass over the list.
    win::SendMessage(H, win::WM_VSCROLL, win::SB_TOP, 0);
    win::PumpMessages();
    for (auto _ : State) {
        const int Top = P.Picker->List->GetTopIndex();
        win::SendMessage(H, win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
        win::PumpMessages();
        if (P.Picker->List->GetTopIndex() == Top) {
            State.SkipWithError("the list did not scroll");
            break;
        }
    }
}
BENCHMARK(BM_FontPreviewScrollPage5000)->Arg(MissingNames)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
