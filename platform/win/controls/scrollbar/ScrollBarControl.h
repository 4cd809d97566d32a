// SPDX-License-Identifier: MIT
// The platform's built-in "SCROLLBAR" window class: a horizontal (SBS_HORZ)
// or vertical (SBS_VERT) scroll bar filling its window. It keeps a range, a
// page and a position (SBM_SETSCROLLINFO and the older SBM_SETRANGE and
// SBM_SETPOS), and tells its parent what the user asks for with WM_HSCROLL or
// WM_VSCROLL (low word the request, high word the thumb's position for
// SB_THUMBTRACK and SB_THUMBPOSITION, lParam the bar); it does not move its
// own thumb, the parent answers with a new position. While it has the focus
// the arrows, Page Up, Page Down, Home and End ask the same.
#pragma once

#include "win/WinTypes.h"

namespace win {

LRESULT ScrollBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Registers the class as a system class; does nothing when it exists already.
void RegisterScrollBarClass();

} // namespace win
