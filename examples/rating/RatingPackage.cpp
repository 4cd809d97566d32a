// SPDX-License-Identifier: MIT
// The package that puts TRatingBar on a palette page: its record (constant
// data, so loading it runs nothing of the control's code) and Register.
#include "RatingBar.h"

#include <vantrel/vcl/Package.h>
#include <vantrel/vcl/Palette.h>

VCL_PACKAGE_INFO(vcl::pfDesignAndRun, ("vcl"),
                 ({"Rating", vcl::ufPackageUnit}, {"SysInit", vcl::ufImplicitUnit}))

VCL_PACKAGE_EXPORT void Register() {
    vcl::RegisterComponents<rating::TRatingBar>("Samples");
}
