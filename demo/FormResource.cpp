// SPDX-License-Identifier: MIT
#include "demo/FormResource.h"

#include "vcl/Exceptions.h"
#include "vcl/FormReader.h"
#include "win/Resources.h"

namespace orlenby {

namespace {
// The resources are linked into whichever program holds this code.
win::HMODULE DemoModule() {
    return win::ModuleFromAddress(reinterpret_cast<const void*>(&ReadFormResource));
}
} // namespace

std::string_view FormResourceText(const char* Name, const std::string& FileName) {
    const win::HMODULE Module = DemoModule();
    win::HRSRC Res = win::FindResource(Module, Name, win::RT_RCDATA);
    // A resource that was not found skips loading and leaves Data null, so the one test below
    // covers a failed search and a failed load alike.
    const void* Data = Res ? win::LockResource(win::LoadResource(Module, Res)) : nullptr;
    if (!Data)
        throw vcl::EReadError(FileName, 1, 1, std::string("the program carries no form description ") + Name);
    // The length comes from the resource itself, as RCDATA need not end in a zero byte. The view
    // points into the module's memory without a copy, so it holds only while the module stays
    // loaded.
    return {static_cast<const char*>(Data), win::SizeofResource(Module, Res)};
}

void ReadFormResource(vcl::TComponent* Root, const char* Name, const std::string& FileName) {
    vcl::TReadOptions Options;
    Options.FileName = FileName;
    vcl::ReadComponentResource(Root, Name, DemoModule(), Options);
}

} // namespace orlenby
