// SPDX-License-Identifier: MIT
// TRadioButton: one of a group of buttons, the siblings of one parent.
#include "vcl/StdCtrls.h"

#include "vcl/Menus.h"
#include "vcl/stdctrls/ButtonMarks.h"

#include "win/User.h"

#include <vector>

namespace vcl {

// Implements a radio button that keeps at most one button checked among the direct children of its
// parent. Checking one, from code or with an arrow key, goes through SetChecked, which unchecks
// the siblings and then raises Click. The tab stop moves along with the check mark, so Tab enters
// the group at the checked button and the arrow keys move within it.
VCL_PUBLISH(TRadioButton, TButtonControl) {
    // Color and ShowHint are written only while they are not taken from the parent. A checked
    // button with TabStop true writes no TabStop, although its default is false.
    Published.Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taRightJustify)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Bool("Checked", &T::GetChecked, &T::SetChecked, false)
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
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        // Follows Checked; stored only where it was set apart from it.
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Stored([](T& C) { return C.GetTabStop() != C.GetChecked(); })
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Bool("WordWrap", &T::GetWordWrap, &T::SetWordWrap, false)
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

namespace {

// The radio buttons of the group, in tab order.
std::vector<TRadioButton*> GroupOf(TRadioButton* Button) {
    std::vector<TRadioButton*> Group;
    TWinControl* Parent = Button->GetParent();
    // Without a parent the group is empty, not even holding the button itself, and KeyDown then
    // leaves the key alone.
    if (!Parent) return Group;
    std::vector<TWinControl*> Order;
    Parent->GetTabOrderList(Order);
    // The parent test keeps out radio buttons inside a nested container, which form a group of
    // their own.
    for (TWinControl* W : Order)
        if (auto* R = dynamic_cast<TRadioButton*>(W); R && R->GetParent() == Parent) Group.push_back(R);
    return Group;
}

} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(GetLeft(), GetTop(), 113, 17);
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool Value) {
    // Setting the same value again does nothing, so a button that is already checked raises no
    // second Click.
    if (FChecked == Value) return;
    // Set before the siblings and Click are reached, so code running from there already sees the
    // new state.
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    // Unchecking ends here: it raises no Click and touches no other button, which also keeps
    // TurnSiblingsOff from recursing.
    if (!Value) return;
    TurnSiblingsOff();
    // Click comes last, when the siblings are already off, so a handler finds the group settled.
    if (!ClicksDisabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
    TWinControl* Parent = GetParent();
    if (!Parent) return;
    for (int I = 0; I < Parent->GetControlCount(); ++I)
        if (auto* R = dynamic_cast<TRadioButton*>(Parent->GetControl(I)); R && R != this)
            R->SetChecked(false);
}

void TRadioButton::KeyDown(win::WORD& Key, TShiftState Shift) {
    TButtonControl::KeyDown(Key, Shift);
    const bool Back = Key == win::VK_UP || Key == win::VK_LEFT;
    const bool Forward = Key == win::VK_DOWN || Key == win::VK_RIGHT;
    // Arrow keys count only with an empty shift state. Key is tested after the base class has run,
    // so a key it has set to 0 is ignored.
    if (!(Back || Forward) || !Shift.Empty()) return;
    std::vector<TRadioButton*> Group = GroupOf(this);
    const int Count = static_cast<int>(Group.size());
    int Here = 0;
    while (Here < Count && Group[static_cast<std::size_t>(Here)] != this)
        ++Here;
    if (Here == Count) return;
    // The arrow is used up even if no other button can take the focus.
    Key = 0;
    // The next one that can take the focus, wrapping round the group.
    for (int Step = 1; Step < Count; ++Step) {
        // The remainder of a negative number is negative in C++, so Count is added and the
        // remainder taken again. With three buttons, going back from 0 gives -1, then 2, the last
        // one.
        const int At = ((Here + (Forward ? Step : -Step)) % Count + Count) % Count;
        TRadioButton* Next = Group[static_cast<std::size_t>(At)];
        if (!Next->CanFocus()) continue;
        // Focus moves first, so the Click raised by SetChecked runs with the new button already
        // focused.
        Next->SetFocus();
        Next->SetChecked(true);
        return;
    }
}

void TRadioButton::WMLButtonDblClk(TMessage& Message) {
    // The base class handles the message before DblClick is raised.
    TButtonControl::WMLButtonDblClk(Message);
    DblClick();
}

void TRadioButton::DrawMark(TCanvas* Canvas, const TRect& Box) {
    // The mark sits one pixel below the top of its box.
    detail::DrawRadioMark(Canvas->GetHandle(), Box.left, Box.top + 1, FChecked, GetEnabled(), GetPressed());
}

} // namespace vcl
