// SPDX-License-Identifier: MIT
// TButtonGlyph: the pictures and the layout shared by the glyph buttons.
#include "vcl/buttons/ButtonGlyph.h"

#include "vcl/Exceptions.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

#include <string>

namespace vcl::detail {

// Holds a bitmap used as a strip of one to four equal images and draws one of them with a caption
// for the owning button. A change to the bitmap or the image count reaches the owner through
// OnChange, which may be unset. Draw measures the caption, works out margin and spacing along the
// layout direction and gives the glyph's place to DrawImage, which picks the image for the state.
// Both take the size from ImageSize, so an empty bitmap takes no room.
TButtonGlyph::TButtonGlyph() : FGlyph(std::make_unique<TBitmap>()) {
    FGlyph->OnChange = [this](TObject*) {
        if (OnChange) OnChange(nullptr);
    };
}

TButtonGlyph::~TButtonGlyph() {
    FGlyph->OnChange = nullptr;
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
    // ImageSize divides by this number, so 0 must never be stored.
    if (Value < 1 || Value > 4) throw EPropertyError("NumGlyphs is 1 to 4, not " + std::to_string(Value));
    if (FNumGlyphs == Value) return;
    FNumGlyphs = Value;
    if (OnChange) OnChange(nullptr);
}

win::SIZE TButtonGlyph::ImageSize() const {
    if (FGlyph->GetEmpty()) return win::SIZE{0, 0};
    // A 64 by 16 strip with NumGlyphs 4 gives 16 by 16; columns left over by an uneven division
    // are not drawn.
    return win::SIZE{FGlyph->GetWidth() / FNumGlyphs, FGlyph->GetHeight()};
}

void TButtonGlyph::DrawImage(TCanvas* Canvas, int X, int Y, TButtonState State) {
    const win::SIZE Size = ImageSize();
    if (Size.cx <= 0 || Size.cy <= 0) return;
    // Up, disabled, clicked, down; a state without its own image uses the first,
    // except disabled, which is made from the first as an engraved shape.
    const int Wanted = State == bsUp ? 0 : State == bsDisabled ? 1 : State == bsDown ? 2 : 3;
    const bool Engrave = State == bsDisabled && FNumGlyphs < 2;
    // With two images, bsDown wants 2 and falls back to 0, while bsDisabled finds its own at 1.
    const int Index = Wanted < FNumGlyphs ? Wanted : 0;
    const TColor Transparent = FGlyph->GetTransparentColor();
    const win::HDC DC = Canvas->GetHandle();
    const win::COLORREF Light = ColorToRGB(clBtnHighlight);
    const win::COLORREF Dark = ColorToRGB(clBtnShadow);
    if (Engrave) {
        // Every pixel that is neither transparent nor white: a light copy one
        // pixel down and right, then the dark shape itself.
        for (int Pass = 0; Pass < 2; ++Pass)
            for (int Row = 0; Row < Size.cy; ++Row)
                for (int Col = 0; Col < Size.cx; ++Col) {
                    const TColor P = FGlyph->GetPixel(Col, Row);
                    if (P == Transparent || ColorToRGB(P) == 0xFFFFFF) continue;
                    // The light pass is complete before the dark one starts, so dark wins where
                    // they overlap.
                    if (Pass == 0)
                        win::SetPixel(DC, X + Col + 1, Y + Row + 1, Light);
                    else
                        win::SetPixel(DC, X + Col, Y + Row, Dark);
                }
        return;
    }
    const int Left = Index * Size.cx;
    for (int Row = 0; Row < Size.cy; ++Row)
        for (int Col = 0; Col < Size.cx; ++Col) {
            const TColor P = FGlyph->GetPixel(Left + Col, Row);
            if (P != Transparent) win::SetPixel(DC, X + Col, Y + Row, ColorToRGB(P));
        }
}

TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                         TButtonLayout Layout, int Margin, int Spacing, TButtonState State, bool WordWrap) {
    const win::SIZE Glyph = ImageSize();
    const int ClientW = Client.right - Client.left, ClientH = Client.bottom - Client.top;
    // The client width is the limit for wrapping. DT_CALCRECT makes the call measure without
    // drawing, and the height comes back in bottom.
    TRect TextBounds = Rect(0, 0, ClientW, 0);
    if (!Caption.empty())
        win::DrawText(Canvas->GetHandle(), Caption.c_str(), static_cast<int>(Caption.size()), &TextBounds,
                      win::DT_CALCRECT |
                          (WordWrap ? win::DT_WORDBREAK | win::DT_CENTER : win::DT_SINGLELINE));
    // With nothing measured the rectangle still holds the client width, so an empty caption is
    // given 0 here.
    const int TextW = Caption.empty() ? 0 : TextBounds.right - TextBounds.left;
    const int TextH = Caption.empty() ? 0 : TextBounds.bottom - TextBounds.top;
    const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;

    // Centred across the layout direction.
    TPoint GlyphPos{(ClientW - Glyph.cx + 1) / 2, (ClientH - Glyph.cy + 1) / 2};
    TPoint TextPos{(ClientW - TextW + 1) / 2, (ClientH - TextH + 1) / 2};
    // With one part missing there is no gap, and a Spacing of -1 is gone too, so a Margin of -1
    // centres the other part.
    if (Caption.empty() || Glyph.cx == 0) Spacing = 0;
    // No window is wider than this; the sums below stay within an int.
    Margin = std::min(Margin, win::MaxWindowSize);
    Spacing = std::min(Spacing, win::MaxWindowSize);
    const int Room = Horizontal ? ClientW : ClientH;
    const int GlyphLen = Horizontal ? Glyph.cx : Glyph.cy;
    const int TextLen = Horizontal ? TextW : TextH;
    // In a room of 100 with a glyph of 16 and text of 36, both at -1 give 48 / 3 = 16 for each; a
    // Spacing of 4 gives a Margin of (100 - 56 + 1) / 2 = 22.
    if (Margin == -1) {
        if (Spacing == -1) {
            Margin = (Room - (GlyphLen + TextLen)) / 3;
            Spacing = Margin;
        } else {
            Margin = (Room - (GlyphLen + Spacing + TextLen) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // With Margin 10 in a room of 100, glyph 16 and text 36: (100 - 26 - 36) / 2 = 19, which
        // puts the text midway between glyph and far edge.
        Spacing = (Room - (Margin + GlyphLen) - TextLen) / 2;
    }
    switch (Layout) {
    case blGlyphLeft:
        GlyphPos.x = Margin;
        TextPos.x = GlyphPos.x + Glyph.cx + Spacing;
        break;
    case blGlyphRight:
        GlyphPos.x = ClientW - Margin - Glyph.cx;
        TextPos.x = GlyphPos.x - Spacing - TextW;
        break;
    case blGlyphTop:
        GlyphPos.y = Margin;
        TextPos.y = GlyphPos.y + Glyph.cy + Spacing;
        break;
    case blGlyphBottom:
        GlyphPos.y = ClientH - Margin - Glyph.cy;
        TextPos.y = GlyphPos.y - Spacing - TextH;
        break;
    }
    const int DX = Client.left + Offset.x, DY = Client.top + Offset.y;
    DrawImage(Canvas, GlyphPos.x + DX, GlyphPos.y + DY, State);

    TRect TextRect = Rect(TextPos.x + DX, TextPos.y + DY, TextPos.x + DX + TextW, TextPos.y + DY + TextH);
    if (Caption.empty()) return TextRect;
    Canvas->GetBrush()->SetStyle(bsClear);
    // The wrapping must match the measuring call above, or the text would not fit TextRect.
    const win::UINT Flags =
        win::DT_CENTER | win::DT_NOCLIP | (WordWrap ? win::DT_WORDBREAK : win::DT_SINGLELINE);
    TRect T = TextRect;
    // The highlight copy goes one pixel down and right, then the shared call below writes the
    // shadow text over it. The canvas font keeps clBtnShadow afterwards.
    if (State == bsDisabled) {
        win::OffsetRect(&T, 1, 1);
        Canvas->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(Canvas->GetHandle(), Caption.c_str(), static_cast<int>(Caption.size()), &T, Flags);
        win::OffsetRect(&T, -1, -1);
        Canvas->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(Canvas->GetHandle(), Caption.c_str(), static_cast<int>(Caption.size()), &T, Flags);
    return TextRect;
}

} // namespace vcl::detail
