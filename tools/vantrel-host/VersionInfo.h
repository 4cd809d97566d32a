// SPDX-License-Identifier: MIT
// Reading a module's version block back: the fixed part, the string tables and
// the translations.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

class EVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TStringTable {
    std::string Key; // language and code page in hex, "040C04E4"
    std::vector<std::pair<std::string, std::string>> Strings;
};

struct TVersionInfo {
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::vector<TStringTable> StringTables;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations; // language, code page
};

// Throws EVersionError for data that is not a well-formed version block;
// nothing outside Data is read.
TVersionInfo ParseVersionInfo(std::span<const std::uint8_t> Data);

// "1.0.0.0" from the two halves.
std::string VersionText(std::uint32_t MS, std::uint32_t LS);

// The block as indented lines ("FileVersion = 1.0.0.0", ...), each ending in '\n'.
std::string FormatVersionInfo(const TVersionInfo& Info, const std::string& Indent);

} // namespace host
