/*
 * Holds the smallest and largest size of a control, with 0 for no limit, fits widths and heights
 * to them and reports changes through OnChange.
 */
#include "vcl/Controls.h"

#include <algorithm>

namespace vcl {

VCL_PUBLISH(TSizeConstraints, TPersistent) {
    Published.Int("MaxHeight", &T::GetMaxHeight, &T::SetMaxHeight, 0)
        .Int("MaxWidth", &T::GetMaxWidth, &T::SetMaxWidth, 0)
        .Int("MinHeight", &T::GetMinHeight, &T::SetMinHeight, 0)
        .Int("MinWidth", &T::GetMinWidth, &T::SetMinWidth, 0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSizeConstraints*>(Source);
    if (!S) return TPersistent::Assign(Source);
    FMaxHeight = S->FMaxHeight;
    FMaxWidth = S->FMaxWidth;
    FMinHeight = S->FMinHeight;
    FMinWidth = S->FMinWidth;
    if (OnChange) OnChange(this);
}

void TSizeConstraints::Change(int& Field, int Value) {
    // Negative limits become 0, so -5 set over 0 changes nothing and stays silent.
    Value = std::max(Value, 0);
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange(this);
}

// The minimum is applied last and wins: with maximum 100 and minimum 150, 200 becomes 100, then
// 150.
int TSizeConstraints::ConstrainWidth(int Width) const {
    if (FMaxWidth > 0) Width = std::min(Width, FMaxWidth);
    return std::max(Width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int Height) const {
    if (FMaxHeight > 0) Height = std::min(Height, FMaxHeight);
    return std::max(Height, FMinHeight);
}

} // namespace vcl
