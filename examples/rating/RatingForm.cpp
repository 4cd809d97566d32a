// SPDX-License-Identifier: MIT
#include "RatingForm.h"

#include <vantrel/vcl/FormReader.h>

#include <string>

namespace rating {

// Publishes the form's two controls and its handler by name, fills the form from a resource in the
// constructor, and rewrites the label from the bar's value and maximum.
TRatingForm* RatingForm = nullptr;

VCL_PUBLISH(TRatingForm, vcl::TForm) {
    Published.Field("Rating1", &T::Rating1)
        .Field("ValueLabel", &T::ValueLabel)
        .Method("RatingChange", &T::RatingChange);
}

TRatingForm::TRatingForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    vcl::TReadOptions Options;
    Options.FileName = "RatingForm.vfm";
    vcl::ReadComponentResource(this, "TRATINGFORM", nullptr, Options);
}

void TRatingForm::RatingChange(vcl::TObject*) {
    // With three of five squares filled the label reads 3 of 5.
    ValueLabel->SetCaption(std::to_string(Rating1->GetValue()) + " of " + std::to_string(Rating1->GetMax()));
}

} // namespace rating
