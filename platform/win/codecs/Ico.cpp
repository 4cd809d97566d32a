// SPDX-License-Identifier: MIT
// The icon codec. The images themselves are BMP or PNG data, read by those
// codecs; this file walks the directory and the mask, bounds-checked.
#include "win/Ico.h"
#include "win/Png.h"

#include <algorithm>

namespace win {

namespace {

// Reads one picture, with its transparency, out of icon data. ReadIco checks the directory,
// chooses the largest and then deepest image, and hands its bytes to ReadIconImage. A PNG goes
// straight to ReadPng; a DIB has its doubled height halved in a copy so that ReadBmp can read the
// colours, and its alpha is then taken from the pixels or from the mask.
std::uint32_t Le16(const std::uint8_t* P) {
    return P[0] | (P[1] << 8);
}
std::uint32_t Le32(const std::uint8_t* P) {
    return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}

bool Fail(std::string& Error, const std::string& Why) {
    Error = "ICO: " + Why;
    return false;
}

bool IsPng(std::span<const std::uint8_t> Data) {
    static const std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return Data.size() >= 8 && std::equal(Signature, Signature + 8, Data.begin());
}

} // namespace

// The DIB here has no file header, so ReadBmp finds the colour rows right after the header and
// colour table. Out is replaced only once a DIB is fully read.
bool ReadIconImage(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error) {
    if (IsPng(Data)) return ReadPng(Data, Out, Error);
    if (Data.size() < 40 || Le32(Data.data()) != 40)
        return Fail(Error, "an image is neither a DIB nor a PNG");
    // The header height counts the colour rows and the mask rows together: a 32-pixel icon says
    // 64. An odd or negative value cannot be split that way.
    const auto FullHeight = static_cast<std::int32_t>(Le32(Data.data() + 8));
    if (FullHeight <= 0 || FullHeight % 2 != 0) return Fail(Error, "an image has no room for its mask");
    const std::int32_t H = FullHeight / 2;
    // The BMP codec reads the colour rows once the header claims only them.
    std::vector<std::uint8_t> Copy(Data.begin(), Data.end());
    for (int I = 0; I < 4; ++I)
        Copy[8 + I] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(H) >> (8 * I)) & 0xFF);
    TDib Dib;
    if (!ReadBmp(Copy, Dib, Error)) return false;
    const std::uint32_t Bpp = Le16(Copy.data() + 14);
    std::uint64_t Colors = Le32(Copy.data() + 32);
    if (Bpp <= 8 && Colors == 0) Colors = std::uint64_t{1} << Bpp;
    if (Bpp > 8) Colors = 0;
    const std::uint64_t W = static_cast<std::uint64_t>(Dib.Width);
    const std::uint64_t XorStride = ((W * Bpp + 31) / 32) * 4;
    // The mask has one bit a pixel, padded to 4 bytes a row: 48 pixels take 8 bytes.
    const std::uint64_t AndStride = ((W + 31) / 32) * 4;
    const std::uint64_t XorAt = 40 + Colors * 4;
    // At 32 x 32 with 8 bits and 256 colours, the colours start at 1064 and the mask at 1064 + 32
    // * 32 = 2088.
    const std::uint64_t MaskAt = XorAt + XorStride * static_cast<std::uint64_t>(H);
    const std::size_t Count = Dib.Pixels.size();
    // Opaque unless alpha bytes or the mask say otherwise, which also covers data that ends before
    // its mask.
    Dib.Alpha.assign(Count, 255);
    bool HaveAlpha = false;
    if (Bpp == 32 && XorAt + XorStride * static_cast<std::uint64_t>(H) <= Copy.size()) {
        for (std::int32_t Row = 0; Row < H; ++Row) {
            const std::uint8_t* Src = Copy.data() + XorAt + XorStride * static_cast<std::uint64_t>(Row);
            const std::size_t Y = static_cast<std::size_t>(H - 1 - Row);
            for (std::uint64_t X = 0; X < W; ++X) {
                // ReadBmp drops this fourth byte, so it is fetched from the raw rows, which are
                // stored bottom-up.
                const std::uint8_t A = Src[X * 4 + 3];
                Dib.Alpha[Y * W + X] = A;
                HaveAlpha = HaveAlpha || A != 0;
            }
        }
        // Colour rows whose alpha is all zero are an old icon's: the mask decides.
        if (!HaveAlpha) std::fill(Dib.Alpha.begin(), Dib.Alpha.end(), 255);
    }
    if (!HaveAlpha && MaskAt + AndStride * static_cast<std::uint64_t>(H) <= Copy.size()) {
        for (std::int32_t Row = 0; Row < H; ++Row) {
            const std::uint8_t* Src = Copy.data() + MaskAt + AndStride * static_cast<std::uint64_t>(Row);
            const std::size_t Y = static_cast<std::size_t>(H - 1 - Row);
            // A set mask bit means transparent, the leftmost pixel being the highest bit. The
            // colour is left as it is.
            for (std::uint64_t X = 0; X < W; ++X)
                if ((Src[X / 8] >> (7 - X % 8)) & 1) Dib.Alpha[Y * W + X] = 0;
        }
    }
    Out = std::move(Dib);
    return true;
}

// Requires a zero word, type 1 and at least one image; ReadIco depends on that last condition to
// have an entry to choose.
bool IsIcoData(std::span<const std::uint8_t> Data) {
    return Data.size() >= 6 && Le16(Data.data()) == 0 && Le16(Data.data() + 2) == 1 &&
           Le16(Data.data() + 4) > 0;
}

bool ReadIco(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error) {
    if (!IsIcoData(Data)) return Fail(Error, "the data is not an icon file");
    const std::uint32_t Count = Le16(Data.data() + 4);
    if (Count > static_cast<std::uint32_t>(MaxIcoImages))
        return Fail(Error, std::to_string(Count) + " images are more than an icon holds");
    if (6 + 16 * static_cast<std::uint64_t>(Count) > Data.size())
        return Fail(Error, "the directory is truncated");
    int Best = -1;
    std::uint64_t BestArea = 0;
    std::uint32_t BestBpp = 0;
    for (std::uint32_t I = 0; I < Count; ++I) {
        const std::uint8_t* E = Data.data() + 6 + 16 * I;
        const std::uint64_t Size = Le32(E + 8), Offset = Le32(E + 12);
        // Each entry is checked, not just the chosen one, so one bad entry fails the whole icon.
        // Size is compared with what remains after Offset.
        if (Offset > Data.size() || Size > Data.size() - Offset || Size == 0)
            return Fail(Error, "image " + std::to_string(I + 1) + " lies outside the file");
        // A side is one byte, so 256 is stored as 0.
        const std::uint64_t W = E[0] ? E[0] : 256, H = E[1] ? E[1] : 256;
        const std::uint32_t Bpp = Le16(E + 6);
        // Among 16 x 16, 32 x 32 at 8 bits and 32 x 32 at 32 bits, the last wins; on a full tie
        // the earlier entry stays.
        if (Best < 0 || W * H > BestArea || (W * H == BestArea && Bpp > BestBpp)) {
            Best = static_cast<int>(I);
            BestArea = W * H;
            BestBpp = Bpp;
        }
    }
    const std::uint8_t* E = Data.data() + 6 + 16 * static_cast<std::size_t>(Best);
    return ReadIconImage(Data.subspan(Le32(E + 12), Le32(E + 8)), Out, Error);
}

} // namespace win
