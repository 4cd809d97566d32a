// SPDX-License-Identifier: MIT
// PNG output, for screenshots and for saving pictures in tests, and PNG input
// for pictures a user loads.
#pragma once

#include "win/Bitmap.h"
#include "win/Export.h"
#include "win/Surface.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>

namespace win {

/// Writes the pixels of Area (surface coordinates, clipped to the surface; the
/// whole surface when Area is nullptr) as an 8-bit RGB PNG file. Returns false
/// with a message in Error on an empty area or any I/O or encoder failure; a
/// half-written file is removed.
VANTREL_API bool WritePng(const std::string& Path, const TPixelView& Pixels, const RECT* Area,
                          std::string& Error);
VANTREL_API bool WritePng(const std::string& Path, const TSurface& Surface, const RECT* Area,
                          std::string& Error);
VANTREL_API bool WritePng(const std::string& Path, HBITMAP Bitmap, const RECT* Area, std::string& Error);

/// Whether the file begins with the PNG signature (false when it cannot be read).
VANTREL_API bool IsPngFile(const std::string& Path);
/// Reads a PNG file of any colour type and depth into 24-bit pixels. Partly
/// transparent pixels are laid over the colour of the bottom-left pixel, which
/// glyphs treat as their transparent colour, so the picture keeps its outline.
/// Pictures wider or higher than 32767 pixels are refused, as is anything
/// libpng refuses, with a message in Error.
VANTREL_API bool ReadPngFile(const std::string& Path, TDib& Out, std::string& Error);
/// Decodes PNG data held in memory, any colour type and depth, into 0x00RRGGBB
/// pixels; a picture with transparency (an alpha channel or a tRNS chunk) keeps
/// it in Out.Alpha, unblended. The size is checked against the BMP codec's bounds
/// (MaxBmpSide, MaxBmpPixels) before anything is allocated for the pixels, so
/// data that claims a huge picture is refused cheaply. Errors begin "PNG: ".
VANTREL_API bool ReadPng(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error);

} // namespace win
