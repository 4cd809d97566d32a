// SPDX-License-Identifier: MIT
// Built by hand with vantrel-script.pc's flags alone: a script sets and checks
// a numeric edit on a form, headless, and the program prints what it read.
#include <vantrel/Version.h>
#include <vantrel/components/NumEdit97.h>
#include <vantrel/script/ScriptParser.h>
#include <vantrel/script/ScriptRunner.h>
#include <vantrel/vcl/Forms.h>
#include <vantrel/win/User.h>

#include <iostream>
#include <memory>
#include <sstream>

int main() {
    win::InitBackend("headless");
    vcl::Application->Initialize();
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    auto* Edit = new vantrel::TNumEdit97(Form.get());
    Edit->SetName("Edit1");
    Edit->SetParent(Form.get());
    Edit->SetDisplayFormat(vcl::ffFixed);
    Edit->SetDigits(2);
    const script::TScript Script =
        script::ParseScript("set Edit1.Value 1.5\nexpect Edit1.Value 1.5\n", "inline");
    std::ostringstream Out, Err;
    const int Code = script::RunScript(Script, Form.get(), Out, Err);
    if (Code != 0) {
        std::cerr << Out.str() << Err.str();
        return Code;
    }
    std::cout << VANTREL_VERSION_STRING << ' ' << Edit->GetText() << '\n';
    return 0;
}
