// SPDX-License-Identifier: MIT
#include "components/internal/HInstance.h"

// Defined, hidden, in every module that carries the package's resources: the
// source vantrel_package_resources (components/package/resources/resources.cmake)
// adds to it. A module holding the controls without them does not link, and
// the message names the function to call.
extern "C" {
__attribute__((visibility("hidden"))) extern const char vantrel_static_needs_vantrel_package_resources;
}

namespace vantrel {

win::HINSTANCE HInstance() {
    return win::ModuleFromAddress(&vantrel_static_needs_vantrel_package_resources);
}

} // namespace vantrel
