// SPDX-License-Identifier: MIT
// Number settings as scripts and the --settings option give them:
//   decimal=, thousands=. currency=F currencyformat=3 negcurrformat=8 currencydecimals=2
// Any subset, in any order; values may be quoted ('...' or "...") to hold blanks
// or to be empty (thousands='' writes numbers without grouping).
#pragma once

#include "vcl/SysUtils.h"
#include "win/Export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

struct VANTREL_API TSettingsChange {
    std::optional<char> DecimalSeparator;
    std::optional<char> ThousandSeparator; // '\0': no grouping
    std::optional<std::string> CurrencyString;
    std::optional<std::uint8_t> CurrencyFormat;   // 0..3
    std::optional<std::uint8_t> NegCurrFormat;    // 0..15
    std::optional<std::uint8_t> CurrencyDecimals; // 0..18

    void ApplyTo(vcl::TFormatSettings& Settings) const;
};

/// Throws std::invalid_argument naming the setting that is wrong and why.
VANTREL_API TSettingsChange ParseSettingsSpec(std::string_view Spec);

} // namespace script
