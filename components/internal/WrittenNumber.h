// SPDX-License-Identifier: MIT
// Reading a number as people write it (pasted from a document or a web page):
// grouping by blanks, points, commas or apostrophes, either decimal mark, a
// currency symbol before or after.
#pragma once

#include <optional>
#include <string_view>

namespace vantrel {

// The value of Text, or nothing when it is no number in a common form. The
// decimal mark is the last "." or "," when both occur; a single one is the
// decimal mark unless it is not the current decimal separator and exactly
// three digits follow it after a non-zero integer part ("1,234" is a
// thousand and more where "." is the decimal separator); a mark that occurs
// more than once is grouping.
std::optional<double> ReadWrittenNumber(std::string_view Text);

} // namespace vantrel
