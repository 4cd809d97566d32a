// SPDX-License-Identifier: MIT
// The text-based resources: UTF-16 strings, the package option record and the
// version block, each made from a small source file.
#pragma once

#include "PixelMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace respack {

// Refuses malformed UTF-8 (overlong forms, surrogates, truncated sequences).
std::u16string Utf8ToUtf16(std::string_view Text, const std::string& SourceName);

// A one-line text file as UTF-16LE with a terminating zero unit; the trailing
// line break of the file is not part of the text.
std::vector<std::uint8_t> EncodeTextResource(std::string_view FileText, const std::string& SourceName);

// Option record: "Key = Value" lines, each stored as the UTF-16 string
// "Key=Value" with its zero, the record closed by one more zero unit. A value
// "@file" is the text of that file, relative to BaseDir, so the record can
// repeat the package description without a second copy of it.
std::vector<std::uint8_t> EncodeOptionRecord(std::string_view FileText, const std::string& SourceName,
                                             const std::filesystem::path& BaseDir);

enum TFileType : std::uint32_t { ftApplication = 1, ftLibrary = 2 };

struct TVersionSource {
    std::array<std::uint16_t, 4> FileVersion{};
    std::array<std::uint16_t, 4> ProductVersion{};
    TFileType FileType = ftLibrary;
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
    // The string table in stored order; empty values stay in it, empty.
    std::vector<std::pair<std::string, std::string>> Strings;
};

// Lines "FileVersion = a.b.c.d", "ProductVersion = a.b.c.d", "FileType = dll|app",
// "Language = 0x040C", "CodePage = 1252" and "String.<Key> = \"value\"".
TVersionSource ParseVersionSource(std::string_view FileText, const std::string& SourceName);
// The version resource: root block "VS_VERSION_INFO" with the fixed part, a
// string table keyed by language and code page in hex, and the translation.
std::vector<std::uint8_t> EncodeVersionInfo(const TVersionSource& Source);

} // namespace respack
