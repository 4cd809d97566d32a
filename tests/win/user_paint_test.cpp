// SPDX-License-Identifier: MIT
// Painting: the order of WM_NCPAINT and WM_PAINT, device contexts clipped to
// windows and off WS_CLIPCHILDREN children, presenting, screenshots, the caret.
#include "user_fixture.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace wintest {
namespace {

using Paint = WinTest;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

// A window procedure that paints its client area in one colour.
THandler PaintIn(COLORREF Color) {
    return [Color](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it the window would stay invalid and be
        // asked to paint again. Its DC is clipped to that region, so filling the whole client
        // rectangle below changes only the invalid part, which many tests here rely on.
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        HBRUSH b = CreateSolidBrush(Color);
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    };
}

TEST_F(Paint, InvalidWindowsGetNcPaintThenPaintParentsBeforeChildren) {
    HWND top = Make("top", WS_POPUP | WS_BORDER, {0, 0, 200, 200});
    HWND a = Make("a", WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 60, 60}, top);
    // a is 50 wide with a 1 px border, so its client area is 48 wide, and b starting at x = 100
    // lies wholly outside it.
    Make("b", WS_CHILD | WS_VISIBLE, {100, 10, 150, 60}, a);
    Watch({WM_NCPAINT, WM_PAINT, WM_ERASEBKGND});
    // The parent was created hidden, so nothing is painted until now and the log holds the
    // complete first pass. Erase entries follow paint entries because WM_ERASEBKGND is sent from
    // within BeginPaint.
    ShowWindow(top, SW_SHOW);
    PumpMessages();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"top:ncpaint", "top:paint", "top:erase", "a:ncpaint",
                                                   "a:paint", "a:erase"}))
        << "b lies outside a's client area and is never visible";
    // A client-area invalidation repaints without the frame.
    InvalidateRect(a, nullptr, FALSE);
    // UpdateWindow paints at once, with no pump. The FALSE above asked for no erasing, so the log
    // has no erase entry.
    UpdateWindow(a);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:paint"}));
    // RDW_FRAME is what brings WM_NCPAINT back. RDW_ERASE is absent, so again nothing is erased.
    RedrawWindow(a, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:ncpaint", "a:paint"}));
}

TEST_F(Paint, InvalidatingAParentRepaintsChildrenOnlyWithoutClipChildren) {
    struct TRow {
        const char* Name;
        DWORD ParentStyle;
        std::vector<std::string> Expected;
    };
    const TRow rows[] = {
        {"plain parent covers its child", 0, {"p:paint", "c:paint"}},
        {"WS_CLIPCHILDREN parent leaves it alone", WS_CLIPCHILDREN, {"p:paint"}},
    };
    for (const TRow& row : rows) {
        // Each row starts from an empty window system, so no window of the row before can add
        // entries to the log.
        ResetWindowSystem();
        HWND p = Make("p", WS_POPUP | WS_VISIBLE | row.ParentStyle, {0, 0, 100, 100});
        Make("c", WS_CHILD | WS_VISIBLE, {10, 10, 30, 30}, p);
        PumpMessages();
        Watch({WM_NCPAINT, WM_PAINT});
        // The first paint is already done and whatever was logged is dropped, so the list below
        // comes from the invalidation alone.
        TakeLog();
        InvalidateRect(p, nullptr, TRUE);
        PumpMessages();
        EXPECT_EQ(TakeLog(), row.Expected) << row.Name;
    }
}

TEST_F(Paint, WindowDcOfAClipChildrenParentStaysOffItsChildren) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {50, 50, 150, 110});
    HWND edit =
        Make("edit", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {10, 10, 90, 40}, top, WS_EX_STATICEDGE);
    HWND button = Make("button", WS_CHILD | WS_VISIBLE, {50, 5, 70, 20}, edit);
    On(button, PaintIn(Blue));
    PumpMessages();
    // The button must be blue beforehand, or finding blue there after the fill would prove
    // nothing.
    ASSERT_EQ(GetWindowPixel(button, 5, 5), Blue);

    // The edit's whole-window DC spans its border, not its child.
    HDC dc = GetWindowDC(edit);
    // The edit runs from (10, 10) to (90, 40) in its parent, so its whole-window DC covers 80 by
    // 30, border included.
    RECT whole{0, 0, 80, 30};
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &whole, red);
    DeleteObject(red);
    ReleaseDC(edit, dc);
    EXPECT_EQ(GetWindowPixel(edit, 0, 0), Red) << "border corner";
    EXPECT_EQ(GetWindowPixel(edit, 79, 29), Red) << "far border corner";
    EXPECT_EQ(GetWindowPixel(edit, 40, 15), Red) << "client area";
    // The button sits at client (50,5), window (51,6) inside the 1 px static edge.
    EXPECT_EQ(GetWindowPixel(edit, 51, 6), Blue);
    // The button is 20 by 15, so in window coordinates it covers 51 to 70 across and 6 to 20 down.
    // This is its last pixel, and (71, 21) is the first one past it.
    EXPECT_EQ(GetWindowPixel(edit, 70, 20), Blue);
    EXPECT_EQ(GetWindowPixel(edit, 71, 21), Red) << "just past the button";
    EXPECT_EQ(GetWindowPixel(edit, 50, 5), Red) << "just before the button";
    // Nothing leaked outside the edit onto its parent.
    EXPECT_NE(GetWindowPixel(top, 9, 9), Red);
    EXPECT_NE(GetWindowPixel(top, 90, 40), Red);
}

TEST_F(Paint, ClientDcStartsInsideTheBorderAndIsClippedByAncestors) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, {80, 80, 140, 140}, top);
    PumpMessages();
    HDC dc = GetDC(child);
    // The rectangle overshoots the client area on every side, so the clipping alone decides where
    // red ends.
    RECT all{-10, -10, 200, 200};
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(child, dc);
    EXPECT_NE(GetWindowPixel(child, 0, 0), Red) << "the border is not the client area";
    // GetWindowPixel counts from the window's outer corner, so (1, 1) is client (0, 0).
    EXPECT_EQ(GetWindowPixel(child, 1, 1), Red);
    // The parent's last pixel is (19, 19) within the child, which reaches on to 140 but is cut off
    // at 100.
    EXPECT_EQ(GetWindowPixel(top, 99, 99), Red);
    EXPECT_EQ(GetScreenPixel(100, 100), GetSysColor(COLOR_BACKGROUND)) << "nothing drawn beyond the parent";
}

TEST_F(Paint, BeginPaintIsClippedToTheUpdateRegion) {
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    On(w, PaintIn(Blue));
    PumpMessages();
    // Changing the colour before invalidating makes red mark exactly what the second paint
    // touched.
    On(w, PaintIn(Red));
    RECT part{10, 10, 20, 20};
    InvalidateRect(w, &part, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update, part);
    PumpMessages();
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(GetWindowPixel(w, 10, 10), Red);
    // The update rectangle is half open: 10 to 19 are repainted and 20 keeps its old blue.
    EXPECT_EQ(GetWindowPixel(w, 19, 19), Red);
    EXPECT_EQ(GetWindowPixel(w, 20, 20), Blue);
    EXPECT_EQ(GetWindowPixel(w, 9, 9), Blue);
}

TEST_F(Paint, RegionsInvalidateAndValidateInClientCoordinates) {
    HWND w = Make("w", WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 100, 100});
    On(w, PaintIn(Blue));
    PumpMessages();
    On(w, PaintIn(Red));
    HRGN both = CreateRectRgn(10, 10, 20, 20);
    HRGN second = CreateRectRgn(50, 50, 60, 60);
    // The target of CombineRgn may also be one of its sources, so both now holds two separate
    // squares.
    CombineRgn(both, both, second, RGN_OR);
    EXPECT_TRUE(InvalidateRgn(w, both, FALSE));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    // GetUpdateRect reports the bounding box, here (10, 10) to (60, 60), although the space
    // between the squares is still valid.
    EXPECT_EQ(update, (RECT{10, 10, 60, 60}));
    EXPECT_TRUE(ValidateRgn(w, second));
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    // Validating the second square takes it out of the update region, and the box shrinks to the
    // first one.
    EXPECT_EQ(update, (RECT{10, 10, 20, 20}));
    PumpMessages();
    EXPECT_EQ(GetWindowPixel(w, 1 + 15, 1 + 15), Red) << "the client area starts inside the border";
    EXPECT_EQ(GetWindowPixel(w, 1 + 55, 1 + 55), Blue) << "validated, so not repainted";
    EXPECT_TRUE(InvalidateRgn(w, nullptr, FALSE)) << "no region means the whole client area";
    EXPECT_TRUE(ValidateRgn(w, nullptr));
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    // A null window is refused here; it does not stand for every window.
    EXPECT_FALSE(InvalidateRgn(nullptr, both, FALSE));
    // Invalidating and validating leave the regions with the caller, who still has to delete them.
    DeleteObject(both);
    DeleteObject(second);
}

TEST_F(Paint, OnlyChangedAreasArePresented) {
    // This has to be on before the first paint, since PresentedPixel has nothing to read unless
    // presented pixels are kept.
    headless::KeepPresentedPixels(true);
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 286, 602});
    On(w, PaintIn(Blue));
    PumpMessages();
    // Taking the records also empties the list, so the second call below sees only what the small
    // repaint sent.
    std::vector<headless::TPresentRecord> first = headless::TakePresents();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(headless::PresentedPixel(w, 285, 601), Blue);
    RECT part{5, 5, 15, 25};
    On(w, PaintIn(Red));
    InvalidateRect(w, &part, FALSE);
    PumpMessages();
    std::vector<headless::TPresentRecord> second = headless::TakePresents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Window, w);
    // The changed area may be split into several rectangles, so their union is compared, not each
    // piece. at(0) throws on an empty list instead of reading past its end.
    RECT bounds = second[0].Dirty.at(0);
    for (const RECT& r : second[0].Dirty)
        UnionRect(&bounds, &bounds, &r);
    EXPECT_EQ(bounds, part);
    EXPECT_EQ(headless::PresentedPixel(w, 10, 20), Red);
    // x = 15 is the exclusive right edge of the part. Its blue comes from the first present, so
    // later presents add to the kept picture rather than replace it.
    EXPECT_EQ(headless::PresentedPixel(w, 15, 20), Blue) << "outside the part, as presented first";
    PumpMessages();
    EXPECT_TRUE(headless::TakePresents().empty()) << "nothing changed, nothing sent";
    headless::KeepPresentedPixels(false);
    EXPECT_EQ(headless::PresentedPixel(w, 10, 20), CLR_INVALID);
}

TEST_F(Paint, MovingAChildRepaintsWhatItUncovered) {
    // WS_CLIPCHILDREN keeps the parent's blue off the child, so red at (20, 20) shows that the
    // child is there and blue that it has gone.
    HWND top = Make("top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, top);
    On(top, PaintIn(Blue));
    On(child, PaintIn(Red));
    PumpMessages();
    ASSERT_EQ(GetWindowPixel(top, 20, 20), Red);
    // The child leaves 10 to 40 and takes 100 to 130 across. (20, 20) then belongs to the parent
    // again, which has to be invalidated for it although no call here names it.
    MoveWindow(child, 100, 10, 30, 30, TRUE);
    PumpMessages();
    EXPECT_EQ(GetWindowPixel(top, 20, 20), Blue);
    EXPECT_EQ(GetWindowPixel(top, 110, 20), Red);
    ShowWindow(child, SW_HIDE);
    PumpMessages();
    EXPECT_EQ(GetWindowPixel(top, 110, 20), Blue);
}

TEST_F(Paint, ScreenshotsOfAWindowAndOfTheScreen) {
    HWND w = Make("w", WS_POPUP | WS_VISIBLE | WS_BORDER, {10, 10, 40, 30});
    On(w, PaintIn(Blue));
    PumpMessages();
    auto dir = std::filesystem::temp_directory_path();
    std::string one = (dir / "vantrel_user_window.png").string();
    std::string all = (dir / "vantrel_user_screen.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(w, one, &error)) << error;
    ASSERT_TRUE(SaveScreenshot(nullptr, all, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(one), 0u);
    // The screen picture holds far more pixels than the 30 by 20 window, so its file is expected
    // to be the larger one.
    EXPECT_GT(std::filesystem::file_size(all), std::filesystem::file_size(one));
    std::filesystem::remove(one);
    std::filesystem::remove(all);
    EXPECT_EQ(GetScreenPixel(10, 10), GetSysColor(COLOR_WINDOWFRAME)) << "the border is in the picture";
    EXPECT_EQ(GetScreenPixel(20, 20), Blue);
    EXPECT_EQ(GetScreenPixel(5, 5), GetSysColor(COLOR_BACKGROUND));
    // This value names no window, so the call has to fail and give a reason in error.
    EXPECT_FALSE(SaveScreenshot(reinterpret_cast<HWND>(0x12345678), one, &error));
    EXPECT_FALSE(error.empty());
}

// Rectangles stay where position + size fits an int: sizes 0..32767, positions
// within +-2^29. A window of the largest size keeps only a bounded surface, and
// what the screen shows of it is still painted.
TEST_F(Paint, HugeRectanglesAreClampedAndAHugeWindowKeepsABoundedSurface) {
    constexpr LONG Far = 1 << 29;
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    // The four values clamp one by one: x to 2^29, y to -2^29, the width to 32767 and the negative
    // height to 0, so the bottom equals the top.
    SetWindowPos(w, nullptr, INT_MAX, INT_MIN, INT_MAX, -5, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{Far, -Far, Far + 32767, -Far}));
    // Position and size are passed separately because a RECT could not hold this window: INT_MAX
    // plus any width overflows its right edge.
    HWND c = CreateWindowEx(0, "rec", "", WS_CHILD, INT_MAX, INT_MAX, INT_MAX, INT_MAX, w, nullptr, nullptr,
                            nullptr);
    GetWindowRect(c, &r);
    // Horizontally 2^29 + 2^29 = 2^30, and adding 32767 still fits an int. Vertically -2^29 + 2^29
    // = 0.
    EXPECT_EQ(r, (RECT{2 * Far, 0, 2 * Far + 32767, 32767})) << "two nested extremes add up exactly";
    POINT p{INT_MAX, INT_MIN};
    ClientToScreen(c, &p);
    // INT_MAX plus the child's own 2^30 would overflow, so the result stops at the largest screen
    // coordinate instead of wrapping round to a negative one.
    EXPECT_EQ(p, (POINT{MaxScreenCoord, -MaxScreenCoord}));
    // No result is checked for these two calls. They take the extreme point back and forth, so the
    // arithmetic runs at its limits in both directions.
    ScreenToClient(c, &p);
    MapWindowPoints(c, nullptr, &p, 1);

    On(w, PaintIn(Red));
    // Placed at (-100, -100), the window covers the screen's origin, so the pixel read below is
    // one of its own.
    SetWindowPos(w, nullptr, -100, -100, 32767, 32767, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages();
    EXPECT_EQ(GetScreenPixel(0, 0), Red);
    std::string all = (std::filesystem::temp_directory_path() / "vantrel_user_huge.png").string();
    std::string error;
    EXPECT_TRUE(SaveScreenshot(nullptr, all, &error)) << error;
    std::filesystem::remove(all);
    // Moved so that the screen shows a part beyond what the surface holds.
    SetWindowPos(w, nullptr, -20000, -20000, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    PumpMessages();
    // Here only the success of the screenshot is checked, not the colour of the part beyond the
    // surface.
    EXPECT_TRUE(SaveScreenshot(nullptr, all, &error)) << error;
    std::filesystem::remove(all);
}

TEST_F(Paint, CaretInvertsPixelsBlinksAndStaysGoneOnceDestroyed) {
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    On(w, PaintIn(RGB(255, 255, 255)));
    PumpMessages();
    ASSERT_TRUE(CreateCaret(w, nullptr, 1, 10));
    SetCaretPos(5, 5);
    EXPECT_FALSE(IsCaretDrawn()) << "created hidden";
    ShowCaret(w);
    EXPECT_TRUE(IsCaretDrawn());
    EXPECT_EQ(GetWindowPixel(w, 5, 5), RGB(0, 0, 0));
    // The caret is 1 by 10 at (5, 5), so it covers rows 5 to 14 and row 15 stays white. Inverting
    // white gives black.
    EXPECT_EQ(GetWindowPixel(w, 5, 14), RGB(0, 0, 0));
    EXPECT_EQ(GetWindowPixel(w, 5, 15), RGB(255, 255, 255));
    // Painting takes the caret off and puts it back; it is never painted over.
    InvalidateRect(w, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(GetWindowPixel(w, 5, 5), RGB(0, 0, 0));
    // Each blink period flips the caret once: the first takes it away and restores the white
    // pixel, the second draws it again.
    headless::AdvanceTime(GetCaretBlinkTime());
    EXPECT_FALSE(IsCaretDrawn());
    EXPECT_EQ(GetWindowPixel(w, 5, 5), RGB(255, 255, 255));
    headless::AdvanceTime(GetCaretBlinkTime());
    EXPECT_TRUE(IsCaretDrawn());
    // The caret is drawn at this moment, so destroying it has to put the inverted pixels back,
    // which the next line checks.
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(GetWindowPixel(w, 5, 5), RGB(255, 255, 255));
    EXPECT_FALSE(ShowCaret(w));
    EXPECT_FALSE(SetCaretPos(1, 1));
    // Five is an odd number of periods, so a blink that was still running would leave the caret
    // drawn at the end and be noticed.
    headless::AdvanceTime(5 * GetCaretBlinkTime());
    EXPECT_FALSE(IsCaretDrawn());
    EXPECT_EQ(GetCaretOwner(), nullptr);
    EXPECT_FALSE(DestroyCaret());
}

// Forty overlapping siblings, enough for the window system to find the ones
// over a window by area: each pixel shows the topmost window there, the pass
// paints bottom up, and a window invalidated behind the pass is painted again
// in the same pass.
TEST_F(Paint, ManyOverlappingSiblingsPaintInOrderAndClipEachOther) {
    constexpr int Count = 40;
    HWND top = Make("top", WS_POPUP | WS_CLIPCHILDREN, {0, 0, 260, 40});
    std::vector<HWND> kids;
    // Windows are 23 wide and start 5 apart, so each overlaps the next four. The vertical offset
    // cycles through 0, 4 and 8, which leaves uneven edges between neighbours.
    for (int i = 0; i < Count; ++i)
        kids.push_back(Make("c" + std::to_string(i), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                            {i * 5, (i % 3) * 4, i * 5 + 23, (i % 3) * 4 + 20}, top));
    // The largest index gives 39 * 6 = 234, within a colour byte, and every index has its own red
    // value, so a wrong pixel tells which window painted it.
    auto colorOf = [](int I) { return RGB(I * 6, 255 - I * 6, I % 2 ? 90 : 30); };
    for (int i = 0; i < Count; ++i)
        On(kids[static_cast<std::size_t>(i)], PaintIn(colorOf(i)));
    // Once, while the pass is on its way up, c30 invalidates c3, painted already.
    bool again = false;
    const THandler paint30 = PaintIn(colorOf(30));
    On(kids[30], [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        // The flag limits this to c30's first paint, so exactly one extra entry is expected.
        if (m == WM_PAINT && !again) {
            again = true;
            InvalidateRect(kids[3], nullptr, FALSE);
        }
        return paint30(h, m, w, l);
    });
    std::vector<HWND> bottomUp; // the paint order: the bottom sibling first
    // GW_CHILD is the topmost child and GW_HWNDNEXT goes down from it, so inserting at the front
    // reverses the walk. The order is read from the window system, not assumed from the order of
    // creation.
    for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        bottomUp.insert(bottomUp.begin(), c);
    ASSERT_EQ(bottomUp.size(), static_cast<std::size_t>(Count));
    Watch({WM_PAINT});
    ShowWindow(top, SW_SHOW);
    PumpMessages();
    std::vector<std::string> order = TakeLog();
    ASSERT_FALSE(order.empty());
    order.erase(order.begin()); // the parent's own
    std::vector<std::string> expected;
    for (HWND c : bottomUp) {
        const auto i = std::find(kids.begin(), kids.end(), c) - kids.begin();
        expected.push_back("c" + std::to_string(i) + ":paint");
        // c3 lies below c30 and had its turn already, so its second paint comes right after c30,
        // before the pass goes on upwards.
        if (i == 30) expected.push_back("c3:paint");
    }
    EXPECT_EQ(order, expected);

    // ASSERT_EQ returns from this lambda alone, so the first wrong pixel ends one check and the
    // test carries on.
    auto checkPixels = [&](const char* When) {
        for (int y = 0; y < 30; y += 3)
            for (int x = 0; x < 220; ++x) {
                COLORREF want = CLR_INVALID;
                // The walk goes from the top down and stops at the first window containing the
                // point, whose colour must show. CLR_INVALID doubles as "none found yet"; points
                // that no child covers are skipped.
                for (HWND c = GetWindow(top, GW_CHILD); c && want == CLR_INVALID;
                     c = GetWindow(c, GW_HWNDNEXT)) {
                    RECT r;
                    GetWindowRect(c, &r);
                    POINT p{x, y};
                    // GetWindowRect answers in screen coordinates, so the point is converted
                    // before the two are compared.
                    ClientToScreen(top, &p);
                    if (PtInRect(&r, p))
                        want =
                            colorOf(static_cast<int>(std::find(kids.begin(), kids.end(), c) - kids.begin()));
                }
                if (want == CLR_INVALID) continue;
                ASSERT_EQ(GetWindowPixel(top, x, y), want) << When << " at " << x << "," << y;
            }
    };
    checkPixels("after showing");
    // Windows deep in the stack repaint only what shows of them.
    for (int i : {0, 17, 39})
        InvalidateRect(kids[static_cast<std::size_t>(i)], nullptr, FALSE);
    PumpMessages();
    checkPixels("after repainting three of them");
}

TEST_F(Paint, ScreenDcMeasuresWithoutAWindow) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32(dc, "Hello", 5, &size));
    // The exact width depends on the font, so only a positive one is required.
    EXPECT_GT(size.cx, 0);
    // A DC for the whole screen is released with the same null window it was obtained with. 1
    // means released, and the second attempt gives 0.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "released once only";
}

} // namespace
} // namespace wintest
