// SPDX-License-Identifier: MIT
// TSpeedButton: a windowless tool button, alone or one of a group.
#include "vcl/Buttons.h"

#include "vcl/Menus.h"
#include "vcl/buttons/ButtonGlyph.h"

#include "win/Gdi.h"

namespace vcl {

// Draws and runs a button without a window of its own, which either just clicks or, with a
// GroupIndex other than 0, can stay down. FDown is the lasting choice, FState the look of the
// moment, and FDragging marks a left press from MouseDown to MouseUp. When a grouped button goes
// down, UpdateExclusive sends CM_BUTTONPRESSED to the other speed buttons of the parent; in
// WndProc those of the same group raise themselves and take over AllowAllUp. Paint reads this
// state and leaves glyph and caption to TButtonGlyph::Draw.
VCL_PUBLISH(TSpeedButton, TGraphicControl) {
    // GroupIndex has to be set before Down, as SetDown turns true into false while FGroupIndex is
    // 0; the list keeps them in that order.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Bool("AllowAllUp", &T::GetAllowAllUp, &T::SetAllowAllUp, false)
        .Int("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex, 0)
        .Bool("Down", &T::GetDown, &T::SetDown, false)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Bool("Flat", &T::GetFlat, &T::SetFlat, false)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Object("Glyph", &T::GetGlyph, &T::SetGlyph)
        .Stored([](T& B) { return !B.GetGlyph()->GetEmpty(); })
        .Enum("Layout", &T::GetLayout, &T::SetLayout, blGlyphLeft)
        .Int("Margin", &T::GetMargin, &T::SetMargin, -1)
        .Int("NumGlyphs", &T::GetNumGlyphs, &T::SetNumGlyphs, 1)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& B) { return !B.GetParentShowHint(); })
        .Int("Spacing", &T::GetSpacing, &T::SetSpacing, 4)
        .Bool("Transparent", &T::GetTransparent, &T::SetTransparent, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp);
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<detail::TButtonGlyph>()) {
    // csCaptureMouse keeps mouse messages coming while the button is held, which MouseMove and
    // MouseUp need to see the pointer outside. csOpaque is left out to match the Transparent
    // default of true.
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetBounds(GetLeft(), GetTop(), 23, 22);
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() {
    FGlyph->OnChange = nullptr;
}

TBitmap* TSpeedButton::GetGlyph() const {
    return FGlyph->GetGlyph();
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
    FGlyph->SetGlyph(Value);
}

TNumGlyphs TSpeedButton::GetNumGlyphs() const {
    return FGlyph->GetNumGlyphs();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
    FGlyph->SetNumGlyphs(Value);
}

void TSpeedButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    // The broadcast carries the new flag to the whole group, as WndProc copies it from the sender.
    UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // A button that is already down raises the one that is down in the group it joins.
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
    // Only a grouped button stays down; the last of a group stays down unless AllowAllUp.
    if (FGroupIndex == 0) Value = false;
    if (FDown == Value) return;
    // WndProc clears FDown directly, so this refusal does not keep a button down when a sibling
    // takes its place.
    if (FDown && !FAllowAllUp && !GetComponentState().Contains(csLoading)) return;
    FDown = Value;
    if (Value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
    } else {
        FState = bsUp;
        Invalidate();
    }
    // Comes after FDown is set, because the receivers read it from the sender.
    if (Value) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (Value < -1) throw EPropertyError("Margin is -1 or more, not " + std::to_string(Value));
    if (FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
    if (Value < -1) throw EPropertyError("Spacing is -1 or more, not " + std::to_string(Value));
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    if (Value)
        FControlStyle -= csOpaque;
    else
        FControlStyle += csOpaque;
    Invalidate();
}

void TSpeedButton::SetState(TButtonState Value) {
    if (FState == Value) return;
    FState = Value;
    Invalidate();
}

void TSpeedButton::UpdateExclusive() {
    TWinControl* Parent = GetParent();
    // 0 means no group, and without a parent there are no siblings to tell.
    if (FGroupIndex == 0 || !Parent) return;
    for (int I = 0; I < Parent->GetControlCount(); ++I)
        if (auto* B = dynamic_cast<TSpeedButton*>(Parent->GetControl(I)); B && B != this)
            B->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this));
}

void TSpeedButton::WndProc(TMessage& Message) {
    // Another button of the group went down (or changed its AllowAllUp).
    if (Message.Msg == CM_BUTTONPRESSED && static_cast<int>(Message.WParam) == FGroupIndex) {
        auto* Sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
        // A broadcast from a raised button only passes on AllowAllUp and leaves the down button as
        // it is.
        if (Sender->FDown && FDown) {
            FDown = false;
            FState = bsUp;
            Invalidate();
        }
        FAllowAllUp = Sender->FAllowAllUp;
        return;
    }
    TGraphicControl::WndProc(Message);
}

void TSpeedButton::Loaded() {
    TGraphicControl::Loaded();
    // Siblings may have joined the group after Down was set, so the group is told once more.
    if (FDown) UpdateExclusive();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !GetEnabled()) return;
    // A button that is already down keeps bsExclusive while pressed.
    if (!FDown) SetState(bsDown);
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    // While held, the button shows pressed only with the pointer over it.
    const bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
    const TButtonState Resting = FDown ? bsExclusive : bsUp;
    SetState(Inside ? (FDown ? bsExclusive : bsDown) : Resting);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FDragging) return;
    FDragging = false;
    // With a width of 23, X from 0 to 22 is inside; a release outside gives no click.
    const bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
    if (FGroupIndex == 0) {
        // Raised before Click, so code run by the click finds the button already up.
        SetState(bsUp);
        if (Inside) Click();
        return;
    }
    if (Inside) {
        // A click on the down button of a group raises it only with AllowAllUp.
        SetDown(!FDown);
        // Click follows even when SetDown refused the change, and code run by it sees the final
        // Down.
        Click();
    }
    // Settles the look on FDown, also after a release outside the button.
    SetState(FDown ? bsExclusive : bsUp);
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
    TGraphicControl::CMMouseEnter(Message);
    // A message that names another control goes no further than the base class; 0 counts as this
    // one.
    if (Message.LParam != 0 && reinterpret_cast<TControl*>(Message.LParam) != this) return;
    FMouseInControl = true;
    // The flag is kept in any case, but it changes the picture only when the button is flat and
    // enabled.
    if (FFlat && GetEnabled()) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    if (Message.LParam != 0 && reinterpret_cast<TControl*>(Message.LParam) != this) return;
    FMouseInControl = false;
    // Takes the raised edge off again, or brings back the dither of a button that is down.
    if (FFlat && GetEnabled()) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
    TGraphicControl::CMEnabledChanged(Message);
    Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& Message) {
    TGraphicControl::CMTextChanged(Message);
    Invalidate();
}

void TSpeedButton::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    Invalidate();
}

void TSpeedButton::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = GetClientRect();
    // Disabled wins over FState, so a disabled button is not drawn sunken even when FDown is true.
    const TButtonState State = !GetEnabled() ? bsDisabled : FState;
    const bool Sunk = State == bsDown || State == bsExclusive;
    const win::HDC DC = C->GetHandle();
    if (!FFlat) {
        // The push button's edge, sunken while held or down.
        TRect Edge = R;
        // BF_MIDDLE fills the inside as well, so this branch needs no FillRect.
        win::DrawEdge(DC, &Edge, Sunk ? win::EDGE_SUNKEN : win::EDGE_RAISED,
                      win::BF_RECT | win::BF_SOFT | win::BF_MIDDLE);
        win::InflateRect(&R, -2, -2);
    } else {
        // A raised transparent button fills nothing, so what lies behind it shows through.
        if (!FTransparent || Sunk) {
            C->GetBrush()->SetStyle(bsSolid);
            C->GetBrush()->SetColor(clBtnFace);
            C->FillRect(R);
        }
        TRect Edge = R;
        if (Sunk)
            win::DrawEdge(DC, &Edge, win::BDR_SUNKENOUTER, win::BF_RECT);
        else if (FMouseInControl && State != bsDisabled)
            win::DrawEdge(DC, &Edge, win::BDR_RAISEDINNER, win::BF_RECT);
        win::InflateRect(&R, -1, -1);
    }
    if (State == bsExclusive && (!FFlat || !FMouseInControl)) {
        // Down and not held: the face in the classic dither of face and highlight.
        const win::COLORREF Light = ColorToRGB(clBtnHighlight);
        // With R.left 2, row 2 starts at X 2 and row 3 at X 3, which makes a checkerboard.
        for (int Y = R.top; Y < R.bottom; ++Y)
            for (int X = R.left + ((Y + R.left) & 1); X < R.right; X += 2)
                win::SetPixel(DC, X, Y, Light);
    }
    C->SetFont(GetFont());
    const TPoint Offset = Sunk ? TPoint{1, 1} : TPoint{0, 0};
    // With four images bsExclusive picks the last one; the caption stays on a single line.
    FGlyph->Draw(C, R, Offset, GetCaption(), FLayout, FMargin, FSpacing, State, false);
}

} // namespace vcl
