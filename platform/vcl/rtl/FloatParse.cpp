// SPDX-License-Identifier: MIT
// StrToFloat and TryStrToFloat: a strict scanner in front of std::from_chars.

#include "vcl/SysUtils.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace vcl {
namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// The whole grammar, for the texts the fast path below leaves: a lone separator and out-of-range values.
bool ParseStrict(std::string_view S, char Separator, double& Value) {
    const std::size_t size = S.size();
    std::size_t i = 0;
    while (i < size && S[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';

    const std::size_t mantissa = i;
    while (i < size && IsDigit(S[i]))
        ++i;
    const std::size_t intDigits = i - mantissa;
    std::size_t separatorAt = std::string_view::npos;
    if (i < size && S[i] == Separator) separatorAt = i++;
    const std::size_t fraction = i;
    while (i < size && IsDigit(S[i]))
        ++i;
    const std::size_t fracDigits = i - fraction;
    if (intDigits == 0 && fracDigits == 0 && separatorAt == std::string_view::npos) return false;

    std::size_t exponentDigits = 0;
    bool negativeExponent = false;
    if (i < size && (S[i] == 'E' || S[i] == 'e')) {
        ++i;
        if (i < size && (S[i] == '+' || S[i] == '-')) negativeExponent = S[i++] == '-';
        const std::size_t start = i;
        while (i < size && IsDigit(S[i]))
            ++i;
        exponentDigits = i - start;
        if (exponentDigits == 0) return false;
    }
    const std::size_t numberEnd = i;
    while (i < size && S[i] == ' ')
        ++i;
    if (i != size) return false;

    // A lone separator (with or without an exponent) is the numeric edit's way of writing zero.
    if (intDigits == 0 && fracDigits == 0) {
        Value = negative ? -0.0 : 0.0;
        return true;
    }

    // from_chars knows only '.', and wants a digit before it. Most texts fit the stack buffer.
    const std::size_t length = numberEnd - mantissa + (intDigits == 0 ? 1 : 0);
    char stack[64];
    std::string heap;
    char* normal = stack;
    if (length > sizeof stack) {
        heap.resize(length);
        normal = heap.data();
    }
    char* out = normal;
    if (intDigits == 0) *out++ = '0';
    S.copy(out, numberEnd - mantissa, mantissa);
    if (separatorAt != std::string_view::npos) out[separatorAt - mantissa] = '.';

    double magnitude = 0;
    const auto [end, error] = std::from_chars(normal, normal + length, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: too large is refused, too small reads as the nearest double, zero.
        // The decimal power of the leading non-zero digit tells which; a long exponent saturates.
        long long exponent = 0;
        for (std::size_t k = numberEnd - exponentDigits; k < numberEnd && exponent < 1'000'000'000; ++k)
            exponent = exponent * 10 + (S[k] - '0');
        if (negativeExponent) exponent = -exponent;
        long long lead = 0;
        if (const std::size_t j = S.substr(mantissa, intDigits).find_first_not_of('0');
            j != std::string_view::npos)
            lead = static_cast<long long>(intDigits - 1 - j);
        else if (const std::size_t k = S.substr(fraction, fracDigits).find_first_not_of('0');
                 k != std::string_view::npos)
            lead = -static_cast<long long>(k) - 1;
        if (lead + exponent >= 0) return false;
        Value = negative ? -0.0 : 0.0;
        return true;
    }
    if (error != std::errc() || end != normal + length) return false;
    Value = negative ? -magnitude : magnitude;
    return true;
}

bool ParseFloat(std::string_view S, char Separator, double& Value) {
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    bool negative = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    // A digit or the separator must follow; that also keeps from_chars from reading "inf" and "nan".
    if (i == S.size() || !(IsDigit(S[i]) || S[i] == Separator)) return false;

    // From here from_chars reads exactly the number form, given a '.' for the separator. Where the
    // separator is another character, the two swap, so that a '.' in the text stops the number.
    const char* first = S.data() + i;
    const char* last = S.data() + S.size();
    char swapped[64];
    if (Separator != '.') {
        const std::size_t length = S.size() - i;
        if (length > sizeof swapped) return ParseStrict(S, Separator, Value);
        for (std::size_t k = 0; k < length; ++k) {
            const char c = first[k];
            swapped[k] = c == Separator ? '.' : c == '.' ? Separator : c;
        }
        first = swapped;
        last = swapped + length;
    }
    double magnitude = 0;
    auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (error != std::errc()) return ParseStrict(S, Separator, Value);
    while (end < last && *end == ' ')
        ++end;
    if (end != last) return false;
    Value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool TryStrToFloat(const std::string& S, double& Value) {
    return TryStrToFloat(S, Value, FormatSettings);
}

bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& Settings) {
    return ParseFloat(S, Settings.DecimalSeparator, Value);
}

double StrToFloat(const std::string& S) {
    return StrToFloat(S, FormatSettings);
}

double StrToFloat(const std::string& S, const TFormatSettings& Settings) {
    double value = 0;
    if (!ParseFloat(S, Settings.DecimalSeparator, value))
        throw EConvertError("'" + S + "' is not a valid floating point value");
    return value;
}

} // namespace vcl
