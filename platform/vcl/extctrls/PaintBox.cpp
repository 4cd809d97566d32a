// SPDX-License-Identifier: MIT
// TPaintBox: a windowless area painted by the program's OnPaint.
#include "vcl/ExtCtrls.h"

#include "vcl/Menus.h"

namespace vcl {

// Gives the program a bare area to draw on: Paint readies the canvas with the control's font and
// colour, then hands over to OnPaint. At design time a dashed outline is drawn first, so the box
// can be seen without a handler.
VCL_PUBLISH(TPaintBox, TGraphicControl) {
    // Color is stored only while ParentColor is off, and ShowHint only while ParentShowHint is
    // off, since the parent supplies them otherwise.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& P) { return !P.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, true)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& P) { return !P.GetParentShowHint(); })
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnPaint", &T::OnPaint, &T::OnPaint)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle += csReplicatable;
    SetBounds(GetLeft(), GetTop(), 105, 105);
}

// Nothing is filled here: the brush has the control's colour, but covering the background is up to
// OnPaint. The handler runs at design time too, if one is assigned.
void TPaintBox::Paint() {
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    C->GetBrush()->SetColor(GetColor());
    if (GetComponentState().Contains(csDesigning)) {
        // The designer shows where the box is; the program's painting is its own.
        C->GetPen()->SetStyle(psDash);
        // A clear brush makes Rectangle draw just the outline and leaves what is behind it
        // visible.
        C->GetBrush()->SetStyle(bsClear);
        C->Rectangle(0, 0, GetWidth(), GetHeight());
        // Pen and brush go back to solid, so the handler does not start out with the dashed pen or
        // the clear brush of the outline.
        C->GetPen()->SetStyle(psSolid);
        C->GetBrush()->SetStyle(bsSolid);
    }
    if (OnPaint) OnPaint(this);
}

} // namespace vcl
