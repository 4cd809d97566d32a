// SPDX-License-Identifier: MIT
// What the fuzz targets share: a check that stops the run with a message, so
// that a broken property shows as a finding (libFuzzer keeps the input) and
// as a failure of the replay in the normal test build.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(Condition, Message)                                                                       \
    do {                                                                                                     \
        if (!(Condition)) fuzzcheck::Fail(__FILE__, __LINE__, #Condition, Message);                          \
    } while (0)

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* File, int Line, const char* Condition, const std::string& Message) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", File, Line, Condition, Message.c_str());
    std::abort();
}

inline std::string_view Text(const std::uint8_t* Data, std::size_t Size) {
    return std::string_view(reinterpret_cast<const char*>(Data), Size);
}

} // namespace fuzzcheck
