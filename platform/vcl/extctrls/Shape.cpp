// SPDX-License-Identifier: MIT
// TShape: a rectangle, square, rounded box, ellipse or circle in Pen and Brush.
#include "vcl/ExtCtrls.h"

#include <algorithm>

namespace vcl {

// Keeps a pen, a brush and a shape kind, and draws one figure from them that fills the control's
// bounds. A change to any of the three calls Invalidate, and the drawing itself happens later in
// Paint, which works the geometry out afresh from the current size and pen width.
VCL_PUBLISH(TShape, TGraphicControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Object("Brush", &T::GetBrush, &T::SetBrush)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Object("Pen", &T::GetPen, &T::SetPen)
        .Enum("Shape", &T::GetShape, &T::SetShape, stRectangle)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& S) { return !S.GetParentShowHint(); })
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    FControlStyle += csReplicatable;
    SetBounds(GetLeft(), GetTop(), 65, 65);
    FPen->OnChange = [this](TObject*) { Invalidate(); };
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
}

// The handlers capture this, so they are cleared before the pen, the brush and the base class are
// torn down.
TShape::~TShape() {
    FPen->OnChange = nullptr;
    FBrush->OnChange = nullptr;
}

void TShape::SetShape(TShapeType Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TShape::Paint() {
    TCanvas* C = GetCanvas();
    C->SetPen(FPen.get());
    C->SetBrush(FBrush.get());
    // The outline's middle runs half a pen inside the bounds.
    const int PenWidth = FPen->GetWidth();
    int X = PenWidth / 2, Y = X;
    // With a 65 pixel wide control and a pen of 5, X is 2 and W is 61, so the figure spans 2 to 63
    // and the thick outline still fits inside.
    int W = GetWidth() - PenWidth + 1, H = GetHeight() - PenWidth + 1;
    // A width of 0 gets no half-pen inset; taking back the + 1 leaves W and H at the control's own
    // size.
    if (PenWidth == 0) {
        --W;
        --H;
    }
    const int S = std::min(W, H);
    // The equal-sided kinds use the shorter side and are centred along the longer: 100 by 60 with
    // a pen of 1 gives S = 60 and X = 20.
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        X += (W - S) / 2;
        Y += (H - S) / 2;
        W = S;
        H = S;
    }
    switch (FShape) {
    case stRectangle:
    case stSquare: C->Rectangle(X, Y, X + W, Y + H); break;
    case stRoundRect:
    case stRoundSquare: C->RoundRect(X, Y, X + W, Y + H, S / 4, S / 4); break;
    case stEllipse:
    case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
    }
}

} // namespace vcl
