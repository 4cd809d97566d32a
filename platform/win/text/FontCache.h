// SPDX-License-Identifier: MIT
// Internal to the graphics side: logical fonts matched through fontconfig and
// rendered by FreeType, with a cache of matched faces and rendered glyphs.
#pragma once

#include "win/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _FcConfig;

namespace win::gdi {

_FcConfig* FontConfig();

// One rendered glyph: 8-bit coverage, placed relative to the pen position on
// the baseline (Left to the right, Top above the baseline).
struct TGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Advance = 0;
    std::vector<std::uint8_t> Alpha;
};

class TFaceFile; // an open FreeType face, shared by its sizes

// A matched face at one pixel size and style. Metrics are in pixels.
class TSizedFace {
public:
    int Height = 0; // Ascent + Descent: the cell height
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    int Weight = 400;
    bool Italic = false;
    int UnderlinePos = 1; // rows below the baseline
    int UnderlineThickness = 1;
    int StrikeoutPos = 3; // rows above the baseline
    int PixelSize = 0;    // em
    std::string Family;
    std::string File;

    ~TSizedFace();

    // The glyph of CodePoint, rendered on first use. The reference holds
    // until the next call, or for as long as a TPin of this face lives.
    const TGlyph& Glyph(char32_t CodePoint);
    // Keeps every glyph returned while it lives (a run of text placed before
    // it is drawn).
    class TPin {
    public:
        explicit TPin(TSizedFace& Face) : FFace(Face) { ++FFace.FPinned; }
        ~TPin() { --FFace.FPinned; }
        TPin(const TPin&) = delete;
        TPin& operator=(const TPin&) = delete;

    private:
        TSizedFace& FFace;
    };
    static constexpr std::size_t MaxKeptGlyphs = 2048; // besides ASCII
    std::size_t KeptGlyphs() const { return FGlyphs.size(); }
    int Advance(char32_t CodePoint) { return Glyph(CodePoint).Advance; }
    // The face's own index of CodePoint; 0 when it has none (drawing then
    // borrows the glyph from another face).
    unsigned GlyphIndex(char32_t CodePoint) const;

private:
    friend std::shared_ptr<TSizedFace> MakeSizedFace(std::shared_ptr<TFaceFile>, long Em26_6, int CellHeight,
                                                     bool Bold, bool Italic);
    TGlyph Render(char32_t CodePoint);
    bool RenderFrom(TFaceFile& File, void* Size, unsigned GlyphIndex, TGlyph& Out);
    TSizedFace* Fallback(char32_t CodePoint);

    std::shared_ptr<TFaceFile> FFace;
    void* FSize = nullptr; // FT_Size owned by the face
    long FEm26_6 = 0;
    bool FSynthBold = false;
    bool FSynthItalic = false;
    int FPinned = 0;
    std::array<std::unique_ptr<TGlyph>, 128> FAscii;
    std::unordered_map<char32_t, TGlyph> FGlyphs;
    std::unordered_map<std::string, std::shared_ptr<TSizedFace>> FFallbacks; // by file
};

// The face for a logical font (lfHeight sign convention: negative = em size,
// positive = cell height, 0 = a 13-pixel cell). Never nullptr: when no font can
// be opened at all, a face without glyphs (every advance 0) stands in.
std::shared_ptr<TSizedFace> ResolveFont(const LOGFONT& Font);

} // namespace win::gdi
