// SPDX-License-Identifier: MIT
// The glyph and caption of the bit button and the speed button: the images a
// glyph holds, the disabled look made from the first one, and their layout.
#pragma once

#include "vcl/Buttons.h"

namespace vcl::detail {

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
    TNumGlyphs GetNumGlyphs() const { return FNumGlyphs; }
    /// 1 to 4; anything else is refused with EPropertyError.
    void SetNumGlyphs(TNumGlyphs Value);

    /// Draws the glyph for State and the caption into Client, laid out as the
    /// classic buttons do, everything moved by Offset (pressed buttons); the
    /// caption wraps with WordWrap. Returns the caption's rectangle.
    TRect Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
               TButtonLayout Layout, int Margin, int Spacing, TButtonState State, bool WordWrap);

    /// Raised when the glyph or NumGlyphs changes.
    TNotifyEvent OnChange;

private:
    win::SIZE ImageSize() const;
    void DrawImage(TCanvas* Canvas, int X, int Y, TButtonState State);

    std::unique_ptr<TBitmap> FGlyph;
    TNumGlyphs FNumGlyphs = 1;
};

/// The glyph of a bit button kind, drawn for this library; empty for bkCustom.
void LoadKindGlyph(TBitBtnKind Kind, TBitmap* Glyph);

} // namespace vcl::detail
