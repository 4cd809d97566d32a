// SPDX-License-Identifier: MIT
// The script parser on any text: a script is either read whole or refused
// with the line that is wrong.
#include "FuzzCheck.h"

#include "script/ScriptParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    try {
        script::TScript Script = script::ParseScript(fuzzcheck::Text(Data, Size), "fuzz.script");
        for (const script::TCommand& C : Script.Commands)
            FUZZ_CHECK(C.Line >= 1, "every command knows its line");
    } catch (const script::EScriptError& E) {
        FUZZ_CHECK(E.Line() >= 1 && !E.Why().empty(), E.what());
    }
    return 0;
}
