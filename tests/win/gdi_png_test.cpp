// SPDX-License-Identifier: MIT
// PNG output, read back with libpng, and PNG input.
#include "win/Png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace win;

// One test writes part of a surface with WritePng and decodes the file with libpng, so that the
// writer is not judged by the project's own reader. The other goes the opposite way: WriteRgbaPng
// makes the file with libpng, and ReadPngFile turns it into a TDib. Both use a fixed name in the
// temporary directory and remove the file themselves.
TEST(Png, WritesAnAreaAndReportsFailures) {
    TSurface s(4, 3, 0x000000);
    s.Set(1, 1, 0x123456);
    s.Set(2, 1, 0xABCDEF);
    const std::string path = (std::filesystem::temp_directory_path() / "vantrel_gdi_png_test.png").string();
    std::string err;
    // Right and bottom lie outside the area, so this is 2 x 1: the pixels (1, 1) and (2, 1) set
    // above.
    RECT area{1, 1, 3, 2};
    ASSERT_TRUE(WritePng(path, s, &area, err)) << err;

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    // The format has to be chosen between the two read calls, because PNG_IMAGE_SIZE and the
    // conversion depend on it.
    img.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(img.width, 2u);
    EXPECT_EQ(img.height, 1u);
    EXPECT_EQ(px, (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}));
    // Has to go before the failing calls below, which check that no file appears at this path.
    std::remove(path.c_str());

    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", s, nullptr, err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos);
    // Lies wholly outside the 4 x 3 surface, so nothing is left to write.
    RECT empty{5, 5, 9, 9};
    EXPECT_FALSE(WritePng(path, s, &empty, err));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The cast picks the bitmap overload, which a bare nullptr would not name.
    EXPECT_FALSE(WritePng(path, static_cast<HBITMAP>(nullptr), nullptr, err));
}

// A picture with a transparent ground, written with libpng itself.
void WriteRgbaPng(const std::string& Path, int W, int H, const std::vector<std::uint8_t>& Rgba) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(W);
    img.height = static_cast<png_uint_32>(H);
    img.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&img, Path.c_str(), 0, Rgba.data(), 0, nullptr)) << img.message;
}

TEST(Png, ReadsPicturesAndLaysTransparencyOverTheGroundColour) {
    const std::string path = (std::filesystem::temp_directory_path() / "vantrel_png_read_test.png").string();
    // Top row: opaque red, half-transparent blue; bottom row: the olive ground, clear.
    WriteRgbaPng(path, 2, 2, {255, 0, 0, 255, 0, 0, 255, 128, /**/ 128, 128, 0, 255, 0, 255, 0, 0});
    ASSERT_TRUE(IsPngFile(path));
    TDib dib;
    std::string err;
    ASSERT_TRUE(ReadPngFile(path, dib, err)) << err;
    EXPECT_EQ(dib.Width, 2);
    EXPECT_EQ(dib.Height, 2);
    EXPECT_EQ(dib.At(0, 0), 0xFF0000u);
    // Alpha 128 keeps 127/255 of the ground: 128 becomes 64 (0x40) in red and green, and blue
    // comes to 128 (0x80).
    EXPECT_EQ(dib.At(1, 0), 0x404080u) << "half of the blue over the olive ground";
    EXPECT_EQ(dib.At(0, 1), 0x808000u);
    EXPECT_EQ(dib.At(1, 1), 0x808000u) << "a clear pixel takes the ground colour";

    // Not a PNG, a truncated one, a missing file: refused with the file named.
    std::ofstream(path, std::ios::binary) << "BM not a png";
    EXPECT_FALSE(IsPngFile(path));
    EXPECT_FALSE(ReadPngFile(path, dib, err));
    EXPECT_NE(err.find(path), std::string::npos);
    // The eight signature bytes alone satisfy IsPngFile, but there is no picture behind them to
    // read.
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    EXPECT_TRUE(IsPngFile(path));
    EXPECT_FALSE(ReadPngFile(path, dib, err));
    std::remove(path.c_str());
    EXPECT_FALSE(IsPngFile(path));
    EXPECT_FALSE(ReadPngFile(path, dib, err));
}

} // namespace
