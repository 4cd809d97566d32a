// SPDX-License-Identifier: MIT
// The lenient form reader on any text: a description is read, keeping what it does not know, or
// refused with a vcl::Exception; what was read is written back and shown, and the written text
// reads again to the same text, so that nothing kept is lost or grows on a second round.
#include "FuzzCheck.h"

#include "components/ComboBox97.h"
#include "components/SpinEdit97.h"
#include "vcl/FormParser.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Forms.h"
#include "win/User.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    win::InitBackend("headless");
    vcl::Application->Initialize();
    // Naming two of the controls links the package in.
    FUZZ_CHECK(vcl::GetClass("TComboBox97") == &vantrel::TComboBox97::StaticClass() &&
                   vcl::GetClass("TSpinEdit97") == &vantrel::TSpinEdit97::StaticClass(),
               "the package's classes are registered");
    return 0;
}

namespace {

// Reads Text leniently into a plain form (a program's own form class is not known here).
std::unique_ptr<vcl::TComponent> ReadLenient(std::string_view Text) {
    vcl::TFormObject Tree = vcl::ParseForm(Text, "fuzz.dfm");
    const vcl::TClassInfo* Class = vcl::GetClass(Tree.ClassName);
    if (!Class || !Class->Factory() || !Class->InheritsFrom(vcl::TCustomForm::StaticClass())) {
        Class = &vcl::TForm::StaticClass();
        Tree.ClassName = Class->Name();
    }
    vcl::TReadOptions Options;
    Options.FileName = "fuzz.dfm";
    Options.IgnoreEvents = true;
    Options.Lenient = true;
    Options.SkipLog = nullptr;
    std::unique_ptr<vcl::TComponent> Root(Class->Create(nullptr));
    vcl::TReader(Root.get(), Options, Text).ReadRoot(Tree);
    return Root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::unique_ptr<vcl::TComponent> Root;
    try {
        Root = ReadLenient(fuzzcheck::Text(Data, Size));
    } catch (const vcl::Exception&) {
        return 0;
    }
    std::string First;
    try {
        First = vcl::WriteComponent(Root.get());
    } catch (const vcl::Exception&) {
        // A value the writer cannot spell (a name a script made) is no fault of the reader.
        return 0;
    }
    if (auto* Form = dynamic_cast<vcl::TCustomForm*>(Root.get())) {
        try {
            Form->Show();
            win::PumpMessages();
        } catch (const vcl::Exception&) {
        }
    }
    Root.reset();
    std::unique_ptr<vcl::TComponent> Again;
    try {
        Again = ReadLenient(First);
    } catch (const vcl::Exception& E) {
        FUZZ_CHECK(false, std::string("the written text reads again: ") + E.what() + "\n" + First);
    }
    const std::string Second = vcl::WriteComponent(Again.get());
    FUZZ_CHECK(Second == First, "a second round writes the same text:\n" + First + "\nthen\n" + Second);
    return 0;
}
