// SPDX-License-Identifier: MIT
// Orders: the start-up of a Vantrel program. Without options it shows the
// order form in a window and runs until it is closed; with --script it drives
// the forms headless, as its test does, and can end with a screenshot.
#include "OrderForm.h"
#include "SummaryForm.h"

#include <vantrel/script/ScriptParser.h>
#include <vantrel/script/ScriptRunner.h>
#include <vantrel/vcl/Forms.h>
#include <vantrel/win/Resources.h>
#include <vantrel/win/User.h>

#include <iostream>
#include <optional>
#include <string>

namespace {

int Fail(const std::string& Why) {
    std::cerr << "orders: " << Why << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::string> Script, Screenshot;
    for (int I = 1; I < argc; ++I) {
        const std::string A = argv[I];
        if ((A == "--script" || A == "--screenshot") && I + 1 < argc)
            (A == "--script" ? Script : Screenshot) = argv[++I];
        else
            return Fail("usage: orders [--script FILE [--screenshot FILE.png]]");
    }

    // A script needs the headless backend's injected input; otherwise a window
    // when a display can be opened.
    win::InitBackend(Script ? "headless" : "");
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Orders");
    vcl::Application->SetIcon(win::LoadIcon(win::GetModuleHandle(nullptr), "MAINICON"));
    try {
        vcl::Application->CreateForm(&orders::OrderForm); // the first form made is the main form
        vcl::Application->CreateForm(&orders::SummaryForm);
    } catch (const std::exception& E) {
        return Fail(E.what()); // a bad description: "OrderForm.vfm:LINE:COLUMN: why"
    }
    if (!Script) return vcl::Application->Run();

    int Code = 0;
    try {
        orders::OrderForm->Show();
        win::PumpMessages();
        Code = script::RunScript(script::ReadScriptFile(*Script), orders::OrderForm, std::cout, std::cerr);
    } catch (const std::exception& E) {
        return Fail(E.what());
    }
    std::string Error;
    if (Screenshot && !win::SaveScreenshot(orders::OrderForm->GetHandle(), *Screenshot, &Error))
        return Fail("cannot write " + *Screenshot + ": " + Error);
    return Code;
}
