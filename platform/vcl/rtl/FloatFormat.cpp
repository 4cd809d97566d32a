// SPDX-License-Identifier: MIT
// FloatToStrF: digit generation and the five float formats.

#include "vcl/SysUtils.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vcl {
namespace {

constexpr int MaxPrecision = 18;
constexpr int MaxDecimals = 18;
constexpr int FixedLimitExponent = 15; // 10^15 and above is written in scientific form
constexpr int GeneralLowExponent = -4; // below 0.0001 ffGeneral turns scientific

// |Value| rounded to Count significant digits: Digits[0].Digits[1]... x 10^Exponent.
struct TDecimal {
    char Digits[MaxPrecision];
    int Count = 0;
    int Exponent = 0;
    bool Negative = false;
    bool Zero = false;
};

// Room for the longest number text: sign, 16 integer digits, 5 group separators, 18 decimals...
struct TBuffer {
    char Data[80];
    int Length = 0;
    void Put(char C) { Data[Length++] = C; }
    void Put(const char* Text, int Count) {
        std::memcpy(Data + Length, Text, static_cast<std::size_t>(Count));
        Length += Count;
    }
    std::string Str() const { return std::string(Data, static_cast<std::size_t>(Length)); }
};

// The odd mantissa m and binary exponent e with Magnitude = m x 2^e, for a finite non-zero Magnitude.
void OddBinary(double Magnitude, std::uint64_t& M, int& E) {
    const auto bits = std::bit_cast<std::uint64_t>(Magnitude);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    M = bits & ((std::uint64_t{1} << 52) - 1);
    E = -1074;
    if (biased != 0) {
        M |= std::uint64_t{1} << 52;
        E = biased - 1075;
    }
    const int zeros = std::countr_zero(M);
    M >>= zeros;
    E += zeros;
}

// Whether the odd mantissa M equals the odd part N x 5^Q (Q >= 0) of a decimal N x 10^Q, or
// M x 5^-Q equals N (Q < 0); the smaller side is multiplied up, stopping before it could overflow.
bool OddPartsMatch(std::uint64_t M, std::uint64_t N, int Q) {
    std::uint64_t small = Q >= 0 ? N : M;
    const std::uint64_t large = Q >= 0 ? M : N;
    for (int i = 0; i < std::abs(Q); ++i) {
        if (small > large / 5) return false;
        small *= 5;
    }
    return small == large;
}

TDecimal RoundToPrecision(double Value, int Precision) {
    TDecimal result;
    result.Count = Precision;
    const double magnitude = std::fabs(Value);
    if (magnitude == 0) {
        std::fill_n(result.Digits, Precision, '0');
        result.Zero = true;
        return result;
    }
    result.Negative = Value < 0;
    // to_chars rounds from the exact binary value, but sends exact ties to even: "d.ddde+XX", "de+XX".
    char text[48];
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, Precision - 1).ptr;
    result.Digits[0] = text[0];
    std::memcpy(result.Digits + 1, text + 2, static_cast<std::size_t>(Precision - 1));
    const char* p = text + (Precision > 1 ? Precision + 2 : 2); // past the 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    result.Exponent = negativeExponent ? -exponent : exponent;

    // A tie sent down to an even last digit must go up instead: half away from zero. The tie is the
    // decimal N x 10^Q, N being the retained digits and a 5 (19 digits fit in 64 bits). As N is odd,
    // Magnitude = m x 2^e (m odd) can equal it only when e == Q, which rules out nearly every value.
    if ((result.Digits[Precision - 1] - '0') % 2 == 0) {
        std::uint64_t m = 0;
        int e = 0;
        OddBinary(magnitude, m, e);
        const int q = result.Exponent - Precision;
        if (e == q) {
            std::uint64_t n = 0;
            for (int i = 0; i < Precision; ++i)
                n = n * 10 + static_cast<std::uint64_t>(result.Digits[i] - '0');
            if (OddPartsMatch(m, n * 10 + 5, q)) ++result.Digits[Precision - 1];
        }
    }
    return result;
}

void PutExponent(TBuffer& Out, int Exponent, int MinWidth) {
    char digits[8];
    const char* end = std::to_chars(digits, digits + sizeof digits, std::abs(Exponent)).ptr;
    for (int width = static_cast<int>(end - digits); width < MinWidth; ++width)
        Out.Put('0');
    Out.Put(digits, static_cast<int>(end - digits));
}

std::string General(const TDecimal& D, char Separator) {
    if (D.Zero) return "0";
    int count = D.Count;
    while (count > 1 && D.Digits[count - 1] == '0')
        --count;
    const int e = D.Exponent;
    TBuffer out;
    if (D.Negative) out.Put('-');
    if (e >= GeneralLowExponent && e < FixedLimitExponent) {
        if (e >= 0) {
            for (int i = 0; i <= e; ++i)
                out.Put(i < count ? D.Digits[i] : '0');
            if (count > e + 1) {
                out.Put(Separator);
                out.Put(D.Digits + e + 1, count - e - 1);
            }
        } else {
            out.Put('0');
            out.Put(Separator);
            for (int i = e + 1; i < 0; ++i)
                out.Put('0');
            out.Put(D.Digits, count);
        }
    } else {
        out.Put(D.Digits[0]);
        if (count > 1) {
            out.Put(Separator);
            out.Put(D.Digits + 1, count - 1);
        }
        out.Put('E');
        if (e < 0) out.Put('-');
        PutExponent(out, e, 1);
    }
    return out.Str();
}

std::string Exponent(const TDecimal& D, int Digits, char Separator) {
    TBuffer out;
    if (D.Negative) out.Put('-');
    out.Put(D.Digits[0]);
    if (D.Count > 1) {
        out.Put(Separator);
        out.Put(D.Digits + 1, D.Count - 1);
    }
    out.Put('E');
    out.Put(D.Exponent < 0 ? '-' : '+');
    PutExponent(out, D.Exponent, Digits >= 1 && Digits <= 3 ? Digits : 1);
    return out.Str();
}

// The unsigned amount of D rounded again, half away from zero, to Digits decimals, with Group between
// thousands unless it is '\0'. Returns false when every written digit is zero.
bool PutAmount(TBuffer& Out, const TDecimal& D, int Digits, char Separator, char Group) {
    // work[0] takes a carry out of the top digit; work[k + 1] holds the digit of power intCount-1-k.
    int intCount = std::max(D.Exponent + 1, 1);
    const int length = intCount + Digits;
    char work[FixedLimitExponent + MaxDecimals + 2];
    work[0] = '0';
    for (int k = 0; k < length; ++k) {
        const int index = D.Exponent - (intCount - 1 - k);
        work[k + 1] = index >= 0 && index < D.Count ? D.Digits[index] : '0';
    }
    const int roundIndex = D.Exponent + Digits + 1;
    if (roundIndex >= 0 && roundIndex < D.Count && D.Digits[roundIndex] >= '5') {
        int k = length;
        for (; work[k] == '9'; --k)
            work[k] = '0';
        ++work[k];
    }
    const char* digits = work + 1;
    if (work[0] != '0') {
        digits = work;
        ++intCount;
    }
    const bool nonZero = std::any_of(digits, digits + intCount + Digits, [](char C) { return C != '0'; });
    for (int i = 0; i < intCount; ++i) {
        if (Group != '\0' && i > 0 && (intCount - i) % 3 == 0) Out.Put(Group);
        Out.Put(digits[i]);
    }
    if (Digits > 0) {
        Out.Put(Separator);
        Out.Put(digits + intCount, Digits);
    }
    return nonZero;
}

std::string Fixed(const TDecimal& D, int Digits, char Separator, char Group) {
    TBuffer out;
    out.Put('-');
    const bool nonZero = PutAmount(out, D, Digits, Separator, Group);
    const int skip = D.Negative && nonZero ? 0 : 1;
    return std::string(out.Data + skip, static_cast<std::size_t>(out.Length - skip));
}

std::string Currency(const TDecimal& D, int Digits, const TFormatSettings& Settings) {
    TBuffer amount;
    const bool negative =
        PutAmount(amount, D, Digits, Settings.DecimalSeparator, Settings.ThousandSeparator) && D.Negative;
    const std::string_view pattern =
        negative ? NegCurrPatterns[std::min<int>(Settings.NegCurrFormat, std::size(NegCurrPatterns) - 1)]
                 : CurrencyPatterns[std::min<int>(Settings.CurrencyFormat, std::size(CurrencyPatterns) - 1)];
    std::string result;
    result.reserve(static_cast<std::size_t>(amount.Length) + Settings.CurrencyString.size() + 3);
    for (const char c : pattern) {
        if (c == '1')
            result.append(amount.Data, static_cast<std::size_t>(amount.Length));
        else if (c == '$')
            result += Settings.CurrencyString;
        else
            result += c;
    }
    return result;
}

} // namespace

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                        const TFormatSettings& Settings) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    const TDecimal d = RoundToPrecision(Value, std::clamp(Precision, 1, MaxPrecision));
    Digits = std::clamp(Digits, 0, MaxDecimals);
    const char separator = Settings.DecimalSeparator;
    const bool huge = !d.Zero && d.Exponent >= FixedLimitExponent;
    switch (Format) {
    case ffExponent: return Exponent(d, Digits, separator);
    case ffFixed: return huge ? General(d, separator) : Fixed(d, Digits, separator, '\0');
    case ffNumber:
        return huge ? General(d, separator) : Fixed(d, Digits, separator, Settings.ThousandSeparator);
    case ffCurrency: return huge ? General(d, separator) : Currency(d, Digits, Settings);
    case ffGeneral:
    default: return General(d, separator);
    }
}

} // namespace vcl
