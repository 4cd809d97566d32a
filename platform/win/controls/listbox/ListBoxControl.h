// SPDX-License-Identifier: MIT
// The platform's built-in "LISTBOX" window class: a single-selection list of
// strings with item data, drawn by itself or by its owner (LBS_OWNERDRAWFIXED,
// LBS_OWNERDRAWVARIABLE through WM_MEASUREITEM and WM_DRAWITEM), with a
// vertical scroll bar in its non-client area (WS_VSCROLL) that shows while the
// rows do not all fit.
//
// The owner is the parent window at creation. It keeps receiving the
// notifications (WM_COMMAND with LBN_*, sent with LBS_NOTIFY), the owner-draw
// requests and WM_CTLCOLORLISTBOX after SetParent has taken the list out of
// its parent, so a list made into a floating pop-up still reports to the
// control it belongs to; a list moved to another parent reports there.
//
// The list paints itself as focused from the moment its procedure receives
// WM_SETFOCUS until it receives WM_KILLFOCUS, also when WM_SETFOCUS is handed
// to it directly (CallWindowProc) while the keyboard focus is elsewhere. A
// list without a parent window does not take the focus when clicked.
//
// Item text travels as UTF-8. In the owner-draw styles without
// LBS_HASSTRINGS, the lParam of LB_ADDSTRING and LB_INSERTSTRING is the
// item's data rather than a string, and LBS_SORT does not sort.
#pragma once

#include "win/WinTypes.h"

namespace win {

LRESULT ListBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Registers the class as a system class; does nothing when it exists already.
void RegisterListBoxClass();

} // namespace win
