// SPDX-License-Identifier: MIT
// TCustomStaticText and TStaticText: text in a window of its own, with a border.
#include "vcl/StdCtrls.h"

#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"

#include "win/Gdi.h"
#include "win/Guards.h"
#include "win/User.h"

namespace vcl {

// Paints a caption in a window of its own and, with AutoSize on, fits the window to the text. The
// setters and the text and font messages store the change, then ask for a repaint, a new
// measurement through AdjustBounds, or both. AdjustBounds and Paint both read caption, font and
// ShowAccelChar, so their drawing flags have to agree for the text to fit. The control can also
// pass an accelerator key on to a linked FocusControl, a pointer kept valid through free
// notifications.
VCL_PUBLISH(TCustomStaticText, TCustomControl) {}

VCL_PUBLISH(TStaticText, TCustomStaticText) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, sbsNone)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& S) { return !S.GetParentColor(); })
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
        .Stored([](T& S) { return !S.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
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

namespace {

// The width of the border on each side: none, a line, or the sunken edge.
int BorderWidth(TStaticBorderStyle Style) {
    // These widths go with the styles set in CreateParams: one pixel for WS_BORDER, two for
    // WS_EX_CLIENTEDGE. Changing one side alone makes AdjustBounds clip the text or leave a gap.
    return Style == sbsNone ? 0 : Style == sbsSingle ? 1 : 2;
}

} // namespace

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle =
        TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
    SetBounds(GetLeft(), GetTop(), 65, 17);
}

void TCustomStaticText::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // The system draws either border outside the client area, so Paint can fill the whole client
    // rectangle without touching it.
    if (FBorderStyle == sbsSingle) Params.Style |= win::WS_BORDER;
    if (FBorderStyle == sbsSunken) Params.ExStyle |= win::WS_EX_CLIENTEDGE;
}

void TCustomStaticText::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    // Alignment moves the text within the bounds and leaves its measured size alone, so a repaint
    // is enough.
    Invalidate();
}

void TCustomStaticText::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning the property on resizes at once; turning it off makes AdjustBounds return early, and
    // the last size stays.
    AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The border is a creation style, so an existing window has to be built again. Without one,
    // CreateParams picks the value up later.
    if (HandleAllocated()) RecreateWnd();
    // Going from no border to the sunken one adds 4 pixels to both width and height.
    AdjustBounds();
}

void TCustomStaticText::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The old control is released while the field still points to it. The registration with the
    // new one makes Notification run when it is destroyed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomStaticText::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    // The size depends on this setting: "&Name" measures as four characters while the ampersand
    // marks an accelerator, and as five when it is plain text.
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // Without this, CMDialogChar would later call into a destroyed control.
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomStaticText::Loaded() {
    // The base call goes first because it ends the loading state, during which AdjustBounds does
    // nothing; the measurement skipped while streaming is made up for afterwards.
    TCustomControl::Loaded();
    // A designed control keeps its stored size, so that a saved form comes back unchanged.
    if (!GetComponentState().Contains(csDesigning)) AdjustBounds();
}

void TCustomStaticText::CMDialogChar(TMessage& Message) {
    // CanFocus is asked last, once the key is known to match. If any condition fails, the message
    // goes on to the base class; a result of 1 marks the key as used.
    if (FFocusControl && GetEnabled() && FShowAccelChar &&
        detail::IsAccel(static_cast<char32_t>(Message.WParam), GetCaption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TCustomStaticText::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    // The repaint is asked for separately, since a new caption may measure the same as the old one
    // or AutoSize may be off.
    Invalidate();
    AdjustBounds();
}

void TCustomStaticText::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    Invalidate();
    AdjustBounds();
}

void TCustomStaticText::Paint() {
    // Indexed by FAlignment, so the entries must stay in the order of TAlignment: left, right,
    // center.
    static constexpr win::UINT Alignments[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
    TCanvas* C = GetCanvas();
    TRect R = GetClientRect();
    C->GetBrush()->SetColor(GetColor());
    C->GetBrush()->SetStyle(bsSolid);
    C->FillRect(R);
    C->SetFont(GetFont());
    // The text must not fill its background: for a disabled control the second drawing would
    // otherwise wipe out the first.
    C->GetBrush()->SetStyle(bsClear);
    std::string Text = GetCaption();
    win::UINT Flags = win::DT_EXPANDTABS | win::DT_WORDBREAK | Alignments[FAlignment];
    if (!FShowAccelChar) Flags |= win::DT_NOPREFIX;
    // Disabled text is drawn twice, in the highlight colour one pixel right and down, then in the
    // shadow colour at the original place, which gives an engraved look.
    if (!GetEnabled()) {
        win::OffsetRect(&R, 1, 1);
        C->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
        win::OffsetRect(&R, -1, -1);
        C->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
}

void TCustomStaticText::AdjustBounds() {
    // An aligned control gets its size from its parent's layout, and while streaming the caption,
    // font or border may not have been read yet.
    if (!FAutoSize || GetAlign() != alNone || GetComponentState().Contains(csReading) ||
        GetComponentState().Contains(csLoading))
        return;
    std::string Text = GetCaption();
    // An empty caption, or a lone ampersand taken as a prefix, would leave nothing to measure; the
    // blank keeps the control one line high.
    if (Text.empty() || (FShowAccelChar && Text == "&")) Text += ' ';
    TRect R = Rect(0, 0, 0, 0);
    {
        // The screen's device context serves here because the control may have no window yet. The
        // inner block releases it before SetBounds runs.
        const win::WindowDC DC(nullptr);
        if (!DC) return;
        win::HGDIOBJ Old = win::SelectObject(DC, GetFont()->GetHandle());
        // DT_WORDBREAK is left out, unlike in Paint, so each line of the caption is measured at
        // its full width.
        win::DrawText(DC, Text.c_str(), static_cast<int>(Text.size()), &R,
                      win::DT_EXPANDTABS | win::DT_CALCRECT | (FShowAccelChar ? 0 : win::DT_NOPREFIX));
        // The previous font goes back in before the device context is released, so the control's
        // font is not left selected in it.
        win::SelectObject(DC, Old);
    }
    const int Border = 2 * BorderWidth(FBorderStyle);
    const int NewWidth = R.right - R.left + Border;
    int X = GetLeft();
    // Right-justified text keeps its right edge: with left 100, width 65 and a new width of 40, X
    // becomes 125 and the edge stays at 165.
    if (FAlignment == taRightJustify) X += GetWidth() - NewWidth;
    SetBounds(X, GetTop(), NewWidth, R.bottom - R.top + Border);
}

} // namespace vcl
