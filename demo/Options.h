// SPDX-License-Identifier: MIT
// The command line of orlenby.
#pragma once

#include "script/RunOptions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace orlenby {

// Timing modes, in orlenby-bench only, print `key value` lines, as the benchmark scripts read them.
enum class TTiming { None, FirstFrame, Repaint, Keys, Fonts, DropDown };

// Script, Screenshot, Settings and Screen come from the shared run options.
struct TOptions : script::TRunOptions {
    bool Headless = false;
    TTiming Timing = TTiming::None;
    long Rounds = 0; // repetitions of a timing mode that takes a count
    bool Help = false;
    bool Version = false;
};

extern const char* const ProgramName;
extern const char* const Usage;

// Throws std::invalid_argument saying what is wrong with the command line.
TOptions ParseArguments(int argc, char** argv);

} // namespace orlenby
