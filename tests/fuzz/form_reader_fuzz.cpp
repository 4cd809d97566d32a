// SPDX-License-Identifier: MIT
// The form reader on any text, with the package's controls registered: a
// description is read whole (glyph pictures and all) or refused with a
// vcl::Exception, and a form that is read is shown and painted on the
// headless screen, so that stored sizes and places reach the window system.
#include "FuzzCheck.h"

#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"
#include "vcl/FormParser.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "win/User.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    win::InitBackend("headless");
    vcl::Application->Initialize();
    // Naming the controls links them in; each registers its class as it starts.
    for (const vcl::TClassInfo* Class :
         {&vantrel::TPlusEdit97::StaticClass(), &vantrel::TNumEdit97::StaticClass(),
          &vantrel::TSpin97::StaticClass(), &vantrel::TSpinEdit97::StaticClass(),
          &vantrel::TLinkEdit97::StaticClass(), &vantrel::TComboBox97::StaticClass(),
          &vantrel::TFontComboBox97::StaticClass()})
        FUZZ_CHECK(vcl::GetClass(Class->Name()) == Class, "the package's classes are registered");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    vcl::TFormObject Tree;
    try {
        Tree = vcl::ParseForm(fuzzcheck::Text(Data, Size), "fuzz.dfm");
    } catch (const vcl::EReadError&) {
        return 0;
    }
    // A program's own form class (the demo's TForm1) is read as a plain form.
    const vcl::TClassInfo* Class = vcl::GetClass(Tree.ClassName);
    if (!Class) {
        Class = &vcl::TForm::StaticClass();
        Tree.ClassName = Class->Name();
    }
    if (!Class->Factory()) return 0;
    vcl::TReadOptions Options;
    Options.FileName = "fuzz.dfm";
    Options.IgnoreEvents = true;
    std::unique_ptr<vcl::TComponent> Root;
    try {
        Root.reset(Class->Create(nullptr));
        vcl::TReader(Root.get(), Options).ReadRoot(Tree);
    } catch (const vcl::Exception&) {
        return 0;
    }
    if (auto* Form = dynamic_cast<vcl::TCustomForm*>(Root.get())) {
        try {
            Form->Show();
            win::PumpMessages();
        } catch (const vcl::Exception&) {
        }
    }
    return 0;
}
