// SPDX-License-Identifier: MIT
// The shared form fixture for the flat edit and flat button tests.
#pragma once

#include "../support/form_fixture.h"

#include "toolbar97/Edit97.h"
#include "toolbar97/ToolbarButton97.h"

namespace toolbar97_test {

using test_support::Face;
using test_support::FormFixture;
using test_support::Highlight;
using test_support::MoveTo;
using test_support::PixelAt;
using test_support::ScreenPoint;
using test_support::Shadow;
using test_support::WindowColour;

} // namespace toolbar97_test
