// SPDX-License-Identifier: MIT
// The About form: the library's name, version and terms, and a flat Close button.
#pragma once

#include "toolbar97/ToolbarButton97.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace orlenby {

class TForm2 : public vcl::TForm {
    VCL_CLASS(TForm2)
public:
    // Builds the form from its stored description.
    explicit TForm2(vcl::TComponent* AOwner);

    // Components of the stored form, filled in by the reader.
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    toolbar97::TToolbarButton97* ToolbarButton971 = nullptr;
    vcl::TLabel* Label3 = nullptr;

    // Bound by the stored form.
    void ToolbarButton971Click(vcl::TObject* Sender);
};

// The About form of the running program, made at start-up.
extern TForm2* Form2;

} // namespace orlenby
