// SPDX-License-Identifier: MIT
// The order form, read from its description (OrderForm.vfm): a price, a
// quantity and a currency, and the total, which follows every change.
#pragma once

#include <vantrel/components/ComboBox97.h>
#include <vantrel/components/NumEdit97.h>
#include <vantrel/components/SpinEdit97.h>
#include <vantrel/vcl/Forms.h>
#include <vantrel/vcl/StdCtrls.h>

#include <string>

namespace orders {

class TOrderForm : public vcl::TForm {
    VCL_CLASS(TOrderForm)
public:
    // Builds the form from the description the program carries.
    explicit TOrderForm(vcl::TComponent* AOwner);

    // Filled in by the reader: the description's components of these names.
    vantrel::TNumEdit97* PriceEdit = nullptr;
    vantrel::TSpinEdit97* QuantityEdit = nullptr;
    vantrel::TComboBox97* CurrencyBox = nullptr;
    vcl::TLabel* TotalLabel = nullptr;
    vcl::TButton* SummaryButton = nullptr;

    // Bound by the description: OnChange of the three inputs, OnClick of the button.
    void AmountChange(vcl::TObject* Sender);
    void SummaryButtonClick(vcl::TObject* Sender);

    // "12.50 EUR": price times quantity in the chosen currency.
    std::string TotalText();
};

// Made at start-up, owned by the application.
extern TOrderForm* OrderForm;

} // namespace orders
