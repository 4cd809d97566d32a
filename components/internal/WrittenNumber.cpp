// SPDX-License-Identifier: MIT
#include "components/internal/WrittenNumber.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <string>

namespace vantrel {

namespace {

// Blanks and signs that only decorate a written amount.
constexpr std::string_view Decoration[] = {" ",
                                           "\t",
                                           "'",
                                           "\xC2\xA0" /* no-break space */,
                                           "\xE2\x80\xAF" /* narrow no-break space */,
                                           "\xE2\x80\x89" /* thin space */,
                                           "\xE2\x80\x99" /* right quote, Swiss grouping */,
                                           "$",
                                           "\xE2\x82\xAC" /* euro */,
                                           "\xC2\xA3" /* pound */,
                                           "\xC2\xA5" /* yen */};

// Removes What from S in place. The search resumes at the position just erased, so adjacent
// repeats such as two blanks in a row both go.
void EraseAll(std::string& S, std::string_view What) {
    // An empty What would be found at every position and erase nothing, so the loop below would
    // never end.
    if (What.empty()) return;
    for (auto At = S.find(What); At != std::string::npos; At = S.find(What, At))
        S.erase(At, What.size());
}

} // namespace

std::optional<double> ReadWrittenNumber(std::string_view Text) {
    const char Decimal = vcl::FormatSettings.DecimalSeparator;
    std::string S(Text);
    // The currency string first: it may hold letters ("kr", "EUR").
    EraseAll(S, vcl::FormatSettings.CurrencyString);
    for (std::string_view D : Decoration)
        EraseAll(S, D);
    // Any letter left over other than the exponent's e or E rejects the text. Only the characters
    // are checked here; their order, as in "1-2", is left to TryStrToFloat.
    const bool Plain = std::all_of(S.begin(), S.end(), [](char C) {
        return (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.' || C == ',' || C == 'e' || C == 'E';
    });
    // all_of is true for an empty string, so text made of decoration alone needs its own test.
    if (S.empty() || !Plain) return std::nullopt;

    const auto LastPoint = S.rfind('.');
    const auto LastComma = S.rfind(',');
    // Stays '\0' while no decimal mark is found; every point and comma is then dropped as
    // grouping.
    char Mark = '\0';
    if (LastPoint != std::string::npos && LastComma != std::string::npos) {
        // In "1.234,56" the comma stands at 5 and the point at 1, so the comma is the decimal
        // mark.
        Mark = LastPoint > LastComma ? '.' : ',';
    } else if (LastPoint != std::string::npos || LastComma != std::string::npos) {
        const char Only = LastPoint != std::string::npos ? '.' : ',';
        const auto At = S.find(Only);
        const bool Once = At == S.rfind(Only);
        const std::string_view Before = std::string_view(S).substr(0, At);
        const std::string_view After = std::string_view(S).substr(At + 1);
        // With "." as Decimal, "1,234" is grouped and gives 1234, while "0,234" has no non-zero
        // digit before the comma and gives 0.234. "1,2e5" also has three characters after the
        // comma, but not all digits, so its comma is decimal.
        const bool LooksGrouped = Only != Decimal && After.size() == 3 &&
                                  After.find_first_not_of("0123456789") == std::string_view::npos &&
                                  Before.find_first_of("123456789") != std::string_view::npos;
        // "1.234.567" fails Once, so Mark stays unset and the result is 1234567.
        if (Once && !LooksGrouped) Mark = Only;
    }
    // A decimal mark that occurs twice ("1,234.5.6") makes no number.
    if (Mark != '\0' && std::count(S.begin(), S.end(), Mark) != 1) return std::nullopt;
    std::string Clean;
    // Rewrites the number with the separator TryStrToFloat expects: with "." as Decimal,
    // "1.234,56" becomes "1234.56".
    for (char C : S) {
        if (C == Mark)
            Clean += Decimal;
        else if (C != '.' && C != ',') // the other mark is grouping and drops out
            Clean += C;
    }
    double Value = 0;
    if (!vcl::TryStrToFloat(Clean, Value)) return std::nullopt;
    return Value;
}

} // namespace vantrel
