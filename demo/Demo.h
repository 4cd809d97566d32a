// SPDX-License-Identifier: MIT
// The main form: every control of the library, wired so that each can be
// tried, and a Reset button that brings the form back to how it started.
#pragma once

#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <string>

namespace orlenby {

class TForm1 : public vcl::TForm {
    VCL_CLASS(TForm1)
public:
    // Builds the form from its stored description and notes its start state
    // for Reset.
    explicit TForm1(vcl::TComponent* AOwner);

    // Components of the stored form, filled in by the reader.
    vcl::TGroupBox* GroupBox1 = nullptr;
    vantrel::TSpin97* Spin973 = nullptr;
    vantrel::TSpin97* Spin972 = nullptr;
    vantrel::TSpin97* Spin971 = nullptr;
    vantrel::TNumEdit97* NumEdit971 = nullptr;
    vantrel::TSpinEdit97* SpinEdit971 = nullptr;
    vantrel::TLinkEdit97* LinkEdit971 = nullptr;
    vantrel::TSpin97* Spin975 = nullptr;
    vantrel::TSpin97* Spin976 = nullptr;
    vantrel::TNumEdit97* NumEdit972 = nullptr;
    vantrel::TSpin97* Spin974 = nullptr;
    vantrel::TFontComboBox97* FontComboBox971 = nullptr;
    vantrel::TComboBox97* ComboBox971 = nullptr;
    vcl::TButton* Button1 = nullptr;

    // Handlers the stored form binds by name.
    void Spin975DownClick(vcl::TObject* Sender);
    void Spin975UpClick(vcl::TObject* Sender);
    void Spin976DownClick(vcl::TObject* Sender);
    void Spin976UpClick(vcl::TObject* Sender);
    void Spin971DownClick(vcl::TObject* Sender);
    void Spin971UpClick(vcl::TObject* Sender);
    void Spin972UpClick(vcl::TObject* Sender);
    void Spin972DownClick(vcl::TObject* Sender);
    void Spin973DownClick(vcl::TObject* Sender);
    void Spin973UpClick(vcl::TObject* Sender);
    void LinkEdit971ButtonClick(vcl::TObject* Sender);
    void Spin974UpClick(vcl::TObject* Sender);
    void Spin974DownClick(vcl::TObject* Sender);
    void ComboBox971Change(vcl::TObject* Sender);
    void FontComboBox971FontChange(vcl::TObject* Sender);
    // Closes the main form, which ends the program; no stored event names it.
    void Button1Click(vcl::TObject* Sender);
    // The Reset button: every control back to its state right after start-up.
    void ResetClick(vcl::TObject* Sender);

private:
    // What Reset restores, noted once the stored form has been read.
    struct TStartState {
        double NumEdit971Value = 0;
        double NumEdit972Value = 0;
        double SpinEdit971Value = 0;
        std::string LinkEdit971Text;
        std::string ComboBox971Text;
        int ComboBox971ItemIndex = -1;
        std::string FontComboBox971Text;
        int FontComboBox971ItemIndex = -1;
        int Spin975Height = 0;
        int Spin976Width = 0;
        vantrel::TBehaviour Behaviour[6] = {};
        std::string FontName[5];
    };

    // The six controls whose mouse behaviour the combo box sets, and the five
    // whose font the font picker sets, in the order they are set.
    vantrel::TPlusEdit97* BehaviourControl(int Index) const;
    vantrel::TPlusEdit97* FontControl(int Index) const;
    void NoteStartState();

    TStartState FStart;
};

// The main form of the running program, made at start-up.
extern TForm1* Form1;

} // namespace orlenby
