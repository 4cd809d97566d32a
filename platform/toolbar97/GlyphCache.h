// SPDX-License-Identifier: MIT
// The flat button's images, cut out of its glyph bitmap once and kept ready
// to be blitted with a colour key, and whole faces with the image already on
// them, kept ready to be copied (internal to the button).
#pragma once

#include "toolbar97/ToolbarButton97.h"
#include "win/Windows.h"

#include <array>
#include <memory>

namespace toolbar97 {

enum TGlyphState { gsUp, gsDisabled, gsDown, gsExclusive };

// One prepared image in a memory DC; pixels of colour Key are transparent.
struct TPreparedImage {
    TPreparedImage() = default;
    TPreparedImage(const TPreparedImage&) = delete;
    TPreparedImage& operator=(const TPreparedImage&) = delete;
    ~TPreparedImage();

    win::HDC Dc = nullptr;
    win::HBITMAP Bitmap = nullptr;
    win::HGDIOBJ OldBitmap = nullptr;
    int Width = 0;
    int Height = 0;
    win::COLORREF Key = 0;
    unsigned Serial = 0; // tells a remade image from the one before it
};

class TGlyphCache {
public:
    // The image for a state, made on first use; nullptr for an empty glyph.
    // The embossed image of the disabled state follows the system colours.
    const TPreparedImage* Image(const vcl::TBitmap& Glyph, const vcl::TBitmap& Mask, TNumGlyphs NumGlyphs,
                                TGlyphState State);
    // A face of Size in colour Face with the state's image at At, which lies
    // inside it: the picture the face fill and the keyed blit of the image
    // make together, so that a paint copies it instead of testing every glyph
    // pixel against the key. nullptr for an empty glyph or a face too large to keep.
    const TPreparedImage* Face(const vcl::TBitmap& Glyph, const vcl::TBitmap& Mask, TNumGlyphs NumGlyphs,
                               TGlyphState State, win::SIZE Size, win::COLORREF Face, win::POINT At);
    // Width and height of one image of the glyph (0 x 0 for none).
    static win::SIZE GlyphSize(const vcl::TBitmap& Glyph, TNumGlyphs NumGlyphs);

private:
    struct TFaceSlot {
        std::unique_ptr<TPreparedImage> Image;
        unsigned From = 0; // Serial of the keyed image it was made of
        win::SIZE Size{};
        win::COLORREF Face = 0;
        win::POINT At{};
    };
    std::array<std::unique_ptr<TPreparedImage>, 4> FImages;
    std::array<TFaceSlot, 4> FFaces;
    unsigned FSerial = 0;
    win::COLORREF FEmbossLight = 0;
    win::COLORREF FEmbossDark = 0;
};

} // namespace toolbar97
