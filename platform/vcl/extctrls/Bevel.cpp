// SPDX-License-Identifier: MIT
// TBevel: a lowered or raised box, frame or line.
#include "vcl/ExtCtrls.h"

namespace vcl {

VCL_PUBLISH(TBevel, TGraphicControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Enum("Shape", &T::GetShape, &T::SetShape, bsBox)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& B) { return !B.GetParentShowHint(); })
        .Enum("Style", &T::GetStyle, &T::SetStyle, bsLowered)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle += csReplicatable;
    SetBounds(GetLeft(), GetTop(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* C = GetCanvas();
    const int W = GetWidth(), H = GetHeight();
    // Lowered: dark above and left, light below and right; raised the other way.
    TColor Color1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor Color2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
        C->GetBrush()->SetColor(Color);
        C->FillRect(Rect(X1, Y1, X2, Y2));
    };
    // A box of the two colours, the second one's lines over the shared corners.
    auto Box = [&](int Left, int Top, int Right, int Bottom, TColor TopLeft, TColor BottomRight) {
        Line(TopLeft, Left, Top, Right, Top + 1);
        Line(TopLeft, Left, Top, Left + 1, Bottom);
        Line(BottomRight, Right, Top, Right + 1, Bottom + 1);
        Line(BottomRight, Left, Bottom, Right + 1, Bottom + 1);
    };
    switch (FShape) {
    case bsBox: Box(0, 0, W - 1, H - 1, Color1, Color2); break;
    case bsFrame:
        // Two boxes one pixel apart: the etched (or bumped) frame.
        Box(1, 1, W - 1, H - 1, Color2, Color2);
        Box(0, 0, W - 2, H - 2, Color1, Color1);
        break;
    case bsTopLine:
        Line(Color1, 0, 0, W, 1);
        Line(Color2, 0, 1, W, 2);
        break;
    case bsBottomLine:
        Line(Color1, 0, H - 2, W, H - 1);
        Line(Color2, 0, H - 1, W, H);
        break;
    case bsLeftLine:
        Line(Color1, 0, 0, 1, H);
        Line(Color2, 1, 0, 2, H);
        break;
    case bsRightLine:
        Line(Color1, W - 2, 0, W - 1, H);
        Line(Color2, W - 1, 0, W, H);
        break;
    case bsSpacer: break;
    }
}

} // namespace vcl
