// SPDX-License-Identifier: MIT
#include "demo/Unit2.h"

#include "demo/FormResource.h"

namespace orlenby {

TForm2* Form2 = nullptr;

VCL_PUBLISH(TForm2, vcl::TForm) {
    Published.Field("Label1", &T::Label1)
        .Field("Label2", &T::Label2)
        .Field("Label4", &T::Label4)
        .Field("ToolbarButton971", &T::ToolbarButton971)
        .Field("Label3", &T::Label3)
        .Method("ToolbarButton971Click", &T::ToolbarButton971Click);
}

TForm2::TForm2(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    ReadFormResource(this, "TFORM2", "Unit2.vfm");
}

void TForm2::ToolbarButton971Click(vcl::TObject*) {
    // Closing a modal form ends its modal run; the form itself stays for the next time.
    Close();
}

} // namespace orlenby
