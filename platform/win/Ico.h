// SPDX-License-Identifier: MIT
// Icon files (.ico): the directory of images, each a DIB with its mask or a PNG.
#pragma once

#include "win/Bitmap.h"
#include "win/Export.h"

#include <cstdint>
#include <span>
#include <string>

namespace win {

/// Decodes one icon image: a DIB of twice the icon's height (the colour rows,
/// then a 1-bit mask, 1 = transparent) or, as newer icons hold, a PNG. The
/// result carries Alpha: from the 32-bit colour rows when they have any, else
/// from the mask (0 or 255). Errors begin "ICO: " (or the PNG or BMP codec's).
VANTREL_API bool ReadIconImage(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error);

/// Reads an icon file and decodes its best image: the largest, and of those the
/// deepest. Every directory entry must lie within Data; at most MaxIcoImages.
constexpr int MaxIcoImages = 256;
VANTREL_API bool ReadIco(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error);

/// Whether Data begins as an icon file does (reserved 0, type 1, at least one image).
VANTREL_API bool IsIcoData(std::span<const std::uint8_t> Data);

} // namespace win
