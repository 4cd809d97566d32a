// SPDX-License-Identifier: MIT
// Drawing costs: filling and framing a screen-sized surface through a window-
// style DC, and drawing short text runs.
#include "win/Bitmap.h"
#include "win/Fonts.h"
#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/text/FontScan.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace win;

// Surface must stay declared before Dc, which is created from it. The destructor body deletes the
// DC before the members go, so the DC never outlives its surface. The one clip rectangle covers
// the whole surface.
struct TScreen {
    TSurface Surface{1280, 1024, 0xC0C0C0};
    HDC Dc = CreateSurfaceDC(Surface, POINT{0, 0}, {RECT{0, 0, 1280, 1024}});
    ~TScreen() { DeleteSurfaceDC(Dc); }
};

void BM_FillRect1280x1024(benchmark::State& State) {
    TScreen s;
    RECT all{0, 0, 1280, 1024};
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    bool flip = false;
    for (auto _ : State) {
        // The brush changes on each pass, beginning with the button face, so a fill never repeats
        // the colour of the pass before.
        FillRect(s.Dc, &all, (flip = !flip) ? face : window);
        // Without this, later passes would start with the dirty area left by earlier ones.
        s.Surface.ClearDirty();
        benchmark::ClobberMemory();
    }
    // An item is one pixel here, so the reported rate is pixels per second.
    State.SetItemsProcessed(State.iterations() * 1280 * 1024);
}
BENCHMARK(BM_FillRect1280x1024);

// A screen full of 24 x 20 framed cells: the many-small-rectangles case.
void BM_FrameCells1280x1024(benchmark::State& State) {
    TScreen s;
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    for (auto _ : State) {
        // Only whole cells are drawn: 51 rows (the last starts at y = 1000) of 53 columns (the
        // last starts at x = 1248), 2,703 frames a pass. The item count below comes to the same
        // number by integer division.
        for (int y = 0; y + 20 <= 1024; y += 20)
            for (int x = 0; x + 24 <= 1280; x += 24) {
                RECT r{x, y, x + 24, y + 20};
                FrameRect(s.Dc, &r, shadow);
            }
        s.Surface.ClearDirty();
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * (1024 / 20) * (1280 / 24));
}
BENCHMARK(BM_FrameCells1280x1024);

void BM_FillAndFrame1280x1024(benchmark::State& State) {
    TScreen s;
    RECT all{0, 0, 1280, 1024};
    for (auto _ : State) {
        FillRect(s.Dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(s.Dc, &all, GetSysColorBrush(COLOR_WINDOWFRAME));
        // BF_ADJUST makes DrawEdge shrink the rectangle it is given, so it gets a copy and "all"
        // stays whole for the next pass.
        RECT r = all;
        DrawEdge(s.Dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        s.Surface.ClearDirty();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillAndFrame1280x1024);

// 1,000 short runs ("Item 0" ... "Item 999") in the default-sized font, each
// with an opaque background, as a list box paints its rows.
void BM_TextOut1000Runs(benchmark::State& State) {
    TScreen s;
    LOGFONT lf;
    // A negative height asks for the character height, without internal leading, instead of the
    // cell height.
    lf.lfHeight = -11;
    SetFaceNameField(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(s.Dc, font);
    // The benchmark's argument is the background mode, so the two registered runs show what
    // filling behind the text costs.
    SetBkMode(s.Dc, static_cast<int>(State.range(0)));
    std::vector<std::string> runs;
    for (int i = 0; i < 1000; ++i)
        runs.push_back("Item " + std::to_string(i));
    for (auto _ : State) {
        // Runs go down columns of 64 rows, 16 pixels apart, which fills the 1024 lines exactly.
        // Run 999 lands in column 15, row 39, at (1200, 624), so every run starts on the surface.
        for (int i = 0; i < 1000; ++i)
            TextOut(s.Dc, (i / 64) * 80, (i % 64) * 16, runs[i].c_str(), static_cast<int>(runs[i].size()));
        s.Surface.ClearDirty();
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * 1000);
    // A font must not be deleted while it is selected into a DC, so a stock font takes its place
    // first.
    SelectObject(s.Dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_TextOut1000Runs)->Arg(TRANSPARENT)->Arg(OPAQUE)->Unit(benchmark::kMicrosecond);

void BM_MeasureText1000Runs(benchmark::State& State) {
    // No font is selected, so the runs are measured in the new DC's default font.
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<std::string> runs;
    for (int i = 0; i < 1000; ++i)
        runs.push_back("Item " + std::to_string(i));
    for (auto _ : State) {
        long total = 0;
        for (const std::string& r : runs) {
            SIZE sz;
            GetTextExtentPoint32(dc, r.c_str(), static_cast<int>(r.size()), &sz);
            total += sz.cx;
        }
        benchmark::DoNotOptimize(total);
    }
    DeleteDC(dc);
}
BENCHMARK(BM_MeasureText1000Runs)->Unit(benchmark::kMicrosecond);

// Enumerating this machine's fonts once the first scan is cached.
void BM_EnumFontFamilies(benchmark::State& State) {
    LOGFONT lf;
    // The lambda captures nothing, so that it can convert to a plain callback; the counter travels
    // through the LPARAM. Returning 1 continues the enumeration, where 0 would stop it.
    auto count = [](const ENUMLOGFONTEX*, const NEWTEXTMETRICEX*, DWORD, LPARAM Data) -> int {
        ++*reinterpret_cast<int*>(Data);
        return 1;
    };
    int n = 0;
    // This untimed call makes sure that the font scan is cached before the loop begins.
    EnumFontFamiliesEx(nullptr, &lf, count, reinterpret_cast<LPARAM>(&n), 0);
    for (auto _ : State) {
        n = 0;
        EnumFontFamiliesEx(nullptr, &lf, count, reinterpret_cast<LPARAM>(&n), 0);
        benchmark::DoNotOptimize(n);
    }
    State.counters["reports"] = n;
}
BENCHMARK(BM_EnumFontFamilies)->Unit(benchmark::kMicrosecond);

// The first scan behind enumeration, uncached: one fontconfig listing plus each
// face's code pages, read from the sfnt tables or with a full FreeType load.
void BM_FirstFontScan(benchmark::State& State) {
    const auto reader = static_cast<gdi::TFaceReader>(State.range(0));
    // Declared outside the loop so that the counter can report the last pass's result.
    std::size_t faces = 0;
    for (auto _ : State) {
        faces = gdi::ScanFontconfigFaces(reader).size();
        benchmark::DoNotOptimize(faces);
    }
    State.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_FirstFontScan)
    ->ArgName("freetype")
    ->Arg(gdi::frSfntTables)
    ->Arg(gdi::frFreeType)
    ->Unit(benchmark::kMicrosecond);

} // namespace
