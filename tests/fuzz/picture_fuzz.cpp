// SPDX-License-Identifier: MIT
// The PNG, JPEG and icon readers on any bytes, and a picture's stored Data. A
// picture a reader accepts has the pixels (and alpha) its size says, within
// the bounds; a refusal names its codec.
#include "FuzzCheck.h"

#include "vcl/Picture.h"
#include "win/Ico.h"
#include "win/Jpeg.h"
#include "win/Png.h"

#include <cstdint>
#include <span>

namespace {

void CheckReader(bool (*Read)(std::span<const std::uint8_t>, win::TDib&, std::string&),
                 std::span<const std::uint8_t> Bytes, const char* Prefix) {
    win::TDib Dib;
    std::string Error;
    if (!Read(Bytes, Dib, Error)) {
        // Icon images are PNG or BMP data, refused by those codecs.
        FUZZ_CHECK(Error.rfind(Prefix, 0) == 0 || Error.rfind("PNG: ", 0) == 0 ||
                       Error.rfind("BMP: ", 0) == 0,
                   "a refusal says what it is: " + Error);
        return;
    }
    FUZZ_CHECK(Dib.Width > 0 && Dib.Height > 0 && Dib.Width <= win::MaxBmpSide &&
                   Dib.Height <= win::MaxBmpSide,
               "picture size within bounds");
    const std::size_t Count = static_cast<std::size_t>(Dib.Width) * Dib.Height;
    FUZZ_CHECK(Dib.Pixels.size() == Count, "one pixel per place");
    FUZZ_CHECK(Dib.Alpha.empty() || Dib.Alpha.size() == Count, "alpha for every pixel or none");
    for (std::uint32_t P : Dib.Pixels)
        FUZZ_CHECK((P & 0xFF000000u) == 0, "pixels are 0x00RRGGBB");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::span<const std::uint8_t> Bytes(Data, Size);
    CheckReader(win::ReadPng, Bytes, "PNG: ");
    CheckReader(win::ReadJpeg, Bytes, "JPEG: ");
    CheckReader(win::ReadIco, Bytes, "ICO: ");
    vcl::TPicture Picture;
    try {
        Picture.LoadFromBytes(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()));
        const std::vector<std::uint8_t> Stored = Picture.WriteData();
        vcl::TPicture Back;
        Back.ReadData(Stored);
        FUZZ_CHECK(Back.WriteData() == Stored, "stored data reads back the same");
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
