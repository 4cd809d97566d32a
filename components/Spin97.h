// SPDX-License-Identifier: MIT
// The spin button pair: two flat buttons, stacked or side by side, whose
// presses become the pair's own OnUpClick and OnDownClick, repeated while a
// button is held when Repeating is on. A press moves the focus to
// FocusControl first. Increment is only carried: whoever handles the clicks
// applies it.
#pragma once

#include "toolbar97/ToolbarButton97.h"
#include "vcl/Controls.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <cstdint>
#include <string>

namespace vantrel {

using toolbar97::TButtonLayout;
using toolbar97::TNumGlyphs;
using toolbar97::TToolbarButton97;
using vcl::TMessage;
using vcl::TMouseMoveEvent;
using vcl::TNotifyEvent;

VCL_ENUM_TYPED(TSpin97Kind, std::uint8_t, skVertical, skHorizontal)

class VANTREL_API TSpin97 : public vcl::TWinControl {
    VCL_CLASS(TSpin97)
public:
    explicit TSpin97(vcl::TComponent* AOwner);
    ~TSpin97() override;

    /// The Up and Down groups live in the buttons; nothing is copied here.
    std::string GetUpCaption() { return FUpButton->GetCaption(); }
    void SetUpCaption(const std::string& Value) { FUpButton->SetCaption(Value); }
    vcl::TBitmap* GetUpGlyph() const { return FUpButton->GetGlyph(); }
    void SetUpGlyph(vcl::TBitmap* Value) { FUpButton->SetGlyph(Value); }
    TButtonLayout GetUpLayout() const { return FUpButton->GetLayout(); }
    void SetUpLayout(TButtonLayout Value) { FUpButton->SetLayout(Value); }
    int GetUpMargin() const { return FUpButton->GetMargin(); }
    void SetUpMargin(int Value) { FUpButton->SetMargin(Value); }
    vcl::TBitmap* GetUpMask() const { return FUpButton->GetGlyphMask(); }
    void SetUpMask(vcl::TBitmap* Value) { FUpButton->SetGlyphMask(Value); }
    TNumGlyphs GetUpNumGlyphs() const { return FUpButton->GetNumGlyphs(); }
    void SetUpNumGlyphs(TNumGlyphs Value) { FUpButton->SetNumGlyphs(Value); }
    int GetUpSpacing() const { return FUpButton->GetSpacing(); }
    void SetUpSpacing(int Value) { FUpButton->SetSpacing(Value); }

    std::string GetDownCaption() { return FDownButton->GetCaption(); }
    void SetDownCaption(const std::string& Value) { FDownButton->SetCaption(Value); }
    vcl::TBitmap* GetDownGlyph() const { return FDownButton->GetGlyph(); }
    void SetDownGlyph(vcl::TBitmap* Value) { FDownButton->SetGlyph(Value); }
    TButtonLayout GetDownLayout() const { return FDownButton->GetLayout(); }
    void SetDownLayout(TButtonLayout Value) { FDownButton->SetLayout(Value); }
    int GetDownMargin() const { return FDownButton->GetMargin(); }
    void SetDownMargin(int Value) { FDownButton->SetMargin(Value); }
    vcl::TBitmap* GetDownMask() const { return FDownButton->GetGlyphMask(); }
    void SetDownMask(vcl::TBitmap* Value) { FDownButton->SetGlyphMask(Value); }
    TNumGlyphs GetDownNumGlyphs() const { return FDownButton->GetNumGlyphs(); }
    void SetDownNumGlyphs(TNumGlyphs Value) { FDownButton->SetNumGlyphs(Value); }
    int GetDownSpacing() const { return FDownButton->GetSpacing(); }
    void SetDownSpacing(int Value) { FDownButton->SetSpacing(Value); }

    vcl::TWinControl* GetFocusControl() const { return FFocusControl; }
    /// Asks the control for a free notification, so that a focus control
    /// destroyed before the pair is forgotten instead of focused.
    void SetFocusControl(vcl::TWinControl* Value);
    double GetIncrement() const { return FIncrement; }
    void SetIncrement(double Value) { FIncrement = Value; }
    TSpin97Kind GetKind() const { return FKind; }
    /// Re-arranges the buttons; the glyphs stay where they are.
    void SetKind(TSpin97Kind Value);
    bool GetRepeating() const { return FRepeating; }
    void SetRepeating(bool Value) { FRepeating = Value; }
    int GetRepeatDelay() const { return FRepeatDelay; }
    void SetRepeatDelay(int Value) { FRepeatDelay = Value; }
    int GetRepeatInterval() const { return FRepeatInterval; }
    void SetRepeatInterval(int Value) { FRepeatInterval = Value; }
    /// Every RepeatAcceleration repeat ticks of one hold the step grows
    /// tenfold, up to RepeatMaxFactor; 0 keeps it at one. The pair steps
    /// nothing itself: the spin edit applies the factor, and the handlers of a
    /// pair on its own read GetRepeatFactor to do the same.
    int GetRepeatAcceleration() const { return FRepeatAcceleration; }
    void SetRepeatAcceleration(int Value) { FRepeatAcceleration = Value; }
    int GetRepeatMaxFactor() const { return FRepeatMaxFactor; }
    void SetRepeatMaxFactor(int Value) { FRepeatMaxFactor = Value; }
    /// What the handler of the click being raised multiplies Increment by:
    /// 1 except while a held button has repeated long enough. Only valid
    /// inside OnUpClick/OnDownClick.
    int GetRepeatFactor() const { return FRepeatFactor; }

    /// Make the up (True) or down (False) button take or drop its hover look.
    void MouseEntered(bool UpButton);
    void MouseLeft(bool UpButton);

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
    /// Raised for the buttons, with the pair as Sender, per button.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    /// The pair's own, apart from the one its window inherits: X and Y are
    /// relative to the button under the pointer.
    TMouseMoveEvent OnMouseMove;

    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
    void WMSize(TMessage& Message) override;

private:
    TToolbarButton97* CreateButton();
    void ArrangeButtons();
    TToolbarButton97* ButtonOf(bool UpButton) const { return UpButton ? FUpButton : FDownButton; }

    void BtnMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void BtnMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void BtnClick(vcl::TObject* Sender);
    void BtnMouseEnter(vcl::TObject* Sender);
    void BtnMouseExit(vcl::TObject* Sender);
    void BtnMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);

    TToolbarButton97* FUpButton = nullptr;
    TToolbarButton97* FDownButton = nullptr;
    /// The button of the last press while Repeating was on.
    TToolbarButton97* FPressedButton = nullptr;
    /// Swallows the click a repeating button makes at once on its press.
    bool FSkipClick = false;
    vcl::TWinControl* FFocusControl = nullptr;
    double FIncrement = 0.0;
    TSpin97Kind FKind = skVertical;
    bool FRepeating = false;
    int FRepeatDelay = 100;
    int FRepeatInterval = 100;
    int FRepeatAcceleration = 0;
    int FRepeatMaxFactor = 1000;
    int FRepeatTicks = 0; // repeat clicks of the current hold
    int FRepeatFactor = 1;
};

} // namespace vantrel
