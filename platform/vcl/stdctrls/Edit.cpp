// SPDX-License-Identifier: MIT
// TCustomEdit and TEdit: the class library's side of the EDIT window class.
#include "vcl/StdCtrls.h"
#include "win/Guards.h"

#include "vcl/Menus.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

// Drives a native EDIT window for a component whose settings must also hold while no window
// exists. Fields keep the settings; CreateParams turns some into window styles and CreateWnd sends
// others as messages. A setter therefore either makes the window again or messages the live one.
// The modified flag lives in the window while there is one, and DestroyWnd and CreateWnd carry it
// from one window to the next. Text changes reach OnChange through EN_CHANGE when there is a
// window and through CMTextChanged when there is none.
VCL_PUBLISH(TCustomEdit, TWinControl) {}

VCL_PUBLISH(TEdit, TCustomEdit) {
    // Stored and Unlisted qualify the property named just before them, so their place in the chain
    // matters. The defaults for Color, ParentColor and TabStop repeat what the constructor sets;
    // change both together.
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
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("HideSelection", &T::GetHideSelection, &T::SetHideSelection, true)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        // Unlisted for now: a designer's panel shows the properties its own classes list.
        .Bool("NumbersOnly", &T::GetNumbersOnly, &T::SetNumbersOnly, false)
        .Unlisted()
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
        .String("TextHint", &T::GetTextHint, &T::SetTextHint, "")
        .Unlisted()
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

namespace {

// Byte offset of the code point with index Index (the end for one past it).
std::size_t Utf8Offset(const std::string& Text, std::size_t Index) {
    std::size_t Pos = 0;
    // An Index beyond the last character stops at Text.size(), so the result can be passed to
    // substr.
    while (Index > 0 && Pos < Text.size()) {
        ++Pos;
        // UTF-8 continuation bytes have the form 10xxxxxx, and skipping them moves Pos to the next
        // lead byte. In "añb", index 2 steps over 'a' and the two bytes of 'ñ' and gives offset 3.
        while (Pos < Text.size() && (static_cast<unsigned char>(Text[Pos]) & 0xC0) == 0x80)
            ++Pos;
        --Index;
    }
    return Pos;
}

} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    // csFramed asks for a frame where the 3-D look is off; flat edits remove it.
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csFramed};
    SetBounds(GetLeft(), GetTop(), 121, 25);
    SetTabStop(true);
    // An edit shows the window colour rather than its parent's, so following the parent is
    // switched off along with setting the colour.
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // Naming the native class makes this an EDIT window; the ES_ styles added below have their
    // meaning only for that class.
    CreateSubClass(Params, win::EDIT_CLASS);
    Params.Style |= win::ES_AUTOHSCROLL | win::ES_AUTOVSCROLL;
    if (FBorderStyle != bsNone) {
        if (FCtl3D) {
            // The sunken client edge takes the place of the plain border. Leaving WS_BORDER set
            // would draw both frames.
            Params.Style &= ~win::WS_BORDER;
            Params.ExStyle |= win::WS_EX_CLIENTEDGE;
        } else {
            Params.Style |= win::WS_BORDER;
        }
    }
    if (FCharCase == ecUpperCase)
        Params.Style |= win::ES_UPPERCASE;
    else if (FCharCase == ecLowerCase)
        Params.Style |= win::ES_LOWERCASE;
    // A native edit hides its selection when it loses the focus unless told otherwise, so the
    // style is added when the property is off.
    if (!FHideSelection) Params.Style |= win::ES_NOHIDESEL;
    if (FReadOnly) Params.Style |= win::ES_READONLY;
    if (FNumbersOnly) Params.Style |= win::ES_NUMBER;
}

void TCustomEdit::CreateWnd() {
    // Creating the window may give it its text, which can raise EN_CHANGE. CNCommand looks at this
    // flag and keeps OnChange from firing for text that did not change.
    FCreating = true;
    {
        // The flag is cleared even if the inherited CreateWnd throws; left set, it would silence
        // OnChange from then on.
        win::ScopeExit Done([&] { FCreating = false; });
        TWinControl::CreateWnd();
    }
    win::HWND H = GetHandle();
    // A limit of 0 asks the native edit for its own maximum, not for an edit that accepts nothing.
    win::SendMessage(H, win::EM_LIMITTEXT, static_cast<win::WPARAM>(FMaxLength), 0);
    // A new window starts out unmodified. This puts back the value DestroyWnd saved, so changing
    // the border or the character case does not lose Modified.
    win::SendMessage(H, win::EM_SETMODIFY, FModified ? 1 : 0, 0);
    win::SendMessage(H, win::EM_SETREADONLY, FReadOnly ? 1 : 0, 0);
    // A new edit shows plain text, so a zero character need not be sent.
    if (FPasswordChar) win::SendMessage(H, win::EM_SETPASSWORDCHAR, FPasswordChar, 0);
    if (!FTextHint.empty())
        win::SendMessage(H, win::EM_SETCUEBANNER, 0, reinterpret_cast<win::LPARAM>(FTextHint.c_str()));
    AdjustHeight();
}

void TCustomEdit::DestroyWnd() {
    // Must come before the inherited call: the flag is kept by the window and is gone once the
    // window is destroyed.
    FModified = win::SendMessage(GetHandle(), win::EM_GETMODIFY, 0, 0) != 0;
    TWinControl::DestroyWnd();
}

// Reached from CNCommand when the window reports a change, or from CMTextChanged when there is no
// window, so one change is reported by one of the two routes.
void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::AdjustHeight() {
    // A borderless edit keeps whatever height it was given, even with AutoSize on.
    if (!FAutoSize || FBorderStyle == bsNone) return;
    // While a form is loading, the height is left as it is; CreateWnd asks for the adjustment
    // again when the window is made.
    if (GetComponentState().Contains(csLoading)) return;
    const int TextHeight = GetFont()->ScreenTextHeight();
    // Room for the border and a pixel of margin above and below the text.
    if (TextHeight > 0) SetHeight(TextHeight + (FCtl3D ? 8 : 6));
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning AutoSize off leaves the present height alone.
    if (Value) AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    // Only two border styles apply to an edit. Folding the others into bsSingle before the
    // comparison avoids making the window again for no visible change.
    if (Value != bsNone) Value = bsSingle;
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // CreateParams is where the border is chosen, so a new window is needed to show it.
    RecreateWnd();
    AdjustHeight();
}

void TCustomEdit::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    RecreateWnd();
    // The 3-D edge takes two pixels more than the plain border, so the height has to follow.
    AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    // The case is applied as a window style in CreateParams, so the window is made again to take
    // it up.
    RecreateWnd();
}

void TCustomEdit::SetNumbersOnly(bool Value) {
    if (FNumbersOnly == Value) return;
    FNumbersOnly = Value;
    // Like the character case, this filter exists only as a style that CreateParams adds.
    RecreateWnd();
}

void TCustomEdit::SetTextHint(const std::string& Value) {
    if (FTextHint == Value) return;
    FTextHint = Value;
    // Without a window the field is enough, because CreateWnd sends a hint that is not empty.
    if (HandleAllocated())
        win::SendMessage(GetHandle(), win::EM_SETCUEBANNER, 0,
                         reinterpret_cast<win::LPARAM>(FTextHint.c_str()));
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int Value) {
    // Negative limits count as 0, so setting -5 on an edit without a limit changes nothing.
    Value = std::max(Value, 0);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    if (HandleAllocated())
        win::SendMessage(GetHandle(), win::EM_LIMITTEXT, static_cast<win::WPARAM>(Value), 0);
}

bool TCustomEdit::GetModified() {
    // While the window exists it holds the true flag, since typing sets it there. FModified is
    // then out of date until DestroyWnd refreshes it.
    if (HandleAllocated()) return win::SendMessage(GetHandle(), win::EM_GETMODIFY, 0, 0) != 0;
    return FModified;
}

void TCustomEdit::SetModified(bool Value) {
    if (HandleAllocated())
        win::SendMessage(GetHandle(), win::EM_SETMODIFY, Value ? 1 : 0, 0);
    else
        FModified = Value;
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    if (HandleAllocated()) {
        win::SendMessage(GetHandle(), win::EM_SETPASSWORDCHAR, Value, 0);
        // Text already on the screen must be drawn again to gain or lose the mask; a zero
        // character turns masking off.
        Invalidate();
    }
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    if (HandleAllocated()) win::SendMessage(GetHandle(), win::EM_SETREADONLY, Value ? 1 : 0, 0);
}

int TCustomEdit::GetSelStart() {
    win::DWORD Start = 0, End = 0;
    // The positions come back through the two pointers because the message's return value packs
    // them into 16 bits each.
    win::SendMessage(GetHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&Start),
                     reinterpret_cast<win::LPARAM>(&End));
    return static_cast<int>(Start);
}

void TCustomEdit::SetSelStart(int Value) {
    Value = std::max(Value, 0);
    // Equal start and end positions place the caret and drop any selection. Code that wants a
    // range must therefore set SelStart first and SelLength afterwards.
    win::SendMessage(GetHandle(), win::EM_SETSEL, static_cast<win::WPARAM>(Value), Value);
}

int TCustomEdit::GetSelLength() {
    win::DWORD Start = 0, End = 0;
    win::SendMessage(GetHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&Start),
                     reinterpret_cast<win::LPARAM>(&End));
    return static_cast<int>(End - Start);
}

void TCustomEdit::SetSelLength(int Value) {
    // The start stays where it is and the end is counted from it: start 3 with length 4 selects
    // positions 3 to 7. A negative length counts as 0 and leaves just the caret.
    int Start = GetSelStart();
    win::SendMessage(GetHandle(), win::EM_SETSEL, static_cast<win::WPARAM>(Start),
                     Start + std::max(Value, 0));
}

std::string TCustomEdit::GetSelText() {
    win::DWORD Start = 0, End = 0;
    win::SendMessage(GetHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&Start),
                     reinterpret_cast<win::LPARAM>(&End));
    std::string Text = GetText();
    // The window counts characters while the string holds UTF-8 bytes, so both ends are converted.
    // In "añb", selection 1 to 2 becomes bytes 1 to 3, and substr returns the two bytes of 'ñ'.
    // End is not before Start, so the length cannot wrap.
    std::size_t From = Utf8Offset(Text, Start);
    std::size_t To = Utf8Offset(Text, End);
    return Text.substr(From, To - From);
}

void TCustomEdit::SetSelText(const std::string& Value) {
    // The 1 makes the replacement undoable. With nothing selected, the text is inserted at the
    // caret.
    win::SendMessage(GetHandle(), win::EM_REPLACESEL, 1, reinterpret_cast<win::LPARAM>(Value.c_str()));
}

void TCustomEdit::SelectAll() {
    // Start 0 with end -1 is the native way to say the whole text, so its length need not be
    // known.
    win::SendMessage(GetHandle(), win::EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
    win::SendMessage(GetHandle(), win::WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard() {
    win::SendMessage(GetHandle(), win::WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
    win::SendMessage(GetHandle(), win::WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
    win::SendMessage(GetHandle(), win::WM_PASTE, 0, 0);
}

void TCustomEdit::Undo() {
    win::SendMessage(GetHandle(), win::WM_UNDO, 0, 0);
}

bool TCustomEdit::CanUndo() {
    return win::SendMessage(GetHandle(), win::EM_CANUNDO, 0, 0) != 0;
}

void TCustomEdit::ClearUndo() {
    win::SendMessage(GetHandle(), win::EM_EMPTYUNDOBUFFER, 0, 0);
}

void TCustomEdit::CMEnter(TMessage& Message) {
    TWinControl::CMEnter(Message);
    // A click places the caret itself; only entry by keyboard (or code) selects.
    // Multi-line windows never select on entry.
    if (!FAutoSelect || !HandleAllocated()) return;
    // The control state shows a press already being handled by this control; the key state also
    // covers a button that is down before the control has recorded it.
    bool ByMouse = GetControlState().Contains(csLButtonDown) || (win::GetKeyState(win::VK_LBUTTON) & 0x8000);
    // The style is read from the live window, so a descendant that adds ES_MULTILINE is recognised
    // without a property here.
    bool MultiLine = (win::GetWindowLong(GetHandle(), win::GWL_STYLE) & win::ES_MULTILINE) != 0;
    if (!ByMouse && !MultiLine) SelectAll();
}

void TCustomEdit::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    // With a window, the window's own change notification reports it.
    if (!HandleAllocated()) Change();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    TWinControl::CMFontChanged(Message);
    if (HandleAllocated())
        win::SendMessage(GetHandle(), win::WM_SETFONT, reinterpret_cast<win::WPARAM>(GetFont()->GetHandle()),
                         1);
    AdjustHeight();
}

void TCustomEdit::CNCommand(TMessage& Message) {
    if (Message.WParamHi() == win::EN_CHANGE) {
        if (!FCreating) Change();
        // EN_CHANGE ends here even when it is suppressed during creation; other notifications go
        // on to the inherited handler.
        return;
    }
    TWinControl::CNCommand(Message);
}

} // namespace vcl
