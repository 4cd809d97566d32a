// SPDX-License-Identifier: MIT
// The host's test package: its record and its registration procedure.
#include "HostControls.h"

#include "vantrel/toolbar97/ToolbarButton97.h"
#include "vantrel/vcl/Package.h"
#include "vantrel/vcl/Palette.h"

VCL_PACKAGE_INFO(vcl::pfDesignAndRun, ("toolbar97", "vcl"),
                 ({"HostTest", vcl::ufPackageUnit}, {"HostControls", 0}, {"SysInit", vcl::ufImplicitUnit}))

VCL_PACKAGE_EXPORT void Register() {
    vcl::RegisterComponents<hosttest::THostSwatch, hosttest::THostDialogButton>("Host Test");
    // The package does not define this class but takes it from toolbar97; giving it a second page
    // name makes one Register call fill two palette pages.
    vcl::RegisterComponents<toolbar97::TToolbarButton97>("Host Extra");
}
