// SPDX-License-Identifier: MIT
// Painting of the flat button: face, edge, glyph and caption.
#include "toolbar97/GlyphCache.h"
#include "toolbar97/ToolbarButton97.h"
#include "win/Bitmap.h"
#include "win/Windows.h"

#include <unordered_set>
#include <vector>

namespace toolbar97 {

using namespace vcl;

namespace {

// Paints a flat button by turning a glyph strip into ready pictures and copying them. PaintButton
// derives the look from the mouse, down and enabled flags, places glyph and caption with
// CalcLayout, and asks TGlyphCache for the picture of that state. Image cuts the picture out of
// the strip, embosses it if needed and gives it a key colour; Face lays it on a filled background,
// so that a small button needs a single copy. Both keep one result per state, and a serial number
// ties a face to the image it was built from.
constexpr std::uint32_t WhitePixel = 0x00FFFFFF;

// Pixels that a disabled glyph shows embossed: the dark ones. Light pixels
// would vanish against the button face anyway.
bool IsDark(std::uint32_t Pixel) {
    int R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
    // The weights add up to 100, hence the factor on the limit. Pure green gives 15045 and counts
    // as dark, yellow gives 22695 and does not; a grey of exactly 192 is already light.
    return R * 30 + G * 59 + B * 11 < 192 * 100;
}

// One image of the glyph as pixels with an opacity flag each.
struct TCutImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::vector<bool> Opaque;
};

TCutImage CutImage(const win::TDib& Glyph, const win::TDib* Mask, std::uint32_t TransparentPixel, int Index,
                   int ImageWidth) {
    TCutImage Out;
    Out.Width = ImageWidth;
    Out.Height = Glyph.Height;
    Out.Pixels.resize(static_cast<std::size_t>(Out.Width) * Out.Height);
    Out.Opaque.resize(Out.Pixels.size());
    for (int Y = 0; Y < Out.Height; ++Y)
        for (int X = 0; X < Out.Width; ++X) {
            // The images lie side by side in the strip: with 16-pixel images, column 3 of image 2
            // is strip column 35.
            int SX = Index * ImageWidth + X;
            std::uint32_t P = Glyph.At(SX, Y) & 0xFFFFFF;
            // Where the mask reaches, it alone decides, white meaning transparent. Without a mask,
            // or beyond its edges, the transparent colour decides.
            bool Opaque;
            if (Mask && SX < Mask->Width && Y < Mask->Height)
                Opaque = (Mask->At(SX, Y) & 0xFFFFFF) != WhitePixel;
            else
                Opaque = P != TransparentPixel;
            std::size_t I = static_cast<std::size_t>(Y) * Out.Width + X;
            Out.Pixels[I] = P;
            Out.Opaque[I] = Opaque;
        }
    return Out;
}

// The disabled look: the dark shape in the highlight colour one pixel down and
// right, then in the shadow colour on top at its own place.
TCutImage Emboss(const TCutImage& Up, std::uint32_t Light, std::uint32_t Dark) {
    TCutImage Out;
    // The extra column and row take the highlight of the last source pixels, so the result is
    // larger than the image the layout was computed for.
    Out.Width = Up.Width + 1;
    Out.Height = Up.Height + 1;
    Out.Pixels.assign(static_cast<std::size_t>(Out.Width) * Out.Height, 0);
    Out.Opaque.assign(Out.Pixels.size(), false);
    auto Put = [&Out](int X, int Y, std::uint32_t P) {
        std::size_t I = static_cast<std::size_t>(Y) * Out.Width + X;
        Out.Pixels[I] = P;
        Out.Opaque[I] = true;
    };
    // The passes must not be merged: the shadow has to overwrite highlights that fall on it. Dark
    // pixels at (0,0) and (1,1) first put highlights at (1,1) and (2,2); the second pass then
    // covers (1,1), leaving only (2,2) light.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Y = 0; Y < Up.Height; ++Y)
            for (int X = 0; X < Up.Width; ++X) {
                std::size_t I = static_cast<std::size_t>(Y) * Up.Width + X;
                if (!Up.Opaque[I] || !IsDark(Up.Pixels[I])) continue;
                if (Pass == 0)
                    Put(X + 1, Y + 1, Light);
                else
                    Put(X, Y, Dark);
            }
    return Out;
}

// Pixels in a memory DC of their own.
std::unique_ptr<TPreparedImage> MakeImage(const win::TDib& Dib, win::COLORREF Key) {
    auto Image = std::make_unique<TPreparedImage>();
    Image->Bitmap = win::CreateBitmapFromDib(Dib);
    Image->Dc = win::CreateCompatibleDC(nullptr);
    // Returning here destroys the half-built image, whose destructor frees whichever of the two
    // handles was made.
    if (!Image->Bitmap || !Image->Dc) return nullptr;
    Image->OldBitmap = win::SelectObject(Image->Dc, Image->Bitmap);
    Image->Width = Dib.Width;
    Image->Height = Dib.Height;
    Image->Key = Key;
    return Image;
}

// Faces kept whole are small (spin and side buttons); a larger one is painted
// the plain way rather than held in memory.
constexpr long MaxKeptFacePixels = 64 * 64;

std::unique_ptr<TPreparedImage> Prepare(const TCutImage& Cut) {
    // A key colour that no opaque pixel has.
    std::unordered_set<std::uint32_t> Used;
    // Transparent pixels are left out, since they are replaced by the key anyway.
    for (std::size_t I = 0; I < Cut.Pixels.size(); ++I)
        if (Cut.Opaque[I]) Used.insert(Cut.Pixels[I]);
    std::uint32_t Key = 0x00FF00FF;
    // If the first choice is taken, the next value is tried, 0xFF0100 after 0xFF00FF, wrapping
    // within 24 bits. The search ends as long as one 24-bit value is unused.
    while (Used.count(Key))
        Key = (Key + 1) & 0xFFFFFF;

    win::TDib Dib;
    Dib.Width = Cut.Width;
    Dib.Height = Cut.Height;
    Dib.Pixels.resize(Cut.Pixels.size());
    for (std::size_t I = 0; I < Cut.Pixels.size(); ++I)
        Dib.Pixels[I] = Cut.Opaque[I] ? Cut.Pixels[I] : Key;

    return MakeImage(Dib, win::ColorFromPixel(Key));
}

// Where glyph and caption go in a client area of Width x Height.
struct TButtonLayoutResult {
    win::POINT Glyph;
    win::POINT Text;
};

// Margin and Spacing are whatever a user stored, so the sums are taken in 64
// bits and the places kept to the window system's coordinate range.
TButtonLayoutResult CalcLayout(int Width, int Height, win::SIZE GlyphSize, win::SIZE TextSize,
                               TButtonLayout Layout, int AMargin, int ASpacing) {
    TButtonLayoutResult R;
    bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    // Across the layout direction both are centred.
    if (Horizontal) {
        // Adding 1 before halving gives an odd leftover pixel to the near side: a 16-pixel glyph
        // in a height of 23 gets 4 above and 3 below.
        R.Glyph.y = win::ClampWindowCoord((0LL + Height - GlyphSize.cy + 1) / 2);
        R.Text.y = win::ClampWindowCoord((0LL + Height - TextSize.cy + 1) / 2);
    } else {
        R.Glyph.x = win::ClampWindowCoord((0LL + Width - GlyphSize.cx + 1) / 2);
        R.Text.x = win::ClampWindowCoord((0LL + Width - TextSize.cx + 1) / 2);
    }
    const long long Extent = Horizontal ? Width : Height;
    const long long GlyphLen = Horizontal ? GlyphSize.cx : GlyphSize.cy;
    const long long TextLen = Horizontal ? TextSize.cx : TextSize.cy;
    long long Margin = AMargin, Spacing = ASpacing;
    // Spacing separates two things; with one of them missing there is none.
    if (GlyphLen == 0 || TextLen == 0) Spacing = 0;
    // For both values -1 means automatic. With extent 100, glyph 16 and text 40, both automatic
    // gives three gaps of 14. A spacing of 4 alone gives a margin of 41 / 2 = 20.
    if (Margin == -1) {
        if (Spacing == -1) {
            Spacing = (Extent - GlyphLen - TextLen) / 3;
            Margin = Spacing;
        } else {
            Margin = (Extent - (GlyphLen + Spacing + TextLen) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // The text is centred in what the glyph leaves: with extent 100, margin 8, glyph 16 and
        // text 40, there are 18 pixels before the text and 18 after it.
        Spacing = (Extent - (Margin + GlyphLen + TextLen)) / 2;
    }
    long long GlyphAt, TextAt;
    if (Layout == blGlyphLeft || Layout == blGlyphTop) {
        GlyphAt = Margin;
        TextAt = Margin + GlyphLen + Spacing;
    } else {
        // Mirrored case, where the margin counts from the far edge. With extent 100, margin 20,
        // spacing 4, glyph 16 and text 40, the glyph starts at 64 and the text at 20.
        GlyphAt = Extent - Margin - GlyphLen;
        TextAt = GlyphAt - Spacing - TextLen;
    }
    if (Horizontal) {
        R.Glyph.x = win::ClampWindowCoord(GlyphAt);
        R.Text.x = win::ClampWindowCoord(TextAt);
    } else {
        R.Glyph.y = win::ClampWindowCoord(GlyphAt);
        R.Text.y = win::ClampWindowCoord(TextAt);
    }
    return R;
}

// A brush of the colour; system colours use the shared system brushes.
struct TFaceBrush {
    explicit TFaceBrush(TColor Color) {
        // Negative colours carry a system colour index in their low byte. If no shared brush comes
        // back, a solid one is made below.
        if (Color < 0) Brush = win::GetSysColorBrush(Color & 0xFF);
        if (!Brush) {
            Brush = win::CreateSolidBrush(ColorToRGB(Color));
            Owned = true;
        }
    }
    ~TFaceBrush() {
        // Only a brush made here is deleted; the shared ones belong to the system.
        if (Owned) win::DeleteObject(Brush);
    }
    TFaceBrush(const TFaceBrush&) = delete;
    TFaceBrush& operator=(const TFaceBrush&) = delete;
    win::HBRUSH Brush = nullptr;
    bool Owned = false;
};

// Measuring and drawing share this format, so the measured size fits the drawn text.
constexpr win::UINT CaptionFormat = win::DT_SINGLELINE | win::DT_LEFT | win::DT_TOP;

} // namespace

TPreparedImage::~TPreparedImage() {
    if (Dc) {
        // The bitmap has to leave the DC before it is deleted, because GDI does not delete a
        // bitmap that is still selected.
        if (OldBitmap) win::SelectObject(Dc, OldBitmap);
        win::DeleteDC(Dc);
    }
    if (Bitmap) win::DeleteObject(Bitmap);
}

win::SIZE TGlyphCache::GlyphSize(const TBitmap& Glyph, TNumGlyphs NumGlyphs) {
    if (Glyph.GetEmpty() || NumGlyphs < 1) return win::SIZE{0, 0};
    // Columns left over by the division are ignored: a strip 50 wide with 3 images gives 16 each.
    // A strip narrower than its image count gives 0 and counts as no glyph.
    int W = Glyph.GetWidth() / NumGlyphs;
    if (W == 0) return win::SIZE{0, 0};
    return win::SIZE{W, Glyph.GetHeight()};
}

const TPreparedImage* TGlyphCache::Image(const TBitmap& Glyph, const TBitmap& Mask, TNumGlyphs NumGlyphs,
                                         TGlyphState State) {
    win::SIZE Size = GlyphSize(Glyph, NumGlyphs);
    if (Size.cx == 0 || Size.cy == 0) return nullptr;
    // The slot is chosen by State alone. Glyph, Mask and NumGlyphs are not compared with those it
    // was made from, so a cache must not outlive a change of them.
    std::unique_ptr<TPreparedImage>& Slot = FImages[State];
    win::COLORREF Light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    win::COLORREF Dark = win::GetSysColor(win::COLOR_BTNSHADOW);
    bool Embossed = State == gsDisabled && NumGlyphs < 2;
    // Only the embossed image contains system colours, so only it is dropped when they change.
    if (Slot && Embossed && (Light != FEmbossLight || Dark != FEmbossDark)) Slot.reset();
    if (Slot) return Slot.get();

    win::TDib GlyphDib, MaskDib;
    if (!win::GetBitmapDib(Glyph.GetHandle(), GlyphDib)) return nullptr;
    bool HasMask = !Mask.GetEmpty() && win::GetBitmapDib(Mask.GetHandle(), MaskDib);
    std::uint32_t TransparentPixel = win::PixelFromColor(ColorToRGB(Glyph.GetTransparentColor())) & 0xFFFFFF;

    // Images missing from the strip fall back to the first one; gsExclusive tries the gsDown image
    // before that when there are three.
    int Index = 0;
    switch (State) {
    case gsUp: Index = 0; break;
    case gsDisabled: Index = NumGlyphs >= 2 ? 1 : 0; break;
    case gsDown: Index = NumGlyphs >= 3 ? 2 : 0; break;
    case gsExclusive: Index = NumGlyphs >= 4 ? 3 : (NumGlyphs >= 3 ? 2 : 0); break;
    }
    TCutImage Cut = CutImage(GlyphDib, HasMask ? &MaskDib : nullptr, TransparentPixel, Index, Size.cx);
    if (Embossed) {
        FEmbossLight = Light;
        FEmbossDark = Dark;
        Cut = Emboss(Cut, win::PixelFromColor(Light), win::PixelFromColor(Dark));
    }
    Slot = Prepare(Cut);
    // Numbers start at 1, so the 0 in an unused face slot matches no image. If preparing failed,
    // the slot stays empty and the next call tries again.
    if (Slot) Slot->Serial = ++FSerial;
    return Slot.get();
}

const TPreparedImage* TGlyphCache::Face(const TBitmap& Glyph, const TBitmap& Mask, TNumGlyphs NumGlyphs,
                                        TGlyphState State, win::SIZE Size, win::COLORREF Face,
                                        win::POINT At) {
    // The product must not exceed 4096 pixels: 100 x 40 is kept, 100 x 41 is refused and the
    // caller paints step by step.
    if (Size.cx <= 0 || Size.cy <= 0 || static_cast<long>(Size.cx) * Size.cy > MaxKeptFacePixels)
        return nullptr;
    const TPreparedImage* Keyed = Image(Glyph, Mask, NumGlyphs, State);
    // The copy loop below writes without checking bounds, so the image must lie wholly inside the
    // face.
    if (!Keyed || At.x < 0 || At.y < 0 || At.x + Keyed->Width > Size.cx || At.y + Keyed->Height > Size.cy)
        return nullptr;
    TFaceSlot& Slot = FFaces[State];
    // One face is kept per state, and a different image, size, colour or place replaces it. Face
    // is an already resolved colour, so a changed system colour is noticed here too.
    if (Slot.Image && Slot.From == Keyed->Serial && Slot.Size.cx == Size.cx && Slot.Size.cy == Size.cy &&
        Slot.Face == Face && Slot.At.x == At.x && Slot.At.y == At.y)
        return Slot.Image.get();
    Slot.Image.reset();
    win::TDib Ground;
    if (!win::GetBitmapDib(Keyed->Bitmap, Ground)) return nullptr;
    // What the fill and the keyed blit leave: the glyph's pixels where they
    // differ from the key, the face's everywhere else.
    const std::uint32_t KeyPixel = win::PixelFromColor(Keyed->Key);
    win::TDib Dib;
    Dib.Width = Size.cx;
    Dib.Height = Size.cy;
    Dib.Pixels.assign(static_cast<std::size_t>(Size.cx) * Size.cy, win::PixelFromColor(Face));
    for (int Y = 0; Y < Ground.Height; ++Y)
        for (int X = 0; X < Ground.Width; ++X) {
            const std::uint32_t P = Ground.At(X, Y);
            if (P != KeyPixel) Dib.Pixels[static_cast<std::size_t>(At.y + Y) * Size.cx + At.x + X] = P;
        }
    // The key has no effect for a face, because PaintButton copies it whole.
    Slot.Image = MakeImage(Dib, Face);
    Slot.From = Keyed->Serial;
    Slot.Size = Size;
    Slot.Face = Face;
    Slot.At = At;
    return Slot.Image.get();
}

void TToolbarButton97::PaintButton(win::HDC DC) {
    if (!DC) return;
    const int W = GetWidth(), H = GetHeight();
    const bool Enabled = GetEnabled();
    // Dragging the pointer off a pressed button releases its look until it comes back.
    const bool Held = FMouseIsDown && FPointerInside;
    const bool Sunken = Held || FDown;
    const bool Raised = !Sunken && FMouseInControl && Enabled;

    // Font, text colour and background mode are changed below; RestoreDC puts them all back for
    // the caller.
    int Saved = win::SaveDC(DC);
    win::SelectObject(DC, GetFont()->GetHandle());
    std::string Caption = GetCaption();
    // A negative width marks the caption as not measured yet. The size is then kept, with 0 x 0
    // for an empty caption, and later paints skip the measuring.
    if (FTextSize.cx < 0) {
        FTextSize = win::SIZE{0, 0};
        if (!Caption.empty()) {
            win::RECT Calc{0, 0, 0, 0};
            win::DrawText(DC, Caption.c_str(), -1, &Calc, CaptionFormat | win::DT_CALCRECT);
            FTextSize = win::SIZE{Calc.right - Calc.left, Calc.bottom - Calc.top};
        }
    }
    const win::SIZE TextSize = FTextSize;
    win::SIZE GlyphSize = TGlyphCache::GlyphSize(*FGlyph, FNumGlyphs);
    TButtonLayoutResult L = CalcLayout(W, H, GlyphSize, TextSize, FLayout, FMargin, FSpacing);
    // The content of a pressed button moves one pixel down and right.
    const int Shift = Sunken ? 1 : 0;

    const TPreparedImage* Image = nullptr;
    const TPreparedImage* WholeFace = nullptr;
    const win::POINT At{L.Glyph.x + Shift, L.Glyph.y + Shift};
    if (GlyphSize.cx > 0) {
        if (!FGlyphCache) FGlyphCache = std::make_unique<TGlyphCache>();
        // Disabled outranks the rest, and a button being held shows its down image even when it is
        // also FDown.
        TGlyphState State = !Enabled ? gsDisabled : Held ? gsDown : FDown ? gsExclusive : gsUp;
        Image = FGlyphCache->Image(*FGlyph, *FGlyphMask, FNumGlyphs, State);
        // The edge is drawn before the glyph: a face with the glyph on it can
        // stand in for both only where the glyph stays inside the edge.
        const int Ring = Sunken || Raised ? 1 : 0;
        if (Image && At.x >= Ring && At.y >= Ring && At.x + Image->Width <= W - Ring &&
            At.y + Image->Height <= H - Ring)
            WholeFace = FGlyphCache->Face(*FGlyph, *FGlyphMask, FNumGlyphs, State, win::SIZE{W, H},
                                          ColorToRGB(GetColor()), At);
    }

    win::RECT R{0, 0, W, H};
    if (WholeFace) {
        win::BitBlt(DC, 0, 0, W, H, WholeFace->Dc, 0, 0, win::SRCCOPY);
    } else {
        TFaceBrush Face(GetColor());
        win::FillRect(DC, &R, Face.Brush);
    }
    if (Sunken)
        win::DrawEdge(DC, &R, win::BDR_SUNKENOUTER, win::BF_RECT);
    else if (Raised)
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_RECT);
    // A null WholeFace is no failure: the face was filled above, and the glyph goes over the edge
    // here.
    if (Image && !WholeFace)
        win::TransparentBlt(DC, At.x, At.y, Image->Width, Image->Height, Image->Dc, 0, 0, Image->Width,
                            Image->Height, Image->Key);

    if (!Caption.empty()) {
        win::SetBkMode(DC, win::TRANSPARENT);
        win::RECT T{L.Text.x + Shift, L.Text.y + Shift, L.Text.x + Shift + TextSize.cx,
                    L.Text.y + Shift + TextSize.cy};
        if (Enabled) {
            win::SetTextColor(DC, ColorToRGB(GetFont()->GetColor()));
            win::DrawText(DC, Caption.c_str(), -1, &T, CaptionFormat);
        } else {
            // Same look as an embossed glyph: the highlight goes first, one pixel off, so that the
            // shadow text covers it where they overlap.
            win::RECT Light = T;
            win::OffsetRect(&Light, 1, 1);
            win::SetTextColor(DC, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
            win::DrawText(DC, Caption.c_str(), -1, &Light, CaptionFormat);
            win::SetTextColor(DC, win::GetSysColor(win::COLOR_BTNSHADOW));
            win::DrawText(DC, Caption.c_str(), -1, &T, CaptionFormat);
        }
    }
    win::RestoreDC(DC, Saved);
}

} // namespace toolbar97
