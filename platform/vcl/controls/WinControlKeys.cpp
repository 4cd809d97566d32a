// SPDX-License-Identifier: MIT
// TWinControl: the keyboard.
#include "vcl/Controls.h"

#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vcl {

namespace {

// What a control answers to WM_GETDLGCODE: the keys it wants for itself.
constexpr win::LRESULT DLGC_WANTTAB = 0x0002;
// These are bits of one answer, tested one at a time with &: CNKeyDown uses the tab and all-keys
// bits, CNChar the character bit.
constexpr win::LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr win::LRESULT DLGC_WANTCHARS = 0x0080;

} // namespace

// ---- Keyboard -----------------------------------------------------------------------------------

void TWinControl::KeyDown(win::WORD& Key, TShiftState Shift) {
    // Key is passed by reference, so a handler can replace it, or set it to 0 to swallow it.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(win::WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    // With key preview on, the form's handlers see the key first, and true from there ends the
    // matter. The test against this keeps a form from calling itself without end. A key that the
    // form's handler replaced is already in Message when the control's turn comes.
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyDown(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<win::WORD>(Message.WParam);
        KeyDown(Key, KeyboardShiftState());
        // The changed key goes back into the message, so the context menu test and DefaultHandler
        // work with what the handler left.
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyPress(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<char32_t>(Message.WParam);
        KeyPress(Key);
        Message.WParam = static_cast<WPARAM>(Key);
        // A handler that sets the character to 0 keeps it from DefaultHandler, as WMChar stops on
        // true.
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyUp(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<win::WORD>(Message.WParam);
        KeyUp(Key, KeyboardShiftState());
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

namespace {
// The shortcut of an item of the control's popup menu, or of a parent's,
// picks that item before the control sees the key.
bool PickedMenuShortCut(TWinControl& Control, const TMessage& Message) {
    const TShortCut Key = ShortCut(static_cast<win::WORD>(Message.WParam), KeyboardShiftState());
    // The walk goes from the control outwards, so the nearest popup menu with a matching shortcut
    // wins.
    for (TControl* C = &Control; C; C = C->GetParent())
        if (TPopupMenu* Menu = C->GetPopupMenu(); Menu && Menu->IsShortCut(Key)) return true;
    return false;
}

// A menu key that no handler took opens the control's context menu.
bool AskedForContextMenu(TWinControl& Control, const TMessage& Message) {
    if (!IsContextMenuKey(static_cast<win::WORD>(Message.WParam), KeyboardShiftState())) return false;
    // A position of -1 is the Windows convention for a context menu asked for from the keyboard
    // and not at a mouse point.
    Control.Perform(win::WM_CONTEXTMENU, 0, -1);
    return true;
}
} // namespace

void TWinControl::WMKeyDown(TMessage& Message) {
    // The handlers come first, then the context menu key, and only what both leave reaches
    // DefaultHandler.
    if (DoKeyDown(Message)) return;
    if (!AskedForContextMenu(*this, Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message) {
    if (DoKeyDown(Message)) return;
    // Windows sends F10 and Alt combinations as system keys, so Shift+F10 arrives here and needs
    // the same context menu test as WMKeyDown.
    if (!AskedForContextMenu(*this, Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysChar(TMessage& Message) {
    // Unlike WMChar, this does not go through DoKeyPress, so a character typed with Alt raises no
    // OnKeyPress.
    DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMPaste(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMCut(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMCopy(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMClear(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMUndo(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message) {
    // The answer is set to "taken" in advance, so each early return reports that; a key that falls
    // through to the end is reset to 0 and goes on to normal handling. At design time each key
    // falls through.
    Message.Result = 1;
    if (!GetComponentState().Contains(csDesigning)) {
        if (PickedMenuShortCut(*this, Message)) return;
        // A Mask of 0 means the key is never offered to the form, so only Tab, Enter and Escape
        // are. A control that answers 0x0004 alone keeps Enter and Escape, but Tab still goes to
        // the form, as 0x0004 & 0x0002 is 0.
        win::LRESULT Mask = 0;
        switch (Message.WParam) {
        case win::VK_TAB: Mask = DLGC_WANTTAB; break;
        case win::VK_RETURN:
        case win::VK_ESCAPE: Mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        // Keys the control does not want are offered to the form (Tab walks the
        // tab order); a key the form takes goes no further.
        if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam) == 0 &&
            (Perform(win::WM_GETDLGCODE) & Mask) == 0)
            if (TCustomForm* Form = GetParentForm(this);
                Form && Form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0)
                return;
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message) {
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
    Message.Result = 1;
    // A control that wants characters keeps them all. For any other, the form gets the chance to
    // treat the character as an accelerator before it is handled as typing.
    if (!GetComponentState().Contains(csDesigning) && (Perform(win::WM_GETDLGCODE) & DLGC_WANTCHARS) == 0)
        if (TCustomForm* Form = GetParentForm(this);
            Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
            return;
    Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TMessage& Message) {
    Message.Result = 1;
    // Only popup menu shortcuts are looked at for system keys; there is no CM_DIALOGKEY offer as
    // in CNKeyDown.
    if (!GetComponentState().Contains(csDesigning) && PickedMenuShortCut(*this, Message)) return;
    Message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& Message) {
    Message.Result = 0;
}

void TWinControl::CMDialogKey(TMessage& Message) {
    // Windowed children pass the message on to their own children in the same way, so it travels
    // down the tree until one control leaves a nonzero Result, which CNKeyDown then sees as the
    // form's answer.
    Broadcast(Message);
}

void TWinControl::CMDialogChar(TMessage& Message) {
    Broadcast(Message);
}

} // namespace vcl
