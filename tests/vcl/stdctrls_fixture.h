// SPDX-License-Identifier: MIT
// The shared form fixture for the standard-control tests.
#pragma once

#include "../support/form_fixture.h"

#include "vcl/StdCtrls.h"

namespace stdctrls_test {

using test_support::ClickAt;
using test_support::Ctrl;
using test_support::FormFixture;
using test_support::Press;
using test_support::Shift;
using test_support::Type;
using test_support::WithModifier;

} // namespace stdctrls_test
