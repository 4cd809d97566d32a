// SPDX-License-Identifier: MIT
// The example's form, read from RatingForm.vfm: a rating bar and a label that
// follows it.
#pragma once

#include "RatingBar.h"

#include <vantrel/vcl/Forms.h>
#include <vantrel/vcl/StdCtrls.h>

namespace rating {

class TRatingForm : public vcl::TForm {
    VCL_CLASS(TRatingForm)
public:
    explicit TRatingForm(vcl::TComponent* AOwner);

    TRatingBar* Rating1 = nullptr;
    vcl::TLabel* ValueLabel = nullptr;

    void RatingChange(vcl::TObject* Sender);
};

extern TRatingForm* RatingForm;

} // namespace rating
