// PNG output, read back with libpng.
#include "win/Png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace win;

TEST(Png, WritesAnAreaAndReportsFailures) {
    TSurface s(4, 3, 0x000000);
    s.Set(1, 1, 0x123456);
    s.Set(2, 1, 0xABCDEF);
    const std::string path = (std::filesystem::temp_directory_path() / "vantrel_gdi_png_test.png").string();
    std::string err;
    RECT area{1, 1, 3, 2};
    ASSERT_TRUE(WritePng(path, s, &area, err)) << err;

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    img.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(img.width, 2u);
    EXPECT_EQ(img.height, 1u);
    EXPECT_EQ(px, (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}));
    std::remove(path.c_str());

    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", s, nullptr, err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos);
    RECT empty{5, 5, 9, 9};
    EXPECT_FALSE(WritePng(path, s, &empty, err));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(WritePng(path, static_cast<HBITMAP>(nullptr), nullptr, err));
}

} // namespace
