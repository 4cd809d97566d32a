// SPDX-License-Identifier: MIT
#pragma once
// What places a control inside its parent besides its bounds and Align: the anchors, the size
// constraints, the margins kept around an aligned control (Margins with AlignWithMargins, and
// BorderSpacing as descriptions of the other classic dialect store it), and the padding a
// parent keeps inside its edges.

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

namespace vcl {

VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;

/// The smallest and largest size a control takes; 0 means no limit.
class VANTREL_API TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints)
public:
    void Assign(TPersistent* Source) override;
    int GetMinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value) { Set(FMinWidth, Value); }
    int GetMinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value) { Set(FMinHeight, Value); }
    int GetMaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { Set(FMaxWidth, Value); }
    int GetMaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value) { Set(FMaxHeight, Value); }
    /// Keeps Width and Height within the limits.
    void Apply(int& Width, int& Height) const;
    TNotifyEvent OnChange;

private:
    void Set(int& Field, int Value);
    int FMinWidth = 0;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

/// Four distances, one for each edge; a negative one is refused with EPropertyError.
class VANTREL_API TMargins : public TPersistent {
    VCL_CLASS(TMargins)
public:
    explicit TMargins(int Initial = 3) : FLeft(Initial), FTop(Initial), FRight(Initial), FBottom(Initial) {}
    void Assign(TPersistent* Source) override;
    int GetLeft() const { return FLeft; }
    void SetLeft(int Value) { Set(FLeft, Value); }
    int GetTop() const { return FTop; }
    void SetTop(int Value) { Set(FTop, Value); }
    int GetRight() const { return FRight; }
    void SetRight(int Value) { Set(FRight, Value); }
    int GetBottom() const { return FBottom; }
    void SetBottom(int Value) { Set(FBottom, Value); }
    TNotifyEvent OnChange;

private:
    void Set(int& Field, int Value);
    int FLeft;
    int FTop;
    int FRight;
    int FBottom;
};

/// The space a parent keeps free inside its edges for its aligned children; none by default.
class VANTREL_API TPadding : public TMargins {
    VCL_CLASS(TPadding)
public:
    TPadding() : TMargins(0) {}
};

/// Space around a control: Around on every side plus each side's own; InnerBorder is kept for
/// writing back. Applied wherever the control is aligned.
class VANTREL_API TControlBorderSpacing : public TPersistent {
    VCL_CLASS(TControlBorderSpacing)
public:
    void Assign(TPersistent* Source) override;
    int GetLeft() const { return FLeft; }
    void SetLeft(int Value) { Set(FLeft, Value); }
    int GetTop() const { return FTop; }
    void SetTop(int Value) { Set(FTop, Value); }
    int GetRight() const { return FRight; }
    void SetRight(int Value) { Set(FRight, Value); }
    int GetBottom() const { return FBottom; }
    void SetBottom(int Value) { Set(FBottom, Value); }
    int GetAround() const { return FAround; }
    void SetAround(int Value) { Set(FAround, Value); }
    int GetInnerBorder() const { return FInnerBorder; }
    void SetInnerBorder(int Value) { Set(FInnerBorder, Value); }
    TNotifyEvent OnChange;

private:
    void Set(int& Field, int Value);
    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
    int FAround = 0;
    int FInnerBorder = 0;
};

} // namespace vcl
