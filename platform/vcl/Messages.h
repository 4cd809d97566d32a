// SPDX-License-Identifier: MIT
// The message record that control handlers receive, and the class library's
// own notifications (CM_*) and reflected window notifications (CN_*).
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

namespace vcl {

using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WPARAM;

/// One message as a handler sees it; a handler answers through Result.
struct VANTREL_API TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    win::WORD WParamLo() const { return win::LOWORD(WParam); }
    win::WORD WParamHi() const { return win::HIWORD(WParam); }
    win::WORD LParamLo() const { return win::LOWORD(static_cast<std::uintptr_t>(LParam)); }
    win::WORD LParamHi() const { return win::HIWORD(static_cast<std::uintptr_t>(LParam)); }
    /// Mouse messages carry signed client coordinates in LParam.
    int XPos() const { return win::GET_X_LPARAM(LParam); }
    int YPos() const { return win::GET_Y_LPARAM(LParam); }
    /// Key messages carry the virtual key (or character) in WParam.
    win::WORD CharCode() const { return static_cast<win::WORD>(WParam); }
};

// ---- Control notifications ------------------------------------------------------
/// Sent with Perform between controls; the numbers are the class library's.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
/// LParam: the control the pointer entered or left (0 when sent to that control
/// itself; a control passes the notification on to its parent with itself).
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_WININICHANGE = CM_BASE + 37;
constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_GETDATALINK = CM_BASE + 45;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_DRAG = CM_BASE + 47;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_DIALOGHANDLE = CM_BASE + 49;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 50;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_INVALIDATE = CM_BASE + 52;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
constexpr UINT CM_CHANGED = CM_BASE + 55;

// ---- Reflected notifications ---------------------------------------------------
/// A parent window hands notifications about a child window back to the child's
/// control as CN_BASE + the original message; key messages reach the focused
/// control first as CN_KEYDOWN etc. so the form can take navigation keys.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
constexpr UINT CN_COMMAND = CN_BASE + win::WM_COMMAND;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + win::WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + win::WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + win::WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + win::WM_DELETEITEM;
constexpr UINT CN_DRAWITEM = CN_BASE + win::WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + win::WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + win::WM_MEASUREITEM;
constexpr UINT CN_VSCROLL = CN_BASE + win::WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + win::WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + win::WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + win::WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + win::WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + win::WM_SYSCHAR;

} // namespace vcl
