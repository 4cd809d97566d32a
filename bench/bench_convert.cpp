// SPDX-License-Identifier: MIT
// FloatToStrF and StrToFloat beside the standard library's conversions, on the same numbers.

#include "vcl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Numbers as a numeric edit holds them: a few significant digits, magnitudes from 1e-5 to 1e15.
const std::vector<double>& Values() {
    // Built on the first call and then kept, so all benchmarks read the same vector. The fixed
    // seed repeats the same numbers from run to run. The length of 1024 is a power of two, which
    // lets callers wrap their index with & 1023; change both together.
    static const std::vector<double> values = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-5, 15);
        std::vector<double> result;
        for (int i = 0; i < 1024; ++i) {
            const double v = mantissa(random) * std::pow(10.0, exponent(random));
            // Every third number is rounded to two decimals, like an amount: 1234.5678 becomes
            // 1234.57. Values under 0.005 become 0, so the set holds zeros as well.
            result.push_back(i % 3 == 0 ? std::round(v * 100) / 100 : v);
        }
        return result;
    }();
    return values;
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        // The texts are kept after the first call, so the separator must be '.' while they are
        // made. std::from_chars accepts no other, and the comma benchmark looks for it.
        vcl::FormatSettings.DecimalSeparator = '.';
        std::vector<std::string> result;
        for (const double v : Values())
            result.push_back(vcl::FloatToStrF(v, vcl::ffGeneral, 15, 0));
        return result;
    }();
    return texts;
}

// The format comes from the registrations below; precision 15 and 2 digits are the same for all
// five.
void BM_FloatToStrF(benchmark::State& State, vcl::TFloatFormat Format) {
    vcl::FormatSettings.DecimalSeparator = '.';
    const auto& values = Values();
    std::size_t i = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(vcl::FloatToStrF(values[i++ & 1023], Format, 15, 2));
    }
}
BENCHMARK_CAPTURE(BM_FloatToStrF, General, vcl::ffGeneral);
BENCHMARK_CAPTURE(BM_FloatToStrF, Exponent, vcl::ffExponent);
BENCHMARK_CAPTURE(BM_FloatToStrF, Fixed, vcl::ffFixed);
BENCHMARK_CAPTURE(BM_FloatToStrF, Number, vcl::ffNumber);
BENCHMARK_CAPTURE(BM_FloatToStrF, Currency, vcl::ffCurrency);

// The same 15 significant digits from the standard library, into a buffer and into a string.
void BM_ToCharsPrecision15(benchmark::State& State) {
    const auto& values = Values();
    std::size_t i = 0;
    char text[64];
    for (auto _ : State) {
        // Scientific precision counts the digits after the point, so 14 gives 15 significant
        // digits.
        auto result =
            std::to_chars(text, text + sizeof text, values[i++ & 1023], std::chars_format::scientific, 14);
        benchmark::DoNotOptimize(result.ptr);
        // Nothing reads the buffer, so this makes the compiler treat its contents as used.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToCharsPrecision15);

void BM_ToCharsPrecision15String(benchmark::State& State) {
    const auto& values = Values();
    std::size_t i = 0;
    char text[64];
    for (auto _ : State) {
        auto result =
            std::to_chars(text, text + sizeof text, values[i++ & 1023], std::chars_format::scientific, 14);
        // to_chars writes no terminating zero, so the string is built from the start of the buffer
        // up to the returned end. Each text here is 20 characters, such as 1.23450000000000e+03.
        benchmark::DoNotOptimize(std::string(text, result.ptr));
    }
}
BENCHMARK(BM_ToCharsPrecision15String);

void BM_StrToFloat(benchmark::State& State) {
    vcl::FormatSettings.DecimalSeparator = '.';
    const auto& texts = Texts();
    std::size_t i = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(vcl::StrToFloat(texts[i++ & 1023]));
    }
}
BENCHMARK(BM_StrToFloat);

void BM_StrToFloatComma(benchmark::State& State) {
    // A copy, because the shared texts must keep their '.' for the other benchmarks.
    std::vector<std::string> texts = Texts();
    for (auto& t : texts)
        for (auto& c : t)
            if (c == '.') c = ',';
    // This has to follow the call of Texts(), which sets the separator to '.' itself when it runs
    // for the first time.
    vcl::FormatSettings.DecimalSeparator = ',';
    std::size_t i = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(vcl::StrToFloat(texts[i++ & 1023]));
    }
    // The setting is global, so it is put back for whatever runs next.
    vcl::FormatSettings.DecimalSeparator = '.';
}
BENCHMARK(BM_StrToFloatComma);

void BM_FromChars(benchmark::State& State) {
    const auto& texts = Texts();
    std::size_t i = 0;
    for (auto _ : State) {
        const std::string& text = texts[i++ & 1023];
        // from_chars leaves its target untouched when it fails, so the value starts out defined.
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromChars);

} // namespace
