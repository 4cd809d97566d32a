// The command line of orlenby.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace orlenby {

// Timing modes print `key value` lines, as the benchmark scripts read them.
enum class TTiming { None, FirstFrame, Repaint, Keys, Fonts, DropDown };

struct TOptions {
    bool Headless = false;
    std::optional<std::string> Script; // a file, or "-" for standard input
    std::optional<std::string> Screenshot;
    std::optional<std::string> Settings;
    std::optional<std::pair<int, int>> Screen;
    TTiming Timing = TTiming::None;
    long Rounds = 0; // repetitions of a timing mode that takes a count
    bool Help = false;
    bool Version = false;
};

extern const char* const Usage;

// Throws std::invalid_argument saying what is wrong with the command line.
TOptions ParseArguments(int argc, char** argv);

} // namespace orlenby
