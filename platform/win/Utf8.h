// SPDX-License-Identifier: MIT
// UTF-8 and code points, as the window system takes text in and hands it out.
#pragma once

#include "win/Export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

/// UTF-8 <-> code points. Malformed input (bad lead bytes, truncated or overlong
/// sequences, surrogates, values beyond U+10FFFF) decodes to U+FFFD per bad
/// byte, so text from anywhere can be taken in without failing.
VANTREL_API std::u32string DecodeUtf8(std::string_view Text);
VANTREL_API std::string EncodeUtf8(std::u32string_view Text);
/// The size EncodeUtf8 gives, without encoding.
VANTREL_API std::size_t Utf8Length(std::u32string_view Text);
/// The longest prefix of Text of at most MaxBytes bytes that ends on a code
/// point boundary.
VANTREL_API std::size_t Utf8PrefixBytes(std::string_view Text, std::size_t MaxBytes);

} // namespace win
