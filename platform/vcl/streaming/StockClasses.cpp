// SPDX-License-Identifier: MIT
#include "vcl/streaming/StockClasses.h"

#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ColorBox.h"
#include "vcl/ComboBox.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Image.h"
#include "vcl/LabeledEdit.h"
#include "vcl/LinkLabel.h"
#include "vcl/Mask.h"
#include "vcl/Memo.h"
#include "vcl/ScrollBar.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

namespace vcl::detail {

// Runs the StaticClass function of each listed control once, on the first call; later calls find
// the static Done already set and do nothing. The language guards that initialisation, so threads
// calling together wait for one run.
void RegisterStockClasses() {
    // Each StaticClass registers its class the first time it runs.
    static const bool Done = [] {
        // A new stock class goes in this list. The braces need one common type, so its StaticClass
        // must have the same signature as the others.
        for (auto* Info :
             {&TCheckBox::StaticClass,     &TRadioButton::StaticClass, &TStaticText::StaticClass,
              &TPanel::StaticClass,        &TRadioGroup::StaticClass,  &TBevel::StaticClass,
              &TShape::StaticClass,        &TPaintBox::StaticClass,    &TTimer::StaticClass,
              &TBitBtn::StaticClass,       &TSpeedButton::StaticClass, &TMemo::StaticClass,
              &TComboBox::StaticClass,     &TScrollBar::StaticClass,   &TColorBox::StaticClass,
              &TImage::StaticClass,        &TMaskEdit::StaticClass,    &TLabeledEdit::StaticClass,
              &TCheckListBox::StaticClass, &TLinkLabel::StaticClass,   &TSpinEdit::StaticClass,
              &TSpinButton::StaticClass})
            Info();
        return true;
    }();
    (void)Done;
}

} // namespace vcl::detail
