// SPDX-License-Identifier: MIT
// Built by hand against the installed package with nothing but vantrel.pc's
// flags: a numeric edit on a form, on the headless backend.
#include <vantrel/Version.h>
#include <vantrel/components/NumEdit97.h>
#include <vantrel/vcl/Forms.h>
#include <vantrel/win/User.h>

#include <iostream>
#include <memory>

int main() {
    win::InitBackend("headless");
    vcl::Application->Initialize();
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    auto* Edit = new vantrel::TNumEdit97(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetDisplayFormat(vcl::ffFixed);
    Edit->SetDigits(2);
    Edit->SetValue(1.5);
    std::cout << VANTREL_VERSION_STRING << ' ' << Edit->GetText() << '\n';
    return 0;
}
