// SPDX-License-Identifier: MIT
// The number settings as scripts and --settings give them: refused with a
// reason, or applied and usable by every conversion.
#include "FuzzCheck.h"

#include "script/Settings.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    script::TSettingsChange Change;
    try {
        Change = script::ParseSettingsSpec(fuzzcheck::Text(Data, Size));
    } catch (const std::invalid_argument& E) {
        FUZZ_CHECK(*E.what() != '\0', "a refusal says why");
        return 0;
    }
    vcl::TFormatSettings Settings;
    Change.ApplyTo(Settings);
    for (vcl::TFloatFormat Format : {vcl::ffGeneral, vcl::ffFixed, vcl::ffNumber, vcl::ffCurrency})
        for (double V : {-1234567.891, 0.0, 1e300})
            FUZZ_CHECK(!vcl::FloatToStrF(V, Format, 15, Settings.CurrencyDecimals, Settings).empty(),
                       "every number is written");
    return 0;
}
