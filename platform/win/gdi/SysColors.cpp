// SPDX-License-Identifier: MIT
// The classic system colour scheme and its shared brushes.
#include "win/gdi/GdiInternal.h"

#include <array>

namespace win {

namespace {

constexpr std::array<COLORREF, COLOR_COUNT> ClassicColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND (desktop)
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    // The classic 3D light equals the face, so a raised button's outer
    // top-left line melts into the face as on the classic desktop.
    RGB(192, 192, 192), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25, not used
    RGB(0, 0, 255),     // COLOR_HOTLIGHT
    RGB(16, 132, 208),  // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // COLOR_MENUHILIGHT
    RGB(192, 192, 192), // COLOR_MENUBAR
};

std::array<COLORREF, COLOR_COUNT>& Colors() {
    static std::array<COLORREF, COLOR_COUNT> colors = ClassicColors;
    return colors;
}

} // namespace

COLORREF GetSysColor(int Index) {
    if (Index < 0 || Index >= COLOR_COUNT) return 0;
    return Colors()[Index];
}

HBRUSH GetSysColorBrush(int Index) {
    static std::array<HBRUSH, COLOR_COUNT> brushes{};
    if (Index < 0 || Index >= COLOR_COUNT) return nullptr;
    if (!brushes[Index]) {
        // The brush reads the table at each use, so SetSysColors reaches it.
        auto b = std::make_shared<gdi::TBrush>();
        b->SysIndex = Index;
        b->Stock = true;
        brushes[Index] = gdi::Insert(std::move(b));
    }
    return brushes[Index];
}

BOOL SetSysColors(int Count, const int* Elements, const COLORREF* Colors_) {
    if (Count < 0 || (Count > 0 && (!Elements || !Colors_))) return FALSE;
    for (int i = 0; i < Count; ++i)
        if (Elements[i] < 0 || Elements[i] >= COLOR_COUNT) return FALSE;
    for (int i = 0; i < Count; ++i)
        Colors()[Elements[i]] = Colors_[i] & 0xFFFFFF;
    return TRUE;
}

void ResetSysColors() {
    Colors() = ClassicColors;
}

} // namespace win
