// SPDX-License-Identifier: MIT
// The edit's own context menu, shown when the edit has no PopupMenu. Each
// command is the message a user's pick sends the native edit, sent through
// the window, so that a control's WMPaste or WMCut override decides as it
// would for any other paste or cut.
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include "win/User.h"

namespace vcl {

namespace {

enum TEditCommand { ecUndo, ecCut, ecCopy, ecPaste, ecDelete, ecSelectAll, ecLine };

struct TEditMenuEntry {
    const char* Caption;
    TEditCommand Command;
};

constexpr TEditMenuEntry EditMenuEntries[] = {
    {"&Undo", ecUndo},   {"-", ecLine},         {"Cu&t", ecCut}, {"&Copy", ecCopy},
    {"&Paste", ecPaste}, {"&Delete", ecDelete}, {"-", ecLine},   {"Select &All", ecSelectAll}};

int Characters(const std::string& Utf8) {
    int N = 0;
    for (const char C : Utf8)
        if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) ++N;
    return N;
}

void SendCommand(TCustomEdit& Edit, TEditCommand Command) {
    const win::HWND Wnd = Edit.GetHandle();
    switch (Command) {
    case ecUndo: win::SendMessage(Wnd, win::WM_UNDO, 0, 0); break;
    case ecCut: win::SendMessage(Wnd, win::WM_CUT, 0, 0); break;
    case ecCopy: win::SendMessage(Wnd, win::WM_COPY, 0, 0); break;
    case ecPaste: win::SendMessage(Wnd, win::WM_PASTE, 0, 0); break;
    case ecDelete: win::SendMessage(Wnd, win::WM_CLEAR, 0, 0); break;
    case ecSelectAll: win::SendMessage(Wnd, win::EM_SETSEL, 0, -1); break;
    case ecLine: break;
    }
}

} // namespace

void TCustomEdit::WMContextMenu(TMessage& Message) {
    if (GetPopupMenu() || GetComponentState().Contains(csDesigning)) {
        TWinControl::WMContextMenu(Message);
        return;
    }
    const TPoint P = ContextMenuPoint(Message);
    // As the native edit does, the menu's commands act on a focused edit.
    if (!Focused() && CanFocus()) SetFocus();
    if (!FEditMenu) {
        FEditMenu = std::make_unique<TPopupMenu>(nullptr);
        for (const TEditMenuEntry& E : EditMenuEntries) {
            auto* Item = new TMenuItem(FEditMenu.get());
            Item->SetCaption(E.Caption);
            Item->SetTag(E.Command);
            if (E.Command != ecLine)
                Item->OnClick = [this, Command = E.Command](TObject*) { SendCommand(*this, Command); };
            FEditMenu->GetItems()->Add(Item);
        }
    }
    const bool HasText = win::IsClipboardFormatAvailable(win::CF_TEXT) && !win::GetClipboardText().empty();
    const bool Writable = !GetReadOnly();
    const bool Selection = GetSelLength() > 0;
    for (int I = 0; I < FEditMenu->GetItems()->GetCount(); ++I) {
        TMenuItem* Item = FEditMenu->GetItems()->GetItem(I);
        switch (static_cast<TEditCommand>(Item->GetTag())) {
        case ecUndo: Item->SetEnabled(CanUndo()); break;
        case ecCut:
        case ecDelete: Item->SetEnabled(Selection && Writable); break;
        case ecCopy: Item->SetEnabled(Selection); break;
        case ecPaste: Item->SetEnabled(HasText && Writable); break;
        case ecSelectAll: Item->SetEnabled(GetSelLength() < Characters(GetText())); break;
        case ecLine: break;
        }
    }
    FEditMenu->SetPopupComponent(this);
    FEditMenu->Popup(P.x, P.y);
    Message.Result = 1;
}

} // namespace vcl
