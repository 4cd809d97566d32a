// SPDX-License-Identifier: MIT
// The flat toolbar button: a windowless control painted by its parent, flat
// until the pointer is over it, raised while hot, sunken while held or down.
// It can stay down in a group of buttons (GroupIndex) and repeat its click
// while held (Repeating).
#pragma once

#include "vcl/Buttons.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace toolbar97 {

using vcl::TColor;
using vcl::TMessage;
using vcl::TMouseButton;
using vcl::TNotifyEvent;
using vcl::TRect;
using vcl::TShiftState;

/// Where the glyph sits relative to the caption: the class library's type.
using vcl::blGlyphBottom;
using vcl::blGlyphLeft;
using vcl::blGlyphRight;
using vcl::blGlyphTop;
using vcl::TButtonLayout;

class TGlyphCache;

/// How many images the glyph bitmap holds side by side, 1 to 4: up, disabled,
/// down (while held) and exclusive (while Down).
using vcl::TNumGlyphs;

class VANTREL_API TToolbarButton97 : public vcl::TGraphicControl {
    VCL_CLASS(TToolbarButton97)
public:
    explicit TToolbarButton97(vcl::TComponent* AOwner);
    ~TToolbarButton97() override;

    /// The bitmap object stays the button's; its handle may be replaced
    /// (GetGlyph()->SetHandle(...)) and the button follows. The bottom-left
    /// pixel's colour is transparent.
    vcl::TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetGlyph(vcl::TBitmap* Value);
    /// A mask of the same size as the glyph: where it is white the glyph is
    /// transparent, where it is black the glyph is drawn. While empty, the
    /// glyph's transparent colour decides.
    vcl::TBitmap* GetGlyphMask() const { return FGlyphMask.get(); }
    void SetGlyphMask(vcl::TBitmap* Value);
    TNumGlyphs GetNumGlyphs() const { return FNumGlyphs; }
    /// Values outside 1..4 are brought into that range.
    void SetNumGlyphs(TNumGlyphs Value);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    /// Pixels between the edge and the glyph (or caption); -1 centres the pair.
    int GetMargin() const { return FMargin; }
    void SetMargin(int Value);
    /// Pixels between glyph and caption; -1 spreads them evenly.
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int Value);

    /// Down stays only for a button in a group (GroupIndex other than 0). A
    /// button that goes down releases the others of its group; without
    /// AllowAllUp a down button is released only that way.
    bool GetDown() const { return FDown; }
    void SetDown(bool Value);
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool GetAllowAllUp() const { return FAllowAllUp; }
    /// Applies to the whole group, as the group shares one rule.
    void SetAllowAllUp(bool Value);

    /// Take or drop the hot (hover) look, raising OnMouseEnter or OnMouseExit
    /// when the state changes. MouseLeft does nothing while the button is held.
    void MouseEntered();
    void MouseLeft();
    bool GetMouseInControl() const { return FMouseInControl; }
    /// Whether the left mouse button is held on this button.
    bool GetPressed() const { return FMouseIsDown; }

    /// Auto-repeat, read at the moment they matter: Repeating at the press (a
    /// click at once, then the timer) and at the release (True: no click).
    /// Plain public fields on purpose: code written for this button sets them
    /// directly, and nothing has to happen when they change.
    bool Repeating = false;
    int RepeatDelay = 400;    // ms before the first repeated click
    int RepeatInterval = 100; // ms between the following ones

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Every double click raises OnDblClick (its press is a press as any other).
    void WMLButtonDblClk(TMessage& Message) override;

    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

private:
    friend struct TRepeatTimers;
    void GlyphChanged();
    void UpdateExclusive();
    void StartTimer(int Elapse);
    void StopTimer();
    void TimerExpired();
    void EndPress();
    bool PointerInside();
    /// The four images and the layout, in ButtonPaint.cpp.
    void PaintButton(win::HDC DC);

    std::unique_ptr<vcl::TBitmap> FGlyph;
    std::unique_ptr<vcl::TBitmap> FGlyphMask;
    /// The images prepared from Glyph and GlyphMask, made when first painted.
    std::unique_ptr<TGlyphCache> FGlyphCache;
    /// The caption's size in the font, measured when first painted.
    win::SIZE FTextSize{-1, -1};
    TNumGlyphs FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    bool FMouseIsDown = false; // left button held since a press on this button
    bool FPointerInside = false;
    bool FRepeatStarted = false; // the first repeat (after RepeatDelay) has fired
    std::uintptr_t FTimerId = 0;
};

} // namespace toolbar97
