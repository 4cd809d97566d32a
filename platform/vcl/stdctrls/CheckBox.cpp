// SPDX-License-Identifier: MIT
// TCustomCheckBox and TCheckBox: a box that is unchecked, checked or grayed.
#include "vcl/StdCtrls.h"

#include "vcl/Menus.h"
#include "vcl/stdctrls/ButtonMarks.h"

namespace vcl {

VCL_PUBLISH(TCustomCheckBox, TButtonControl) {}

VCL_PUBLISH(TCheckBox, TCustomCheckBox) {
    // Checked is not stored: State says it.
    Published.Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taRightJustify)
        .Bool("AllowGrayed", &T::GetAllowGrayed, &T::SetAllowGrayed, false)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Bool("Checked", &T::GetChecked, &T::SetChecked, false)
        .Stored(false)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& C) { return !C.GetParentColor(); })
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
        .Stored([](T& C) { return !C.GetParentShowHint(); })
        .Enum("State", &T::GetState, &T::SetState, cbUnchecked)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Bool("WordWrap", &T::GetWordWrap, &T::SetWordWrap, false)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(GetLeft(), GetTop(), 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    FState = Value;
    Invalidate();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::DrawMark(TCanvas* Canvas, const TRect& Box) {
    detail::DrawCheckMark(Canvas->GetHandle(), Box.left, Box.top, FState, GetEnabled(), GetPressed());
}

} // namespace vcl
