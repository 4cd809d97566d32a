// SPDX-License-Identifier: MIT
// TCustomMaskEdit and TMaskEdit: the edit that keeps its text in an edit mask.
#include "vcl/Mask.h"

#include "vcl/Menus.h"

#include "win/User.h"
#include "win/Utf8.h"

#include <algorithm>

namespace vcl {

VCL_PUBLISH(TCustomMaskEdit, TCustomEdit) {}

// The conditions on Color and ShowHint hold only while the value is the control's own and not
// taken over from the parent.
VCL_PUBLISH(TMaskEdit, TCustomMaskEdit) {
    Published.Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSingle)
        .Enum("CharCase", &T::GetCharCase, &T::SetCharCase, ecNormal)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& E) { return !E.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .String("EditMask", &T::GetEditMask, &T::SetEditMask, "")
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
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
        .String(
            "Text", [](T& E) { return E.GetText(); }, [](T& E, const std::string& V) { E.SetText(V); },
            NoDefault)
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

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// The order matters. Parsing comes first, so an invalid mask throws while the old mask and text
// are still in place. The text is then read through the old layout, and only after the switch is
// it laid out in the new one.
void TCustomMaskEdit::SetEditMask(const std::string& Value) {
    if (FEditMask == Value) return;
    TEditMaskLayout Layout = TEditMaskLayout::Parse(Value);
    const std::string Old = GetText();
    FEditMask = Value;
    FLayout = std::move(Layout);
    // One character per slot. An empty mask has no slots and sets the limit to 0, the property's
    // default.
    SetMaxLength(static_cast<int>(FLayout.Slots.size()));
    SetText(Old);
}

// The window holds the text with literals and blanks, while callers get the value that TextOf
// extracts from it. ShownText must read through TControl::GetText, because calling this override
// would recurse without end.
std::string TCustomMaskEdit::GetText() {
    if (!IsMasked()) return TControl::GetText();
    return win::EncodeUtf8(FLayout.TextOf(ShownText()));
}

// Lays the value out without validating it. A character that does not fit its slot is still shown.
void TCustomMaskEdit::SetText(const std::string& Value) {
    if (!IsMasked()) {
        TControl::SetText(Value);
        return;
    }
    TControl::SetText(win::EncodeUtf8(FLayout.EditTextOf(win::DecodeUtf8(Value))));
}

// Gives the callers a text with exactly one character per slot, so that slot positions can index
// it directly. A text of the right length is returned as the window holds it.
std::u32string TCustomMaskEdit::ShownText() {
    std::u32string S = win::DecodeUtf8(TControl::GetText());
    // A text the window holds in another shape (pasted past the mask) is laid out anew.
    if (S.size() != FLayout.Slots.size()) S = FLayout.EditTextOf(FLayout.TextOf(S));
    return S;
}

void TCustomMaskEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    // The mask may have been set before there was a window, so the limit is set again once it
    // exists.
    if (IsMasked()) SetMaxLength(static_cast<int>(FLayout.Slots.size()));
}

void TCustomMaskEdit::SetCaret(int Pos) {
    SetSelStart(Pos);
    SetSelLength(0);
}

// The modified flag is raised only when the text really changes, because ValidateEdit and the
// Escape key act on it. The caret moves in either case.
void TCustomMaskEdit::Show(const std::u32string& Text, int Caret) {
    if (Text != win::DecodeUtf8(TControl::GetText())) {
        TControl::SetText(win::EncodeUtf8(Text));
        SetModified(true);
    }
    SetCaret(Caret);
}

// To is exclusive, both ends are limited to the text, and literals inside the range stay.
void TCustomMaskEdit::BlankRange(std::u32string& Text, int From, int To) const {
    for (int I = std::max(From, 0); I < To && I < static_cast<int>(Text.size()); ++I)
        if (FLayout.IsInput(I)) Text[static_cast<std::size_t>(I)] = FLayout.Blank;
}

// Puts one character at the first input position at or after the caret. With the mask "00/00" and
// the caret at 1, a '5' goes to position 1 and the caret jumps over the slash to 3. If the
// character is refused, Text and Caret are left untouched. After the last input position the caret
// goes to the end of the text.
bool TCustomMaskEdit::TypeChar(std::u32string& Text, int& Caret, char32_t Ch) const {
    const int Pos = FLayout.NextInput(Caret);
    if (Pos < 0 || !FLayout.Fits(Pos, Ch)) return false;
    Text[static_cast<std::size_t>(Pos)] = FLayout.Convert(Pos, Ch);
    const int Next = FLayout.NextInput(Pos + 1);
    Caret = Next < 0 ? static_cast<int>(Text.size()) : Next;
    return true;
}

// Editing is done on a copy of the shown text, which Show then writes back as a whole. The base
// runs first, and a key it has set to 0 is not handled again.
void TCustomMaskEdit::KeyPress(char32_t& Key) {
    TCustomEdit::KeyPress(Key);
    if (!IsMasked() || Key == 0) return;
    if (Key == 27) {
        // Escape is consumed only if there is a change to undo. Otherwise the key goes on
        // unchanged.
        if (GetModified()) {
            Reset();
            Key = 0;
        }
        return;
    }
    // Control characters other than Backspace are the window's (clipboard, undo).
    if (Key < 32 && Key != 8) return;
    if (Key == 127) return;
    const char32_t Ch = Key;
    // The key is consumed before anything else is decided, so the window never inserts the
    // character itself, not even when the edit is read-only or the character is refused.
    Key = 0;
    if (GetReadOnly()) return;
    std::u32string Text = ShownText();
    const int Start = GetSelStart(), Length = GetSelLength();
    int Caret = Start;
    // This blanks the local copy only. If the typed character is then refused, the method returns
    // without Show and the selected text is still there.
    if (Length > 0) BlankRange(Text, Start, Start + Length);
    if (Ch == 8) {
        if (Length == 0) {
            // Backspace looks strictly left of the caret and skips literals. In "00/00" with the
            // caret at 3, it blanks position 1 and puts the caret there. With a selection, the
            // blanking above was all there was to do.
            const int Prev = FLayout.PreviousInput(Start - 1);
            if (Prev < 0) {
                win::MessageBeep(0);
                return;
            }
            Text[static_cast<std::size_t>(Prev)] = FLayout.Blank;
            Caret = Prev;
        }
        Show(Text, Caret);
        return;
    }
    if (!TypeChar(Text, Caret, Ch)) {
        win::MessageBeep(0);
        return;
    }
    Show(Text, Caret);
}

void TCustomMaskEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomEdit::KeyDown(Key, Shift);
    // With Shift or Ctrl held, the key is left to the window, so extending a selection keeps its
    // usual behaviour.
    if (!IsMasked() || Key == 0 || Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) return;
    const int Start = GetSelStart(), Length = GetSelLength();
    const int Size = static_cast<int>(FLayout.Slots.size());
    switch (Key) {
    case win::VK_LEFT: {
        // A selection collapses to the input position at or before its start; a plain caret moves
        // one input position left. When there is none, the caret goes to the first input position.
        const int Prev = FLayout.PreviousInput(Length > 0 ? Start : Start - 1);
        SetCaret(Prev < 0 ? std::max(FLayout.NextInput(0), 0) : Prev);
        break;
    }
    case win::VK_RIGHT: {
        const int Next = FLayout.NextInput(Length > 0 ? Start + Length : Start + 1);
        SetCaret(Next < 0 ? Size : Next);
        break;
    }
    case win::VK_HOME: SetCaret(std::max(FLayout.NextInput(0), 0)); break;
    case win::VK_END: {
        // End stops just behind the last input position, before any closing literals.
        const int Last = FLayout.PreviousInput(Size - 1);
        SetCaret(Last < 0 ? Size : Last + 1);
        break;
    }
    case win::VK_DELETE: {
        if (GetReadOnly()) break;
        std::u32string Text = ShownText();
        // Without a selection the range ends just after the next input position, so only that one
        // is blanked. In "00/00" with the caret at 2, the range 2 to 4 spares the slash and blanks
        // position 3. If no input position follows, NextInput gives -1 and the range is empty.
        BlankRange(Text, Start, Length > 0 ? Start + Length : FLayout.NextInput(Start) + 1);
        Show(Text, Start);
        break;
    }
    default: return;
    }
    // Keys handled above are consumed, including Delete in a read-only edit. The default branch
    // returns earlier and leaves its key alone.
    Key = 0;
}

void TCustomMaskEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomEdit::MouseUp(Button, Shift, X, Y);
    // A click between literals puts the caret on the input position after them.
    if (IsMasked() && HandleAllocated() && GetSelLength() == 0 && !FLayout.IsInput(GetSelStart())) {
        const int Next = FLayout.NextInput(GetSelStart());
        if (Next >= 0) SetCaret(Next);
    }
}

void TCustomMaskEdit::CMEnter(TMessage& Message) {
    // Coming back after a refused exit keeps the value to go back to.
    if (!FReEnter) FOldValue = GetEditText();
    FReEnter = false;
    TCustomEdit::CMEnter(Message);
    if (IsMasked() && HandleAllocated() && GetSelLength() == 0 && !FLayout.IsInput(GetSelStart()))
        SetCaret(std::max(FLayout.NextInput(GetSelStart()), 0));
}

void TCustomMaskEdit::CMExit(TMessage& Message) {
    // ValidateEdit throws on an invalid text, so the base's exit handling below does not run in
    // that case.
    if (IsMasked() && !GetComponentState().Contains(csDesigning)) ValidateEdit();
    TCustomEdit::CMExit(Message);
}

void TCustomMaskEdit::ValidateEdit() {
    // An unmodified text is not checked, so a value set by the program does not hold the user in
    // the edit.
    if (!IsMasked() || !GetModified()) return;
    const int Pos = FLayout.FirstInvalid(ShownText());
    if (Pos < 0) return;
    if (!GetComponentState().Contains(csDesigning) && CanFocus()) {
        // Must be set before SetFocus: the focus change can bring CMEnter, which would otherwise
        // save the invalid text as the value to go back to.
        FReEnter = true;
        SetFocus();
    }
    // Placed after SetFocus, because CMEnter may move the caret as well.
    SetCaret(Pos);
    throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
}

// FOldValue was saved from the edit text, so it goes straight to TControl::SetText without being
// laid out again. Clearing the modified flag lets the next Escape through and lets the user leave
// the edit.
void TCustomMaskEdit::Reset() {
    TControl::SetText(FOldValue);
    SetModified(false);
    if (HandleAllocated()) SetCaret(std::max(FLayout.NextInput(0), 0));
}

void TCustomMaskEdit::WMPaste(TMessage& Message) {
    if (!IsMasked()) {
        TCustomEdit::WMPaste(Message);
        return;
    }
    if (GetReadOnly()) return;
    std::u32string Text = ShownText();
    const int Start = GetSelStart(), Length = GetSelLength();
    if (Length > 0) BlankRange(Text, Start, Start + Length);
    int Caret = Start;
    // Pasting types the characters one at a time. "12/34" pasted into an empty "00/00" puts 1 and
    // 2 in place, after which the caret already stands at 3. The slash matches the literal just
    // passed and is skipped, then 3 and 4 follow.
    for (char32_t Ch : win::DecodeUtf8(win::GetClipboardText())) {
        if (Caret >= static_cast<int>(Text.size())) break;
        // A literal in the pasted text that matches the mask's steps over it,
        // whether the caret stands before it or has just been moved past it.
        if (!FLayout.IsInput(Caret) && Text[static_cast<std::size_t>(Caret)] == Ch) {
            ++Caret;
            continue;
        }
        if (Caret > 0 && !FLayout.IsInput(Caret - 1) && Text[static_cast<std::size_t>(Caret - 1)] == Ch)
            continue;
        if (!TypeChar(Text, Caret, Ch)) {
            win::MessageBeep(0);
            break;
        }
    }
    // Reached after a refused character too, so whatever was placed before it stays, and a
    // selection stays blanked even if nothing was placed.
    Show(Text, Caret);
}

void TCustomMaskEdit::WMCut(TMessage& Message) {
    if (!IsMasked()) {
        TCustomEdit::WMCut(Message);
        return;
    }
    // The copy comes first, because clearing blanks the selected text. A read-only edit still
    // copies.
    CopyToClipboard();
    if (!GetReadOnly()) ClearSelection();
}

void TCustomMaskEdit::WMClear(TMessage& Message) {
    if (!IsMasked()) {
        TCustomEdit::WMClear(Message);
        return;
    }
    if (GetReadOnly()) return;
    std::u32string Text = ShownText();
    const int Start = GetSelStart();
    // An empty selection gives an empty range, so the text and the modified flag do not change.
    BlankRange(Text, Start, Start + GetSelLength());
    Show(Text, Start);
}

} // namespace vcl
