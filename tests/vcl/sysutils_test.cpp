// SPDX-License-Identifier: MIT
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// The settings the numeric edit examples use: comma decimals, currency "F" after the amount with a space.
TFormatSettings CommaSettings() {
    // Patterns 3 and 8 give "1,50 F" and "-1,50 F", as the tables in
    // CurrencyPatternsPlaceStringAndSign show. Fields not set here keep the defaults of
    // TFormatSettings.
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.CurrencyString = "F";
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.CurrencyDecimals = 2;
    return s;
}

// The counterpart with the two separators swapped and the currency string in front: -1234.5 as
// currency becomes "-$1,234.50". CurrencyDecimals keeps its default.
TFormatSettings DotSettings() {
    TFormatSettings s;
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    s.CurrencyString = "$";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 1;
    return s;
}

// Every test replaces the process-wide settings and puts the original back.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Saved = FormatSettings; }
    // TearDown also runs after a failed assertion, so a broken test does not pass its settings on
    // to the next one.
    void TearDown() override { FormatSettings = Saved; }
    TFormatSettings Saved;
};

// GoogleTest builds the test name from this, so names must be unique within a table and hold only
// letters, digits and underscores.
template <class Row> std::string RowName(const ::testing::TestParamInfo<Row>& Info) {
    return Info.param.Name;
}

// Rows print as their names in failure messages.
struct TNamedRow {
    const char* Name;
};
template <class Row>
requires std::is_base_of_v<TNamedRow, Row>
void PrintTo(const Row& R, std::ostream* Out) {
    *Out << R.Name;
}

// ---- FloatToStrF --------------------------------------------------------------------------------

struct TFormatRow {
    const char* Name;
    double Value;
    TFloatFormat Format;
    // Significant digits, brought into 1 to 18. Rounding to this many digits comes first, before
    // any rounding to decimals: 1.25 with precision 2 is 1.3 and prints as "1,30" with two
    // decimals.
    int Precision;
    // Decimals for ffFixed, ffNumber and ffCurrency, held to 0 to 18. For ffExponent it is the
    // least number of exponent digits, where 4 or more means no padding. ffGeneral ignores it: 100
    // with 7 is still "100".
    int Digits;
    const char* Expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SettingsTest.
class FloatToStrFTest : public SettingsTest, public ::testing::WithParamInterface<TFormatRow> {};

TEST_P(FloatToStrFTest, WritesUnderCommaSettings) {
    const TFormatRow& row = GetParam();
    FormatSettings = CommaSettings();
    EXPECT_EQ(FloatToStrF(row.Value, row.Format, row.Precision, row.Digits), row.Expected);
}

const TFormatRow FormatRows[] = {
    // The numeric edit's examples.
    {"ZeroFixedTwoDecimals", 0, ffFixed, 15, 2, "0,00"},
    {"ZeroExponentNoDecimals", 0, ffExponent, 15, 0, "0,00000000000000E+0"},
    {"HundredCurrencyTwoDecimals", 100, ffCurrency, 15, 2, "100,00 F"},
    {"ZeroGeneral", 0, ffGeneral, 15, 0, "0"},

    {"GeneralFraction", 3.14159, ffGeneral, 15, 0, "3,14159"},
    {"GeneralIntegerHasNoSeparator", 100, ffGeneral, 15, 7, "100"},
    {"GeneralFifteenDigits", 1.0 / 3, ffGeneral, 15, 0, "0,333333333333333"},
    {"GeneralBinaryNoiseRoundedAway", 0.1 + 0.2, ffGeneral, 15, 0, "0,3"},
    {"GeneralNegative", -1234.5, ffGeneral, 15, 0, "-1234,5"},
    {"GeneralLargestFixed", 999999999999999.0, ffGeneral, 15, 0, "999999999999999"},
    {"GeneralScientificAt1e15", 1e15, ffGeneral, 15, 0, "1E15"},
    {"GeneralRoundsUpInto1e15", 999999999999999.9, ffGeneral, 15, 0, "1E15"},
    {"GeneralScientificDigits", 123456789012345678.0, ffGeneral, 15, 0, "1,23456789012346E17"},
    {"GeneralSmallestFixed", 0.0001, ffGeneral, 15, 0, "0,0001"},
    {"GeneralRoundsUpInto0001", 0.00009999999999999999, ffGeneral, 15, 0, "0,0001"},
    {"GeneralScientificBelow0001", 0.000015, ffGeneral, 15, 0, "1,5E-5"},
    {"GeneralNegativeScientific", -2e-10, ffGeneral, 15, 0, "-2E-10"},
    {"GeneralHugeExponent", 1e300, ffGeneral, 15, 0, "1E300"},
    {"GeneralSubnormal", 5e-324, ffGeneral, 15, 0, "4,94065645841247E-324"},
    {"GeneralNegativeZero", -0.0, ffGeneral, 15, 0, "0"},

    {"ExponentFifteenDigits", 123.456, ffExponent, 15, 0, "1,23456000000000E+2"},
    {"ExponentPaddedToTwo", 123.456, ffExponent, 15, 2, "1,23456000000000E+02"},
    {"ExponentPaddedToThree", 1e-10, ffExponent, 15, 3, "1,00000000000000E-010"},
    {"ExponentFourDecimalsNotPadded", 123.456, ffExponent, 15, 4, "1,23456000000000E+2"},
    {"ExponentNegative", -2.5, ffExponent, 15, 1, "-2,50000000000000E+0"},
    {"ExponentOneDigitHasNoSeparator", 7, ffExponent, 1, 0, "7E+0"},
    {"ExponentNegativeZeroUnsigned", -0.0, ffExponent, 15, 0, "0,00000000000000E+0"},

    {"FixedHalfOfBinaryTwoPointSixSevenFive", 2.675, ffFixed, 15, 2, "2,68"},
    {"FixedHalfOfBinaryZeroPointZeroFifteen", 0.015, ffFixed, 15, 2, "0,02"},
    {"FixedHalfCarriesIntoNewDigit", 9.995, ffFixed, 15, 2, "10,00"},
    {"FixedHalfToInteger", 2.5, ffFixed, 15, 0, "3"},
    {"FixedNegativeHalfAwayFromZero", -0.5, ffFixed, 15, 0, "-1"},
    {"FixedBelowHalfRoundsDown", 0.0049, ffFixed, 15, 2, "0,00"},
    {"FixedEighteenDecimalsPadded", 0.1, ffFixed, 15, 18, "0,100000000000000000"},
    {"FixedDecimalsCappedAt18", 0.1, ffFixed, 15, 40, "0,100000000000000000"},
    {"FixedTinyIsZero", 1e-300, ffFixed, 15, 2, "0,00"},
    {"FixedNegativeRoundedToZeroUnsigned", -0.001, ffFixed, 15, 2, "0,00"},
    {"FixedNegativeZeroUnsigned", -0.0, ffFixed, 15, 2, "0,00"},
    {"FixedHasNoGrouping", 1234567.5, ffFixed, 15, 1, "1234567,5"},
    {"FixedLargestFixed", 999999999999999.0, ffFixed, 15, 2, "999999999999999,00"},
    {"FixedScientificAt1e15", 1e15, ffFixed, 15, 2, "1E15"},
    {"FixedScientificNegative", -2.5e20, ffFixed, 15, 2, "-2,5E20"},

    {"NumberGroups", 1234567.891, ffNumber, 15, 2, "1.234.567,89"},
    {"NumberCarryMakesGroup", 999.999, ffNumber, 15, 2, "1.000,00"},
    {"NumberNegative", -1000, ffNumber, 15, 0, "-1.000"},
    {"NumberBelowThousand", 999, ffNumber, 15, 0, "999"},
    {"NumberScientificAt1e15", 1e15, ffNumber, 15, 0, "1E15"},

    {"CurrencyNegative", -100, ffCurrency, 15, 2, "-100,00 F"},
    {"CurrencyGroups", 1234.5, ffCurrency, 15, 2, "1.234,50 F"},
    {"CurrencyNoDecimals", 99.5, ffCurrency, 15, 0, "100 F"},
    {"CurrencyNegativeRoundedToZero", -0.001, ffCurrency, 15, 2, "0,00 F"},
    {"CurrencyScientificAt1e15", 2e15, ffCurrency, 15, 2, "2E15"},

    // Precision outside 1..18 is clamped rather than trusted.
    {"PrecisionZeroMeansOne", 2.5, ffGeneral, 0, 0, "3"},
    {"PrecisionNegativeMeansOne", 0.125, ffGeneral, INT_MIN, 0, "0,1"},
    {"PrecisionHugeMeansEighteen", 0.1, ffGeneral, INT_MAX, 0, "0,100000000000000006"},
    {"PrecisionHalfAtTwoDigits", 0.125, ffGeneral, 2, 0, "0,13"},
    {"PrecisionNegativeHalf", -2.5, ffGeneral, 1, 0, "-3"},
    {"PrecisionHalfBeforeDecimals", 1.25, ffFixed, 2, 2, "1,30"},
    {"DigitsNegativeMeansNone", 2.4, ffFixed, 15, INT_MIN, "2"},
    {"DigitsHugeExponent", 5, ffExponent, 15, INT_MAX, "5,00000000000000E+0"},
    {"UnknownFormatIsGeneral", 1.5, static_cast<TFloatFormat>(200), 15, 2, "1,5"},
};
INSTANTIATE_TEST_SUITE_P(Rows, FloatToStrFTest, ::testing::ValuesIn(FormatRows), RowName<TFormatRow>);

TEST(FloatFormatNames, EveryFormatHasItsNameBothWays) {
    const std::pair<TFloatFormat, const char*> Rows[] = {
        {ffGeneral, "ffGeneral"}, {ffExponent, "ffExponent"}, {ffFixed, "ffFixed"},
        {ffNumber, "ffNumber"},   {ffCurrency, "ffCurrency"},
    };
    EXPECT_EQ(EnumInfoOf<TFloatFormat>().TypeName(), "TFloatFormat");
    // Ties the table above to the enumeration: a format added without a row here makes the count
    // fail.
    EXPECT_EQ(EnumInfoOf<TFloatFormat>().Count(), 5);
    for (const auto& [Format, Name] : Rows) {
        EXPECT_EQ(EnumName(Format), Name);
        EXPECT_EQ(EnumValue<TFloatFormat>(Name), Format) << Name;
    }
    EXPECT_EQ(EnumValue<TFloatFormat>("FFCURRENCY"), ffCurrency); // names compare case-insensitively
    EXPECT_EQ(EnumValue<TFloatFormat>("ffPercent"), std::nullopt);
    // A number outside the enumeration has an empty name, while an unknown name has no value at
    // all.
    EXPECT_EQ(EnumName(static_cast<TFloatFormat>(200)), "");
}

TEST_F(SettingsTest, NanAndInfinitiesInEveryFormat) {
    FormatSettings = CommaSettings();
    for (TFloatFormat format : {ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_EQ(FloatToStrF(std::numeric_limits<double>::quiet_NaN(), format, 15, 2), "NAN");
        // A negated NaN shows no sign, unlike the negative infinity below. Neither kind of value
        // takes a currency string, separators or decimals.
        EXPECT_EQ(FloatToStrF(-std::numeric_limits<double>::quiet_NaN(), format, 15, 2), "NAN");
        EXPECT_EQ(FloatToStrF(HUGE_VAL, format, 15, 2), "INF");
        EXPECT_EQ(FloatToStrF(-HUGE_VAL, format, 15, 2), "-INF");
    }
}

TEST_F(SettingsTest, CurrencyPatternsPlaceStringAndSign) {
    FormatSettings = CommaSettings();
    // The index in each array is the pattern number itself, so the order of the entries is what is
    // tested.
    const char* positive[] = {"F1,50", "1,50F", "F 1,50", "1,50 F"};
    const char* negative[] = {"(F1,50)", "-F1,50",  "F-1,50",   "F1,50-",  "(1,50F)", "-1,50F",
                              "1,50-F",  "1,50F-",  "-1,50 F",  "-F 1,50", "1,50 F-", "F 1,50-",
                              "F -1,50", "1,50- F", "(F 1,50)", "(1,50 F)"};
    for (int i = 0; i < 4; ++i) {
        FormatSettings.CurrencyFormat = static_cast<std::uint8_t>(i);
        EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2), positive[i]) << "CurrencyFormat " << i;
    }
    for (int i = 0; i < 16; ++i) {
        FormatSettings.NegCurrFormat = static_cast<std::uint8_t>(i);
        EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2), negative[i]) << "NegCurrFormat " << i;
    }
    // Out-of-range pattern numbers and a multibyte currency string.
    FormatSettings.CurrencyString = "\u20AC";
    // Numbers past the end act like the last pattern: 200 gives the layout of 3, and 255 that of
    // 15.
    FormatSettings.CurrencyFormat = 200;
    FormatSettings.NegCurrFormat = 255;
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2), "1,50 \u20AC");
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2), "(1,50 \u20AC)");
}

TEST_F(SettingsTest, EveryCallReadsTheCurrentSettings) {
    FormatSettings = DotSettings();
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-$1,234.50");
    FormatSettings = CommaSettings();
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-1.234,50 F");
    FormatSettings.ThousandSeparator = ' ';
    EXPECT_EQ(FloatToStrF(1234567, ffNumber, 15, 0), "1 234 567");
    // A zero character turns grouping off instead of putting a zero byte into the text.
    FormatSettings.ThousandSeparator = '\0';
    EXPECT_EQ(FloatToStrF(1234567, ffNumber, 15, 0), "1234567");
}

// Digits rounded half away from zero from the exact binary value: the exact expansion (every double
// has at most 767 significant digits) rounded up exactly when the first dropped digit is 5 or more.
std::string ExactRounded(double Magnitude, int Precision, int& Exponent) {
    // One digit, the point, 1000 decimals and an exponent such as "e-324" take at most 1007
    // characters. With 1000 decimals asked for, to_chars gives the expansion in full and rounds
    // nothing itself, which the digit test below relies on.
    char text[1100];
    const char* end =
        std::to_chars(text, text + sizeof text, Magnitude, std::chars_format::scientific, 1000).ptr;
    // text[1] is the point, so the remaining Precision - 1 digits start at text[2]. The value must
    // be finite and not negative, since a leading minus would shift these positions, and Precision
    // must be at least 1.
    std::string digits(1, text[0]);
    digits.append(text + 2, text + 1 + Precision);
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    Exponent = std::atoi(std::string(e + 1, end).c_str());
    // This is the first dropped digit: for precision 3 the digits kept are text[0], text[2] and
    // text[3], and text[4] decides. Being 5 or more already means half or above, whatever follows.
    if (text[1 + Precision] >= '5') {
        int k = Precision - 1;
        for (; k >= 0 && digits[k] == '9'; --k)
            digits[k] = '0';
        // All digits were nines. For 996 at precision 2, "99" turns to "00", then to "100", and
        // dropping the last digit leaves "10" with the exponent raised from 2 to 3. The length
        // stays equal to Precision.
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++Exponent;
        } else {
            ++digits[k];
        }
    }
    return digits;
}

TEST_F(SettingsTest, SignificantDigitsMatchExactRounding) {
    FormatSettings = DotSettings();
    // A fixed seed lets a failure be repeated with the same values in the same build.
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) { // doubles of every magnitude
        double v;
        // Clearing the top bit drops the sign. The other bits are random, exponent included, so
        // subnormal and huge values turn up as well.
        const std::uint64_t bits = random() & 0x7FFF'FFFF'FFFF'FFFFull;
        std::memcpy(&v, &bits, sizeof v);
        // Bit patterns with all exponent bits set are infinities or NaN, which have no digits to
        // compare.
        if (std::isfinite(v) && v != 0) values.push_back(v);
    }
    for (int i = 0; i < 3000; ++i) // short decimals and dyadic fractions, where exact ties live
        values.push_back(static_cast<double>(random() % 2000001) /
                         static_cast<double>(1u << (random() % 24)));
    for (int shift = 1; shift <= 6; ++shift) // 16 to 22 digits ending in 5: ties at high precisions
        for (int i = 0; i < 50; ++i)
            values.push_back(std::ldexp(static_cast<double>(random() >> 11 | 1), -shift));
    for (const double value : values) {
        // The numerators of the second group can be zero, which has no leading digit to round.
        if (value == 0) continue;
        for (int precision = 1; precision <= 18; ++precision) {
            int exponent = 0;
            const std::string digits = ExactRounded(value, precision, exponent);
            // Rebuilds the ffExponent form: digits "125" with exponent 3 become "1.25E+3". The
            // exponent has no padding, as Digits is 0 in the call below.
            std::string expected = digits.substr(0, 1);
            if (precision > 1) expected += "." + digits.substr(1);
            expected += (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
            // The negated value goes in while the expected digits come from the magnitude, so this
            // also shows that halves go away from zero on the negative side.
            ASSERT_EQ(FloatToStrF(-value, ffExponent, precision, 0), "-" + expected)
                << std::hexfloat << value << " precision " << precision;
        }
        // Seventeen digits identify a double: formatting then reading gives it back.
        ASSERT_EQ(StrToFloat(FloatToStrF(value, ffExponent, 17, 0)), value) << std::hexfloat << value;
    }
}

// ---- StrToFloat ---------------------------------------------------------------------------------

struct TParseRow {
    const char* Name;
    const char* Text;
    // Picks the settings: a comma selects CommaSettings, any other character DotSettings.
    char Separator;
    bool Accepted;
    // Compared only for accepted texts; refused rows carry 0 as filler.
    double Expected;
};

class StrToFloatTest : public SettingsTest, public ::testing::WithParamInterface<TParseRow> {};

TEST_P(StrToFloatTest, AcceptsOnlyTheNumberForm) {
    const TParseRow& row = GetParam();
    FormatSettings = row.Separator == ',' ? CommaSettings() : DotSettings();
    // A marker that no row expects, so any write to the variable by a refused text is noticed.
    double value = -12345;
    ASSERT_EQ(TryStrToFloat(row.Text, value), row.Accepted);
    if (row.Accepted) {
        EXPECT_EQ(value, row.Expected);
        // -0.0 compares equal to 0.0, so the sign needs a check of its own for rows such as
        // "-1e-400".
        EXPECT_EQ(std::signbit(value), std::signbit(row.Expected));
        EXPECT_EQ(StrToFloat(row.Text), row.Expected);
    } else {
        EXPECT_EQ(value, -12345) << "a refused text leaves the variable alone";
        // Both functions have to agree on every row: where one returns false, the other throws.
        EXPECT_THROW(StrToFloat(row.Text), EConvertError);
    }
}

// Spaces round the number are allowed, but not tabs, line breaks or a space after the sign.
// Thousands separators and currency strings are refused, even though FloatToStrF writes them. A
// lone separator counts as zero, while a lone sign is refused. Too small a value gives zero with
// its sign kept, but too large a value is refused. 9007199254740993 lies halfway between two
// doubles and goes to the even one, 9007199254740992.
const TParseRow ParseRows[] = {
    {"CommaFraction", "3,14159", ',', true, 3.14159},
    {"CommaSpacesSignExponent", "  -1,5e3  ", ',', true, -1500},
    {"CommaPlusSign", "+7", ',', true, 7},
    {"CommaUpperExponentSigned", "1E+2", ',', true, 100},
    {"CommaNegativeExponent", "25e-2", ',', true, 0.25},
    {"CommaTrailingSeparator", "12,", ',', true, 12},
    {"CommaLeadingSeparator", "  ,5", ',', true, 0.5},
    {"CommaLoneSeparatorIsZero", ",", ',', true, 0},
    {"CommaSignedLoneSeparator", "-,", ',', true, -0.0},
    {"CommaSeparatorWithExponent", ",e5", ',', true, 0},
    {"CommaCorrectlyRounded", "0,1", ',', true, 0.1},
    {"CommaHalfwayRoundsToEven", "9007199254740993", ',', true, 9007199254740992.0},
    {"CommaLargestDouble", "1,7976931348623157e308", ',', true, DBL_MAX},
    {"CommaSmallestSubnormal", "4,9406564584124654e-324", ',', true, 5e-324},
    {"CommaUnderflowIsZero", "1e-400", ',', true, 0},
    {"CommaNegativeUnderflowIsNegativeZero", "-1e-400", ',', true, -0.0},
    {"CommaHugeNegativeExponent", "1e-99999999999999999999", ',', true, 0},
    {"CommaZeroWithHugeExponent", "0e99999999999999999999", ',', true, 0},
    {"CommaLongMantissa",
     "1000000000000000000000000000000000000000000000000000000000000000000000000000000000e-81", ',', true, 1},
    {"CommaLongFraction",
     ",00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001e92", ',',
     true, 1},

    {"CommaRefusesDot", "1.5", ',', false, 0},
    {"CommaRefusesSecondSeparator", "1,2,3", ',', false, 0},
    {"CommaRefusesDoubledSeparator", "1,,2", ',', false, 0},
    {"CommaRefusesThousands", "1.000,5", ',', false, 0},
    {"CommaRefusesBlankThousands", "1 000", ',', false, 0},
    {"CommaRefusesCurrencyAfter", "100,00 F", ',', false, 0},
    {"CommaRefusesCurrencyBefore", "F100", ',', false, 0},
    {"CommaRefusesEmpty", "", ',', false, 0},
    {"CommaRefusesBlanks", "   ", ',', false, 0},
    {"CommaRefusesLoneSign", "-", ',', false, 0},
    {"CommaRefusesTwoSigns", "+-1", ',', false, 0},
    {"CommaRefusesSpaceAfterSign", "- 1", ',', false, 0},
    {"CommaRefusesExponentWithoutDigits", "1e", ',', false, 0},
    {"CommaRefusesSignedExponentWithoutDigits", "1e+", ',', false, 0},
    {"CommaRefusesExponentAlone", "e5", ',', false, 0},
    {"CommaRefusesSignThenExponent", "-e5", ',', false, 0},
    {"CommaRefusesFractionalExponent", "1e2,5", ',', false, 0},
    {"CommaRefusesLetters", "abc", ',', false, 0},
    {"CommaRefusesTrailingLetter", "12x", ',', false, 0},
    {"CommaRefusesHex", "0x10", ',', false, 0},
    {"CommaRefusesInfinity", "inf", ',', false, 0},
    {"CommaRefusesNan", "nan", ',', false, 0},
    {"CommaRefusesTab", "\t1", ',', false, 0},
    {"CommaRefusesNewline", "1\n", ',', false, 0},
    {"CommaRefusesOverflow", "1,8e308", ',', false, 0},
    {"CommaRefusesNegativeOverflow", "-1e400", ',', false, 0},
    {"CommaRefusesHugeExponent", "1e99999999999999999999", ',', false, 0},

    {"DotFraction", "3.14", '.', true, 3.14},
    {"DotLoneSeparatorIsZero", ".", '.', true, 0},
    {"DotSignedFractionExponent", "-.5e1", '.', true, -5},
    {"DotRefusesComma", "3,14", '.', false, 0},
    {"DotRefusesThousands", "1,000.5", '.', false, 0},
    {"DotRefusesCurrency", "$5", '.', false, 0},
    {"DotRefusesSecondSeparator", "1.2.3", '.', false, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, StrToFloatTest, ::testing::ValuesIn(ParseRows), RowName<TParseRow>);

TEST_F(SettingsTest, ConvertErrorQuotesTheText) {
    FormatSettings = CommaSettings();
    try {
        StrToFloat("abc");
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid floating point value");
    }
}

TEST_F(SettingsTest, ParsingFollowsTheSeparatorOfTheMoment) {
    FormatSettings = DotSettings();
    EXPECT_EQ(StrToFloat("2.5"), 2.5);
    FormatSettings.DecimalSeparator = ',';
    // ThousandSeparator is still a comma from DotSettings, so both separators are the same here
    // and the text is read with the comma as the decimal one.
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    double value = 0;
    EXPECT_FALSE(TryStrToFloat("2.5", value));
}

// ---- Settings from the locale -------------------------------------------------------------------

struct TConvRow {
    const char* Name;
    const char* DecimalPoint;
    const char* ThousandsSep;
    const char* Currency;
    // Raw lconv values, where U marks one the locale does not give. The characters and numbers in
    // the fields that follow are the expected results.
    char CsPrecedes, SepBySpace, NCsPrecedes, NSepBySpace, NSignPosn, FracDigits;
    char Decimal, Thousand;
    int CurrencyFormat, NegCurrFormat, CurrencyDecimals;
};

// Needs no SettingsTest: the conventions come in as an argument and the result is a local value,
// so the process-wide settings are not touched.
class FormatSettingsFromConvTest : public ::testing::TestWithParam<TConvRow> {};

TEST_P(FormatSettingsFromConvTest, MapsTheLocaleConventions) {
    const TConvRow& row = GetParam();
    std::lconv conv{};
    char empty[] = "";
    // lconv declares its strings as plain char*, hence the casts; the literals behind them must
    // not be written to.
    conv.decimal_point = const_cast<char*>(row.DecimalPoint);
    conv.thousands_sep = const_cast<char*>(row.ThousandsSep);
    conv.currency_symbol = const_cast<char*>(row.Currency);
    // Strings the rows do not set point to an empty string, as a real lconv has them, instead of
    // the null that conv{} leaves.
    conv.grouping = conv.int_curr_symbol = conv.mon_decimal_point = conv.mon_thousands_sep =
        conv.mon_grouping = conv.positive_sign = conv.negative_sign = empty;
    conv.p_cs_precedes = row.CsPrecedes;
    conv.p_sep_by_space = row.SepBySpace;
    conv.n_cs_precedes = row.NCsPrecedes;
    conv.n_sep_by_space = row.NSepBySpace;
    conv.n_sign_posn = row.NSignPosn;
    conv.frac_digits = row.FracDigits;
    const TFormatSettings s = FormatSettingsFromConv(conv);
    EXPECT_EQ(s.DecimalSeparator, row.Decimal);
    EXPECT_EQ(s.ThousandSeparator, row.Thousand);
    EXPECT_EQ(s.CurrencyString, row.Currency);
    EXPECT_EQ(s.CurrencyFormat, row.CurrencyFormat);
    EXPECT_EQ(s.NegCurrFormat, row.NegCurrFormat);
    // An unavailable digit count becomes 2, and 30 is cut to 18.
    EXPECT_EQ(s.CurrencyDecimals, row.CurrencyDecimals);
}

constexpr char U = CHAR_MAX; // "not available" in the C library's conventions
// CurrencyFormat follows from two values: 0 with the symbol in front, 1 with it behind, plus 2
// when a space is wanted, so CsPrecedes 0 and SepBySpace 1 give 3. NegCurrFormat adds the sign
// position: symbol behind, a space and sign position 1 give 8, "-1,50 F". A separator of several
// bytes cannot fit a char: the decimal one becomes a dot, the thousands one a space. Equal
// separators keep the decimal one and change the other, and a missing thousands separator is
// filled in.
const TConvRow ConvRows[] = {
    {"CLocale", ".", "", "", U, U, U, U, U, U, '.', ',', 0, 1, 2},
    {"CommaDecimalsNoBreakSpaceGroups", ",", "\u202F", "\u20AC", 0, 1, 0, 1, 1, 2, ',', ' ', 3, 8, 2},
    {"DollarInParentheses", ".", ",", "$", 1, 0, 1, 0, 0, 2, '.', ',', 0, 0, 2},
    {"SignAfterAmount", ".", ",", "kr", 1, 1, 1, 1, 2, 2, '.', ',', 2, 11, 2},
    {"SignBetweenSymbolAndAmount", ".", "'", "Fr.", 1, 1, 1, 2, 4, 2, '.', '\'', 2, 12, 2},
    {"SignBeforeTrailingSymbol", ",", ".", "F", 0, 1, 0, 2, 3, 0, ',', '.', 3, 13, 0},
    {"SpacedParentheses", ".", ",", "R", 1, 1, 1, 1, 0, 2, '.', ',', 2, 14, 2},
    {"TrailingParentheses", ",", ".", "F", 0, 1, 0, 1, 0, 2, ',', '.', 3, 15, 2},
    {"SignFirstUnspaced", ".", ",", "$", 1, 0, 1, 0, 1, 2, '.', ',', 0, 1, 2},
    {"SignAfterSymbol", ".", ",", "$", 1, 0, 1, 0, 4, 2, '.', ',', 0, 2, 2},
    {"LayoutWithoutPatternTakesNearest", ".", ",", "$", 1, 1, 1, 2, 1, 2, '.', ',', 2, 9, 2},
    {"SameSeparatorsTakeTheOther", ",", ",", "F", 0, 0, 0, 0, 1, 2, ',', '.', 1, 5, 2},
    {"MultibyteDecimalPointIsDot", "\u066B", "\u066C", "F", 0, 0, 0, 0, 1, 30, '.', ' ', 1, 5, 18},
};
INSTANTIATE_TEST_SUITE_P(Rows, FormatSettingsFromConvTest, ::testing::ValuesIn(ConvRows), RowName<TConvRow>);

// Sets an environment variable for one scope.
class TScopedEnv {
public:
    TScopedEnv(const char* Name, const char* Value) : FName(Name) {
        // The old value is copied before setenv, because the pointer from getenv may no longer be
        // valid after it.
        if (const char* old = std::getenv(Name)) FOld = old, FHadOld = true;
        setenv(Name, Value, 1);
    }
    // A variable that was not set is removed again, not left behind as an empty one.
    ~TScopedEnv() { FHadOld ? setenv(FName, FOld.c_str(), 1) : unsetenv(FName); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* FName;
    std::string FOld;
    bool FHadOld = false;
};

TEST(FormatSettingsFromLocale, ReadsTheEnvironmentWithoutChangingTheCLocale) {
    // A null locale only asks for the current one. The copy matters because later setlocale calls
    // may overwrite the returned text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    {
        // LC_ALL outranks the other LC_ variables and LANG, so the result does not depend on the
        // machine's own locale.
        TScopedEnv all("LC_ALL", "C");
        const TFormatSettings s = FormatSettingsFromLocale();
        EXPECT_EQ(s.DecimalSeparator, '.');
        EXPECT_EQ(s.CurrencyString, "");
    }
    {
        // A locale that is not installed falls back to "C" instead of failing.
        TScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
        EXPECT_EQ(FormatSettingsFromLocale().DecimalSeparator, '.');
    }
    // Checked after both calls, including the one that fell back, so neither path may leave the
    // program's locale changed.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

} // namespace
