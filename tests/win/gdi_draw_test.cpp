// SPDX-License-Identifier: MIT
// Drawing into device contexts: fills, frames, clipping, origins, blits,
// lines and shapes, and the lifetime of handles.
#include "gdi_canvas.h"

#include "win/Surface.h"

#include <climits>
#include <memory>

namespace gditest {
namespace {

// Colours for TCanvas::Map. The dot is the default fill of TCanvas, so untouched pixels read as
// dots. The star is that fill inverted (255 - 1, 255 - 2, 255 - 3) and P is red XOR blue. A colour
// outside the table comes out as a question mark and fails the comparison.
const std::map<COLORREF, char> Legend{
    {RGB(1, 2, 3), '.'}, {RGB(255, 0, 0), 'R'},     {RGB(0, 0, 255), 'B'},     {RGB(0, 255, 0), 'G'},
    {RGB(0, 0, 0), 'K'}, {RGB(255, 255, 255), 'W'}, {RGB(254, 253, 252), '*'}, {RGB(255, 0, 255), 'P'}};

// Owns two solid brushes for the length of a test. Locals are destroyed in reverse order, so
// brushes declared after a canvas go before it; a test that selects one into such a canvas puts a
// stock brush back first.
struct TBrushes {
    HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH Blue = CreateSolidBrush(RGB(0, 0, 255));
    ~TBrushes() {
        DeleteObject(Red);
        DeleteObject(Blue);
    }
};

// The two rectangles overlap in column 2, so the map shows both the extent of the fill and that
// the later frame paints over it.
TEST(GdiFill, FillRectAndFrameRect) {
    TCanvas c(6, 5);
    TBrushes b;
    RECT fill{1, 1, 3, 3};
    EXPECT_EQ(FillRect(c.Dc, &fill, b.Red), 1);
    // The frame is one pixel thick and lies inside its rectangle: columns 2 and 5, rows 1 and 4.
    // The pixels it encloses keep what they had, here the dots in the middle.
    RECT frame{2, 1, 6, 5};
    EXPECT_EQ(FrameRect(c.Dc, &frame, b.Blue), 1);
    EXPECT_EQ(c.Map(Legend), Rows({"......", ".RBBBB", ".RB..B", "..B..B", "..BBBB"}));
    // Right and bottom edges are exclusive; an empty or inverted rectangle draws nothing.
    TCanvas d(3, 3);
    // The empty rectangle has left equal to right, the inverted one has left 2 above right 1, and
    // the last is a single pixel whose frame is the pixel itself.
    RECT empty{2, 2, 2, 3}, inverted{2, 2, 1, 1}, one{1, 1, 2, 2};
    FrameRect(d.Dc, &empty, b.Red);
    FillRect(d.Dc, &inverted, b.Red);
    FrameRect(d.Dc, &one, b.Blue);
    EXPECT_EQ(d.Map(Legend), Rows({"...", ".B.", "..."}));
    // A missing brush or a missing DC is reported as 0, which tells it apart from the 1 of a
    // successful fill.
    EXPECT_EQ(FillRect(d.Dc, &one, nullptr), 0);
    EXPECT_EQ(FillRect(nullptr, &one, b.Red), 0);
}

// Wide fills go in vector stores, aligned in the middle of a row and
// overlapping at its ends: every start within a cache line and widths around
// the store sizes must fill exactly their pixels.
TEST(GdiFill, WideFillsCoverExactlyTheirPixelsAtAnyAlignment) {
    // The furthest fill starts at 16 and is 80 wide, so it ends before column 96. The four spare
    // columns, and the rows above and below, would show a store that runs past its end.
    TCanvas c(100, 3);
    TBrushes b;
    HBRUSH ground = CreateSolidBrush(RGB(1, 2, 3));
    const RECT all{0, 0, 100, 3};
    // Pixels are 4 bytes, so starts 0 to 16 step through all sixteen pixel positions of a 64-byte
    // line and come round to the first again.
    for (int left = 0; left < 17; ++left)
        for (int width : {8, 9, 15, 16, 17, 23, 31, 32, 33, 40, 63, 64, 65, 80}) {
            // The whole canvas goes back to the ground colour first; otherwise red left by the
            // previous width would hide a fill that is too short or look like one that is too
            // long.
            FillRect(c.Dc, &all, ground);
            const RECT r{left, 1, left + width, 2};
            FillRect(c.Dc, &r, b.Red);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 100; ++x) {
                    const bool in = y == 1 && x >= left && x < left + width;
                    // ASSERT ends the test at the first wrong pixel, so one bad width does not
                    // print a message for each of its pixels.
                    ASSERT_EQ(c.At(x, y), in ? RGB(255, 0, 0) : RGB(1, 2, 3))
                        << "fill from " << left << " of " << width << ", pixel " << x << "," << y;
                }
        }
    DeleteObject(ground);
}

// Builds a clip in steps under a saved state, then checks that restoring drops all of it at once,
// and finally replaces the clip with a region.
TEST(GdiFill, ClippingNarrowsAndRestoreDCBringsItBack) {
    TCanvas c(6, 4);
    TBrushes b;
    RECT all{0, 0, 6, 4};
    // The return value is the save level, counted from 1 on a fresh DC.
    const int saved = SaveDC(c.Dc);
    EXPECT_EQ(saved, 1);
    // The result code tells the shape of the clip: one rectangle is SIMPLEREGION, and cutting a
    // hole in its middle makes it COMPLEXREGION.
    EXPECT_EQ(IntersectClipRect(c.Dc, 1, 0, 5, 4), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(c.Dc, 2, 1, 4, 3), COMPLEXREGION);
    FillRect(c.Dc, &all, b.Red);
    EXPECT_EQ(c.Map(Legend), Rows({".RRRR.", ".R..R.", ".R..R.", ".RRRR."}));
    RECT box;
    // The box bounds the clip and ignores the hole, so it is still the rectangle given to
    // IntersectClipRect.
    GetClipBox(c.Dc, &box);
    EXPECT_EQ(box, (RECT{1, 0, 5, 4}));
    // Point (2, 1) lies in the hole, while (1, 1) lies on the ring around it.
    EXPECT_FALSE(PtVisible(c.Dc, 2, 1));
    EXPECT_TRUE(PtVisible(c.Dc, 1, 1));
    // A level of -1 means the latest save. Restoring also removes that entry, which is why asking
    // for level 1 fails further down.
    EXPECT_TRUE(RestoreDC(c.Dc, -1));
    FillRect(c.Dc, &all, b.Blue);
    EXPECT_EQ(c.Map(Legend), Rows({"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}));
    EXPECT_FALSE(RestoreDC(c.Dc, 1)); // nothing saved any more

    // A selected region is in device units; a nullptr region lifts the clip.
    HRGN rgn = CreateRectRgn(0, 0, 2, 2);
    // Two separate 2 x 2 squares at opposite corners. The first region is both a source and the
    // destination of the union, so CombineRgn has to cope with that aliasing.
    HRGN other = CreateRectRgn(4, 2, 6, 4);
    EXPECT_EQ(CombineRgn(rgn, rgn, other, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(c.Dc, rgn), COMPLEXREGION);
    FillRect(c.Dc, &all, b.Red);
    EXPECT_EQ(c.Map(Legend), Rows({"RRBBBB", "RRBBBB", "BBBBRR", "BBBBRR"}));
    // With the clip lifted, the clip box is the whole bitmap again.
    SelectClipRgn(c.Dc, nullptr);
    EXPECT_EQ(GetClipBox(c.Dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 6, 4}));
    DeleteObject(rgn);
    DeleteObject(other);
}

// Device position is logical minus window origin plus viewport origin. For the left edge of r that
// is 1 - 1 + 2 = 2, and for its top 0 - 0 + 1 = 1.
TEST(GdiFill, OriginsMoveLogicalCoordinates) {
    TCanvas c(5, 3);
    TBrushes b;
    SetViewportOrgEx(c.Dc, 2, 1, nullptr);
    SetWindowOrgEx(c.Dc, 1, 0, nullptr);
    RECT r{1, 0, 2, 1}; // lands at (2, 1)
    FillRect(c.Dc, &r, b.Red);
    // Moving the viewport by one shifts the same logical rectangle one pixel to the right, next to
    // the red one.
    OffsetViewportOrgEx(c.Dc, 1, 0, nullptr);
    FillRect(c.Dc, &r, b.Blue); // (3, 1)
    EXPECT_EQ(c.Map(Legend), Rows({".....", "..RB.", "....."}));
    // GetPixel takes logical coordinates too, so (1, 0) reads device pixel (3, 1), the blue one.
    EXPECT_EQ(GetPixel(c.Dc, 1, 0), RGB(0, 0, 255));
    POINT p{1, 0};
    LPtoDP(c.Dc, &p, 1);
    EXPECT_EQ(p, (POINT{3, 1}));
    RECT box;
    // The clip box comes back in logical units. Device columns 0 to 5 become 0 - 3 + 1 = -2 and 5
    // - 3 + 1 = 3; rows 0 to 3 become -1 and 2.
    GetClipBox(c.Dc, &box);
    EXPECT_EQ(box, (RECT{-2, -1, 3, 2}));
}

// A memory DC reports the size of the bitmap selected into it, the one-pixel
// stock bitmap until then; an invalid handle reports nothing.
TEST(GdiFill, DeviceCapsDescribeTheSelectedBitmap) {
    TCanvas c(7, 4);
    EXPECT_EQ(GetDeviceCaps(c.Dc, HORZRES), 7);
    EXPECT_EQ(GetDeviceCaps(c.Dc, VERTRES), 4);
    EXPECT_EQ(GetDeviceCaps(c.Dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(c.Dc, LOGPIXELSY), 96);
    // No bitmap is selected here, so the width is that of the stock one.
    HDC bare = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(bare, HORZRES), 1);
    DeleteDC(bare);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
}

// Two 4 x 4 squares share the area (2, 2, 4, 4). Each case names one point that must be inside the
// result, one that must be outside, and the bounding box.
TEST(GdiFill, RegionsCombine) {
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 6);
    // CombineRgn writes into an existing region, so the destination is created empty beforehand.
    // Each case replaces what the previous one left in it.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    struct {
        int Mode;
        int Result;
        POINT In, Out;
        RECT Box;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {3, 3}, {1, 1}, {2, 2, 4, 4}},
        {RGN_OR, COMPLEXREGION, {5, 5}, {5, 0}, {0, 0, 6, 6}},
        {RGN_DIFF, COMPLEXREGION, {1, 3}, {3, 3}, {0, 0, 4, 4}},
        {RGN_XOR, COMPLEXREGION, {5, 3}, {2, 2}, {0, 0, 6, 6}},
    };
    // RGN_DIFF keeps an L shape: rows 0 and 1 at full width, rows 2 and 3 in columns 0 and 1. Its
    // box is therefore still all of the first square, although (3, 3) is gone.
    for (auto& c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.Mode), c.Result) << c.Mode;
        EXPECT_TRUE(PtInRegion(d, c.In.x, c.In.y)) << c.Mode;
        EXPECT_FALSE(PtInRegion(d, c.Out.x, c.Out.y)) << c.Mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(box, c.Box) << c.Mode;
    }
    // Right and bottom edges are outside, as for rectangles.
    EXPECT_FALSE(PtInRegion(a, 4, 0));
    // A region minus itself is empty, which has its own result code, distinct from the error given
    // for a missing source.
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_AND), RGN_ERROR);
    for (HRGN r : {a, b, d})
        DeleteObject(r);
}

// The dots fall where x + y is even, along the border only, and inverting them is what makes a
// second drawing undo the first.
TEST(GdiFill, FocusRectIsDottedAndDrawingItTwiceRestores) {
    TCanvas c(6, 5, RGB(1, 2, 3));
    RECT r{0, 0, 6, 5};
    DrawFocusRect(c.Dc, &r);
    // This legend holds just the ground and its inverse, so a dot drawn in some other colour shows
    // as a question mark.
    const std::map<COLORREF, char> legend{{RGB(1, 2, 3), '.'}, {RGB(254, 253, 252), '*'}};
    EXPECT_EQ(c.Map(legend), Rows({"*.*.*.", ".....*", "*.....", ".....*", "*.*.*."}));
    DrawFocusRect(c.Dc, &r);
    EXPECT_EQ(c.Map(legend), Rows({"......", "......", "......", "......", "......"}));
}

// Each operation gets a pixel of its own on a blue ground, so the results can be read side by
// side.
TEST(GdiBlit, PatBltOperations) {
    TCanvas c(5, 1, RGB(0, 0, 255));
    TBrushes b;
    // PatBlt takes its pattern from the brush selected in the DC, not from an argument.
    SelectObject(c.Dc, b.Red);
    EXPECT_TRUE(PatBlt(c.Dc, 0, 0, 1, 1, PATCOPY));
    EXPECT_TRUE(PatBlt(c.Dc, 1, 0, 1, 1, PATINVERT)); // red ^ blue
    EXPECT_TRUE(PatBlt(c.Dc, 2, 0, 1, 1, DSTINVERT));
    EXPECT_TRUE(PatBlt(c.Dc, 3, 0, 1, 1, BLACKNESS));
    EXPECT_TRUE(PatBlt(c.Dc, 4, 0, 1, 1, WHITENESS));
    EXPECT_FALSE(PatBlt(c.Dc, 0, 0, 1, 1, SRCCOPY)); // needs a source
    // Pixel 0 is still the red of PATCOPY, so the refused SRCCOPY call has left it alone.
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 0), RGB(255, 0, 255));
    // Blue (0, 0, 255) with all bits inverted is (255, 255, 0).
    EXPECT_EQ(c.At(2, 0), RGB(255, 255, 0));
    EXPECT_EQ(c.At(3, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(4, 0), RGB(255, 255, 255));
    // The red brush is destroyed before the canvas, so it must not stay selected.
    SelectObject(c.Dc, GetStockObject(WHITE_BRUSH));
}

// The source byte 0x33 against the ground 0x55 meets all four pairs of source and destination
// bits. For that channel AND gives 0x11, OR 0x77 and XOR 0x66. Three different channel values
// would also show red and blue changing places.
TEST(GdiBlit, BitBltRasterOperations) {
    TCanvas src(1, 1, RGB(0x0F, 0xF0, 0x33));
    struct {
        DWORD Rop;
        COLORREF Expected;
    } cases[] = {
        {SRCCOPY, RGB(0x0F, 0xF0, 0x33)},
        {SRCAND, RGB(0x0F & 0x55, 0xF0 & 0x55, 0x33 & 0x55)},
        {SRCPAINT, RGB(0x0F | 0x55, 0xF0 | 0x55, 0x33 | 0x55)},
        {SRCINVERT, RGB(0x0F ^ 0x55, 0xF0 ^ 0x55, 0x33 ^ 0x55)},
        {NOTSRCCOPY, RGB(0xF0, 0x0F, 0xCC)},
    };
    // AND, OR and XOR depend on what is already there, so each case starts from a fresh
    // destination.
    for (auto& k : cases) {
        TCanvas dst(1, 1, RGB(0x55, 0x55, 0x55));
        EXPECT_TRUE(BitBlt(dst.Dc, 0, 0, 1, 1, src.Dc, 0, 0, k.Rop));
        EXPECT_EQ(dst.At(0, 0), k.Expected) << std::hex << k.Rop;
    }
}

TEST(GdiBlit, StretchBltScalesMirrorsAndStaysInsideTheSource) {
    TCanvas src(2, 1);
    SetPixel(src.Dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.Dc, 1, 0, RGB(0, 0, 255));
    TCanvas dst(6, 2);
    // Doubling both directions turns one source pixel into a 2 x 2 block.
    EXPECT_TRUE(StretchBlt(dst.Dc, 0, 0, 4, 2, src.Dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Map(Legend), Rows({"RRBB..", "RRBB.."}));
    // A negative destination width mirrors: it runs leftwards from x = 5.
    EXPECT_TRUE(StretchBlt(dst.Dc, 5, 0, -2, 1, src.Dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Map(Legend), Rows({"RRBBBR", "RRBB.."}));
    // Source pixels outside the source bitmap are not copied.
    TCanvas dst2(4, 1);
    // Source columns run from -1 to 2 and only 0 and 1 exist, so they land at x = 1 and 2 while
    // the outer two destination pixels keep their ground.
    EXPECT_TRUE(BitBlt(dst2.Dc, 0, 0, 4, 1, src.Dc, -1, 0, SRCCOPY));
    EXPECT_EQ(dst2.Map(Legend), ".RB.");
    EXPECT_FALSE(BitBlt(dst2.Dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// Pixels 0 to 2 move one to the right within the same bitmap. A plain left-to-right copy would
// read pixels it had just written and smear red into RRRR; the right answer reads the old values.
TEST(GdiBlit, OverlappingCopyWithinOneBitmap) {
    TCanvas c(5, 1);
    SetPixel(c.Dc, 0, 0, RGB(255, 0, 0));
    SetPixel(c.Dc, 1, 0, RGB(0, 0, 255));
    BitBlt(c.Dc, 1, 0, 3, 1, c.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.Map(Legend), "RRB..");
}

TEST(GdiBlit, TransparentAndBrushCopies) {
    // A 3 x 1 glyph: red, white ground, blue.
    TCanvas glyph(3, 1);
    SetPixel(glyph.Dc, 0, 0, RGB(255, 0, 0));
    SetPixel(glyph.Dc, 1, 0, RGB(255, 255, 255));
    SetPixel(glyph.Dc, 2, 0, RGB(0, 0, 255));
    TCanvas dst(6, 1);
    // White is the transparent colour, so the middle pixel of the destination keeps its ground.
    EXPECT_TRUE(TransparentBlt(dst.Dc, 0, 0, 3, 1, glyph.Dc, 0, 0, 3, 1, RGB(255, 255, 255)));
    EXPECT_EQ(dst.Map(Legend), "R.B...");
    // BrushCopy: the ground takes the brush; stretched to twice the width.
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // Three source columns spread over six, two for each. The middle pair matches the white key
    // and turns green, and the earlier result in dst is overwritten.
    RECT to{0, 0, 6, 1}, from{0, 0, 3, 1};
    EXPECT_TRUE(BrushCopyBlt(dst.Dc, &to, glyph.Dc, &from, RGB(255, 255, 255), green));
    EXPECT_EQ(dst.Map(Legend), "RRGGBB");
    DeleteObject(green);
}

// Leaving out the end point lets joined lines draw their shared corner once, which matters for
// XOR, where drawing it twice would erase it.
TEST(GdiShapes, LinesLeaveOutTheEndPointAndXorTwiceRestores) {
    TCanvas c(5, 3);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.Dc, red);
    MoveToEx(c.Dc, 0, 0, nullptr);
    // Draws x = 0 to 3. The corner (4, 0) is filled by the next line as its starting point, and
    // (4, 2) stays empty.
    LineTo(c.Dc, 4, 0);
    LineTo(c.Dc, 4, 2);
    EXPECT_EQ(c.Map(Legend), Rows({"RRRRR", "....R", "....."}));
    // The current position is the end point, even though that pixel was not drawn.
    POINT cur;
    GetCurrentPositionEx(c.Dc, &cur);
    EXPECT_EQ(cur, (POINT{4, 2}));
    SetROP2(c.Dc, R2_XORPEN);
    MoveToEx(c.Dc, 0, 2, nullptr);
    LineTo(c.Dc, 3, 2);
    // The pen is red, so XOR changes the red channel alone: 1 ^ 255 = 254.
    EXPECT_EQ(c.At(0, 2), RGB(1 ^ 255, 2, 3));
    // LineTo moved the position to (3, 2), so it must go back to the start for the second pass to
    // hit the same pixels.
    MoveToEx(c.Dc, 0, 2, nullptr);
    LineTo(c.Dc, 3, 2);
    EXPECT_EQ(c.Map(Legend), Rows({"RRRRR", "....R", "....."}));
    // The pen is taken out of the DC before it is deleted.
    SelectObject(c.Dc, old);
    DeleteObject(red);
}

// The pen draws the outline within the rectangle and the brush fills what the outline encloses.
TEST(GdiShapes, RectangleEllipseAndPolygon) {
    TCanvas c(5, 4);
    TBrushes b;
    SelectObject(c.Dc, b.Red);
    SelectObject(c.Dc, GetStockObject(BLACK_PEN));
    Rectangle(c.Dc, 0, 0, 5, 4);
    EXPECT_EQ(c.Map(Legend), Rows({"KKKKK", "KRRRK", "KRRRK", "KKKKK"}));
    // Without a pen the fill stops one pixel short on the right and bottom.
    TCanvas d(4, 3);
    SelectObject(d.Dc, b.Blue);
    SelectObject(d.Dc, GetStockObject(NULL_PEN));
    Rectangle(d.Dc, 0, 0, 4, 3);
    EXPECT_EQ(d.Map(Legend), Rows({"BBB.", "BBB.", "...."}));

    // An odd size puts the centre, the top and the left extreme exactly on pixel 3. Selected
    // points are checked instead of a full map, which leaves the exact curve open.
    TCanvas e(7, 7);
    SelectObject(e.Dc, b.Red);
    SelectObject(e.Dc, GetStockObject(BLACK_PEN));
    Ellipse(e.Dc, 0, 0, 7, 7);
    EXPECT_EQ(e.At(3, 3), RGB(255, 0, 0)); // filled centre
    EXPECT_EQ(e.At(0, 0), RGB(1, 2, 3));   // corners untouched
    EXPECT_EQ(e.At(3, 0), RGB(0, 0, 0));   // outline top
    EXPECT_EQ(e.At(0, 3), RGB(0, 0, 0));   // outline left

    // A filled downward arrow, as spin buttons draw them.
    TCanvas f(5, 3);
    SelectObject(f.Dc, b.Blue);
    SelectObject(f.Dc, GetStockObject(NULL_PEN));
    // The bottom tip is at (2, 3), outside the canvas, since the lower edge is exclusive. By row 2
    // the shape has narrowed so far that column 0 is clear.
    POINT tri[] = {{0, 0}, {5, 0}, {2, 3}};
    EXPECT_TRUE(Polygon(f.Dc, tri, 3));
    EXPECT_EQ(f.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(f.At(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(f.At(0, 2), RGB(1, 2, 3));
    // A single point does not make a polygon and is refused.
    EXPECT_FALSE(Polygon(f.Dc, tri, 1));
    // The brushes were declared after the first canvas and so are destroyed before it; stock
    // objects go back into the DCs while the brushes still exist.
    for (TCanvas* k : {&c, &d, &e, &f}) {
        SelectObject(k->Dc, GetStockObject(WHITE_BRUSH));
        SelectObject(k->Dc, GetStockObject(BLACK_PEN));
    }
}

// Coordinates at the ends of the integer range draw what falls on the bitmap
// and nothing else: no overflow, no endless walk along a line.
TEST(GdiShapes, ExtremeCoordinatesAreClippedNotOverflowed) {
    // Most calls are checked for their return value or merely for coming back; a few pixels are
    // read where the outcome is plain.
    TCanvas c(4, 4);
    TBrushes b;
    const int lo = INT32_MIN, hi = INT32_MAX;
    // The width of this rectangle is 2^32 - 1, which does not fit in an int, so computing right
    // minus left in 32 bits would overflow.
    RECT huge{lo, lo, hi, hi};
    EXPECT_EQ(FillRect(c.Dc, &huge, b.Red), 1);
    EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
    FrameRect(c.Dc, &huge, b.Blue);
    // BF_ADJUST lets DrawEdge write to the rectangle, so the uses of huge after this call may see
    // changed sides.
    DrawEdge(c.Dc, &huge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    DrawFocusRect(c.Dc, &huge);
    InvertRect(c.Dc, &huge);
    // The origin itself is pushed to the ends of the range and beyond, then set back to zero so
    // that the following calls work in plain device coordinates.
    SetViewportOrgEx(c.Dc, hi, lo, nullptr);
    OffsetViewportOrgEx(c.Dc, hi, hi, nullptr);
    SetViewportOrgEx(c.Dc, 0, 0, nullptr);
    SelectObject(c.Dc, GetStockObject(BLACK_PEN));
    MoveToEx(c.Dc, lo, lo, nullptr);
    EXPECT_TRUE(LineTo(c.Dc, hi, hi)); // through the bitmap's diagonal
    EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
    MoveToEx(c.Dc, lo, 1, nullptr);
    LineTo(c.Dc, lo + 10, 1); // far off to the left: nothing
    EXPECT_TRUE(Rectangle(c.Dc, lo, lo, hi, hi));
    EXPECT_TRUE(Ellipse(c.Dc, lo, lo, hi, hi));
    POINT pts[] = {{lo, lo}, {hi, lo}, {0, hi}};
    EXPECT_TRUE(Polygon(c.Dc, pts, 3));
    // Position plus size is hi + hi here, past the range. In the next call lo + hi is -1, so that
    // area ends left of and above the bitmap.
    EXPECT_TRUE(PatBlt(c.Dc, hi, hi, hi, hi, PATCOPY));
    EXPECT_TRUE(PatBlt(c.Dc, lo, lo, hi, hi, WHITENESS));
    EXPECT_TRUE(BitBlt(c.Dc, lo, lo, hi, hi, c.Dc, hi, hi, SRCCOPY));
    // A negative size means mirroring, and the magnitude of lo has no positive int, so it cannot
    // simply be negated.
    StretchBlt(c.Dc, 0, 0, lo, lo, c.Dc, 0, 0, hi, hi, SRCCOPY);
    EXPECT_TRUE(TextOut(c.Dc, hi, lo, "text", 4));
    // A copy, because DT_CALCRECT writes the measured size back into the rectangle.
    RECT text = huge;
    DrawText(c.Dc, "some text", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawText(c.Dc, "some text", -1, &text, DT_CALCRECT | DT_WORDBREAK);
    // Adding hi to a side already near hi must stop at hi and not wrap round to a negative value.
    RECT moved = huge;
    OffsetRect(&moved, hi, hi);
    InflateRect(&moved, hi, hi);
    EXPECT_EQ(moved.right, hi);
    EXPECT_EQ(IntersectClipRect(c.Dc, lo, lo, hi, hi), SIMPLEREGION);
    // Excluding the same area that was just intersected leaves an empty clip.
    EXPECT_EQ(ExcludeClipRect(c.Dc, lo, lo, hi, hi), NULLREGION);
    SelectObject(c.Dc, GetStockObject(WHITE_BRUSH));
}

// A deleted handle must stay dead. If the second brush got the value of the first, code still
// holding the old handle would draw with the new brush.
TEST(GdiObjects, HandlesAreNeverReused) {
    HBRUSH a = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(GetObjectType(a), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_FALSE(DeleteObject(a));
    EXPECT_EQ(GetObjectType(a), 0u);
    HBRUSH b = CreateSolidBrush(RGB(2, 2, 2));
    EXPECT_NE(a, b);
    TCanvas c(1, 1);
    RECT r{0, 0, 1, 1};
    // Using the dead handle fails in both ways it can be passed: as an argument and as a
    // selection.
    EXPECT_EQ(FillRect(c.Dc, &r, a), 0);
    EXPECT_EQ(SelectObject(c.Dc, a), nullptr);
    DeleteObject(b);
    // Stock objects survive deletion.
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    // An index that names no stock object gives nullptr, whether it is small or far too large.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(1000), nullptr);
}

// Deleted DCs are kept for reuse: a new one must start with none of the old
// one's state, and the old handle must stay refused.
TEST(GdiObjects, ANewDcInheritsNothingFromADeletedOne) {
    // Changes one thing of each kind on the first DC: bitmap, brush, background colour, origin, a
    // saved level and a clip. The checks after the second DC is created go through the same list.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 4, 4);
    HDC old = CreateCompatibleDC(nullptr);
    SelectObject(old, bmp);
    SelectObject(old, red);
    SetBkColor(old, RGB(1, 2, 3));
    SetWindowOrgEx(old, 5, 6, nullptr);
    SaveDC(old);
    IntersectClipRect(old, 6, 7, 7, 8);
    ASSERT_TRUE(DeleteDC(old));

    HDC dc = CreateCompatibleDC(nullptr);
    // The storage may be reused but the handle value may not.
    EXPECT_NE(dc, old);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(old)), 0u);
    EXPECT_FALSE(DeleteDC(old));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_NE(GetCurrentObject(dc, OBJ_BITMAP), bmp);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    POINT org;
    GetWindowOrgEx(dc, &org);
    EXPECT_EQ(org, (POINT{0, 0}));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 1, 1})); // the fresh 1 x 1 bitmap, no clip
    EXPECT_FALSE(RestoreDC(dc, -1));    // nothing saved
    DeleteDC(dc);
    DeleteObject(bmp);
    DeleteObject(red);
}

// The DC keeps the pixels of its selected bitmap alive, so drawing goes on after DeleteObject has
// succeeded.
TEST(GdiObjects, ABitmapStaysUsableWhileSelectedAfterDeleteObject) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 2, 2);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bmp);
    // A bitmap goes into one DC at a time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bmp), nullptr);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(9, 9, 9));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // A deleted DC is reported as CLR_INVALID, which no RGB value can equal.
    EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
    DeleteDC(other);
    BITMAP info;
    HBITMAP b4 = CreateBitmap(3, 2, 1, 4, nullptr);
    // GetObject returns the number of bytes it filled in; a buffer of 4 bytes is too small for a
    // BITMAP and gives 0.
    ASSERT_EQ(GetObject(b4, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 4);
    EXPECT_EQ(GetObject(b4, 4, &info), 0);
    DeleteObject(b4);
    // A negative width and a depth of 7 bits are both refused.
    EXPECT_EQ(CreateBitmap(-1, 2, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 7, nullptr), nullptr);
}

TEST(GdiSurface, WindowStyleDcDrawsOnlyInsideItsClipAndDetachesFromADeadSurface) {
    auto surface = std::make_unique<TSurface>(8, 4, 0x010203);
    surface->ClearDirty();
    // As a window DC: origin at (2, 1) on the surface, a child's area kept off.
    std::vector<RECT> clip = rects::Subtract(std::vector<RECT>{{2, 1, 7, 4}}, RECT{4, 1, 6, 3});
    HDC dc = CreateSurfaceDC(*surface, POINT{2, 1}, clip);
    TBrushes b;
    RECT all{-10, -10, 100, 100};
    FillRect(dc, &all, b.Red);
    auto Map = [&] {
        std::string map;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t p = surface->At(x, y);
                map += p == 0xFF0000 ? 'R' : p == 0x0000FF ? 'B' : '.';
            }
            map += y < 3 ? "\n" : "";
        }
        return map;
    };
    EXPECT_EQ(Map(), Rows({"........", "..RR..R.", "..RR..R.", "..RRRRR."}));
    EXPECT_EQ(rects::Bounds(surface->Dirty()), (RECT{2, 1, 7, 4}));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 5, 3}));

    // The window moved: the same DC starts elsewhere and keeps to its new
    // clip, with nothing of the clip it computed before left over.
    SetSurfaceDCClip(dc, POINT{0, 0}, {RECT{0, 0, 3, 2}});
    RECT corner{1, 0, 2, 1};
    FillRect(dc, &corner, b.Blue);
    EXPECT_EQ(Map(), Rows({".B......", "..RR..R.", "..RR..R.", "..RRRRR."}));
    FillRect(dc, &all, b.Blue);
    EXPECT_EQ(Map(), Rows({"BBB.....", "BBBR..R.", "..RR..R.", "..RRRRR."}));
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 3, 2}));
    surface.reset();
    EXPECT_EQ(FillRect(dc, &all, b.Blue), 1); // draws nothing, reaches no freed pixels
    EXPECT_EQ(GetDCSurface(dc), nullptr);
    EXPECT_FALSE(DeleteDC(dc)); // window DCs go back through their own path
    EXPECT_TRUE(DeleteSurfaceDC(dc));
    EXPECT_FALSE(DeleteSurfaceDC(dc));
}

// A surface allocates its pixels on first use; resizing before and after
// that must keep the top-left part and give new pixels the new colour.
TEST(GdiSurface, ResizeKeepsTheTopLeftWhetherOrNotAnythingWasDrawn) {
    // One row of the table. DrawFirst decides whether a pixel is written before growing, which
    // separates the path without stored pixels from the one that has to copy them.
    struct TCase {
        const char* Name;
        bool DrawFirst;
        std::uint32_t SecondFill;
        std::vector<std::string> Want; // 4 x 3 after growing from 2 x 2: A first fill, B second, R drawn
    };
    // In the blank case with a new colour the old 2 x 2 corner must still read A, although nothing
    // was ever drawn there.
    const TCase cases[] = {
        {"blank, same colour", false, 0x0000AA, {"AAAA", "AAAA", "AAAA"}},
        {"blank, new colour", false, 0x0000BB, {"AABB", "AABB", "BBBB"}},
        {"drawn, new colour", true, 0x0000BB, {"RABB", "AABB", "BBBB"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at 3 x 5 and shrinks to 2 x 2 first, so a resize in each direction is covered.
        TSurface surface(3, 5, 0x0000AA);
        surface.Resize(2, 2, 0x0000AA);
        EXPECT_EQ(surface.At(1, 1), 0x0000AAu);
        if (c.DrawFirst) surface.Set(0, 0, 0xFF0000);
        // Forgets the earlier changes so that the bounds checked at the end come from the last
        // Resize alone, which marks the whole new area.
        surface.ClearDirty();
        surface.Resize(4, 3, c.SecondFill);
        std::vector<std::string> got;
        for (int y = 0; y < 3; ++y) {
            std::string row;
            for (int x = 0; x < 4; ++x) {
                const std::uint32_t p = surface.Row(y)[x];
                row += p == 0xFF0000 ? 'R' : p == 0x0000AA ? 'A' : p == 0x0000BB ? 'B' : '?';
            }
            got.push_back(row);
        }
        EXPECT_EQ(got, c.Want);
        EXPECT_EQ(rects::Bounds(surface.Dirty()), (RECT{0, 0, 4, 3}));
    }
}

} // namespace
} // namespace gditest
