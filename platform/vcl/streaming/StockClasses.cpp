#include "vcl/streaming/StockClasses.h"

#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace vcl::detail {

void RegisterStockClasses() {
    // Each StaticClass registers its class the first time it runs.
    static const bool Done = [] {
        for (auto* Info : {&TCheckBox::StaticClass, &TRadioButton::StaticClass, &TStaticText::StaticClass,
                           &TPanel::StaticClass, &TRadioGroup::StaticClass, &TBevel::StaticClass,
                           &TShape::StaticClass, &TPaintBox::StaticClass, &TTimer::StaticClass,
                           &TBitBtn::StaticClass, &TSpeedButton::StaticClass})
            Info();
        return true;
    }();
    (void)Done;
}

} // namespace vcl::detail
