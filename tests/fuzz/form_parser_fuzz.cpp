// SPDX-License-Identifier: MIT
// The form parser on any text, as a whole description and as a lone value; a
// value it accepts must come back equal from the writer's notation.
#include "FuzzCheck.h"

#include "vcl/Exceptions.h"
#include "vcl/FormParser.h"
#include "vcl/FormWriter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text = fuzzcheck::Text(Data, Size);
    try {
        vcl::ParseForm(Text, "fuzz.dfm");
    } catch (const vcl::EReadError&) {
    }
    vcl::TFormValue Value;
    try {
        Value = vcl::ParseValue(Text, "fuzz.dfm");
    } catch (const vcl::EReadError&) {
        return 0;
    }
    const std::string Written = vcl::FormatValue(Value);
    vcl::TFormValue Again;
    try {
        Again = vcl::ParseValue(Written, "written");
    } catch (const vcl::EReadError& E) {
        fuzzcheck::Fail(__FILE__, __LINE__, "ParseValue(FormatValue(V))", E.what());
    }
    FUZZ_CHECK(Again == Value, "the written value reads back different: " + Written);
    return 0;
}
