// SPDX-License-Identifier: MIT
// The float conversions. Text: TryStrToFloat and StrToFloat agree, and what
// they read is written back exactly at 17 digits. Numbers (the first eight
// bytes after the settings byte, then format, precision and digits): every
// one is written, and a text in a readable format at up to 15 digits reads
// back to a number that writes the same text.
#include "FuzzCheck.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

vcl::TFormatSettings SettingsFrom(std::uint8_t Choice) {
    static const char Pairs[][2] = {{'.', ','}, {',', '.'}, {'.', '\0'}, {',', ' '}};
    vcl::TFormatSettings S;
    S.DecimalSeparator = Pairs[Choice % 4][0];
    S.ThousandSeparator = Pairs[Choice % 4][1];
    S.CurrencyString = Choice & 4 ? "EUR" : "$";
    S.CurrencyFormat = static_cast<std::uint8_t>((Choice >> 3) % 4);
    S.NegCurrFormat = static_cast<std::uint8_t>(Choice >> 4);
    return S;
}

std::string Show(double V) {
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.17g", V);
    return Buf;
}

void ReadText(const std::string& Text, const vcl::TFormatSettings& S) {
    double Tried = 0;
    const bool Ok = vcl::TryStrToFloat(Text, Tried, S);
    try {
        const double Read = vcl::StrToFloat(Text, S);
        FUZZ_CHECK(Ok, "StrToFloat read what TryStrToFloat refused: " + Text);
        FUZZ_CHECK(std::memcmp(&Read, &Tried, sizeof Read) == 0, "both read the same number");
    } catch (const vcl::EConvertError&) {
        FUZZ_CHECK(!Ok, "StrToFloat refused what TryStrToFloat read: " + Text);
    }
    if (!Ok) return;
    FUZZ_CHECK(std::isfinite(Tried), "a read number is finite");
    for (vcl::TFloatFormat Format : {vcl::ffGeneral, vcl::ffExponent}) {
        const std::string Written = vcl::FloatToStrF(Tried, Format, 17, 0, S);
        double Back = 0;
        FUZZ_CHECK(vcl::TryStrToFloat(Written, Back, S), "17 digits read back: " + Written);
        FUZZ_CHECK(Back == Tried, "17 digits give the same number: " + Show(Tried) + " -> " + Written);
    }
}

void WriteNumber(double V, vcl::TFloatFormat Format, int Precision, int Digits,
                 const vcl::TFormatSettings& S) {
    const std::string Written = vcl::FloatToStrF(V, Format, Precision, Digits, S);
    FUZZ_CHECK(!Written.empty(), "every number is written");
    const bool Readable = Format == vcl::ffGeneral || Format == vcl::ffExponent || Format == vcl::ffFixed;
    if (!Readable || !std::isfinite(V) || Precision < 1 || Precision > 15) return;
    double Back = 0;
    if (!vcl::TryStrToFloat(Written, Back, S)) {
        // Rounding the largest numbers to fewer digits can leave the range of a double.
        std::string Plain = Written;
        std::replace(Plain.begin(), Plain.end(), S.DecimalSeparator, '.');
        const long double Rounded = std::strtold(Plain.c_str(), nullptr);
        FUZZ_CHECK(std::fabs(Rounded) > std::numeric_limits<double>::max(),
                   "a written number reads back: " + Written);
        return;
    }
    // Numbers near the bottom of the range hold fewer digits than the text.
    if (Back != 0 && std::fabs(Back) < 1e-290) return;
    const std::string Again = vcl::FloatToStrF(Back, Format, Precision, Digits, S);
    FUZZ_CHECK(Again == Written, Show(V) + " wrote " + Written + ", which reads back as " + Again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    const vcl::TFormatSettings S = SettingsFrom(Data[0]);
    ReadText(std::string(reinterpret_cast<const char*>(Data + 1), Size - 1), S);
    if (Size >= 12) {
        double V;
        std::memcpy(&V, Data + 1, sizeof V);
        const auto Format = static_cast<vcl::TFloatFormat>(Data[9] % 5);
        WriteNumber(V, Format, static_cast<int>(Data[10] % 21) - 1, static_cast<int>(Data[11] % 21) - 1, S);
    }
    return 0;
}
