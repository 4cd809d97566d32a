// SPDX-License-Identifier: MIT
#include "script/RunOptions.h"

#include <charconv>
#include <stdexcept>

namespace script {

// Turns command-line words into run options, one option per call. ReadRunOption matches the word
// at the caller's index, takes the word after it as the value and moves the index onto that value;
// ParseScreenSize checks a size with two calls of ParseWholeNumber. A number counts only if
// from_chars succeeds and stops exactly at the end, so "80 " and an empty text both fail.
bool ParseWholeNumber(std::string_view Text, long& Out) {
    const char* End = Text.data() + Text.size();
    auto [Ptr, Err] = std::from_chars(Text.data(), End, Out);
    return Err == std::errc{} && Ptr == End;
}

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view Text) {
    const std::size_t X = Text.find('x');
    if (X == std::string_view::npos) return std::nullopt;
    long W = 0, H = 0;
    // The split is at the first 'x', so a second one lands in the height: "800x600x2" gives 800
    // and then "600x2", which is refused.
    if (!ParseWholeNumber(Text.substr(0, X), W) || !ParseWholeNumber(Text.substr(X + 1), H))
        return std::nullopt;
    if (W < 1 || H < 1 || W > 16384 || H > 16384) return std::nullopt;
    return std::pair{static_cast<int>(W), static_cast<int>(H)};
}

bool ReadRunOption(const std::vector<std::string>& Args, std::size_t& I, TRunOptions& Out) {
    const std::string& A = Args[I];
    auto Next = [&](const char* What) -> std::string {
        if (I + 1 >= Args.size()) throw std::invalid_argument(A + " needs " + What);
        return Args[++I];
    };
    if (A == "--script") {
        if (Out.Script) throw std::invalid_argument("--script is given twice");
        Out.Script = Next("a script file or -");
    } else if (A == "--screenshot")
        Out.Screenshot = Next("a PNG file");
    else if (A == "--settings")
        Out.Settings = Next("settings such as decimal=,");
    else if (A == "--screen") {
        const std::string S = Next("a size such as 800x600");
        Out.Screen = ParseScreenSize(S);
        if (!Out.Screen) throw std::invalid_argument("--screen takes WIDTHxHEIGHT, not '" + S + "'");
    } else
        return false;
    return true;
}

} // namespace script
