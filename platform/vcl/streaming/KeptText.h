// SPDX-License-Identifier: MIT
#pragma once
// Text of a form description kept as it was written, for the lines a lenient read does not
// understand. Kept text holds no indentation of its own: the first line starts at its first
// word, and continuation lines keep only the indentation they had beyond that of their block.

#include "vcl/FormParser.h"

#include <string>
#include <string_view>

namespace vcl::detail {

/// The value of P as Source spells it; formatted from the parsed value when there is no source.
std::string KeptValueText(std::string_view Source, const TFormProperty& P);
/// The whole block B (`object ... end`) as Source spells it, or formatted from the tree.
std::string KeptBlockText(std::string_view Source, const TFormObject& B);
/// Appends Text with Pad before each continuation line (and before the first, with PadFirst).
void AppendKeptText(std::string& Out, std::string_view Text, const std::string& Pad, bool PadFirst);

} // namespace vcl::detail
