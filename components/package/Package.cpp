// SPDX-License-Identifier: MIT
// The package record: constant data only, so loading the package runs nothing
// of the component code.
#include "vcl/Package.h"

// The toolbar pack's runtime package first, then the class library's.
VCL_PACKAGE_INFO(vcl::pfDesignAndRun, ("toolbar97", "vcl"),
                 ({"Vantrel", vcl::ufPackageUnit}, {"Vantrel", 0}, {"SysInit", vcl::ufImplicitUnit}))
