// SPDX-License-Identifier: MIT
#include "demo/Timing.h"

#include "demo/Demo.h"

#include "win/HeadlessBackend.h"
#include "win/User.h"
#include "win/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orlenby {

namespace {

// Measures start-up, repainting, typing, font listing and drop-downs on a steady clock and writes
// the results as key and value lines. Phase marks gather in one process-wide list, made on first
// use and kept in call order, which PrintFirstFrame turns into durations. The repeated timings
// work on Form1, so it must exist before they are called, and they need Rounds of at least 1
// because they report a mean. TimeFonts builds a form of its own instead.
std::vector<std::pair<const char*, TClock::time_point>>& Phases() {
    static std::vector<std::pair<const char*, TClock::time_point>> List;
    return List;
}

double MsSince(TClock::time_point Start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

// The launcher's stamp, in milliseconds before now; negative when there is none.
double MsSinceExec() {
    const char* Stamp = std::getenv("PEER_EXEC_NS");
    if (!Stamp || !*Stamp) return -1;
    char* End = nullptr;
    const long long ExecNs = std::strtoll(Stamp, &End, 10);
    // Text after the number, as in 12x, or a value of zero or less counts as no stamp.
    if (*End != '\0' || ExecNs <= 0) return -1;
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    // Subtracting whole nanoseconds and converting only the difference keeps precision: 5 s and
    // 250000000 ns against a stamp of 5200000000 gives 50 ms.
    const long long NowNs = static_cast<long long>(Now.tv_sec) * 1000000000LL + Now.tv_nsec;
    return static_cast<double>(NowNs - ExecNs) / 1e6;
}

// Keys must stay short: a line that outgrows the buffer is cut and loses its newline.
void Print(std::ostream& Out, const char* Key, double Value) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%s %.3f\n", Key, Value);
    Out << Text;
}

// Mean microseconds of Rounds runs of Step.
template <class F> double MeanUs(long Rounds, F&& Step) {
    // The clock is read once before and once after the whole loop, so its own cost is not added to
    // every step.
    const TClock::time_point Start = TClock::now();
    for (long I = 0; I < Rounds; ++I)
        Step(I);
    return std::chrono::duration<double, std::micro>(TClock::now() - Start).count() /
           static_cast<double>(Rounds);
}

} // namespace

void MarkPhase(const char* Name) {
    Phases().emplace_back(Name, TClock::now());
}

void PrintFirstFrame(std::ostream& Out, TClock::time_point Start) {
    // Both times are taken before any output, so printing is not counted in them.
    const double FirstMs = MsSince(Start);
    const double SinceExec = MsSinceExec();
    Print(Out, "first_frame_ms", FirstMs);
    if (SinceExec >= 0) Print(Out, "first_frame_since_exec_ms", SinceExec);
    if (std::getenv("PEER_PHASES")) {
        std::string Line = "phase_ms";
        TClock::time_point From = Start;
        // Each phase runs from the mark before it, the first from Start: marks at 10 ms and 25 ms
        // print as 10.00 and 15.00.
        for (const auto& [Name, At] : Phases()) {
            char Part[64];
            std::snprintf(Part, sizeof Part, " %s %.2f", Name,
                          std::chrono::duration<double, std::milli>(At - From).count());
            Line += Part;
            From = At;
        }
        std::fprintf(stderr, "%s\n", Line.c_str());
    }
}

void TimeRepaint(std::ostream& Out, long Rounds) {
    const win::HWND Wnd = Form1->GetHandle();
    const double Us = MeanUs(Rounds, [Wnd](long) {
        // RDW_UPDATENOW asks for the painting within the call, which keeps it inside the timed
        // step.
        win::RedrawWindow(Wnd, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                              win::RDW_UPDATENOW);
        win::PumpMessages();
    });
    Print(Out, "repaint_us", Us);
    Out << "repaints " << Rounds << '\n';
}

void TimeKeys(std::ostream& Out, long Rounds) {
    vantrel::TNumEdit97* Edit = Form1->NumEdit971;
    Edit->SetFocus();
    win::PumpMessages();
    // With the caret at the end, each Backspace removes the digit typed just before it.
    Edit->SetSelStart(static_cast<int>(Edit->GetText().size()));
    const double Us = MeanUs(Rounds, [](long I) {
        if (I % 2 == 0) {
            // Cycles through 1 to 9: round 0 types 1, round 16 types 9 and round 18 types 1 again.
            // An odd Rounds leaves its last digit in final_text.
            const char Digit = static_cast<char>('1' + (I / 2) % 9);
            win::headless::KeyDown(static_cast<win::WORD>(Digit));
            win::headless::TypeText(std::string(1, Digit));
            win::headless::KeyUp(static_cast<win::WORD>(Digit));
        } else {
            win::headless::Key(win::VK_BACK);
        }
    });
    Print(Out, "key_repaint_us", Us);
    Out << "keys " << Rounds << "\nfinal_text " << Edit->GetText() << '\n';
}

void TimeFonts(std::ostream& Out) {
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    // Form owns the picker and frees it, so it needs no delete here.
    auto* Picker = new vantrel::TFontComboBox97(Form.get());
    Picker->SetParent(Form.get());
    const TClock::time_point Start = TClock::now();
    // Window creation builds the list from the machine's fonts.
    Picker->HandleNeeded();
    const double Ms = MsSince(Start);
    Out << "entries " << Picker->GetItems()->GetCount() << '\n';
    Print(Out, "fonts_ms", Ms);
}

void TimeDropDown(std::ostream& Out, long Rounds) {
    vantrel::TFontComboBox97* Box = Form1->FontComboBox971;
    Box->SetFocus();
    win::PumpMessages();
    // Summed by hand rather than through MeanUs, because only part of each round is timed.
    double TotalUs = 0;
    for (long I = 0; I < Rounds; ++I) {
        // Alt+Down drops the list down; the time runs until it is on the surface.
        const TClock::time_point Start = TClock::now();
        win::headless::KeyDown(win::VK_MENU);
        win::headless::KeyDown(win::VK_DOWN);
        TotalUs += std::chrono::duration<double, std::micro>(TClock::now() - Start).count();
        win::headless::KeyUp(win::VK_DOWN);
        win::headless::KeyUp(win::VK_MENU);
        // Closes the list, untimed, so that the next round starts from a closed box.
        win::headless::Key(win::VK_ESCAPE);
    }
    Print(Out, "dropdown_us", TotalUs / static_cast<double>(Rounds));
    Out << "dropdowns " << Rounds << "\nentries " << Box->GetItems()->GetCount() << '\n';
}

} // namespace orlenby
