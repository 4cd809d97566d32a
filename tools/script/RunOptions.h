// SPDX-License-Identifier: MIT
// The command-line options of the programs that run forms from a script (the
// demonstration program and vantrel-host): the script, the screenshot, the
// number settings and the headless screen's size, read the same way by both.
#pragma once

#include "win/Export.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace script {

struct VANTREL_API TRunOptions {
    std::optional<std::string> Script; // a file, or "-" for standard input
    std::optional<std::string> Screenshot;
    std::optional<std::string> Settings;
    std::optional<std::pair<int, int>> Screen;
};

/// Reads Args[I] when it is --script, --screenshot, --settings or --screen,
/// with the value after it (I then stands on the value), and says whether it
/// was one of them. Throws std::invalid_argument for a missing or bad value
/// or a second --script.
VANTREL_API bool ReadRunOption(const std::vector<std::string>& Args, std::size_t& I, TRunOptions& Out);

/// A whole number in plain digits (a leading "-" allowed), nothing before or after.
VANTREL_API bool ParseWholeNumber(std::string_view Text, long& Out);

/// "WIDTHxHEIGHT", each from 1 to 16384, in plain digits.
VANTREL_API std::optional<std::pair<int, int>> ParseScreenSize(std::string_view Text);

} // namespace script
