// SPDX-License-Identifier: MIT
// Modules and resources: the test program's own table (built from
// gdi_resources.cmake) and a shared library carrying one of its own.
#include "win/Bitmap.h"
#include "win/Gdi.h"
#include "win/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

// The tests look up modules by name or by an address inside them, then find, load and decode
// resources from the tables those modules carry. The program's own table and the one in the shared
// library both hold a TESTBITMAP with different pixels, which shows whose copy was loaded. This
// function's address lies in the library and is the way to its module handle. A find result
// belongs to the module it came from, and loading takes both together.
extern "C" const void* gdi_test_module_anchor();

namespace {

using namespace win;

// Copies a resource's bytes into a string. The length comes from SizeofResource, so the data needs
// no terminating zero. A resource that cannot be loaded gives an empty string.
std::string Text(HMODULE Module, HRSRC R) {
    const void* p = LockResource(LoadResource(Module, R));
    return p ? std::string(static_cast<const char*>(p), SizeofResource(Module, R)) : std::string();
}

TEST(Resources, ProgramModuleAndModuleFromAddress) {
    HMODULE program = GetModuleHandle(nullptr);
    ASSERT_NE(program, nullptr);
    // Static, so that its address lies in the program's image; a local on the stack would belong
    // to no module.
    static int here = 0;
    EXPECT_EQ(ModuleFromAddress(&here), program);
    HMODULE lib = ModuleFromAddress(gdi_test_module_anchor());
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib, program);
    EXPECT_NE(GetModuleFileName(lib).find("libgdi_test_module.so"), std::string::npos);
    EXPECT_EQ(GetModuleHandle("libgdi_test_module.so"), lib);
    EXPECT_EQ(GetModuleHandle("no-such-module.so"), nullptr);
    // Deliberately too short for the path: seven characters and the terminating zero fit, and the
    // result counts the seven.
    char path[8];
    EXPECT_EQ(GetModuleFileName(program, path, sizeof path), 7u);
    EXPECT_EQ(std::strlen(path), 7u);
    EXPECT_EQ(ModuleFromAddress(nullptr), nullptr);
}

TEST(Resources, FoundByNameTypeAndLanguage) {
    HMODULE m = GetModuleHandle(nullptr);
    HRSRC fr = FindResourceEx(m, RT_RCDATA, "greeting", 1036); // names ignore case
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(Text(m, fr), "Bonjour");
    EXPECT_EQ(Text(m, FindResourceEx(m, RT_RCDATA, "GREETING", 1033)), "Hello");
    // Another language falls back to the first one present.
    EXPECT_EQ(Text(m, FindResourceEx(m, RT_RCDATA, "GREETING", 1031)), "Bonjour");
    EXPECT_EQ(Text(m, FindResource(m, "GREETING", RT_RCDATA)), "Bonjour");
    EXPECT_EQ(FindResource(m, "GREETING", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(m, "MISSING", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(m, nullptr, RT_RCDATA), nullptr);
    EXPECT_NE(FindResource(m, MAKEINTRESOURCE(7), RT_ICON), nullptr);
    // "#7" is the text form of the integer identifier 7, and both forms find the icon.
    EXPECT_NE(FindResource(m, "#7", RT_ICON), nullptr);
    // A handle from one module means nothing to another.
    HMODULE lib = ModuleFromAddress(gdi_test_module_anchor());
    EXPECT_EQ(LoadResource(lib, fr), nullptr);
    EXPECT_EQ(SizeofResource(lib, fr), 0u);
}

TEST(Resources, EachModuleLoadsItsOwnCopy) {
    HMODULE program = GetModuleHandle(nullptr);
    HMODULE lib = ModuleFromAddress(gdi_test_module_anchor());
    HBITMAP mine = LoadBitmap(program, "TestBitmap");
    HBITMAP theirs = LoadBitmap(lib, "TESTBITMAP");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    TDib a, b;
    GetBitmapDib(mine, a);
    GetBitmapDib(theirs, b);
    EXPECT_EQ(a.Width, 3);
    EXPECT_EQ(a.Height, 2);
    // Three pixels of the first row, then three of the second, with red in the highest of the
    // three bytes.
    EXPECT_EQ(a.Pixels,
              (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}));
    EXPECT_EQ(b.Pixels[0], 0xFF00FFu);
    EXPECT_EQ(GetBitmapBitsPerPixel(mine), 24);
    DeleteObject(mine);
    DeleteObject(theirs);
    EXPECT_EQ(LoadBitmap(program, "NOSUCHBITMAP"), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, "TESTBITMAP"), nullptr);
    // The library's table has a single entry, its bitmap, so this name is not found there.
    EXPECT_EQ(LoadBitmap(lib, "GREETING"), nullptr);
    // A module without a table, such as the C library.
    HMODULE libc = ModuleFromAddress(reinterpret_cast<const void*>(&std::strlen));
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(GetModuleResourceTable(libc), nullptr);
    EXPECT_EQ(LoadBitmap(libc, "TESTBITMAP"), nullptr);
}

TEST(Resources, EnumerationListsTheTableInOrder) {
    std::vector<TResourceInfo> all = EnumModuleResources(GetModuleHandle(nullptr));
    // The indexing below relies on this count.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].Type, RT_BITMAP);
    EXPECT_EQ(all[0].Name, "TESTBITMAP");
    EXPECT_EQ(all[0].Language, 1036);
    EXPECT_EQ(all[2].Language, 1033);
    EXPECT_EQ(all[4].Name, "#7");
    // An entry with an integer identifier carries it twice, as the number and as "#7" in Name.
    EXPECT_EQ(all[4].Id, 7);
    EXPECT_EQ(EnumModuleResources(ModuleFromAddress(gdi_test_module_anchor())).size(), 1u);
}

TEST(Resources, IconsFromGroupsAndTheBuiltInOne) {
    HMODULE m = GetModuleHandle(nullptr);
    HICON icon = LoadIcon(m, "TESTICON");
    ASSERT_NE(icon, nullptr);
    // A second load, with the name in another case, gives the same handle, so a holder must not
    // treat it as its own copy.
    EXPECT_EQ(LoadIcon(m, "testicon"), icon); // shared
    TIconImage img;
    ASSERT_TRUE(GetIconImage(icon, img));
    EXPECT_EQ(img.Width, 4);
    EXPECT_EQ(img.Height, 4);
    EXPECT_EQ(img.Pixels[0], 0xFF0000u);
    EXPECT_FALSE(img.Mask[1]);
    EXPECT_TRUE(img.Mask[2]);
    EXPECT_EQ(LoadIcon(m, "NOICON"), nullptr);
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);

    // A group of a 4 x 4 and an 8 x 8 image: the largest that fits, else the smallest.
    for (const auto& [Max, Width] : {std::pair{256, 8}, std::pair{7, 4}, std::pair{2, 4}}) {
        ASSERT_TRUE(GetIconImage(LoadLargestIcon(m, "TWOSIZES", Max), img)) << Max;
        EXPECT_EQ(img.Width, Width) << Max;
    }
    EXPECT_EQ(LoadLargestIcon(m, "TWOSIZES", 256), LoadLargestIcon(m, "twosizes", 256)); // shared

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 4, 4);
    // The previous bitmap is kept so that it can be selected back, since a bitmap must not be
    // deleted while a DC holds it.
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    // The new bitmap starts out black, so black here means that DrawIcon did not touch the pixel.
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0)); // transparent: left as it was
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

} // namespace
