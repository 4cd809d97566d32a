// SPDX-License-Identifier: MIT
#include "demo/Options.h"

#include <string_view>
#include <vector>

namespace orlenby {

// The benchmark build is the same program with the timing modes added.
#ifdef ORLENBY_BENCH
const char* const ProgramName = "orlenby-bench";
#else
// Turns the command line into a TOptions value and holds the program name and help text printed
// with it. ParseArguments goes through the arguments once, left to right, offering each to the
// shared run-option reader before matching it against the options handled here. An argument that
// nothing recognises ends in std::invalid_argument, so a caller gets either a complete result or
// an exception. The timing options are compiled in only with ORLENBY_BENCH.
const char* const ProgramName = "orlenby";
#endif

const char* const Usage =
#ifdef ORLENBY_BENCH
    "usage: orlenby-bench [options]\n"
#else
    "usage: orlenby [options]\n"
#endif
    "Shows every Vantrel control on one form. With a display it opens a window;\n"
    "without one it writes orlenby.png of the main form and says where.\n"
    "  --headless               run on the virtual screen even when a display exists\n"
    "  --script FILE|-          drive both forms with a script (- reads standard input);\n"
    "                           runs headless\n"
    "  --screenshot FILE.png    write the main form to FILE once shown (after the script)\n"
    "                           and end\n"
    "  --settings SPEC          number settings applied before the forms are read:\n"
    "                           decimal=, thousands=. currency=F currencyformat=3\n"
    "                           negcurrformat=8 currencydecimals=2\n"
    "  --screen WxH             size of the virtual screen (default 1280x1024)\n"
#ifdef ORLENBY_BENCH
    "  --first-frame            time start-up to the first complete frame\n"
    "  --repaint N              time N full repaints of the main form\n"
    "  --keys N                 time N keys typed into NumEdit971, each repainted\n"
    "  --fonts                  time building the font picker's list\n"
    "  --dropdown N             time N drop-downs of FontComboBox971\n"
#endif
    "  --help, --version\n"
    "Exit codes: 0 done, 1 an expect of the script failed, 2 bad input or an error.\n"
    "The script language: " VANTREL_DOC_DIR "/script.md; the guide: " VANTREL_DOC_DIR "/guide.md.\n";

// argc must be at least 1, because the copied range starts just after the program name. Help and
// Version only set flags, so a bad argument after --help still throws.
TOptions ParseArguments(int argc, char** argv) {
    TOptions O;
    const std::vector<std::string> Args(argv + 1, argv + argc);
#ifdef ORLENBY_BENCH
    // Any second timing option is refused, even the same one twice: --fonts --fonts throws.
    auto SetTiming = [&O](TTiming Mode, const std::string& Option) {
        if (O.Timing != TTiming::None)
            throw std::invalid_argument("only one timing mode at a time, not " + Option);
        O.Timing = Mode;
    };
#endif
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
#ifdef ORLENBY_BENCH
        auto Next = [&](const char* What) -> std::string {
            if (I + 1 >= Args.size()) throw std::invalid_argument(A + " needs " + What);
            return Args[++I];
        };
        // The lower limit of 1 matters later, as the timing functions divide by this count.
        auto Count = [&]() -> long {
            const std::string N = Next("a count");
            long V = 0;
            if (!script::ParseWholeNumber(N, V) || V < 1 || V > 100000000)
                throw std::invalid_argument(A + " takes a count from 1 up, not '" + N + "'");
            return V;
        };
#endif
        if (script::ReadRunOption(Args, I, O)) continue;
        if (A == "--headless") O.Headless = true;
#ifdef ORLENBY_BENCH
        else if (A == "--first-frame")
            SetTiming(TTiming::FirstFrame, A);
        else if (A == "--repaint") {
            SetTiming(TTiming::Repaint, A);
            O.Rounds = Count();
        } else if (A == "--keys") {
            SetTiming(TTiming::Keys, A);
            O.Rounds = Count();
        } else if (A == "--fonts")
            SetTiming(TTiming::Fonts, A);
        else if (A == "--dropdown") {
            SetTiming(TTiming::DropDown, A);
            O.Rounds = Count();
        }
#endif
        else if (A == "--help" || A == "-h")
            O.Help = true;
        else if (A == "--version")
            O.Version = true;
        else if (!A.empty() && A[0] == '-')
            throw std::invalid_argument("unknown option " + A);
        else
            throw std::invalid_argument("unexpected argument '" + A + "'");
    }
#ifdef ORLENBY_BENCH
    // Checked after the loop so that the order of the options makes no difference.
    if (O.Timing != TTiming::None && (O.Script || O.Screenshot))
        throw std::invalid_argument("a timing mode takes no --script or --screenshot");
#endif
    return O;
}

} // namespace orlenby
