// SPDX-License-Identifier: MIT
// Buttons with glyphs: the bit button (a push button with a picture and
// standard kinds) and the speed button (a windowless tool button).
#pragma once

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace vcl {

VCL_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
VCL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore,
         bkAll)
VCL_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
VCL_ENUM(TButtonStyle, bsAutoDetect, bsWin31, bsNew)
/// How many images a glyph holds side by side: up, disabled, clicked, down.
using TNumGlyphs = int;

namespace detail {
class TButtonGlyph;
}

// ---- TBitBtn ---------------------------------------------------------------------------

/// A push button with a glyph beside its caption. A Kind other than bkCustom
/// gives the button that kind's caption, glyph, ModalResult and Default or
/// Cancel; bkClose closes the form when clicked.
class VANTREL_API TBitBtn : public TButton {
    VCL_CLASS(TBitBtn)
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    TBitmap* GetGlyph() const;
    void SetGlyph(TBitmap* Value);
    TBitBtnKind GetKind() const;
    void SetKind(TBitBtnKind Value);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    /// Pixels between the edge and the glyph; -1 centres glyph and caption.
    int GetMargin() const { return FMargin; }
    void SetMargin(int Value);
    /// 1 to 4.
    TNumGlyphs GetNumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs Value);
    /// Pixels between the glyph and the caption; -1 centres the caption in what is left.
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// Kept and stored; every style draws in the one look of this library's buttons.
    TButtonStyle GetStyle() const { return FStyle; }
    void SetStyle(TButtonStyle Value) { FStyle = Value; }
    void Click() override;

    /// Whether Caption, Glyph and the kind's other settings are the user's own.
    bool IsCustom() const { return GetKind() == bkCustom; }
    bool IsCustomCaption();

protected:
    void Paint() override;

private:
    std::unique_ptr<detail::TButtonGlyph> FGlyph;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FWordWrap = false;
    TButtonStyle FStyle = bsAutoDetect;
    /// Set while SetKind puts in the kind's own glyph, which keeps the kind.
    bool FSettingKind = false;
};

// ---- TSpeedButton ----------------------------------------------------------------------

/// A windowless button for tool bars. With a GroupIndex it stays down when
/// clicked and lets the others of its group (same parent and GroupIndex) up;
/// AllowAllUp lets a click raise the last one too. Flat buttons show their
/// edge only while the pointer is over them.
class VANTREL_API TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool GetAllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool GetDown() const { return FDown; }
    void SetDown(bool Value);
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* GetGlyph() const;
    void SetGlyph(TBitmap* Value);
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int GetMargin() const { return FMargin; }
    void SetMargin(int Value);
    TNumGlyphs GetNumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs Value);
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int Value);
    /// A flat transparent button leaves its parent's background showing.
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    /// bsUp, bsDown (held), bsExclusive (down in its group) or bsDisabled.
    TButtonState GetState() const { return FState; }
    /// Whether the pointer is over the button.
    bool GetMouseInControl() const { return FMouseInControl; }
    /// Raises OnClick, as a click does; public so that code can press the button.
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Loaded() override;
    void WndProc(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

private:
    /// Lets the other buttons of the group up (CM_BUTTONPRESSED to the parent's controls).
    void UpdateExclusive();
    void SetState(TButtonState Value);

    std::unique_ptr<detail::TButtonGlyph> FGlyph;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FTransparent = true;
    TButtonState FState = bsUp;
    bool FDragging = false;
    bool FMouseInControl = false;
};

} // namespace vcl
