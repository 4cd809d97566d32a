// SPDX-License-Identifier: MIT
#include "vcl/SysUtils.h"
#include "win/Guards.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <locale.h>
#include <string_view>

namespace vcl {

// Filled during static initialisation; other static initialisers must not use it (nor the
// conversions), as their order relative to this one is unspecified.
TFormatSettings FormatSettings = FormatSettingsFromLocale();

namespace {

// A separator is usable only as one ASCII byte; multibyte ones are mostly spacing characters.
char SingleByteOr(const char* Text, char Missing, char Multibyte) {
    if (Text == nullptr || Text[0] == '\0') return Missing;
    if (Text[1] == '\0' && static_cast<unsigned char>(Text[0]) < 0x80) return Text[0];
    return Multibyte;
}

bool Flag(char Value, bool Unset) {
    return Value == CHAR_MAX ? Unset : Value != 0;
}

template <std::size_t N> int FindPattern(const std::string_view (&Table)[N], std::string_view Pattern) {
    for (std::size_t i = 0; i < N; ++i)
        if (Table[i] == Pattern) return static_cast<int>(i);
    return -1;
}

// Lays out symbol "$", amount "1" and sign "-" as the C library describes cs_precedes, sep_by_space
// (0 none, 1 space between value and symbol-with-sign, 2 space between adjacent sign and symbol)
// and sign_posn (0 parentheses, 1 sign first, 2 sign last, 3 sign before symbol, 4 sign after symbol).
std::string LayOutNegative(bool Precedes, int Sep, int Posn) {
    const char* space = Sep == 1 ? " " : "";
    const auto body = [&](const char* Symbol) {
        std::string text;
        return Precedes ? text.append(Symbol).append(space).append("1")
                        : text.append("1").append(space).append(Symbol);
    };
    std::string result;
    switch (Posn) {
    case 0: return result.append("(").append(body("$")).append(")");
    case 2: return body("$").append("-");
    case 3: return body(Sep == 2 ? "- $" : "-$");
    case 4: return body(Sep == 2 ? "$ -" : "$-");
    default: return result.append(Sep == 2 ? "- " : "-").append(body("$"));
    }
}

} // namespace

TFormatSettings FormatSettingsFromConv(const std::lconv& Conv) {
    TFormatSettings result;
    result.DecimalSeparator = SingleByteOr(Conv.decimal_point, '.', '.');
    const char otherSeparator = result.DecimalSeparator == ',' ? '.' : ',';
    result.ThousandSeparator = SingleByteOr(Conv.thousands_sep, otherSeparator, ' ');
    if (result.ThousandSeparator == result.DecimalSeparator) result.ThousandSeparator = otherSeparator;

    result.CurrencyString = Conv.currency_symbol != nullptr ? Conv.currency_symbol : "";
    result.CurrencyDecimals = Conv.frac_digits == CHAR_MAX || Conv.frac_digits < 0
                                  ? 2
                                  : static_cast<std::uint8_t>(std::min<int>(Conv.frac_digits, 18));
    if (result.CurrencyString.empty()) return result; // plain "1" and "-1"

    const bool posPrecedes = Flag(Conv.p_cs_precedes, true);
    const int posSep = Conv.p_sep_by_space == 1 ? 1 : 0; // no sign on positive amounts to separate
    result.CurrencyFormat = static_cast<std::uint8_t>(
        FindPattern(CurrencyPatterns,
                    std::string(posPrecedes ? "$" : "1") + (posSep ? " " : "") + (posPrecedes ? "1" : "$")));

    const bool negPrecedes = Flag(Conv.n_cs_precedes, posPrecedes);
    const int negSep = Conv.n_sep_by_space == CHAR_MAX ? posSep : Conv.n_sep_by_space;
    const int negPosn = Conv.n_sign_posn == CHAR_MAX ? 1 : Conv.n_sign_posn;
    int pattern = FindPattern(NegCurrPatterns, LayOutNegative(negPrecedes, negSep, negPosn));
    // A layout with no pattern of its own takes the one with the same order and a plain space.
    if (pattern < 0)
        pattern = FindPattern(NegCurrPatterns, LayOutNegative(negPrecedes, negSep != 0, negPosn));
    if (pattern < 0) pattern = negPrecedes ? (negSep ? 9 : 1) : (negSep ? 8 : 5);
    result.NegCurrFormat = static_cast<std::uint8_t>(pattern);
    return result;
}

TFormatSettings FormatSettingsFromLocale() {
    const int mask = LC_NUMERIC_MASK | LC_MONETARY_MASK;
    locale_t locale = newlocale(mask, "", locale_t(0));
    if (locale == locale_t(0)) {
        // Take each category that names an installed locale, "C" for the others.
        locale = newlocale(mask, "C", locale_t(0));
        if (locale == locale_t(0)) return TFormatSettings{};
        for (int category : {LC_NUMERIC_MASK, LC_MONETARY_MASK})
            if (locale_t merged = newlocale(category, "", locale); merged != locale_t(0)) locale = merged;
    }
    // uselocale changes only this thread's locale, and only until it is restored below, so the
    // program's C locale (and printf's decimal point) stays "C".
    const locale_t previous = uselocale(locale);
    TFormatSettings result;
    {
        win::ScopeExit Done([&] {
            uselocale(previous);
            freelocale(locale);
        });
        result = FormatSettingsFromConv(*localeconv());
    }
    return result;
}

} // namespace vcl
