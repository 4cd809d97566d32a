// SPDX-License-Identifier: MIT
// The platform's built-in "EDIT" window class: one line of text with caret,
// selection, clipboard, single-level undo and a formatting rectangle. Windows
// created ES_MULTILINE accept a formatting rectangle (EM_SETRECT, EM_SETRECTNP)
// but still behave as one line: Enter and line breaks are never typed, and the
// text scrolls sideways to keep the caret in view. Windows created
// ES_MULTILINE | ES_WANTRETURN hold many lines: Enter breaks the line, the
// rows wrap unless ES_AUTOHSCROLL or WS_HSCROLL is given, WS_VSCROLL and
// WS_HSCROLL give them standard scroll bars, and they answer the line
// messages (EM_GETLINECOUNT, EM_LINEINDEX, EM_LINEFROMCHAR, EM_LINELENGTH,
// EM_GETLINE, EM_LINESCROLL, EM_SCROLL, EM_GETFIRSTVISIBLELINE).
//
// Text travels as UTF-8; positions (EM_GETSEL, EM_SETSEL, EM_LIMITTEXT) count
// code points. WM_GETTEXTLENGTH answers in bytes, the size a WM_GETTEXT buffer
// needs without its terminating NUL.
//
// The parent hears of changes through WM_COMMAND (EN_CHANGE, EN_UPDATE,
// EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT; low word the control id, lParam the
// edit) and is asked for colours with WM_CTLCOLOREDIT before each paint.
#pragma once

#include "win/WinTypes.h"

namespace win {

// The window procedure of the class, for windows of other classes that build
// on it (they call it through CallWindowProc for what they do not handle).
LRESULT EditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Registers the class as a system class; does nothing when it exists already.
void RegisterEditClass();

} // namespace win
