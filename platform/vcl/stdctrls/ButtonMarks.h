// SPDX-License-Identifier: MIT
// The marks of the check box and the radio button, drawn pixel by pixel in the
// classic two-tone look so that they come out the same on every backend.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl::detail {

/// The size of both marks' boxes.
constexpr int CheckBoxSize = 13;

/// A 13 x 13 sunken box at (X, Y); the tick in the window colour while enabled
/// and not pressed, greyed on the face colour otherwise (and for cbGrayed).
void DrawCheckMark(win::HDC DC, int X, int Y, TCheckBoxState State, bool Enabled, bool Pressed);
/// A 12 x 12 sunken circle at (X, Y), with the dot when Checked.
void DrawRadioMark(win::HDC DC, int X, int Y, bool Checked, bool Enabled, bool Pressed);

} // namespace vcl::detail
