// SPDX-License-Identifier: MIT
// TCustomGroupBox and TGroupBox: an etched frame with a caption around other controls.
#include "vcl/StdCtrls.h"
#include "win/Guards.h"

#include "vcl/Menus.h"
#include "win/Gdi.h"
#include "win/User.h"

namespace vcl {

// Draws an etched frame with a caption and keeps child controls clear of both. The font's height
// drives the layout: AlignControls reserves a caption line at the top, and Paint runs the frame
// through the middle of that line. Painting and aligning measure separately, one on the canvas and
// one on a screen DC, but both use the same sample character. A font change therefore needs both a
// new alignment and a repaint, while a caption change needs only the repaint.
VCL_PUBLISH(TCustomGroupBox, TCustomControl) {}

VCL_PUBLISH(TGroupBox, TCustomGroupBox) {
    // Color is stored only when ParentColor is off, and ShowHint only when ParentShowHint is off;
    // otherwise the value comes from the parent.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& G) { return !G.GetParentColor(); })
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
        .Stored([](T& G) { return !G.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // csAcceptsControls lets other controls be placed inside the box.
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents,
                                  csSetCaption,      csDoubleClicks, csReplicatable};
    SetBounds(GetLeft(), GetTop(), 185, 105);
}

int TCustomGroupBox::CaptionHeight() const {
    // Measured on the screen, so that aligning does not make the window early.
    const win::WindowDC DC(nullptr);
    // Without a DC no room is reserved for the caption, and AlignControls only applies its margin.
    if (!DC) return 0;
    win::HGDIOBJ Old = win::SelectObject(DC, GetFont()->GetHandle());
    win::SIZE Extent{};
    // A fixed sample is measured instead of the caption, so the height depends on the font alone
    // and an empty caption reserves the same room.
    win::GetTextExtentPoint32(DC, "0", 1, &Extent);
    // The old font goes back before the DC is released, because a DC must not be given up with a
    // borrowed font still selected.
    win::SelectObject(DC, Old);
    return Extent.cy;
}

void TCustomGroupBox::AlignControls(TControl* AControl, TRect& Rect) {
    Rect.top += CaptionHeight();
    // Two pixels on each side keep children off the etched line. A 185 by 105 area with a caption
    // height of 13 becomes left 2, top 15, right 183, bottom 103. Rect is changed before the
    // inherited call, which places the children within it.
    win::InflateRect(&Rect, -2, -2);
    TCustomControl::AlignControls(AControl, Rect);
}

void TCustomGroupBox::Paint() {
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    int H = C->TextHeight("0");
    // The etched line: a light ring one pixel down and right under a dark one.
    TRect R = Rect(1, H / 2, GetWidth(), GetHeight());
    C->GetBrush()->SetColor(clBtnHighlight);
    C->FrameRect(R);
    win::OffsetRect(&R, -1, -1);
    C->GetBrush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    std::string Text = GetText();
    // With no caption the line stays unbroken.
    if (Text.empty()) return;
    // The caption interrupts the line, on the box's own colour.
    TRect T = Rect(8, 0, 0, H);
    // This first call draws nothing: it widens T from zero width to the size of the text, and the
    // second call then draws inside T. Both calls need the same format flags, or the measured size
    // would not fit.
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T,
                  win::DT_LEFT | win::DT_SINGLELINE | win::DT_CALCRECT);
    C->GetBrush()->SetColor(GetColor());
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &T,
                  win::DT_LEFT | win::DT_SINGLELINE);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    Invalidate();
}

void TCustomGroupBox::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // AlignControls takes its top margin from the font, so children must be placed again when the
    // font changes.
    Realign();
    Invalidate();
}

} // namespace vcl
