// SPDX-License-Identifier: MIT
#include "script/Settings.h"
#include "win/Ascii.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace script {

namespace {

// Max must fit the returned byte; the largest one passed in this file is 18.
std::uint8_t SmallNumber(const std::string& Key, const std::string& Value, int Max) {
    int N = -1;
    auto [End, Ec] = std::from_chars(Value.data(), Value.data() + Value.size(), N);
    // The end check refuses trailing text such as "3x", and the error code covers an empty value
    // and one too large for an int. With Max 15, "15" passes and "16" does not.
    if (Ec != std::errc() || End != Value.data() + Value.size() || N < 0 || N > Max)
        throw std::invalid_argument(Key + " takes a number from 0 to " + std::to_string(Max) + ", not '" +
                                    Value + "'");
    return static_cast<std::uint8_t>(N);
}

std::optional<char> Separator(const std::string& Key, const std::string& Value, bool MayBeEmpty) {
    // An empty value is stored as the character zero, which is still a value: it replaces the
    // current separator, whereas a key left out changes nothing.
    if (Value.empty() && MayBeEmpty) return '\0';
    // The size is counted in bytes, so a character that takes several bytes in UTF-8 is refused
    // here as well.
    if (Value.size() != 1 || static_cast<unsigned char>(Value[0]) > 126 ||
        std::isdigit(static_cast<unsigned char>(Value[0])))
        throw std::invalid_argument(Key + " takes one ASCII character other than a digit, not '" + Value +
                                    "'");
    return Value[0];
}

} // namespace

// Copies only the fields that were given; the rest of Settings keeps its values.
void TSettingsChange::ApplyTo(vcl::TFormatSettings& Settings) const {
    if (DecimalSeparator) Settings.DecimalSeparator = *DecimalSeparator;
    if (ThousandSeparator) Settings.ThousandSeparator = *ThousandSeparator;
    if (CurrencyString) Settings.CurrencyString = *CurrencyString;
    if (CurrencyFormat) Settings.CurrencyFormat = *CurrencyFormat;
    if (NegCurrFormat) Settings.NegCurrFormat = *NegCurrFormat;
    if (CurrencyDecimals) Settings.CurrencyDecimals = *CurrencyDecimals;
}

// Reads blank-separated key=value pairs, such as decimal=, thousands='.' in one line. Errors throw
// before anything is returned, so a bad spec is not applied in part.
TSettingsChange ParseSettingsSpec(std::string_view Spec) {
    TSettingsChange Change;
    std::size_t I = 0;
    auto SkipBlanks = [&] {
        while (I < Spec.size() && (Spec[I] == ' ' || Spec[I] == '\t'))
            ++I;
    };
    SkipBlanks();
    if (I == Spec.size()) throw std::invalid_argument("no settings given");
    while (I < Spec.size()) {
        std::size_t KeyStart = I;
        while (I < Spec.size() && Spec[I] != '=' && Spec[I] != ' ' && Spec[I] != '\t')
            ++I;
        const std::string Key = win::AsciiLower(Spec.substr(KeyStart, I - KeyStart));
        // The key ends at a blank too, so "decimal =," is refused: no blank may stand before the
        // equals sign.
        if (I >= Spec.size() || Spec[I] != '=')
            throw std::invalid_argument("expected key=value, found '" +
                                        std::string(Spec.substr(KeyStart, I - KeyStart)) + "'");
        ++I;
        std::string Value;
        // Quotes allow a value with blanks in it, or an explicit empty one. There is no escape; a
        // value containing one kind of quote is written in the other kind.
        if (I < Spec.size() && (Spec[I] == '\'' || Spec[I] == '"')) {
            const char Quote = Spec[I++];
            std::size_t Close = Spec.find(Quote, I);
            if (Close == std::string_view::npos)
                throw std::invalid_argument("the value of " + Key + " is not closed");
            Value = std::string(Spec.substr(I, Close - I));
            I = Close + 1;
            // Without this check, text stuck to the closing quote would be read as the start of
            // the next key.
            if (I < Spec.size() && Spec[I] != ' ' && Spec[I] != '\t')
                throw std::invalid_argument("expected a blank after the quoted value of " + Key);
        } else {
            std::size_t ValueStart = I;
            while (I < Spec.size() && Spec[I] != ' ' && Spec[I] != '\t')
                ++I;
            Value = std::string(Spec.substr(ValueStart, I - ValueStart));
        }
        // A key given twice is not an error; the later value replaces the earlier one.
        if (Key == "decimal")
            Change.DecimalSeparator = Separator(Key, Value, false);
        else if (Key == "thousands")
            Change.ThousandSeparator = Separator(Key, Value, true);
        else if (Key == "currency")
            Change.CurrencyString = Value;
        else if (Key == "currencyformat")
            Change.CurrencyFormat = SmallNumber(Key, Value, 3);
        else if (Key == "negcurrformat")
            Change.NegCurrFormat = SmallNumber(Key, Value, 15);
        else if (Key == "currencydecimals")
            Change.CurrencyDecimals = SmallNumber(Key, Value, 18);
        else
            throw std::invalid_argument("unknown setting '" + Key +
                                        "' (decimal, thousands, currency, currencyformat, negcurrformat, "
                                        "currencydecimals)");
        SkipBlanks();
    }
    // Compared after the loop because the two keys may come in either order. A spec that gives
    // only one of them passes without a look at the settings in force.
    if (Change.DecimalSeparator && Change.ThousandSeparator &&
        *Change.DecimalSeparator == *Change.ThousandSeparator)
        throw std::invalid_argument("decimal and thousands separators must differ");
    return Change;
}

} // namespace script
