// SPDX-License-Identifier: MIT
// The platform's built-in "COMBOBOX" window class: a selection field with a
// list of strings. CBS_SIMPLE shows an edit with the list always below it;
// CBS_DROPDOWN an edit with a button that drops the list down; and
// CBS_DROPDOWNLIST a field that shows the selected item and drops the list
// when clicked. The dropped list floats above everything at screen
// coordinates (a borderless pop-up on a real display). F4, Alt+Down and
// Alt+Up drop and close it; Up, Down, Page Up, Page Down, Home, End and the
// wheel move the selection; in the list-only style a typed character selects
// the next item that begins with it.
//
// The items live in a LISTBOX window that the combo box owns, made sorted,
// owner-drawn or variable in height from CBS_SORT, CBS_OWNERDRAWFIXED and
// CBS_OWNERDRAWVARIABLE; the owner-draw requests reach the parent as
// WM_DRAWITEM and WM_MEASUREITEM with CtlType ODT_COMBOBOX and hwndItem the
// combo box, and the list-only style's field is drawn the same way with
// ODS_COMBOBOXEDIT (itemID -1 without a selection).
//
// The parent hears of what the user does through WM_COMMAND: CBN_DROPDOWN,
// CBN_CLOSEUP, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELENDCANCEL, CBN_EDITUPDATE,
// CBN_EDITCHANGE, CBN_SETFOCUS, CBN_KILLFOCUS, CBN_DBLCLK. Text travels as
// UTF-8.
#pragma once

#include "win/WinTypes.h"

namespace win {

LRESULT ComboBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Registers the class as a system class; does nothing when it exists already.
void RegisterComboBoxClass();

} // namespace win
