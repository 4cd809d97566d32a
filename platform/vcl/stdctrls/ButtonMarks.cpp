// SPDX-License-Identifier: MIT
// The check box's box and tick and the radio button's circle and dot.
#include "vcl/stdctrls/ButtonMarks.h"

#include "win/Gdi.h"

#include <array>

namespace vcl::detail {

namespace {

// One pixel map: each character names a colour of the scheme, '.' leaves the
// pixel as it was.
template <std::size_t N>
void DrawPattern(win::HDC DC, int X, int Y, const std::array<const char*, N>& Rows, win::COLORREF Inside,
                 win::COLORREF Mark) {
    for (std::size_t Row = 0; Row < N; ++Row)
        for (int Col = 0; Rows[Row][Col]; ++Col) {
            win::COLORREF C;
            switch (Rows[Row][Col]) {
            case 's': C = ColorToRGB(clBtnShadow); break;
            case 'd': C = ColorToRGB(cl3DDkShadow); break;
            case 'l': C = ColorToRGB(cl3DLight); break;
            case 'h': C = ColorToRGB(clBtnHighlight); break;
            case 'i': C = Inside; break;
            case 'm': C = Mark; break;
            default: continue;
            }
            win::SetPixel(DC, X + Col, Y + static_cast<int>(Row), C);
        }
}

// The box: shadow and dark shadow above and left, light and highlight below and right.
constexpr std::array<const char*, 13> Box = {
    "ssssssssssssh", "sddddddddddlh", "sdiiiiiiiiilh", "sdiiiiiiiiilh", "sdiiiiiiiiilh",
    "sdiiiiiiiiilh", "sdiiiiiiiiilh", "sdiiiiiiiiilh", "sdiiiiiiiiilh", "sdiiiiiiiiilh",
    "sdiiiiiiiiilh", "slllllllllllh", "hhhhhhhhhhhhh",
};

// The tick, drawn at (3, 3) inside the box.
constexpr std::array<const char*, 7> Tick = {
    "......m", ".....mm", "m...mmm", "mm.mmm.", "mmmmm..", ".mmm...", "..m....",
};

constexpr std::array<const char*, 12> Circle = {
    "....ssss....", "..ssddddss..", ".sddiiiiddh.", ".sdiiiiiilh.", "sdiiiiiiiilh", "sdiiiiiiiilh",
    "sdiiiiiiiilh", "sdiiiiiiiilh", ".sdiiiiiilh.", ".slliiiillh.", "..hhllllhh..", "....hhhh....",
};

constexpr std::array<const char*, 4> Dot = {".mm.", "mmmm", "mmmm", ".mm."};

} // namespace

void DrawCheckMark(win::HDC DC, int X, int Y, TCheckBoxState State, bool Enabled, bool Pressed) {
    const bool Dim = !Enabled || Pressed || State == cbGrayed;
    const win::COLORREF Inside = ColorToRGB(Dim ? clBtnFace : clWindow);
    const win::COLORREF Mark = ColorToRGB(!Enabled || State == cbGrayed ? clBtnShadow : clWindowText);
    DrawPattern(DC, X, Y, Box, Inside, Mark);
    if (State != cbUnchecked) DrawPattern(DC, X + 3, Y + 3, Tick, Inside, Mark);
}

void DrawRadioMark(win::HDC DC, int X, int Y, bool Checked, bool Enabled, bool Pressed) {
    const win::COLORREF Inside = ColorToRGB(!Enabled || Pressed ? clBtnFace : clWindow);
    const win::COLORREF Mark = ColorToRGB(Enabled ? clWindowText : clBtnShadow);
    DrawPattern(DC, X, Y, Circle, Inside, Mark);
    if (Checked) DrawPattern(DC, X + 4, Y + 4, Dot, Inside, Mark);
}

} // namespace vcl::detail
