// SPDX-License-Identifier: MIT
// The enhanced edit: the flat edit with text alignment, select-all and a
// colour change on focus, a keyboard filter, an editor-enabled switch and a
// choice of what the mouse entering the control draws, with mouse enter and
// exit events. Every edit of the library derives from it.
#pragma once

#include "toolbar97/Edit97.h"
#include "vcl/Controls.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <functional>
#include <string>

namespace vantrel {

using vcl::TAlignment;
using vcl::TCreateParams;
using vcl::TMessage;
using vcl::TNotifyEvent;

/// Which typed characters the control accepts: all, numeric ones, letters, none.
VCL_ENUM(TKeyboardFilter, kfNone, kfNumeric, kfAlphabetic, kfAll)
/// What the control draws when the mouse enters it: nothing, or the hover frame.
VCL_ENUM(TBehaviour, mb97Style, mbEasyStyle)
/// When the mouse wheel changes the control: never, while it has the focus, or
/// while the pointer is over it.
VCL_ENUM(TWheelPolicy, wpNone, wpFocused, wpHover)
/// Why an input was refused: a typed character the keyboard filter refused, a
/// value limited to the maximum or the minimum, a step on a read-only control,
/// a paste the control dropped.
VCL_ENUM(TRejectReason, rjKeyFilter, rjAboveMax, rjBelowMin, rjReadOnly, rjPaste)

using TRejectEvent = std::function<void(vcl::TObject* Sender, TRejectReason Reason, const std::string& Text)>;

class VANTREL_API TPlusEdit97 : public toolbar97::TEdit97 {
    VCL_CLASS(TPlusEdit97)
public:
    explicit TPlusEdit97(vcl::TComponent* AOwner);
    ~TPlusEdit97() override;

    TAlignment GetAlignment() const { return FAlignment; }
    /// Re-creates the window, which takes the new alignment style.
    void SetAlignment(TAlignment Value);
    bool GetChangeColorOnFocus() const { return FChangeColorOnFocus; }
    void SetChangeColorOnFocus(bool Value) { FChangeColorOnFocus = Value; }
    bool GetEditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    TKeyboardFilter GetKeyboardFilter() const { return FKeyboardFilter; }
    void SetKeyboardFilter(TKeyboardFilter Value) { FKeyboardFilter = Value; }
    TBehaviour GetMouseBehaviour() const { return FMouseBehaviour; }
    /// Draws nothing: the new behaviour shows at the next mouse enter.
    void SetBehaviour(TBehaviour Value);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    /// Raised with every refusal, next to its beep where it has one (a read-only
    /// edit refuses typing and pastes silently); Text is what was refused.
    TRejectEvent OnReject;

protected:
    void Reject(TRejectReason Reason, const std::string& Text);

    /// Published only by the controls that step or select with the wheel.
    TWheelPolicy GetWheelPolicy() const { return FWheelPolicy; }
    void SetWheelPolicy(TWheelPolicy Value) { FWheelPolicy = Value; }
    /// Whether WheelPolicy lets this control take the wheel turn in Message.
    bool WheelWanted(const TMessage& Message);
    /// The whole notches of the turn (up positive); a part of one is kept for
    /// the next turn, so that a fine-grained wheel adds up.
    int TakeWheelNotches(const TMessage& Message);

    /// Whether the keyboard filter lets Key through. Code points above 126 count
    /// as the 8-bit range 127 to 255.
    virtual bool IsValidChar(char32_t Key);
    /// Refused characters become 0 with a beep; only the others reach OnKeyPress.
    void KeyPress(char32_t& Key) override;
    /// A read-only edit reports the paste it refuses.
    void WMPaste(TMessage& Message) override;
    /// A multi-line window (so that the alignment styles act), children clipped.
    void CreateParams(TCreateParams& Params) override;
    /// Focused: highlight colours; otherwise window colours. The previous
    /// colours are not remembered.
    void UpdateColor(bool Focused);

    /// The border, then the hover frame while it shows.
    void PaintNonClient(win::HDC DC) override;
    /// mbEasyStyle's frame: a sunken outline over the border.
    void PaintHoverFrame(win::HDC DC);
    /// The hover frame goes with the next paint of the border: for a focus
    /// that leaves while the pointer stays, and the like.
    void HideHoverFrame() { FHoverFrame = false; }

    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMSetCursor(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMExit(TMessage& Message) override;

private:
    bool FChangeColorOnFocus = false;
    TAlignment FAlignment = vcl::taLeftJustify;
    bool FEditorEnabled = true;
    TKeyboardFilter FKeyboardFilter = kfNone;
    TBehaviour FMouseBehaviour = mb97Style;
    TWheelPolicy FWheelPolicy = wpNone;
    /// mbEasyStyle's frame shows: from the mouse enter to the mouse leave, or
    /// until the focus leaves.
    bool FHoverFrame = false;
    int FWheelRest = 0;
};

} // namespace vantrel
