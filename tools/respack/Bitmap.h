// SPDX-License-Identifier: MIT
// 4-bpp device-independent bitmaps with the standard palette, and the icon
// formats built on them.
#pragma once

#include "PixelMap.h"

#include <cstdint>
#include <vector>

namespace respack {

// Info header, the sixteen palette entries and the bottom-up pixel rows: the
// data of a bitmap resource. A transparent pixel is refused (bitmaps have none).
std::vector<std::uint8_t> EncodeDib4(const TPixelMap& Map);
// The same behind a 14-byte file header: a .bmp file.
std::vector<std::uint8_t> EncodeBmpFile(const TPixelMap& Map);

// One icon image as an icon resource holds it: the info header with the height
// doubled, the palette, the colour rows and the 1-bpp mask (set = transparent).
std::vector<std::uint8_t> EncodeIconImage(const TPixelMap& Map);
// The icon group directory naming that one image by resource id.
std::vector<std::uint8_t> EncodeIconGroup(const TPixelMap& Map, std::uint16_t ImageId,
                                          std::uint32_t ImageSize);
// A .ico file holding the one image.
std::vector<std::uint8_t> EncodeIcoFile(const TPixelMap& Map);

} // namespace respack
