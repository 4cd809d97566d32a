// SPDX-License-Identifier: MIT
// Reading back what the screen shows: screenshots and single pixels.
#include "win/Gdi.h"
#include "win/Png.h"
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cstring>

namespace win {

namespace {

// The whole screen: the desktop colour, then every visible top-level window
// from the bottom up.
void ComposeScreen(TSurface& Screen) {
    const auto& tops = State().TopLevels;
    // TopLevels runs from the topmost window down, so the reverse walk lets each higher window
    // overwrite the ones beneath it. GetScreenPixel relies on the same order but walks it
    // forwards.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        TWnd* w = FindWnd(*it);
        if (!w || !w->Surface || !(w->Style & WS_VISIBLE)) continue;
        // The surface may hold less than the whole of a huge window.
        RECT held = MoveRect(w->Surface->Bounds(), w->Rect.left, w->Rect.top);
        // Cutting to both the surface and the screen keeps the row copy inside both buffers. A
        // window with Rect.left at -10 gives on.left 0, so each source row starts at column 10 and
        // lands at screen column 0.
        RECT on = CutRect(CutRect(w->Rect, held), Screen.Bounds());
        for (LONG y = on.top; y < on.bottom; ++y) {
            const std::uint32_t* src = w->Surface->Row(y - w->Rect.top) + (on.left - w->Rect.left);
            std::memcpy(Screen.Row(y) + on.left, src,
                        static_cast<size_t>(on.right - on.left) * sizeof(std::uint32_t));
        }
    }
}

} // namespace

// Error is written only on failure and may be null. A window is read from its root's surface, so
// other top-level windows covering it do not appear in the picture.
BOOL SaveScreenshot(HWND Wnd, const std::string& PngPath, std::string* Error) {
    std::string error;
    bool ok = false;
    if (!Wnd) {
        SIZE size = Backend().ScreenSize();
        TSurface screen(size.cx, size.cy, PixelFromColor(GetSysColor(COLOR_BACKGROUND)));
        ComposeScreen(screen);
        ok = WritePng(PngPath, screen, nullptr, error);
    } else if (TWnd* w = FindWnd(Wnd)) {
        TWnd* root = RootOf(*w);
        POINT o = WindowOriginOnRoot(*w);
        RECT area{o.x, o.y, o.x + w->Width(), o.y + w->Height()};
        // A child can reach past its root, and a root without a surface leaves an empty area; both
        // must be settled before WritePng gets the rectangle.
        area = CutRect(area, root->Surface ? root->Surface->Bounds() : RECT{});
        if (root->Surface && !EmptyRect(area))
            ok = WritePng(PngPath, *root->Surface, &area, error);
        else
            error = "the window has no visible area to capture";
    } else {
        error = "invalid window handle";
    }
    if (!ok && Error) *Error = error;
    return ok ? TRUE : FALSE;
}

COLORREF GetScreenPixel(int X, int Y) {
    SIZE size = Backend().ScreenSize();
    if (X < 0 || Y < 0 || X >= size.cx || Y >= size.cy) return CLR_INVALID;
    // The first visible window holding the point is the topmost one there, so its pixel is the
    // answer.
    for (HWND t : State().TopLevels) {
        TWnd* w = FindWnd(t);
        if (!w || !w->Surface || !(w->Style & WS_VISIBLE) || !InRect(w->Rect, POINT{X, Y})) continue;
        return ColorFromPixel(w->Surface->At(X - w->Rect.left, Y - w->Rect.top));
    }
    return GetSysColor(COLOR_BACKGROUND);
}

// X and Y count from the window's outer corner, frame included. Nothing is painted first, so
// pending updates do not show. For a child at (30, 40) on its root, pixel (5, 6) is read at (35,
// 46).
COLORREF GetWindowPixel(HWND Wnd, int X, int Y) {
    TWnd* w = FindWnd(Wnd);
    if (!w || X < 0 || Y < 0 || X >= w->Width() || Y >= w->Height()) return CLR_INVALID;
    TWnd* root = RootOf(*w);
    POINT o = WindowOriginOnRoot(*w);
    if (!root->Surface || !InRect(root->Surface->Bounds(), POINT{o.x + X, o.y + Y})) return CLR_INVALID;
    return ColorFromPixel(root->Surface->At(o.x + X, o.y + Y));
}

int GetSystemMetrics(int Index) {
    switch (Index) {
    case SM_CXSCREEN: return Backend().ScreenSize().cx;
    case SM_CYSCREEN: return Backend().ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // An unlisted index gives 0, not an error.
    default: return 0;
    }
}

} // namespace win
