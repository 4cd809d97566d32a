// SPDX-License-Identifier: MIT
// Pictures: the PNG, icon and JPEG decoders, TPicture's stored Data and its
// refusals, in code and in form descriptions.
#include "picture_fixture.h"
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Image.h"
#include "vcl/Picture.h"
#include "win/Ico.h"
#include "win/Jpeg.h"
#include "win/Png.h"

#include <cstdlib>

using namespace vcl;
using namespace picture_test;

namespace {

// Colours here are 0xRRGGBB, as in the Pixels of a TDib; MakePng takes them with the alpha in the
// top byte.
constexpr std::uint32_t Red = 0xFF0000, Blue = 0x0000FF;

std::vector<std::uint8_t> TwoByTwoPng() {
    // Opaque red, half-transparent blue, clear, opaque white.
    return MakePng(2, 2, {0xFF000000u | Red, 0x80000000u | Blue, 0x00000000u, 0xFFFFFFFFu});
}

std::vector<std::uint8_t> CrossIco() {
    // A 4 x 4 red icon whose corners are transparent.
    std::vector<bool> Clear(16, false);
    // The index is row * 4 + column, so 0 and 3 are the ends of the first row, 12 and 15 those of
    // the last. The pattern is the same upside down, so it does not depend on the row order.
    for (int I : {0, 3, 12, 15})
        Clear[static_cast<std::size_t>(I)] = true;
    return MakeIco(4, std::vector<std::uint32_t>(16, Red), Clear);
}

// JPEG loses a little of each colour, so a channel may be off by up to 6. The casts to int let the
// difference go negative before abs; unsigned subtraction would wrap.
bool Near(std::uint32_t A, std::uint32_t B) {
    for (int Shift : {0, 8, 16})
        if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) > 6)
            return false;
    return true;
}

} // namespace

TEST(PictureCodecs, DecodeEachFormatWithItsTransparency) {
    win::TDib Dib;
    std::string Error;
    ASSERT_TRUE(win::ReadPng(TwoByTwoPng(), Dib, Error)) << Error;
    EXPECT_EQ(Dib.Width, 2);
    // Colours and alpha are kept apart, and a colour is not multiplied by its alpha: the
    // half-transparent blue stays 0x0000FF.
    EXPECT_EQ(Dib.Pixels, (std::vector<std::uint32_t>{Red, Blue, 0, 0xFFFFFF}));
    EXPECT_EQ(Dib.Alpha, (std::vector<std::uint8_t>{255, 0x80, 0, 255}));

    ASSERT_TRUE(win::ReadIco(CrossIco(), Dib, Error)) << Error;
    EXPECT_EQ(Dib.Width, 4);
    EXPECT_EQ(Dib.Height, 4);
    EXPECT_EQ(Dib.Pixels[5], Red);
    EXPECT_EQ(Dib.Alpha[0], 0);
    EXPECT_EQ(Dib.Alpha[1], 255);
    EXPECT_EQ(Dib.Alpha[15], 0);
    // Newer icons hold PNG data; its alpha is the icon's.
    ASSERT_TRUE(win::ReadIco(IcoOf(2, 32, TwoByTwoPng()), Dib, Error)) << Error;
    EXPECT_EQ(Dib.Alpha, (std::vector<std::uint8_t>{255, 0x80, 0, 255}));

    for (bool Progressive : {false, true}) {
        ASSERT_TRUE(win::ReadJpeg(MakeJpeg(16, 8, 0x2060C0, Progressive), Dib, Error)) << Error;
        EXPECT_EQ(Dib.Width, 16);
        EXPECT_EQ(Dib.Height, 8);
        // On the first pass Dib still held the icon's alpha, so an empty Alpha shows that the
        // reader replaces what was there.
        EXPECT_TRUE(Dib.Alpha.empty());
        EXPECT_TRUE(Near(Dib.At(7, 3), 0x2060C0)) << std::hex << Dib.At(7, 3);
    }
}

TEST(PictureCodecs, RefuseDamagedOrHostileData) {
    std::vector<std::uint8_t> Png = TwoByTwoPng();
    std::vector<std::uint8_t> Huge = Png;
    // The IHDR width, big-endian at byte 16: a million pixels wide. (The CRC no
    // longer matches either; whichever check comes first refuses it.)
    Huge[16] = 0x00, Huge[17] = 0x0F, Huge[18] = 0x42, Huge[19] = 0x40;
    std::vector<std::uint8_t> Jpeg = MakeJpeg(16, 16, Red);
    std::vector<std::uint8_t> Ico = CrossIco();
    std::vector<std::uint8_t> IcoOutside = Ico;
    // An icon file has a 6-byte header and then 16-byte entries. The offset starts 12 bytes into
    // an entry, so byte 18 is its low byte.
    IcoOutside[18] = 0xF0; // the image's offset far past the end
    std::vector<std::uint8_t> IcoMany = Ico;
    // Bytes 4 and 5 are the image count, little-endian: 65535 entries of 16 bytes would need about
    // a megabyte, far beyond this data.
    IcoMany[4] = 0xFF, IcoMany[5] = 0xFF;
    struct Row {
        const char* Name;
        bool (*Read)(std::span<const std::uint8_t>, win::TDib&, std::string&);
        std::vector<std::uint8_t> Data;
        const char* Prefix;
    } Rows[] = {
        {"png truncated", win::ReadPng, {Png.begin(), Png.begin() + 40}, "PNG: "},
        {"png huge", win::ReadPng, Huge, "PNG: "},
        {"png empty", win::ReadPng, {}, "PNG: "},
        {"jpeg truncated", win::ReadJpeg, {Jpeg.begin(), Jpeg.begin() + Jpeg.size() / 2}, "JPEG: "},
        {"jpeg header only", win::ReadJpeg, {Jpeg.begin(), Jpeg.begin() + 4}, "JPEG: "},
        {"jpeg not one", win::ReadJpeg, Png, "JPEG: "},
        {"ico image outside", win::ReadIco, IcoOutside, "ICO: "},
        {"ico too many images", win::ReadIco, IcoMany, "ICO: "},
        {"ico truncated image", win::ReadIco, {Ico.begin(), Ico.begin() + 30}, "ICO: "},
    };
    for (const Row& R : Rows) {
        win::TDib Dib;
        std::string Error;
        EXPECT_FALSE(R.Read(R.Data, Dib, Error)) << R.Name;
        // rfind with position 0 matches only at the start, so this asks that the message begin
        // with the format's prefix.
        EXPECT_EQ(Error.rfind(R.Prefix, 0), 0u) << R.Name << ": " << Error;
    }
}

// Inside these tests the fixture's name hides the helper function of the same name, which is why
// the calls say picture_test::PictureData.
class PictureData : public test_support::FormFixture {};

TEST_F(PictureData, EachGraphicClassRoundTripsThroughAForm) {
    TBitmap Bitmap;
    Bitmap.SetSize(3, 2);
    Bitmap.SetPixel(1, 1, clRed);
    const std::vector<std::uint8_t> Jpeg = MakeJpeg(8, 8, Red);
    // The data of a TJPEGImage begins with a four-byte little-endian length. Only the two low
    // bytes are filled in, so the JPEG must stay below 65536 bytes.
    std::vector<std::uint8_t> JpegOwn{static_cast<std::uint8_t>(Jpeg.size()),
                                      static_cast<std::uint8_t>(Jpeg.size() >> 8), 0, 0};
    JpegOwn.insert(JpegOwn.end(), Jpeg.begin(), Jpeg.end());
    struct Row {
        const char* Class;
        std::vector<std::uint8_t> Own;
        int Width, Height;
    } Rows[] = {
        {"TBitmap", Bitmap.WriteData(), 3, 2},
        {"TPngImage", TwoByTwoPng(), 2, 2},
        {"TIcon", CrossIco(), 4, 4},
        {"TJPEGImage", JpegOwn, 8, 8},
    };
    for (const Row& R : Rows) {
        const std::string Text = "object Form1: TForm\n  object Image1: TImage\n    Left = 0\n    Top = 0\n"
                                 "    Width = 105\n    Height = 105\n    Picture.Data = {" +
                                 Hex(picture_test::PictureData(R.Class, R.Own)) + "}\n  end\nend\n";
        auto Root = ReadNewComponent<TForm>(Text);
        auto* Image = dynamic_cast<TImage*>(Root->FindComponent("Image1"));
        ASSERT_TRUE(Image) << R.Class;
        ASSERT_TRUE(Image->GetPicture()->GetGraphic()) << R.Class;
        EXPECT_EQ(Image->GetPicture()->GetGraphic()->ClassName(), R.Class);
        EXPECT_EQ(Image->GetPicture()->GetWidth(), R.Width) << R.Class;
        EXPECT_EQ(Image->GetPicture()->GetHeight(), R.Height) << R.Class;
        // The bytes must come back exactly as they were read; compressing the JPEG again could
        // change them.
        EXPECT_EQ(Image->GetPicture()->WriteData(), picture_test::PictureData(R.Class, R.Own)) << R.Class;
        // Written and read again, the description does not change.
        const std::string Written = WriteComponent(Root.get());
        // The temporary component lives until the end of the full expression, so the pointer from
        // get() is valid while WriteComponent runs.
        EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written) << R.Class;
    }
}

TEST_F(PictureData, DataThatDoesNotDecodeIsRefusedWithItsPlace) {
    const std::vector<std::uint8_t> Png = TwoByTwoPng();
    // The class name follows a length byte, so 40 with two letters after it is refused. The JPEG
    // row announces 9 bytes and has 2. The PNG stops after 30 bytes, inside its header chunk,
    // which together with the 8-byte signature takes 33.
    struct Row {
        const char* Name;
        std::vector<std::uint8_t> Data;
        const char* Says;
    } Rows[] = {
        {"unknown class", picture_test::PictureData("TMetafile", Png), "Unknown picture format 'TMetafile'"},
        {"name longer than the data", {40, 'T', 'B'}, "class name"},
        {"png cut short", picture_test::PictureData("TPngImage", {Png.begin(), Png.begin() + 30}), "PNG: "},
        {"jpeg length wrong", picture_test::PictureData("TJPEGImage", {9, 0, 0, 0, 0xFF, 0xD8}), "announces"},
        {"icon of png bytes", picture_test::PictureData("TIcon", Png), "ICO: "},
    };
    for (const Row& R : Rows) {
        const std::string Text = "object Form1: TForm\n  object Image1: TImage\n    Picture.Data = {" +
                                 Hex(R.Data) + "}\n  end\nend\n";
        TReadOptions Options;
        Options.FileName = "pictures.dfm";
        try {
            ReadNewComponent<TForm>(Text, Options);
            ADD_FAILURE() << R.Name << " was read";
        } catch (const EReadError& E) {
            const std::string Message = E.what();
            // Picture.Data is on the third line of Text, hence the 3 after the file name.
            EXPECT_EQ(Message.rfind("pictures.dfm:3:", 0), 0u) << R.Name << ": " << Message;
            EXPECT_NE(Message.find(R.Says), std::string::npos) << R.Name << ": " << Message;
        }
    }
    // From code the picture keeps what it held.
    TPicture Picture;
    // Without a class name the format has to be found from the bytes, unlike ReadData, whose data
    // names the class.
    Picture.LoadFromBytes(Png);
    // The new data must decode before the old graphic is given up; the checks below find the PNG
    // still there.
    EXPECT_THROW(Picture.ReadData(picture_test::PictureData("TPngImage", {1, 2, 3})), EInvalidGraphic);
    EXPECT_EQ(Picture.GetGraphic()->ClassName(), "TPngImage");
    EXPECT_EQ(Picture.GetWidth(), 2);
    EXPECT_THROW(Picture.LoadFromBytes({'G', 'I', 'F', '8'}), EInvalidGraphic);
    EXPECT_THROW(Picture.GetGraphic()->SetWidth(5), EInvalidGraphicOperation);
}
