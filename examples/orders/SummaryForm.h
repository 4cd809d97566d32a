// SPDX-License-Identifier: MIT
// The summary, a form built in code: two labels and an OK button, shown
// modally by the order form.
#pragma once

#include <vantrel/vcl/Forms.h>
#include <vantrel/vcl/StdCtrls.h>

#include <string>

namespace orders {

class TSummaryForm : public vcl::TForm {
    VCL_CLASS(TSummaryForm)
public:
    explicit TSummaryForm(vcl::TComponent* AOwner);

    void Summarise(const std::string& Order, const std::string& Total);

    // Owned by the form (their owner), shown on it (their parent).
    vcl::TLabel* OrderLabel;
    vcl::TLabel* TotalLabel;
    vcl::TButton* OkButton;
};

extern TSummaryForm* SummaryForm;

} // namespace orders
