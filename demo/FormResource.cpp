#include "demo/FormResource.h"

#include "vcl/FormReader.h"
#include "win/Resources.h"

namespace orlenby {

void ReadFormResource(vcl::TComponent* Root, const char* Name, const std::string& FileName) {
    vcl::TReadOptions Options;
    Options.FileName = FileName;
    // The resources are linked into whichever program holds this code.
    vcl::ReadComponentResource(
        Root, Name, win::ModuleFromAddress(reinterpret_cast<const void*>(&ReadFormResource)), Options);
}

} // namespace orlenby
