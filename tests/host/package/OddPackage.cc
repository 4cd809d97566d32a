// SPDX-License-Identifier: MIT
// A run-only package without Register, whose resources are malformed: the
// host must list it and report what it cannot read without crashing.
#include "vantrel/vcl/Package.h"

VCL_PACKAGE_INFO(vcl::pfPackageModule | vcl::pfRunOnly, ("vcl"), ({"HostOdd", vcl::ufPackageUnit}))
