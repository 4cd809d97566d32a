// SPDX-License-Identifier: MIT
// A form of the additional controls (masked, spin and labelled edits, a
// check list box, a link label and an image with transparency) on whichever
// backend is chosen, taking part in display-test sessions, so that a session
// shows the same pixels on the SDL backend as on the headless one.
//
// Client layout: masked edit 10,10 120x21 (mask 00/00); spin edit 10,40 80x22
// (0 to 9), its buttons in its right 15 pixels; check list box 10,70 120x60;
// link label 150,10; labelled edit 150,60 with its label above; image 150,100.
#include "testing/DisplaySession.h"
#include "vcl/CheckLst.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/LabeledEdit.h"
#include "vcl/LinkLabel.h"
#include "vcl/Mask.h"
#include "vcl/Spin.h"

#include <cstdio>
#include <string>

namespace {

const char* const Description = R"(object AdditionalForm: TAdditionalForm
  Left = 100
  Top = 80
  ClientWidth = 300
  ClientHeight = 150
  Caption = 'Additional probe'
  object MaskEdit1: TMaskEdit
    Left = 10
    Top = 10
    Width = 120
    Height = 21
    AutoSelect = False
    EditMask = '00/00;1;_'
    TabOrder = 0
  end
  object SpinEdit1: TSpinEdit
    Left = 10
    Top = 40
    Width = 80
    Height = 22
    MaxValue = 9
    MinValue = 0
    TabOrder = 1
    Value = 0
  end
  object CheckListBox1: TCheckListBox
    Left = 10
    Top = 70
    Width = 120
    Height = 60
    ItemHeight = 16
    Items.Strings = (
      'first'
      'second'
      'third')
    TabOrder = 2
  end
  object LinkLabel1: TLinkLabel
    Left = 150
    Top = 10
    Width = 100
    Height = 13
    Caption = 'See <a href="x">this</a>'
    TabOrder = 3
  end
  object LabeledEdit1: TLabeledEdit
    Left = 150
    Top = 60
    Width = 120
    Height = 21
    EditLabel.Caption = 'Name'
    TabOrder = 4
  end
  object Image1: TImage
    Left = 150
    Top = 100
    Width = 30
    Height = 20
    Stretch = True
    Picture.Data = {@PNG@}
  end
end
)";

class TAdditionalForm : public vcl::TForm {
    VCL_CLASS(TAdditionalForm)
public:
    explicit TAdditionalForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
        vcl::TReadOptions Options;
        Options.FileName = "additional.vfm";
        std::string Text = Description;
        Text.replace(Text.find("@PNG@"), 5, Picture);
        vcl::ReadComponent(this, Text, Options);
    }
    static const char* const Picture;
};

const char* const TAdditionalForm::Picture =
    "0954506E67496D61676589504E470D0A1A0A0000000D49484452000000030000000208060000009D74661A000000017352474200"
    "AECE1CE90000001C49444154089905C10101003008C0207C72A3D96C07912C3CC574E8036B9C083D099624D80000000049454E44"
    "AE426082";

VCL_PUBLISH(TAdditionalForm, vcl::TForm) {}

} // namespace

int main() {
    win::InitBackend("");
    vcl::Application->Initialize();
    // Hints follow the clock, which differs between the two runs of a session.
    vcl::Application->SetShowHint(false);
    TAdditionalForm* Form = nullptr;
    try {
        vcl::Application->CreateForm(&Form);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "display_additional: %s\n", E.what());
        return 1;
    }
    std::string Error;
    if (!win::StartDisplaySession(&Error)) {
        std::fprintf(stderr, "display_additional: %s\n", Error.c_str());
        return 2;
    }
    return vcl::Application->Run();
}
