// SPDX-License-Identifier: MIT
// The designer on any text, with the platform's and the package's controls: a
// description it opens is written, and what it writes opens again and is
// written the same (the first save is a fixed point); the text is then
// pasted into the form, and the form with whatever it took writes a
// description that opens again and is a fixed point in turn. Throughout, the
// description the designer keeps between changes is the one the form writes.
#include "FuzzCheck.h"

#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"
#include "designer/Designer.h"
#include "designer/DesignerWindow.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "win/User.h"

#include <cstdint>
#include <string>

namespace {

designer::TDesigner& Designer() {
    static designer::TDesigner* D = new designer::TDesigner; // lives to the end: forms go with it
    return *D;
}

// Opens Text (a description the designer wrote) and writes it again.
std::string Reopened(const std::string& Text, const char* What) {
    designer::TDesigner& D = Designer();
    try {
        D.OpenText(Text, "saved.vfm");
    } catch (const vcl::Exception& E) {
        FUZZ_CHECK(false, std::string(What) + " does not open again: " + E.what() + "\n" + Text);
    }
    const std::string Again = D.FormText();
    FUZZ_CHECK(D.KeptText() == Again, "the kept description is the written one");
    return Again;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    win::InitBackend("headless");
    vcl::Application->Initialize();
    designer::RegisterStockControls();
    for (const vcl::TClassInfo* Class :
         {&vantrel::TPlusEdit97::StaticClass(), &vantrel::TNumEdit97::StaticClass(),
          &vantrel::TSpin97::StaticClass(), &vantrel::TSpinEdit97::StaticClass(),
          &vantrel::TLinkEdit97::StaticClass(), &vantrel::TComboBox97::StaticClass(),
          &vantrel::TFontComboBox97::StaticClass()})
        FUZZ_CHECK(vcl::GetClass(Class->Name()) == Class, "the package's classes are registered");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    designer::TDesigner& D = Designer();
    const std::string Text(fuzzcheck::Text(Data, Size));
    bool Opened = true;
    try {
        D.OpenText(Text, "fuzz.vfm");
    } catch (const vcl::Exception&) {
        Opened = false;
    }
    if (Opened) {
        const std::string First = D.FormText();
        FUZZ_CHECK(D.KeptText() == First, "the kept description is the written one");
        const std::string Second = Reopened(First, "the first save");
        FUZZ_CHECK(Second == First, "the first save is a fixed point:\n" + First + "---\n" + Second);
    } else {
        D.NewForm();
    }
    try {
        D.Paste(Text);
    } catch (const vcl::Exception&) {
    }
    const std::string Pasted = D.FormText();
    FUZZ_CHECK(D.KeptText() == Pasted, "the kept description after a paste is the written one");
    const std::string Once = Reopened(Pasted, "a form with a paste");
    const std::string Twice = Reopened(Once, "a form with a paste, saved again");
    FUZZ_CHECK(Twice == Once,
               "a form with a paste, once saved, is a fixed point:\n" + Once + "---\n" + Twice);
    return 0;
}
