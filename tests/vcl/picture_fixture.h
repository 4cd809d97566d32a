// SPDX-License-Identifier: MIT
// Small pictures made in the test itself: PNG and JPEG through the same
// libraries the codecs use, icons and BMP files byte by byte.
#pragma once

#include "win/Bitmap.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace picture_test {

// RGBA pixels, top row first.
inline std::vector<std::uint8_t> MakePng(int W, int H, const std::vector<std::uint32_t>& Argb) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(W);
    Image.height = static_cast<png_uint_32>(H);
    Image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> Rgba;
    for (std::uint32_t P : Argb)
        for (int Shift : {16, 8, 0, 24})
            Rgba.push_back(static_cast<std::uint8_t>(P >> Shift));
    png_alloc_size_t Size = 0;
    png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> Out(Size);
    png_image_write_to_memory(&Image, Out.data(), &Size, 0, Rgba.data(), 0, nullptr);
    Out.resize(Size);
    return Out;
}

// A solid picture of one colour (0x00RRGGBB); Progressive writes several scans.
inline std::vector<std::uint8_t> MakeJpeg(int W, int H, std::uint32_t Rgb, bool Progressive = false) {
    jpeg_compress_struct Info;
    jpeg_error_mgr Err;
    Info.err = jpeg_std_error(&Err);
    jpeg_create_compress(&Info);
    unsigned char* Mem = nullptr;
    unsigned long Size = 0;
    jpeg_mem_dest(&Info, &Mem, &Size);
    Info.image_width = static_cast<JDIMENSION>(W);
    Info.image_height = static_cast<JDIMENSION>(H);
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 95, TRUE);
    if (Progressive) jpeg_simple_progression(&Info);
    jpeg_start_compress(&Info, TRUE);
    std::vector<std::uint8_t> Row(static_cast<std::size_t>(W) * 3);
    for (int X = 0; X < W; ++X) {
        Row[3 * X] = static_cast<std::uint8_t>(Rgb >> 16);
        Row[3 * X + 1] = static_cast<std::uint8_t>(Rgb >> 8);
        Row[3 * X + 2] = static_cast<std::uint8_t>(Rgb);
    }
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW R = Row.data();
        jpeg_write_scanlines(&Info, &R, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    std::vector<std::uint8_t> Out(Mem, Mem + Size);
    std::free(Mem);
    return Out;
}

inline void Put16(std::vector<std::uint8_t>& V, std::uint32_t X) {
    V.push_back(static_cast<std::uint8_t>(X));
    V.push_back(static_cast<std::uint8_t>(X >> 8));
}
inline void Put32(std::vector<std::uint8_t>& V, std::uint32_t X) {
    Put16(V, X & 0xFFFF);
    Put16(V, X >> 16);
}

// An icon file of one image: a DIB with its mask, or PNG data.
inline std::vector<std::uint8_t> IcoOf(int Side, int Bpp, const std::vector<std::uint8_t>& Image) {
    std::vector<std::uint8_t> Ico;
    Put16(Ico, 0);
    Put16(Ico, 1);
    Put16(Ico, 1);
    Ico.push_back(static_cast<std::uint8_t>(Side));
    Ico.push_back(static_cast<std::uint8_t>(Side));
    Ico.push_back(0);
    Ico.push_back(0);
    Put16(Ico, 1);
    Put16(Ico, static_cast<std::uint32_t>(Bpp));
    Put32(Ico, static_cast<std::uint32_t>(Image.size()));
    Put32(Ico, 22);
    Ico.insert(Ico.end(), Image.begin(), Image.end());
    return Ico;
}

// An icon file of one 24-bit image of Side x Side: Pixels top row first, and
// Clear marking the transparent ones.
inline std::vector<std::uint8_t> MakeIco(int Side, const std::vector<std::uint32_t>& Pixels,
                                         const std::vector<bool>& Clear) {
    std::vector<std::uint8_t> Dib;
    Put32(Dib, 40);
    Put32(Dib, static_cast<std::uint32_t>(Side));
    Put32(Dib, static_cast<std::uint32_t>(Side * 2));
    Put16(Dib, 1);
    Put16(Dib, 24);
    for (int I = 0; I < 6; ++I)
        Put32(Dib, 0);
    const int XorStride = ((Side * 24 + 31) / 32) * 4, AndStride = ((Side + 31) / 32) * 4;
    for (int Y = Side - 1; Y >= 0; --Y) {
        std::vector<std::uint8_t> Row(static_cast<std::size_t>(XorStride), 0);
        for (int X = 0; X < Side; ++X) {
            const std::uint32_t P = Pixels[static_cast<std::size_t>(Y * Side + X)];
            Row[3 * X] = static_cast<std::uint8_t>(P);
            Row[3 * X + 1] = static_cast<std::uint8_t>(P >> 8);
            Row[3 * X + 2] = static_cast<std::uint8_t>(P >> 16);
        }
        Dib.insert(Dib.end(), Row.begin(), Row.end());
    }
    for (int Y = Side - 1; Y >= 0; --Y) {
        std::vector<std::uint8_t> Row(static_cast<std::size_t>(AndStride), 0);
        for (int X = 0; X < Side; ++X)
            if (Clear[static_cast<std::size_t>(Y * Side + X)])
                Row[X / 8] |= static_cast<std::uint8_t>(0x80 >> (X % 8));
        Dib.insert(Dib.end(), Row.begin(), Row.end());
    }
    return IcoOf(Side, 24, Dib);
}

// Bytes as a form description writes binary data.
inline std::string Hex(const std::vector<std::uint8_t>& Bytes) {
    static const char* Digits = "0123456789ABCDEF";
    std::string S;
    for (std::uint8_t B : Bytes) {
        S += Digits[B >> 4];
        S += Digits[B & 15];
    }
    return S;
}

// A picture's stored Data: the class name, then the graphic's own data.
inline std::vector<std::uint8_t> PictureData(const std::string& Class, const std::vector<std::uint8_t>& Own) {
    std::vector<std::uint8_t> D{static_cast<std::uint8_t>(Class.size())};
    D.insert(D.end(), Class.begin(), Class.end());
    D.insert(D.end(), Own.begin(), Own.end());
    return D;
}

} // namespace picture_test
