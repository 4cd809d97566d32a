// SPDX-License-Identifier: MIT
#include "components/Spin97.h"

#include "components/internal/HInstance.h"
#include "vcl/Menus.h"
#include "win/Windows.h"

#include <algorithm>

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TSpin97, TWinControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .String("DownCaption", &T::GetDownCaption, &T::SetDownCaption, NoDefault)
        .Object("DownGlyph", &T::GetDownGlyph, &T::SetDownGlyph)
        .Enum("DownLayout", &T::GetDownLayout, &T::SetDownLayout, NoDefault)
        .Int("DownMargin", &T::GetDownMargin, &T::SetDownMargin, -1)
        .Object("DownMask", &T::GetDownMask, &T::SetDownMask)
        .Int("DownNumGlyphs", &T::GetDownNumGlyphs, &T::SetDownNumGlyphs, 1)
        .Int("DownSpacing", &T::GetDownSpacing, &T::SetDownSpacing, 4)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Component("FocusControl", &T::GetFocusControl, &T::SetFocusControl)
        .Double("Increment", &T::GetIncrement, &T::SetIncrement, NoDefault)
        .Enum("Kind", &T::GetKind, &T::SetKind, skVertical)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("Repeating", &T::GetRepeating, &T::SetRepeating, false)
        .Int("RepeatDelay", &T::GetRepeatDelay, &T::SetRepeatDelay, 100)
        .Int("RepeatInterval", &T::GetRepeatInterval, &T::SetRepeatInterval, 100)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, NoDefault)
        .Stored([](T& S) { return !S.GetParentShowHint(); })
        .String("UpCaption", &T::GetUpCaption, &T::SetUpCaption, NoDefault)
        .Object("UpGlyph", &T::GetUpGlyph, &T::SetUpGlyph)
        .Enum("UpLayout", &T::GetUpLayout, &T::SetUpLayout, NoDefault)
        .Int("UpMargin", &T::GetUpMargin, &T::SetUpMargin, -1)
        .Object("UpMask", &T::GetUpMask, &T::SetUpMask)
        .Int("UpNumGlyphs", &T::GetUpNumGlyphs, &T::SetUpNumGlyphs, 1)
        .Int("UpSpacing", &T::GetUpSpacing, &T::SetUpSpacing, 4)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnDownClick", &T::OnDownClick)
        .Event("OnUpClick", &T::OnUpClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseUp", &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag)
        .Event("OnMouseEnter", &T::OnMouseEnter)
        .Event("OnMouseExit", &T::OnMouseExit)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Int("RepeatAcceleration", &T::GetRepeatAcceleration, &T::SetRepeatAcceleration, 0)
        .Int("RepeatMaxFactor", &T::GetRepeatMaxFactor, &T::SetRepeatMaxFactor, 1000);
}

TSpin97::TSpin97(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle -= TControlStyle{csAcceptsControls, csSetCaption};
    FControlStyle += csOpaque;

    // The glyph object owns the loaded bitmap; a missing resource leaves it empty.
    FUpButton = CreateButton();
    FUpButton->GetGlyph()->SetHandle(win::LoadBitmap(HInstance(), "UPBITMAP"));
    FUpButton->SetNumGlyphs(1);
    FDownButton = CreateButton();
    FDownButton->GetGlyph()->SetHandle(win::LoadBitmap(HInstance(), "DOWNBITMAP"));
    FDownButton->SetNumGlyphs(1);

    // No window yet, so no size notification: the buttons are placed when
    // the window reports its first size.
    SetBounds(GetLeft(), GetTop(), 20, 25);
    FRepeatDelay = 100;
    FRepeatInterval = 100;
    FRepeating = false;
}

TSpin97::~TSpin97() {
    // The buttons' events are bound to this pair: they go while it is whole.
    DestroyComponents();
    FUpButton = FDownButton = FPressedButton = nullptr;
}

TToolbarButton97* TSpin97::CreateButton() {
    auto* Button = new TToolbarButton97(this);
    Button->OnMouseDown = [this](TObject* Sender, TMouseButton B, TShiftState Shift, int X, int Y) {
        BtnMouseDown(Sender, B, Shift, X, Y);
    };
    Button->OnMouseUp = [this](TObject* Sender, TMouseButton B, TShiftState Shift, int X, int Y) {
        BtnMouseUp(Sender, B, Shift, X, Y);
    };
    Button->OnMouseEnter = [this](TObject* Sender) { BtnMouseEnter(Sender); };
    Button->OnMouseExit = [this](TObject* Sender) { BtnMouseExit(Sender); };
    Button->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
        BtnMouseMove(Sender, Shift, X, Y);
    };
    Button->OnClick = [this](TObject* Sender) { BtnClick(Sender); };
    Button->SetVisible(true);
    Button->SetEnabled(true);
    Button->SetParent(this);
    return Button;
}

void TSpin97::ArrangeButtons() {
    const int W = GetWidth();
    const int H = GetHeight();
    // Sizes stop at 0: a pair too small for its arithmetic gets empty
    // buttons, never inverted ones.
    if (FKind == skVertical) {
        FUpButton->SetBounds(0, 0, W, H / 2);
        const int Hu = FUpButton->GetHeight();
        FDownButton->SetBounds(0, Hu, W, std::max(H - Hu, 0));
    } else {
        // One pixel narrower than half, as the layout always was.
        FUpButton->SetBounds(0, 0, std::max(W / 2 - 1, 0), H);
        const int Wu = FUpButton->GetWidth();
        FDownButton->SetBounds(Wu, 0, std::max(W - Wu, 0), H);
    }
}

void TSpin97::SetKind(TSpin97Kind Value) {
    if (Value == FKind) return;
    FKind = Value;
    ArrangeButtons();
}

void TSpin97::WMSize(TMessage& Message) {
    TWinControl::WMSize(Message);
    ArrangeButtons();
}

void TSpin97::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TSpin97::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TSpin97::MouseEntered(bool UpButton) {
    ButtonOf(UpButton)->MouseEntered();
}

void TSpin97::MouseLeft(bool UpButton) {
    ButtonOf(UpButton)->MouseLeft();
}

// ---- Button events -------------------------------------------------------------------

void TSpin97::BtnMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    // A refused SetFocus throws out of here on purpose: the message loop
    // reports it, and this press arms no repeat.
    if (FFocusControl && !FFocusControl->Focused()) FFocusControl->SetFocus();
    if (!FRepeating) return;
    auto* Button = Sender == FUpButton ? FUpButton : Sender == FDownButton ? FDownButton : nullptr;
    if (!Button) return;
    FPressedButton = Button;
    FSkipClick = true;
    FRepeatTicks = 0;
    FRepeatFactor = 1;
    // The button reads its Repeating right after this event, so the press
    // itself starts the repeat with the pair's timing.
    Button->RepeatInterval = FRepeatInterval;
    Button->RepeatDelay = FRepeatDelay;
    Button->Repeating = true;
}

void TSpin97::BtnMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    // Before the button decides on its click: a release inside then clicks once more.
    if (FRepeating && FPressedButton) FPressedButton->Repeating = false;
    // The release's own click steps by one again.
    FRepeatTicks = 0;
    FRepeatFactor = 1;
}

void TSpin97::BtnClick(TObject* Sender) {
    const bool Skip = FSkipClick;
    FSkipClick = false;
    if (Skip) return;
    // A click while the button is still held is a repeat tick.
    if (FRepeatAcceleration > 0 && FPressedButton == Sender && FPressedButton->GetPressed()) {
        ++FRepeatTicks;
        if (FRepeatTicks > 1 && (FRepeatTicks - 1) % FRepeatAcceleration == 0) {
            // Compared before multiplying, so that no cap can overflow it.
            const int Cap = std::max(FRepeatMaxFactor, 1);
            FRepeatFactor = FRepeatFactor > Cap / 10 ? Cap : FRepeatFactor * 10;
        }
    }
    if (Sender == FUpButton) {
        if (OnUpClick) OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TSpin97::BtnMouseEnter(TObject* Sender) {
    // A button turns hot on the first pointer movement over it, before the
    // idle processing tells the other one that the pointer left. The pointer
    // is over one button at a time, so the other drops its hover first and
    // the pair reports the exit before the enter.
    TToolbarButton97* Other = Sender == FUpButton ? FDownButton : Sender == FDownButton ? FUpButton : nullptr;
    if (Other && Other->GetMouseInControl()) Other->MouseLeft();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TSpin97::BtnMouseExit(TObject*) {
    if (OnMouseExit) OnMouseExit(this);
}

void TSpin97::BtnMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

} // namespace vantrel
