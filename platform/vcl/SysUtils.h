// SPDX-License-Identifier: MIT
#pragma once
// Number settings and the float conversions of the class library.

#include <clocale>
#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/Exceptions.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

namespace vcl {

/// With its value names, so that form descriptions and scripts can write "ffFixed".
VCL_ENUM_TYPED(TFloatFormat, std::uint8_t, ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency)

/// Currency patterns by number, with "$" standing for CurrencyString and "1" for the amount.
inline constexpr std::string_view CurrencyPatterns[] = {"$1", "1$", "$ 1", "1 $"};
inline constexpr std::string_view NegCurrPatterns[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                       "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                       "$ -1", "1- $", "($ 1)", "(1 $)"};

/// CurrencyFormat numbers a CurrencyPatterns entry, NegCurrFormat a NegCurrPatterns entry.
/// Out-of-range pattern numbers are read as the highest pattern.
/// A ThousandSeparator of '\0' writes ffNumber and ffCurrency without grouping.
/// The defaults are what the "C" locale gives.
struct VANTREL_API TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    std::string CurrencyString;
    std::uint8_t CurrencyFormat = 0;
    std::uint8_t NegCurrFormat = 1;
    std::uint8_t CurrencyDecimals = 2;
};

/// Process-wide settings every conversion reads at each call. Filled from the process locale
/// before main() runs; assign to it to change the settings at run time.
extern VANTREL_API TFormatSettings FormatSettings;

/// The settings of the locale that setlocale(LC_ALL, "") would select (LC_ALL, then LC_NUMERIC and
/// LC_MONETARY, then LANG), read without changing the C locale of the program. A category whose
/// locale is not installed falls back to "C".
VANTREL_API TFormatSettings FormatSettingsFromLocale();

/// The mapping behind FormatSettingsFromLocale. The settings hold single-byte separators: a locale
/// separator that is not one ASCII character (such as the no-break spaces of many European locales)
/// becomes a blank; a missing decimal point becomes '.', and a missing thousands separator ',' (or '.'
/// where ',' is the decimal separator). Sign and symbol positions map to the nearest pattern above.
VANTREL_API TFormatSettings FormatSettingsFromConv(const std::lconv& Conv);

/// Value rounded half away from zero to Precision significant digits (clamped to 1..18) from its exact
/// binary value, then written in Format; the fixed formats round those digits again, half away from
/// zero, to Digits decimals (clamped to 0..18). A rounded magnitude of 10^15 or more is written in
/// ffGeneral's scientific form by every format but ffExponent; ffGeneral turns scientific below
/// 0.0001 too. NaN and the infinities give "NAN", "INF", "-INF". A text whose digits are all zero
/// carries no minus sign.
VANTREL_API std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
VANTREL_API std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                                    const TFormatSettings& Settings);

/// Reads [spaces][sign]digits[separator digits][(E|e)[sign]digits][spaces] with the current decimal
/// separator; the part before the exponent needs a digit or the separator (a lone separator reads 0).
/// The result is the correctly rounded double; a value too small for a double reads as zero, one too
/// large is refused. StrToFloat throws EConvertError, quoting the text, for what it refuses.
VANTREL_API double StrToFloat(const std::string& S);
VANTREL_API double StrToFloat(const std::string& S, const TFormatSettings& Settings);
VANTREL_API bool TryStrToFloat(const std::string& S, double& Value);
VANTREL_API bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& Settings);

} // namespace vcl
