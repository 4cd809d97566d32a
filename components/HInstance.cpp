#include "components/HInstance.h"

namespace vantrel {

namespace {
// Internal linkage keeps its address inside this module, whatever the program
// or other packages define.
const char ModuleAnchor = 0;
} // namespace

win::HINSTANCE HInstance() {
    return win::ModuleFromAddress(&ModuleAnchor);
}

} // namespace vantrel
