// SPDX-License-Identifier: MIT
#include "vcl/Layout.h"

namespace vcl {

namespace {
// Calls the handler if one is set. Each Assign below calls this once after copying its fields, so
// the handler sees the finished set and not a half-copied one.
template <class T> void Notify(T& Self) {
    if (Self.OnChange) Self.OnChange(&Self);
}
} // namespace

// ---- TSizeConstraints -----------------------------------------------------------------------

VCL_PUBLISH(TSizeConstraints, TPersistent) {
    Published.Int("MaxHeight", &T::GetMaxHeight, &T::SetMaxHeight, 0)
        .Int("MaxWidth", &T::GetMaxWidth, &T::SetMaxWidth, 0)
        .Int("MinHeight", &T::GetMinHeight, &T::SetMinHeight, 0)
        .Int("MinWidth", &T::GetMinWidth, &T::SetMinWidth, 0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSizeConstraints*>(Source);
    // A source of another class, or null, is left to the base class, and no field here changes.
    if (!S) return TPersistent::Assign(Source);
    FMinWidth = S->FMinWidth;
    FMinHeight = S->FMinHeight;
    FMaxWidth = S->FMaxWidth;
    FMaxHeight = S->FMaxHeight;
    Notify(*this);
}

void TSizeConstraints::Set(int& Field, int Value) {
    // A negative limit becomes 0, which Apply reads as no limit. Setting -5 over a stored 0
    // therefore changes nothing and sends no notification.
    Value = std::max(Value, 0);
    if (Field == Value) return;
    Field = Value;
    Notify(*this);
}

// Limits both sizes in place. The minimum is tested after the maximum and so wins when they
// conflict: with a maximum of 100 and a minimum of 150, a width of 200 first becomes 100 and then
// 150.
void TSizeConstraints::Apply(int& Width, int& Height) const {
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
    if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
}

// ---- TMargins, TPadding --------------------------------------------------------------------

VCL_PUBLISH(TMargins, TPersistent) {
    Published.Int("Left", &T::GetLeft, &T::SetLeft, 3)
        .Int("Top", &T::GetTop, &T::SetTop, 3)
        .Int("Right", &T::GetRight, &T::SetRight, 3)
        .Int("Bottom", &T::GetBottom, &T::SetBottom, 3);
}

VCL_PUBLISH(TPadding, TMargins) {
    // The four sides are published again under the same names and accessors, with 0 where TMargins
    // gives 3.
    Published.Int("Left", &T::GetLeft, &T::SetLeft, 0)
        .Int("Top", &T::GetTop, &T::SetTop, 0)
        .Int("Right", &T::GetRight, &T::SetRight, 0)
        .Int("Bottom", &T::GetBottom, &T::SetBottom, 0);
}

void TMargins::Assign(TPersistent* Source) {
    // The cast also accepts a TPadding, which derives from TMargins, so margins can be copied from
    // a padding.
    auto* S = dynamic_cast<TMargins*>(Source);
    if (!S) return TPersistent::Assign(Source);
    FLeft = S->FLeft;
    FTop = S->FTop;
    FRight = S->FRight;
    FBottom = S->FBottom;
    Notify(*this);
}

// Margins and paddings are sizes: the classic type has no negative values.
void TMargins::Set(int& Field, int Value) {
    // The check comes before the field is touched, so after the exception the old value still
    // stands and no handler has run.
    if (Value < 0) throw EPropertyError("a margin or padding is 0 or more, not " + std::to_string(Value));
    if (Field == Value) return;
    Field = Value;
    Notify(*this);
}

// ---- TControlBorderSpacing -------------------------------------------------------------------

VCL_PUBLISH(TControlBorderSpacing, TPersistent) {
    Published.Int("Left", &T::GetLeft, &T::SetLeft, 0)
        .Int("Top", &T::GetTop, &T::SetTop, 0)
        .Int("Right", &T::GetRight, &T::SetRight, 0)
        .Int("Bottom", &T::GetBottom, &T::SetBottom, 0)
        .Int("Around", &T::GetAround, &T::SetAround, 0)
        .Int("InnerBorder", &T::GetInnerBorder, &T::SetInnerBorder, 0);
}

void TControlBorderSpacing::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TControlBorderSpacing*>(Source);
    if (!S) return TPersistent::Assign(Source);
    FLeft = S->FLeft;
    FTop = S->FTop;
    FRight = S->FRight;
    FBottom = S->FBottom;
    FAround = S->FAround;
    FInnerBorder = S->FInnerBorder;
    Notify(*this);
}

// Unlike the margins, spacing has no range check: a negative value is stored as given. Setting the
// present value again does not notify.
void TControlBorderSpacing::Set(int& Field, int Value) {
    if (Field == Value) return;
    Field = Value;
    Notify(*this);
}

} // namespace vcl
