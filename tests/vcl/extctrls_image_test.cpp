// SPDX-License-Identifier: MIT
// TImage: where the picture goes, what it paints and AutoSize.
#include "picture_fixture.h"
#include "stdctrls_fixture.h"

#include "vcl/Image.h"

using namespace vcl;
using namespace picture_test;
using test_support::PixelAt;

namespace {

class ImageTest : public test_support::FormFixture {
protected:
    // The form is both owner and parent, so the tests keep a plain pointer and do not delete the
    // image.
    TImage* AddImage(int W, int H) {
        auto* I = new TImage(Form.get());
        I->SetParent(Form.get());
        I->SetBounds(10, 10, W, H);
        return I;
    }
    // The caller owns the bitmap, and passes only a plain pointer on to the picture.
    static std::unique_ptr<TBitmap> Solid(int W, int H, TColor Color) {
        auto B = std::make_unique<TBitmap>();
        B->SetSize(W, H);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                B->SetPixel(X, Y, Color);
        return B;
    }
};

} // namespace

TEST_F(ImageTest, DestRectFollowsStretchProportionalAndCenter) {
    // The client is 100 x 80. Centring 20 x 10 leaves (100 - 20) / 2 = 40 and (80 - 10) / 2 = 35.
    // Keeping the shape uses the smaller scale: 20 x 10 grows by 5 to 100 x 50, 10 x 20 by 4 to 40
    // x 80 with 30 left over at each side, and 400 x 100 shrinks to a quarter.
    struct Row {
        const char* Name;
        int PicW, PicH;
        bool Stretch, Proportional, Center;
        TRect Expected;
    } Rows[] = {
        {"plain at the corner", 20, 10, false, false, false, {0, 0, 20, 10}},
        {"centred", 20, 10, false, false, true, {40, 35, 60, 45}},
        {"stretched to the client", 20, 10, true, false, false, {0, 0, 100, 80}},
        {"stretched keeping its shape", 20, 10, true, true, false, {0, 0, 100, 50}},
        {"tall kept in shape and centred", 10, 20, true, true, true, {30, 0, 70, 80}},
        {"proportional never enlarges", 20, 10, false, true, false, {0, 0, 20, 10}},
        {"proportional shrinks a large one", 400, 100, false, true, false, {0, 0, 100, 25}},
    };
    // One image serves all rows, so each row must set all three flags or it would inherit those of
    // the row before.
    TImage* Image = AddImage(100, 80);
    for (const Row& R : Rows) {
        // The bitmap is destroyed at the end of this statement, so what follows must not depend on
        // it.
        Image->GetPicture()->SetGraphic(Solid(R.PicW, R.PicH, clRed).get());
        Image->SetStretch(R.Stretch);
        Image->SetProportional(R.Proportional);
        Image->SetCenter(R.Center);
        const TRect D = Image->DestRect();
        EXPECT_TRUE(D.left == R.Expected.left && D.top == R.Expected.top && D.right == R.Expected.right &&
                    D.bottom == R.Expected.bottom)
            << R.Name << ": " << D.left << "," << D.top << "," << D.right << "," << D.bottom;
    }
}

TEST_F(ImageTest, PaintsBitmapsPngAlphaAndTransparentColour) {
    TImage* Image = AddImage(40, 40);
    ShowForm();
    // Taken while the image is still empty, as the reference for every spot where the form should
    // show through.
    const win::COLORREF Back = PixelAt(Image, 39, 39);
    // A bitmap whose bottom-left pixel (its transparent colour) is green.
    auto B = Solid(4, 4, clRed);
    B->SetPixel(0, 3, clLime);
    Image->GetPicture()->SetGraphic(B.get());
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Image, 1, 1), win::RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(Image, 0, 3), win::RGB(0, 255, 0));
    EXPECT_EQ(PixelAt(Image, 10, 10), Back);
    // The same pixel is read before and after: green while opaque, background once transparent,
    // with the red next to it unchanged.
    Image->SetTransparent(true);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Image, 0, 3), Back);
    EXPECT_EQ(PixelAt(Image, 1, 1), win::RGB(255, 0, 0));

    // PNG: opaque red, half blue, clear, white; stretched to 10 x 10 a pixel.
    Image->SetTransparent(false);
    // The values hold alpha in the top byte and run row by row, so the clear pixel is bottom left
    // and the white one bottom right.
    Image->GetPicture()->LoadFromBytes(
        MakePng(2, 2, {0xFF000000u | 0xFF0000u, 0x80000000u | 0x0000FFu, 0x00000000u, 0xFFFFFFFFu}));
    Image->SetBounds(10, 10, 20, 20);
    Image->SetStretch(true);
    win::PumpMessages();
    EXPECT_EQ(PixelAt(Image, 5, 5), win::RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(Image, 5, 15), Back);
    EXPECT_EQ(PixelAt(Image, 15, 15), win::RGB(255, 255, 255));
    const win::COLORREF Half = PixelAt(Image, 15, 5);
    // Blends blue over the background, adding 127 to round to nearest. With a background blue of
    // 200 this is (32640 + 25400 + 127) / 255 = 228.
    const int HalfBlue = (0xFF * 0x80 + win::GetBValue(Back) * (255 - 0x80) + 127) / 255;
    EXPECT_EQ(win::GetBValue(Half), HalfBlue);
}

TEST_F(ImageTest, AutoSizeTakesThePictureSizeAndCanvasNeedsABitmap) {
    TImage* Image = AddImage(100, 100);
    // AutoSize is set before there is a picture, so the size has to follow each later change of
    // picture.
    Image->SetAutoSize(true);
    Image->GetPicture()->SetGraphic(Solid(30, 12, clBlue).get());
    EXPECT_EQ(Image->GetWidth(), 30);
    EXPECT_EQ(Image->GetHeight(), 12);

    TImage* Empty = AddImage(16, 8);
    // Asking an empty image for its canvas must create a bitmap of the control's size, here 16 x
    // 8, for the drawing to land in.
    Empty->GetCanvas()->GetBrush()->SetColor(clLime);
    Empty->GetCanvas()->FillRect(TRect{0, 0, 16, 8});
    ASSERT_TRUE(Empty->GetPicture()->GetBitmap());
    EXPECT_EQ(Empty->GetPicture()->GetWidth(), 16);
    EXPECT_EQ(Empty->GetPicture()->GetBitmap()->GetPixel(3, 3), clLime);

    // AutoSize is still on, so the image shrinks again. A JPEG is not a bitmap to draw on, hence
    // the exception from GetCanvas.
    Image->GetPicture()->LoadFromBytes(MakeJpeg(8, 8, 0xFF0000));
    EXPECT_EQ(Image->GetWidth(), 8);
    EXPECT_THROW(Image->GetCanvas(), EInvalidOperation);
}
