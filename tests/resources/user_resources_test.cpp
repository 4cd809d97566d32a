// SPDX-License-Identifier: MIT
// vantrel_resources on a program of its own: a .bmp bitmap as it is, a pixel
// map compiled to a bitmap, an icon, a version block and raw data, all in the
// language asked for.
#include "win/Gdi.h"
#include "win/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace win;

namespace {

HMODULE ThisModule() {
    return ModuleFromAddress(reinterpret_cast<const void*>(&ThisModule));
}

SIZE BitmapSize(const char* Name) {
    HBITMAP Bitmap = LoadBitmap(ThisModule(), Name);
    BITMAP Info{};
    if (!Bitmap || !GetObject(Bitmap, sizeof Info, &Info)) return {0, 0};
    DeleteObject(Bitmap);
    return {Info.bmWidth, Info.bmHeight};
}

} // namespace

TEST(UserResources, BitmapsFromABmpFileAndFromAPixelMap) {
    const SIZE FromFile = BitmapSize("FROMFILE");
    EXPECT_EQ(FromFile.cx, 3);
    EXPECT_EQ(FromFile.cy, 2);
    const SIZE FromMap = BitmapSize("FROMMAP"); // components/package/resources/UPBITMAP.txt
    EXPECT_EQ(FromMap.cx, 7);
    EXPECT_EQ(FromMap.cy, 4);
}

TEST(UserResources, IconVersionAndDataInTheLanguageAsked) {
    TIconImage Image;
    ASSERT_TRUE(GetIconImage(LoadIcon(ThisModule(), "APPICON"), Image));
    EXPECT_EQ(Image.Width, 32);

    HRSRC Form = FindResource(ThisModule(), "TFORM1", RT_RCDATA);
    ASSERT_TRUE(Form);
    const auto* Text = static_cast<const char*>(LockResource(LoadResource(ThisModule(), Form)));
    EXPECT_EQ(std::string_view(Text, SizeofResource(ThisModule(), Form)), "object Form1: TForm\nend\n");

    std::set<std::pair<WORD, std::string>> Found;
    for (const TResourceInfo& Info : EnumModuleResources(ThisModule())) {
        EXPECT_EQ(Info.Language, 0x0409) << Info.Name;
        Found.emplace(Info.Type, Info.Name);
    }
    EXPECT_TRUE(Found.count({RT_VERSION, "#1"}));
    EXPECT_TRUE(Found.count({RT_GROUP_ICON, "APPICON"}));
}
