// SPDX-License-Identifier: MIT
// TCustomLabel and TLabel: windowless text that can size itself to its caption.
#include "vcl/StdCtrls.h"
#include "win/Guards.h"

#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <cctype>

namespace vcl {

// Shows a caption without a window of its own and, with AutoSize on, fits its bounds to the text.
// DoDrawText serves both jobs: AdjustBounds calls it to measure on a screen DC, and Paint calls it
// to draw, so size and picture follow the same text rules. Setters that alter the measured size
// call AdjustBounds, while those that only move or recolour the text just repaint. WndProc lets
// the caption's accelerator key pass the focus to a linked control, a link that Notification
// clears when that control goes away.
VCL_PUBLISH(TCustomLabel, TGraphicControl) {}

VCL_PUBLISH(TLabel, TCustomLabel) {
    Published.Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& L) { return !L.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Component("FocusControl", &T::GetFocusControl, &T::SetFocusControl)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, true)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowAccelChar", &T::GetShowAccelChar, &T::SetShowAccelChar, true)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& L) { return !L.GetParentShowHint(); })
        .Bool("Transparent", &T::GetTransparent, &T::SetTransparent, false)
        .Enum("Layout", &T::GetLayout, &T::SetLayout, tlTop)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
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

namespace detail {

// Finds the first single '&' and compares the character after it with Key, ignoring case for ASCII
// only. In "Save && E&xit" the doubled '&' is skipped and 'x' is compared, so 'X' matches. Later
// markers are not looked at.
bool IsAccel(char32_t Key, const std::string& Caption) {
    // Testing I + 1 keeps Caption[I + 1] in range: a '&' at the very end marks nothing, and an
    // empty caption does not enter the loop.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        char Next = Caption[I + 1];
        if (Next == '&') {
            ++I; // "&&" is a plain '&'
            continue;
        }
        auto Lower = [](char32_t C) {
            // Codes from 128 up are compared exactly; passing such large values to std::tolower
            // would be undefined.
            return C < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(C))) : C;
        };
        return Lower(static_cast<unsigned char>(Next)) == Lower(Key);
    }
    return false;
}

} // namespace detail

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The styles are added to the inherited ones rather than replacing them. Including csOpaque
    // makes a new label opaque, in line with the published default of Transparent.
    FControlStyle += TControlStyle{csOpaque, csReplicatable, csSetCaption};
    SetBounds(GetLeft(), GetTop(), 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Switching AutoSize on fits the label at once. Switching it off makes this call return early,
    // and the size stays.
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The old target is released and the new one asked to announce its destruction, so that
    // Notification can clear the pointer. The label does not own the control.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    // "&&" and the marker change the width of the text.
    AdjustBounds();
    Invalidate();
}

bool TCustomLabel::GetTransparent() const {
    // Transparency has no field of its own; it is the absence of csOpaque. Code that changes that
    // style changes this property as well.
    return !FControlStyle.Contains(csOpaque);
}

void TCustomLabel::SetTransparent(bool Value) {
    if (GetTransparent() == Value) return;
    if (Value)
        FControlStyle -= csOpaque;
    else
        FControlStyle += csOpaque;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    // Wrapping keeps the present width and fits the height, while without it both follow the text.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // The pointer is dropped when the linked control is removed; otherwise WndProc would call into
    // a destroyed object at the next accelerator key.
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // A designed label keeps the size its description gives until its caption
    // or font changes, so that opening and saving a form changes nothing.
    if (!GetComponentState().Contains(csDesigning)) AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    TGraphicControl::CMTextChanged(Message);
    // This marks the label's old bounds before AdjustBounds can shrink them. It is also needed
    // with AutoSize off, where AdjustBounds does nothing.
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    AdjustBounds();
}

void TCustomLabel::WndProc(TMessage& Message) {
    // The label takes the key only if the linked control can receive the focus. Result 1 reports
    // it as handled, and the inherited handler does not see it. With ShowAccelChar off, '&' is
    // plain text and marks no key.
    if (Message.Msg == CM_DIALOGCHAR && FFocusControl && GetEnabled() && FShowAccelChar &&
        detail::IsAccel(static_cast<char32_t>(Message.WParam), GetCaption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
    }
    TGraphicControl::WndProc(Message);
}

void TCustomLabel::DoDrawText(TRect& R, win::UINT Flags) {
    std::string Text = GetCaption();
    // An empty caption (or a lone marker) still measures one line high.
    if ((Flags & win::DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
    // Without this flag DrawText would swallow each '&' and underline the next character, and the
    // measured width would be wrong too.
    if (!FShowAccelChar) Flags |= win::DT_NOPREFIX;
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    // Measuring skips the second copy, as the shift belongs to painting and must not disturb the
    // rectangle that is being computed.
    if (!GetEnabled() && !(Flags & win::DT_CALCRECT)) {
        // The engraved look of disabled text: a light copy one pixel down and right.
        win::OffsetRect(&R, 1, 1);
        C->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
        // R goes back to its place so that the dark text lands on the original position, over the
        // light copy.
        win::OffsetRect(&R, -1, -1);
        C->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
}

void TCustomLabel::Paint() {
    // Indexed by FAlignment, so the order must match TAlignment: left, right, centre.
    static constexpr win::UINT Alignments[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
    TCanvas* C = GetCanvas();
    TRect Client = GetClientRect();
    if (!GetTransparent()) {
        C->GetBrush()->SetColor(GetColor());
        C->GetBrush()->SetStyle(bsSolid);
        C->FillRect(Client);
    }
    // A clear brush lets the text be drawn without a filled box behind it, which a transparent
    // label depends on.
    C->GetBrush()->SetStyle(bsClear);
    win::UINT Style = win::DT_EXPANDTABS | Alignments[FAlignment] | (FWordWrap ? win::DT_WORDBREAK : 0);
    TRect R = Client;
    if (FLayout != tlTop) {
        // The measurement overwrites its rectangle, so a copy is used and R keeps the full client
        // width for horizontal alignment.
        TRect Calc = R;
        DoDrawText(Calc, Style | win::DT_CALCRECT);
        // DrawText aligns vertically only for single lines, so the offset is worked out here. A
        // label 40 high with text 13 high has 27 to spare: tlBottom moves the text down by 27 and
        // centring by 13.
        int Spare = (R.bottom - R.top) - (Calc.bottom - Calc.top);
        win::OffsetRect(&R, 0, FLayout == tlBottom ? Spare : Spare / 2);
    }
    DoDrawText(R, Style);
}

void TCustomLabel::AdjustBounds() {
    // While a form is being read, caption, font and width may arrive one at a time. Loaded makes
    // up for the fits skipped here.
    if (!FAutoSize || GetComponentState().Contains(csReading) || GetComponentState().Contains(csLoading))
        return;
    // The present width goes in as the wrapping width; with WordWrap, DrawText breaks lines at it
    // and extends only the height.
    TRect R = GetClientRect();
    {
        // A label has no window to borrow a DC from, so the screen's is used; this also works
        // before the label has a parent.
        const win::WindowDC DC(nullptr);
        if (!DC) return;
        TCanvas* C = GetCanvas();
        C->SetHandle(DC);
        // The canvas lets go of the DC before the DC goes back.
        win::ScopeExit Detach([C] { C->SetHandle(nullptr); });
        DoDrawText(R, win::DT_EXPANDTABS | win::DT_CALCRECT | (FWordWrap ? win::DT_WORDBREAK : 0));
    }
    int X = GetLeft();
    int NewWidth = FWordWrap ? GetWidth() : R.right - R.left;
    // Right-justified text keeps its right edge in place. At left 100 and width 65, a new width of
    // 40 moves the left to 125, and the right edge stays at 165. With WordWrap the width is
    // unchanged, so the shift is 0.
    if (FAlignment == taRightJustify) X += GetWidth() - NewWidth;
    SetBounds(X, GetTop(), NewWidth, R.bottom - R.top);
}

} // namespace vcl
