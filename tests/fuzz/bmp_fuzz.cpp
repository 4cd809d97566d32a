// SPDX-License-Identifier: MIT
// The BMP reader on any bytes. A picture it accepts has the pixels its size
// says, every one 0x00RRGGBB, and comes back the same through the writer.
#include "FuzzCheck.h"

#include "win/Bitmap.h"
#include "win/Gdi.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::span<const std::uint8_t> Bytes(Data, Size);
    win::TDib Dib;
    std::string Error;
    if (!win::ReadBmp(Bytes, Dib, Error)) {
        FUZZ_CHECK(Error.rfind("BMP: ", 0) == 0, "a refusal says what it is: " + Error);
        return 0;
    }
    FUZZ_CHECK(Dib.Width > 0 && Dib.Height > 0 && Dib.Width <= win::MaxBmpSide &&
                   Dib.Height <= win::MaxBmpSide,
               "picture size within bounds");
    FUZZ_CHECK(Dib.Pixels.size() == static_cast<std::size_t>(Dib.Width) * Dib.Height, "one pixel per place");
    for (std::uint32_t P : Dib.Pixels)
        FUZZ_CHECK((P & 0xFF000000u) == 0, "pixels are 0x00RRGGBB");

    std::vector<std::uint8_t> Written;
    FUZZ_CHECK(win::WriteBmp(Dib, 32, {}, win::TBmpForm::File, Written, Error), Error);
    win::TDib Back;
    FUZZ_CHECK(win::ReadBmp(Written, Back, Error), Error);
    FUZZ_CHECK(Back.Width == Dib.Width && Back.Height == Dib.Height && Back.Pixels == Dib.Pixels,
               "a written picture reads back the same");

    if (win::HBITMAP Bitmap = win::LoadBitmapFromBmp(Bytes)) win::DeleteObject(Bitmap);
    return 0;
}
