// SPDX-License-Identifier: MIT
// JPEG input (libjpeg) for pictures that forms and users load.
#pragma once

#include "win/Bitmap.h"
#include "win/Export.h"

#include <cstdint>
#include <span>
#include <string>

namespace win {

/// Decodes baseline or progressive JPEG data (greyscale, YCbCr, RGB, CMYK or
/// YCCK) into 24-bit pixels. The size is checked against the BMP codec's bounds
/// before the pixels are decoded, and a progressive file may have at most
/// MaxJpegScans scans and the decoder at most MaxJpegDecoderMemory bytes of
/// its own, so hostile data costs neither memory nor minutes.
/// Anything libjpeg refuses is refused with its message; errors begin "JPEG: ".
constexpr int MaxJpegScans = 256;
constexpr long MaxJpegDecoderMemory = 512L << 20;
VANTREL_API bool ReadJpeg(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error);

/// Whether Data begins as a JPEG file does (the start-of-image marker).
VANTREL_API bool IsJpegData(std::span<const std::uint8_t> Data);

} // namespace win
