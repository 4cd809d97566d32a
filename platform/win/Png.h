// PNG output, for screenshots and for saving pictures in tests.
#pragma once

#include "win/Export.h"
#include "win/Surface.h"
#include "win/WinTypes.h"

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

} // namespace win
