// SPDX-License-Identifier: MIT
// TLabeledEdit and its TBoundLabel.
#include "vcl/LabeledEdit.h"

#include "vcl/Menus.h"

namespace vcl {

VCL_PUBLISH(TBoundLabel, TCustomLabel) {
    // The edit places the label: its position is never stored.
    Published.Int("Left", &T::GetLeft, &T::SetLeft, NoDefault)
        .Stored(false)
        .Int("Top", &T::GetTop, &T::SetTop, NoDefault)
        .Stored(false)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& L) { return !L.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, true)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowAccelChar", &T::GetShowAccelChar, &T::SetShowAccelChar, true)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& L) { return !L.GetParentShowHint(); })
        .Enum("Layout", &T::GetLayout, &T::SetLayout, tlTop)
        .Bool("WordWrap", &T::GetWordWrap, &T::SetWordWrap, false)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

VCL_PUBLISH(TCustomLabeledEdit, TCustomEdit) {}

VCL_PUBLISH(TLabeledEdit, TCustomLabeledEdit) {
    Published.Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSingle)
        .Enum("CharCase", &T::GetCharCase, &T::SetCharCase, ecNormal)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& E) { return !E.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Object("EditLabel", &T::GetEditLabel)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("HideSelection", &T::GetHideSelection, &T::SetHideSelection, true)
        .Enum("LabelPosition", &T::GetLabelPosition, &T::SetLabelPosition, lpAbove)
        .Int("LabelSpacing", &T::GetLabelSpacing, &T::SetLabelSpacing, 3)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Char("PasswordChar", &T::GetPasswordChar, &T::SetPasswordChar, U'\0')
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ReadOnly", &T::GetReadOnly, &T::SetReadOnly, false)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& E) { return !E.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .String("Text", &T::GetText, &T::SetText, NoDefault)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange, &T::OnChange)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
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

// ---- TBoundLabel ------------------------------------------------------------------------

TBoundLabel::TBoundLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetSubComponent(true);
}

void TBoundLabel::AdjustBounds() {
    TCustomLabel::AdjustBounds();
    if (auto* Edit = dynamic_cast<TCustomLabeledEdit*>(GetOwner())) Edit->PlaceLabel();
}

// ---- TCustomLabeledEdit -------------------------------------------------------------------

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    FEditLabel = new TBoundLabel(this);
    FEditLabel->FreeNotification(this);
    FEditLabel->SetFocusControl(this);
}

TCustomLabeledEdit::~TCustomLabeledEdit() {
    // The label goes with the owned components; nothing may place it then.
    if (FEditLabel) FEditLabel->RemoveFreeNotification(this);
    FEditLabel = nullptr;
}

void TCustomLabeledEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomEdit::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FEditLabel) FEditLabel = nullptr;
}

void TCustomLabeledEdit::PlaceLabel() {
    if (!FEditLabel) return;
    const int W = FEditLabel->GetWidth(), H = FEditLabel->GetHeight();
    TPoint P{GetLeft(), GetTop()};
    switch (FLabelPosition) {
    case lpAbove: P = {GetLeft(), GetTop() - H - FLabelSpacing}; break;
    case lpBelow: P = {GetLeft(), GetTop() + GetHeight() + FLabelSpacing}; break;
    case lpLeft: P = {GetLeft() - W - FLabelSpacing, GetTop() + (GetHeight() - H) / 2}; break;
    case lpRight: P = {GetLeft() + GetWidth() + FLabelSpacing, GetTop() + (GetHeight() - H) / 2}; break;
    }
    FEditLabel->SetBounds(P.x, P.y, W, H);
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition Value) {
    if (FLabelPosition == Value) return;
    FLabelPosition = Value;
    PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(int Value) {
    if (FLabelSpacing == Value) return;
    FLabelSpacing = Value;
    PlaceLabel();
}

void TCustomLabeledEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* AParent) {
    TCustomEdit::SetParent(AParent);
    if (!FEditLabel) return;
    FEditLabel->SetParent(AParent);
    FEditLabel->SetVisible(GetVisible());
    PlaceLabel();
}

void TCustomLabeledEdit::SetName(const std::string& Value) {
    const bool Follow = GetComponentState().Contains(csDesigning) && FEditLabel &&
                        (FEditLabel->GetCaption().empty() || FEditLabel->GetCaption() == GetName());
    TCustomEdit::SetName(Value);
    if (Follow) FEditLabel->SetCaption(Value);
    // The label shows the name; the edit starts empty.
    if (GetComponentState().Contains(csDesigning)) SetText("");
}

void TCustomLabeledEdit::CMVisibleChanged(TMessage& Message) {
    TCustomEdit::CMVisibleChanged(Message);
    if (FEditLabel) FEditLabel->SetVisible(GetVisible());
}

void TCustomLabeledEdit::CMEnabledChanged(TMessage& Message) {
    TCustomEdit::CMEnabledChanged(Message);
    if (FEditLabel) FEditLabel->SetEnabled(GetEnabled());
}

} // namespace vcl
