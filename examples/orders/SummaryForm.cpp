// SPDX-License-Identifier: MIT
#include "SummaryForm.h"

namespace orders {

TSummaryForm* SummaryForm = nullptr;

// Published so that scripts can name them (Summary.OkButton); nothing is read.
VCL_PUBLISH(TSummaryForm, vcl::TForm) {
    Published.Field("OrderLabel", &T::OrderLabel)
        .Field("TotalLabel", &T::TotalLabel)
        .Field("OkButton", &T::OkButton);
}

namespace {

// A control owned and shown by Form: the owner frees it, the parent shows it.
template <class T> T* Add(vcl::TForm* Form, const char* Name, int Left, int Top, int Width, int Height) {
    auto* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Form);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

} // namespace

TSummaryForm::TSummaryForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("Summary");
    SetCaption("Summary");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(240);
    SetClientHeight(96);
    OrderLabel = Add<vcl::TLabel>(this, "OrderLabel", 12, 12, 216, 16);
    TotalLabel = Add<vcl::TLabel>(this, "TotalLabel", 12, 34, 216, 16);
    OkButton = Add<vcl::TButton>(this, "OkButton", 84, 62, 72, 24);
    OkButton->SetCaption("OK");
    OkButton->SetDefault(true);
    OkButton->SetModalResult(vcl::mrOk); // a click ends ShowModal
}

void TSummaryForm::Summarise(const std::string& Order, const std::string& Total) {
    OrderLabel->SetCaption(Order);
    TotalLabel->SetCaption("Total: " + Total);
}

} // namespace orders
