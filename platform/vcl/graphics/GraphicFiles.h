// SPDX-License-Identifier: MIT
// Whole picture files read and written for the graphics classes and
// TPicture, with the graphics' own exception when a file cannot be used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl::detail {

// The whole file; EInvalidGraphic when it cannot be opened, created or written.
std::vector<std::uint8_t> ReadGraphicFile(const std::string& FileName);
void WriteGraphicFile(const std::string& FileName, const std::vector<std::uint8_t>& Bytes);

} // namespace vcl::detail
