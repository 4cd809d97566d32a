// SPDX-License-Identifier: MIT
// A package whose record contradicts itself: both design-only and run-only.
#include "vantrel/vcl/Package.h"

VCL_PACKAGE_INFO(vcl::pfPackageModule | vcl::pfDesignOnly | vcl::pfRunOnly, ("vcl"),
                 ({"HostBad", vcl::ufPackageUnit}))

VCL_PACKAGE_EXPORT void Register() {}
