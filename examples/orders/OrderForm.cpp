// SPDX-License-Identifier: MIT
#include "OrderForm.h"

#include "SummaryForm.h"

#include <vantrel/vcl/FormReader.h>
#include <vantrel/vcl/SysUtils.h>

namespace orders {

TOrderForm* OrderForm = nullptr;

// What the reader may fill in and bind, by name.
VCL_PUBLISH(TOrderForm, vcl::TForm) {
    Published.Field("PriceEdit", &T::PriceEdit)
        .Field("QuantityEdit", &T::QuantityEdit)
        .Field("CurrencyBox", &T::CurrencyBox)
        .Field("TotalLabel", &T::TotalLabel)
        .Field("SummaryButton", &T::SummaryButton)
        .Method("AmountChange", &T::AmountChange)
        .Method("SummaryButtonClick", &T::SummaryButtonClick);
}

TOrderForm::TOrderForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    vcl::TReadOptions Options;
    Options.FileName = "OrderForm.vfm"; // what error messages name
    vcl::ReadComponentResource(this, "TORDERFORM", nullptr, Options);
    AmountChange(this); // the events are bound once the description is read: show the first total
}

std::string TOrderForm::TotalText() {
    const double Total = PriceEdit->GetValue() * QuantityEdit->GetValue();
    return vcl::FloatToStrF(Total, vcl::ffFixed, 15, 2) + " " + CurrencyBox->GetText();
}

void TOrderForm::AmountChange(vcl::TObject*) {
    TotalLabel->SetCaption("Total: " + TotalText());
}

void TOrderForm::SummaryButtonClick(vcl::TObject*) {
    SummaryForm->Summarise(
        QuantityEdit->GetText() + " at " + PriceEdit->GetText() + " " + CurrencyBox->GetText(), TotalText());
    SummaryForm->ShowModal();
}

} // namespace orders
