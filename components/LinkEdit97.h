// SPDX-License-Identifier: MIT
// The edit with a side button: the enhanced edit with a flat button inside its
// right edge and a 2-pixel separator strip before it, the text kept out of
// both, and a frame drawn around the button that shows whether the control is
// active. The button's look is offered as the Btn properties and its mouse
// events as the OnButton events, with the edit as Sender.
#pragma once

#include "components/PlusEdit97.h"
#include "toolbar97/ToolbarButton97.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace vantrel {

class TSideButtonFrame;

using toolbar97::TButtonLayout;
using toolbar97::TNumGlyphs;
using toolbar97::TToolbarButton97;
using vcl::TMouseButton;
using vcl::TMouseEvent;
using vcl::TMouseMoveEvent;
using vcl::TShiftState;

class VANTREL_API TCustomLinkEdit97 : public TPlusEdit97 {
    VCL_CLASS(TCustomLinkEdit97)
public:
    explicit TCustomLinkEdit97(vcl::TComponent* AOwner);
    ~TCustomLinkEdit97() override;

    /// The formatting rectangle: the client area left of the strip, or the
    /// whole client width while the button is hidden. Needs the window.
    void SetEditRect();
    /// Shows or hides the button and the strip together; runs in full also for
    /// the current value.
    void SetBtnVisible(bool Value);
    void BtnUp() { FButton->SetDown(false); }
    /// Down stays only while BtnAllowDown is True.
    void BtnDown() { FButton->SetDown(true); }
    /// Has the border and the frame around the button painted now, in the
    /// active or the inactive look as the state asks for.
    void RedrawButton();

    bool GetBtnAllowDown() const { return FBtnAllowDown; }
    /// Puts the button in group 1 (True) or 0 (False).
    void SetBtnAllowDown(bool Value);
    std::string GetBtnCaption() const { return FButton->GetCaption(); }
    void SetBtnCaption(const std::string& Value) { FButton->SetCaption(Value); }
    vcl::TBitmap* GetBtnGlyph() const { return FButton->GetGlyph(); }
    void SetBtnGlyph(vcl::TBitmap* Value) { FButton->SetGlyph(Value); }
    TButtonLayout GetBtnLayout() const { return FButton->GetLayout(); }
    void SetBtnLayout(TButtonLayout Value) { FButton->SetLayout(Value); }
    int GetBtnMargin() const { return FButton->GetMargin(); }
    void SetBtnMargin(int Value) { FButton->SetMargin(Value); }
    vcl::TBitmap* GetBtnMask() const { return FButton->GetGlyphMask(); }
    void SetBtnMask(vcl::TBitmap* Value) { FButton->SetGlyphMask(Value); }
    TNumGlyphs GetBtnNumGlyphs() const { return FButton->GetNumGlyphs(); }
    void SetBtnNumGlyphs(TNumGlyphs Value) { FButton->SetNumGlyphs(Value); }
    int GetBtnSpacing() const { return FButton->GetSpacing(); }
    void SetBtnSpacing(int Value) { FButton->SetSpacing(Value); }
    int GetBtnWidth() const { return FButton->GetWidth(); }
    /// Places the button with the new width and makes the window again; the
    /// strip and the minimum width follow at the size notification. The
    /// lower-case w is meant: code written for this control calls it so.
    void SetBtnwidth(int Value);

    TNotifyEvent OnButtonClick;
    TNotifyEvent OnButtonDblClick;
    TNotifyEvent OnButtonMouseEnter;
    TNotifyEvent OnButtonMouseExit;
    TMouseEvent OnButtonMouseDown;
    TMouseEvent OnButtonMouseUp;
    TMouseMoveEvent OnButtonMouseMove;

protected:
    /// CreateWnd, CMEnter and WMKillFocus call the platform edit's
    /// handlers (TCustomEdit, TEdit97) by name, past TPlusEdit97: meant, the
    /// side button wants the plain edit's reaction there and no enhanced one.
    void CreateWnd() override;

    /// Bound to the side button's events.
    void ButtonClick(vcl::TObject* Sender);
    void ButtonDblClick(vcl::TObject* Sender);
    void ButtonMouseDown(vcl::TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ButtonMouseEnter(vcl::TObject* Sender);
    void ButtonMouseExit(vcl::TObject* Sender);
    void ButtonMouseMove(vcl::TObject* Sender, TShiftState Shift, int X, int Y);
    void ButtonMouseUp(vcl::TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    void WMSetCursor(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    /// The frame's look: active on a designer, and while the button shows,
    /// focused or (mbEasyStyle) with the pointer over the edit.
    bool FrameActive();
    /// The border, then the frame around the button over it.
    void PaintNonClient(win::HDC DC) override;

private:
    TToolbarButton97* FButton = nullptr;
    /// The button's place, the strip beside it and the frame around it.
    std::unique_ptr<TSideButtonFrame> FFrame;
    bool FBtnAllowDown = false;
    bool FBtnVisible = true;
};

/// The edit with a side button as the form designer offers it.
class VANTREL_API TLinkEdit97 : public TCustomLinkEdit97 {
    VCL_CLASS(TLinkEdit97)
public:
    explicit TLinkEdit97(vcl::TComponent* AOwner) : TCustomLinkEdit97(AOwner) {}
};

} // namespace vantrel
