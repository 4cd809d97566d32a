// SPDX-License-Identifier: MIT
// The package's registration procedure: the palette page in the order the
// controls are offered.
#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"

#include "vcl/Package.h"
#include "vcl/Palette.h"

// Passes the class descriptors of seven controls to the class library in a single call, under one
// palette page name. StaticClass is called on the class itself, so no control is created here. A
// further control needs both its header among the includes and an entry in this list, at the place
// it should take on the page.
VCL_PACKAGE_EXPORT void Register() {
    vcl::RegisterComponents("Vantrel", {
                                           &vantrel::TPlusEdit97::StaticClass(),
                                           &vantrel::TNumEdit97::StaticClass(),
                                           &vantrel::TSpin97::StaticClass(),
                                           &vantrel::TSpinEdit97::StaticClass(),
                                           &vantrel::TLinkEdit97::StaticClass(),
                                           &vantrel::TComboBox97::StaticClass(),
                                           &vantrel::TFontComboBox97::StaticClass(),
                                       });
}
