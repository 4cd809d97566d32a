// SPDX-License-Identifier: MIT
// Case folding of ASCII letters, as names (window classes, font faces,
// resources, properties, script words) are compared: other bytes, UTF-8
// sequences included, stay as they are, whatever the locale.
#pragma once

#include "win/Export.h"

#include <string>
#include <string_view>

namespace win {

/// Text with A-Z made a-z.
VANTREL_API std::string AsciiLower(std::string_view Text);
/// Whether A and B are the same but for the case of ASCII letters.
VANTREL_API bool SameAsciiText(std::string_view A, std::string_view B);

} // namespace win
