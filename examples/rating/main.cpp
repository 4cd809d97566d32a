// SPDX-License-Identifier: MIT
// Rating: a program with a control of its own. Without options it shows the
// form in a window; with --script it drives it headless, as its test does.
#include "RatingForm.h"

#include <vantrel/script/ScriptParser.h>
#include <vantrel/script/ScriptRunner.h>
#include <vantrel/vcl/Forms.h>
#include <vantrel/win/User.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool Script = argc == 3 && std::string(argv[1]) == "--script";
    if (argc != 1 && !Script) {
        std::cerr << "usage: rating [--script FILE]\n";
        return 2;
    }
    win::InitBackend(Script ? "headless" : "");
    vcl::Application->Initialize();
    try {
        vcl::Application->CreateForm(&rating::RatingForm);
        if (!Script) return vcl::Application->Run();
        rating::RatingForm->Show();
        win::PumpMessages();
        return script::RunScript(script::ReadScriptFile(argv[2]), rating::RatingForm, std::cout, std::cerr);
    } catch (const std::exception& E) {
        std::cerr << "rating: " << E.what() << '\n';
        return 2;
    }
}
