// The flat button's images, cut out of its glyph bitmap once and kept ready
// to be blitted with a colour key (internal to the button).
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
};

class TGlyphCache {
public:
    // The image for a state, made on first use; nullptr for an empty glyph.
    // The embossed image of the disabled state follows the system colours.
    const TPreparedImage* Image(const vcl::TBitmap& Glyph, const vcl::TBitmap& Mask, TNumGlyphs NumGlyphs,
                                TGlyphState State);
    // Width and height of one image of the glyph (0 x 0 for none).
    static win::SIZE GlyphSize(const vcl::TBitmap& Glyph, TNumGlyphs NumGlyphs);

private:
    std::array<std::unique_ptr<TPreparedImage>, 4> FImages;
    win::COLORREF FEmbossLight = 0;
    win::COLORREF FEmbossDark = 0;
};

} // namespace toolbar97
