// SPDX-License-Identifier: MIT
// The module that holds the component code: the package when the controls are
// loaded as libVantrel.so, the program when they are linked into it. Controls
// load their glyphs from it, so each deliverable uses its own copy of the
// bitmap resources.
#pragma once

#include "win/Resources.h"

namespace vantrel {

win::HINSTANCE HInstance();

} // namespace vantrel
