// SPDX-License-Identifier: MIT
// Text pixel maps: the readable sources of the package's pictures.
//
// A map is a list of lines. A line "<c> = <colour>" gives the colour of the
// character c (one character, never a blank); "size = <w>x<h>" states the size
// the rows must have; every other non-empty line is one row of pixels, top row
// first, and may hold no blanks. Lines beginning with ';' are comments.
// Colours are the sixteen of the standard palette, by name, and "transparent",
// which only icons can carry.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace respack {

// Every refusal of the tool: bad source text, a picture a format cannot hold,
// a file that cannot be read or written.
class TRespackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

struct TNamedColour {
    const char* Name;
    TRgb Rgb;
};

// The standard 16-colour palette, in the order the 4-bpp pictures store it.
extern const std::array<TNamedColour, 16> StandardPalette;

constexpr int TransparentIndex = -1;

// Palette index of a colour name ("grey" and "gray" both work), TransparentIndex
// for "transparent", or -2 for a name that is not a colour.
int ColourIndex(std::string_view Name);

struct TPixelMap {
    int Width = 0;
    int Height = 0;
    // Palette indices or TransparentIndex, top row first.
    std::vector<std::int8_t> Pixels;

    int At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    bool HasTransparent() const;
};

// SourceName only labels the error messages ("name:line: what").
TPixelMap ParsePixelMap(std::string_view Text, const std::string& SourceName);
TPixelMap LoadPixelMap(const std::filesystem::path& Path);

std::string ReadTextFile(const std::filesystem::path& Path);
// Writes through a temporary file and a rename, so that a failed run never
// leaves a truncated output for the build to pick up.
void WriteBinaryFile(const std::filesystem::path& Path, const std::vector<std::uint8_t>& Bytes);

} // namespace respack
