// SPDX-License-Identifier: MIT
// TControl's popup menu (the reference, and the context-menu request that a
// right-button release or a menu key makes) and the hint text helpers.
#include "vcl/Controls.h"

#include "vcl/Menus.h"

namespace vcl {

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    // The menu may belong to another form, and go first.
    if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::WMContextMenu(TMessage& Message) {
    if (GetComponentState().Contains(csDesigning)) return;
    const TPoint P = ContextMenuPoint(Message);
    if (FPopupMenu && FPopupMenu->GetAutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(P.x, P.y);
        Message.Result = 1;
        return;
    }
    if (FParent)
        Message.Result = FParent->Perform(win::WM_CONTEXTMENU, Message.WParam, win::MAKELPARAM(P.x, P.y));
}

TPoint TControl::ContextMenuPoint(const TMessage& Message) {
    // A key asks with -1: the menu then opens below the control.
    if (Message.LParam == -1) return ClientToScreen(TPoint{0, GetClientHeight()});
    return TPoint{Message.XPos(), Message.YPos()};
}

bool IsContextMenuKey(win::WORD Key, TShiftState Shift) {
    return (Key == win::VK_APPS && Shift.Empty()) || (Key == win::VK_F10 && Shift == TShiftState{ssShift});
}

void TWinControl::CMShowHintChanged(TMessage& Message) {
    TControl::CMShowHintChanged(Message);
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

std::string GetShortHint(const std::string& Hint) {
    const std::size_t Bar = Hint.find('|');
    return Bar == std::string::npos ? Hint : Hint.substr(0, Bar);
}

std::string GetLongHint(const std::string& Hint) {
    const std::size_t Bar = Hint.find('|');
    return Bar == std::string::npos ? Hint : Hint.substr(Bar + 1);
}

} // namespace vcl
