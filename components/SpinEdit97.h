// SPDX-License-Identifier: MIT
// The spin edit: the numeric edit with a spin button pair inside its right
// edge. The buttons and the Up and Down keys step Value by Increment; a white
// strip keeps the text off the pair, and a frame drawn over the border around
// the pair shows whether the edit is active.
#pragma once

#include "components/NumEdit97.h"
#include "components/Spin97.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace vantrel {

class TSideButtonFrame;

class VANTREL_API TSpinEdit97 : public TNumEdit97 {
    VCL_CLASS(TSpinEdit97)
public:
    explicit TSpinEdit97(vcl::TComponent* AOwner);
    ~TSpinEdit97() override;

    /// The Up and Down groups are the embedded pair's.
    std::string GetUpCaption() { return FButton->GetUpCaption(); }
    void SetUpCaption(const std::string& Value) { FButton->SetUpCaption(Value); }
    vcl::TBitmap* GetUpGlyph() const { return FButton->GetUpGlyph(); }
    void SetUpGlyph(vcl::TBitmap* Value) { FButton->SetUpGlyph(Value); }
    TButtonLayout GetUpLayout() const { return FButton->GetUpLayout(); }
    void SetUpLayout(TButtonLayout Value) { FButton->SetUpLayout(Value); }
    int GetUpMargin() const { return FButton->GetUpMargin(); }
    void SetUpMargin(int Value) { FButton->SetUpMargin(Value); }
    vcl::TBitmap* GetUpMask() const { return FButton->GetUpMask(); }
    void SetupMask(vcl::TBitmap* Value) { FButton->SetUpMask(Value); }
    TNumGlyphs GetUpNumGlyphs() const { return FButton->GetUpNumGlyphs(); }
    void SetUpNumGlyphs(TNumGlyphs Value) { FButton->SetUpNumGlyphs(Value); }
    int GetUpSpacing() const { return FButton->GetUpSpacing(); }
    void SetUpSpacing(int Value) { FButton->SetUpSpacing(Value); }

    std::string GetDownCaption() { return FButton->GetDownCaption(); }
    void SetDownCaption(const std::string& Value) { FButton->SetDownCaption(Value); }
    vcl::TBitmap* GetDownGlyph() const { return FButton->GetDownGlyph(); }
    void SetDownGlyph(vcl::TBitmap* Value) { FButton->SetDownGlyph(Value); }
    TButtonLayout GetDownLayout() const { return FButton->GetDownLayout(); }
    void SetDownLayout(TButtonLayout Value) { FButton->SetDownLayout(Value); }
    int GetDownMargin() const { return FButton->GetDownMargin(); }
    void SetDownMargin(int Value) { FButton->SetDownMargin(Value); }
    vcl::TBitmap* GetDownMask() const { return FButton->GetDownMask(); }
    void SetDownMask(vcl::TBitmap* Value) { FButton->SetDownMask(Value); }
    TNumGlyphs GetDownNumGlyphs() const { return FButton->GetDownNumGlyphs(); }
    void SetDownNumGlyphs(TNumGlyphs Value) { FButton->SetDownNumGlyphs(Value); }
    int GetDownSpacing() const { return FButton->GetDownSpacing(); }
    void SetDownSpacing(int Value) { FButton->SetDownSpacing(Value); }

    double GetIncrement() const { return FButton->GetIncrement(); }
    void SetIncrement(double Value);
    int GetSpinWidth() const { return FButton->GetWidth(); }
    /// Re-places the pair and re-creates the window; the strip follows at the
    /// next size change.
    void SetSpinWidth(int Value);
    TSpin97Kind GetSpinKind() const { return FButton->GetKind(); }
    void SetSpinKind(TSpin97Kind Value);
    int GetRepeatAcceleration() const { return FButton->GetRepeatAcceleration(); }
    void SetRepeatAcceleration(int Value) { FButton->SetRepeatAcceleration(Value); }
    int GetRepeatMaxFactor() const { return FButton->GetRepeatMaxFactor(); }
    void SetRepeatMaxFactor(int Value) { FButton->SetRepeatMaxFactor(Value); }
    using TNumEdit97::GetWheelPolicy;
    using TNumEdit97::SetWheelPolicy;

    /// The pair's click handlers, hooked through the virtual table so that an
    /// override is the one called. Read-only: a beep and no step.
    virtual void UpClick(vcl::TObject* Sender);
    virtual void DownClick(vcl::TObject* Sender);

protected:
    void CreateWnd() override;
    /// Up and Down step first, whatever Shift holds; the key goes on unchanged.
    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    /// Keeps the text left of the separator strip.
    void SetEditRect();
    /// Has the border and the frame around the pair painted now, in the look
    /// the state asks for: the handlers call it after changing the state.
    void RedrawButton();
    /// The frame's look: active on a designer, while focused, and in
    /// mbEasyStyle while the pointer is over the edit.
    bool FrameActive();
    /// The border, then the frame around the pair over it.
    void PaintNonClient(win::HDC DC) override;
    /// The pair's OnMouseEnter: the entered button drops its hover look, the
    /// frame shows the active state instead.
    void ButtonMouseEnter(vcl::TObject* Sender);

    void WMSize(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    /// Dropped while ReadOnly.
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    /// A notch steps as an arrow key does: by Increment, ten times that with
    /// Ctrl, a tenth with Shift.
    void WMMouseWheel(TMessage& Message) override;

private:
    /// Adds Amount to Value through the accessors; read-only: a beep instead.
    void Step(double Amount);

    /// Cleared first on destruction: layout and frame then do nothing.
    TSpin97* FButton = nullptr;
    /// The pair's place, the strip beside it and the frame around it.
    std::unique_ptr<TSideButtonFrame> FFrame;
};

} // namespace vantrel
