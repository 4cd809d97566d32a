// SPDX-License-Identifier: MIT
// Basic types, handles, structures and constants of the window system.
// The numbers are the ones programs of this platform are written against, so
// message, style and key values that stored forms and callers rely on keep
// their familiar meaning.
#pragma once

#include "win/Export.h"

#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR

// BOOL is a plain int, so a true result may be another non-zero value than 1; test it against
// FALSE rather than comparing it with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Stays an aggregate, so POINT{3, 4} works, while a default-made one is the origin. The defaulted
// comparison goes member by member.
struct VANTREL_API POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct VANTREL_API SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

/// Right and bottom edges are exclusive.
struct VANTREL_API RECT {
    // Because the far edges are exclusive, width is right - left with no +1: left 10 and right 30
    // cover columns 10 to 29, 20 in all. The default rectangle is empty.
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

/// Opaque handles. Each names an object of the window system; a handle whose
/// object is gone is refused by the functions that take it.
struct HWND__;
// The tag types are declared but not defined here, so a handle can't be dereferenced, and passing
// an HDC where an HWND is wanted fails to compile.
struct HDC__;
// Bitmaps, brushes, pens, fonts and regions all alias this one pointer type, so the compiler does
// not catch a font passed as a brush; the caller has to keep the kinds apart.
struct HGDIOBJ__;
struct HCURSOR__;
struct HICON__;
struct HINSTANCE__;
struct HRSRC__;
struct HGLOBAL__;
using HWND = HWND__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;
using HCURSOR = HCURSOR__*;
using HICON = HICON__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HRSRC = HRSRC__*;
using HGLOBAL = HGLOBAL__*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);

// Takes bits 0 to 15 and drops the rest: 0x00020005 gives 5. The result is unsigned, so use
// GET_X_LPARAM where the half may be negative.
inline constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Takes bits 16 to 31 only, so the upper half of a 64-bit value has no effect: 0x00020005 gives 2.
inline constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
/// Signed coordinates packed into an LPARAM, as mouse messages carry them.
inline constexpr int GET_X_LPARAM(LPARAM l) {
    // The cast to a signed 16-bit type before widening to int restores the sign: a low half of
    // 0xFFFF becomes -1, where LOWORD would give 65535. Points left of or above the origin depend
    // on this.
    return static_cast<std::int16_t>(l & 0xFFFF);
}
inline constexpr int GET_Y_LPARAM(LPARAM l) {
    // The mask after the shift drops the sign bits that shifting a negative LPARAM brings down,
    // leaving the 16 bits that carry y.
    return static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}
// The inverse of GET_X_LPARAM and GET_Y_LPARAM for values from -32768 to 32767; anything larger
// loses its upper bits.
inline constexpr LPARAM MAKELPARAM(int lo, int hi) {
    // Narrowing to WORD first keeps a negative lo from spilling its sign bits over hi: (-1, 2)
    // packs to 0x0002FFFF and unpacks to -1 and 2. Widening to 32 unsigned bits before the shift
    // keeps a hi of 0x8000 or more out of the sign bit of an int. Where LPARAM has 64 bits the
    // upper half is zero, so (-1, -1) gives 0xFFFFFFFF, not -1.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<WORD>(lo))) |
                               (static_cast<std::uint32_t>(static_cast<WORD>(hi)) << 16));
}
// Red sits in the lowest byte, the reverse of the usual web order: RGB(255, 128, 0) is 0x000080FF.
// Each part is masked, not clamped, so 256 wraps to 0 and -1 becomes 255.
inline constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(COLORREF c) {
    // Reads the lowest byte, matching where RGB puts red; the three getters ignore the top byte of
    // the colour.
    return c & 0xFF;
}
inline constexpr int GetGValue(COLORREF c) {
    return (c >> 8) & 0xFF;
}
inline constexpr int GetBValue(COLORREF c) {
    return (c >> 16) & 0xFF;
}

// ---- Window messages -------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button has three consecutive numbers, down, up and double click, in the order left, right,
// middle: adding 3 to WM_LBUTTONDOWN gives WM_RBUTTONDOWN.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// On the platform, numbers from here up to 0x7FFF are private to a window class, so the same
// number can mean different things to two classes; WM_APP starts the range for an application's
// own messages.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

/// Edit messages.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
/// LParam: the UTF-8 text (const char*) shown in grey while the edit is empty and unfocused.
constexpr UINT EM_SETCUEBANNER = 0x1501;
constexpr UINT EM_SETREADONLY = 0x00CF;

/// Mouse-message key state (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
// These are bits that combine, unlike the VK_ codes: a drag with the left button and Shift held
// carries 0x0005. Test them with a mask, and don't mix the sets, since MK_CONTROL has the same
// number as VK_BACK.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

/// WM_NCHITTEST results.
constexpr LRESULT HTERROR = -2;
// Negative results need the signed LRESULT; HTNOWHERE is 0, so a plain non-zero test would also
// accept this value and HTERROR.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
// Lies just past the sizing edges and corners, HTLEFT to HTBOTTOMRIGHT (10 to 17), so a range test
// for those leaves this border out.
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTVSCROLL = 7;

/// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;

// ---- Window styles ---------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
// The same bits as WS_GROUP and WS_TABSTOP: these two mean something on top-level windows only.
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Comes to 0x00CC0000: caption, system menu and sizing frame. It has no bits for scroll bars,
// visibility or clipping, which callers add themselves.
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Extended styles form a word of their own, reached through GWL_EXSTYLE. Their bits must not be
// merged into the WS_ word, where the same numbers would mean something else.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Class styles belong to the window class and so are shared by its windows; they are read with
// GCL_STYLE, not GWL_STYLE.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

/// The built-in window classes, for CreateWindowEx and for classes built on them.
inline constexpr const char* EDIT_CLASS = "EDIT";
inline constexpr const char* LISTBOX_CLASS = "LISTBOX";
inline constexpr const char* COMBOBOX_CLASS = "COMBOBOX";
inline constexpr const char* SCROLLBAR_CLASS = "SCROLLBAR";

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000; // typed characters other than digits are refused with a beep

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
// With variable heights the owner is asked to measure each item, with LBS_OWNERDRAWFIXED one
// height serves the whole list.
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

/// GetWindowLongPtr / SetWindowLongPtr indices.
constexpr int GWLP_WNDPROC = -4;
// The named fields use negative indices because zero and above address the extra bytes a window
// class can reserve in each window.
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

/// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

/// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO flags switch things off, so passing 0 moves, resizes and reorders at once. To have
// the frame worked out again and nothing else changed in place, combine NOSIZE, NOMOVE, NOZORDER
// and FRAMECHANGED, 0x0027.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
// Markers for a place in the stacking order, not windows. They are const rather than constexpr
// because reinterpret_cast isn't allowed in a constant expression. HWND_TOP is null, so a null
// handle asks for the top; leaving the order alone takes SWP_NOZORDER.
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

/// RedrawWindow / InvalidateRect helpers.
constexpr UINT RDW_INVALIDATE = 0x0001;
// A full repaint at once combines INVALIDATE, ERASE, UPDATENOW and ALLCHILDREN, 0x0185.
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

// ---- Keys ------------------------------------------------------------------
constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12; // Alt
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
/// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr WORD VK_F1 = 0x70; // F1..F12 are 0x70..0x7B
// Function keys are consecutive, so key Fn is VK_F1 + n - 1: F4 is 0x70 + 3.
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F12 = 0x7B;

// ---- System colours (GetSysColor indices) -----------------------------------
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26; // 25 is not used
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_COUNT = 31;

// ---- DrawEdge ----------------------------------------------------------------
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
// An edge is two nested lines, one outer and one inner bit. Raised and sunken use the same kind
// for both (0x5 and 0xA); etched and bump mix them (0x6 and 0x9), which gives a groove or a ridge.
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
// Changes what the side bits mean: together with a pair such as BF_TOPRIGHT they pick the
// direction of a diagonal line instead of two sides.
constexpr UINT BF_DIAGONAL = 0x0010;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
// Makes DrawEdge shrink the caller's rectangle to what is left inside the edge, so the rectangle
// is an output as well as an input.
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// ---- Raster operations and drawing -------------------------------------------
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 hold the result for each mix of pattern (0xF0), source (0xCC) and destination
// (0xAA). Here 0xCC | 0xAA gives 0xEE; SRCAND has 0xCC & 0xAA, 0x88, and SRCINVERT 0xCC ^ 0xAA,
// 0x66.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
// The pattern operations take the brush selected in the target DC in place of a source bitmap, so
// the brush must be selected first.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

/// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// Vertical placement works only together with DT_SINGLELINE. Left and top have no bit of their
// own: they apply when the other placements are absent.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
// Measures instead of drawing: the caller's rectangle is changed to fit the text and nothing is
// painted.
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// ---- Fonts -------------------------------------------------------------------
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// Counts bytes, not characters. With UTF-8 names, characters of three bytes each fit ten times (30
// bytes), so a name has to be cut on a code point boundary.
constexpr int LF_FACESIZE = 32;

/// Face name: UTF-8 bytes up to the first NUL, or all LF_FACESIZE of them when the
/// field is full (FaceNameFromField / SetFaceNameField in Fonts.h).
struct VANTREL_API LOGFONT {
    LONG lfHeight = 0; // negative: character height; positive: cell height; 0: default
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    // The initializer is 1, while ANSI_CHARSET is 0: clearing the structure with zero bytes asks
    // for the ANSI set instead of leaving the choice open.
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    // A full field has no terminating NUL, so reading it as a C string would run past its end;
    // bound the read by LF_FACESIZE.
    char lfFaceName[LF_FACESIZE] = {};
};

// Ascent and descent add up to tmHeight, with internal leading counted inside it. External leading
// lies outside: ascent 13, descent 3 and external leading 2 give a height of 16 and a line step of
// 18. tmCharSet starts at 0, unlike lfCharSet in LOGFONT.
struct VANTREL_API TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmCharSet = 0;
    BYTE tmPitchAndFamily = 0;
};

struct VANTREL_API ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    // Twice the size of lfFaceName, so a full name can be too long to be copied there whole.
    char elfFullName[64] = {};
    char elfStyle[32] = {};
    char elfScript[32] = {};
};

struct VANTREL_API NEWTEXTMETRICEX {
    TEXTMETRIC ntmTm;
    DWORD ntmFlags = 0;
    // Bit sets spread over 32-bit words, 128 bits here and 64 in fsCsb. Bit n is in word n / 32 at
    // position n % 32: bit 70 is bit 6 of word 2.
    DWORD fsUsb[4] = {};
    DWORD fsCsb[2] = {};
};

using FONTENUMPROC = int (*)(const ENUMLOGFONTEX* Font, const NEWTEXTMETRICEX* Metrics, DWORD FontType,
                             LPARAM Data);

// ---- Resources ---------------------------------------------------------------
/// Resource types are small integers, as on the platform.
constexpr WORD RT_CURSOR = 1;
constexpr WORD RT_BITMAP = 2;
constexpr WORD RT_ICON = 3;
constexpr WORD RT_STRING = 6;
constexpr WORD RT_RCDATA = 10;
// A group lists the images of one cursor in its sizes and depths, and the images themselves are
// RT_CURSOR entries. Both group types are the single type plus 11: 1 + 11 here, 3 + 11 for icons.
constexpr WORD RT_GROUP_CURSOR = 12;
constexpr WORD RT_GROUP_ICON = 14;
constexpr WORD RT_VERSION = 16;

// ---- Cursors -------------------------------------------------------------------
/// Standard cursor identifiers for LoadCursor(nullptr, id).
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;
constexpr int IDC_HELP = 32651;
/// The class library's drag pointer, which the system's list lacks; a backend
/// shows the nearest shape it has.
constexpr int IDC_DRAG = 32700;

// ---- MessageBeep -----------------------------------------------------------------
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
// The icon values are numbers in one hex digit, not separate bits: 0x30 is also MB_ICONHAND |
// MB_ICONQUESTION. Mask with 0xF0 and compare for equality.
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;

} // namespace win

// ---- Window manager additions ----------------------------------------------------
namespace win {

struct HMENU__;
using HMENU = HMENU__*;

// The smallest int, -2147483648. Check for it before doing arithmetic on a position or size, since
// subtracting from it overflows.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
// RGB leaves the top byte 0, so no colour it builds can equal this; white is 0x00FFFFFF.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr UINT WM_GETMINMAXINFO = 0x0024;
/// WM_GETMINMAXINFO's LParam: the window fills in the track sizes it allows
/// (outer sizes; 0 leaves a limit off).
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
constexpr UINT WM_DROPFILES = 0x0233;
/// Text dropped from another program: LParam points to a TDropText, the point
/// in the window's client coordinates; a window that takes the text returns 1.
constexpr UINT WM_DROPTEXT = 0x03F0;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
struct HDROP__;
using HDROP = HDROP__*;
struct TDropText {
    const char* Text; // UTF-8
    POINT Pos;
};
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr LPARAM GCS_COMPSTR = 0x0008;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr UINT WM_STYLECHANGED = 0x007D;
/// wParam the window, lParam the screen point, or -1 when a key asked for the menu.
constexpr UINT WM_CONTEXTMENU = 0x007B;
// The bounds are inclusive and cover client mouse messages only; the WM_NC ones at 0x00A0 to
// 0x00A9 need a range of their own.
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr UINT WM_MOUSELAST = 0x020D;
constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
constexpr UINT WM_KEYLAST = 0x0109;

/// WM_ACTIVATE wParam and WM_MOUSEACTIVATE results.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;
constexpr LRESULT MA_ACTIVATE = 1;
// The two ANDEAT answers also discard the click, so the window gets no button message for it.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

/// More WM_NCHITTEST results.
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTCLOSE = 20;

/// WM_NCCALCSIZE result flags.
constexpr LRESULT WVR_VALIDRECTS = 0x0400;

/// GetAncestor, GetWindow, ChildWindowFromPointEx.
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
// Follows owners as well as parents, so a dialog leads to the window that owns it, where GA_ROOT
// stops at the dialog.
constexpr UINT GA_ROOTOWNER = 3;
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

/// More ShowWindow commands and SetWindowPos flags.
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_RESTORE = 9;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;

/// More RedrawWindow flags.
constexpr UINT RDW_INTERNALPAINT = 0x0002;
// Most of these undo an earlier flag: VALIDATE against INVALIDATE, NOERASE against ERASE, NOFRAME
// against FRAME, NOCHILDREN against ALLCHILDREN. ERASENOW is no opposite of UPDATENOW; both say
// when the work is done.
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_NOFRAME = 0x0800;

/// GetDCEx flags.
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;

/// GetClassLongPtr indices.
constexpr int GCLP_HCURSOR = -12;
// Class indices reuse numbers of the window indices: GCLP_HCURSOR and GWLP_ID are both -12.
// Passing one to the other family of functions compiles and picks a different field.
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCLP_WNDPROC = -24;
constexpr int GCL_STYLE = -26;

/// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
// The width and height of the area within which the second click must fall to count as a double
// click.
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CYSMCAPTION = 51;

constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_LWIN = 0x5B;
constexpr WORD VK_APPS = 0x5D; // the menu key

} // namespace win

// ---- Native edit and list box controls -------------------------------------------
namespace win {

/// Edit notifications (high word of WM_COMMAND's wParam).
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
// Sent after the changed text has been displayed, while EN_UPDATE comes before. For a control with
// id 7 the wParam is 0x03000007: HIWORD gives this code and LOWORD the id.
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;

/// More edit messages.
constexpr UINT EM_SCROLLCARET = 0x00B7;
// The same number as EM_LIMITTEXT under a second name, so one switch can't have a case for both.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_POSFROMCHAR = 0x00D6;
constexpr UINT EM_CHARFROMPOS = 0x00D7;

/// The messages of multi-line edits. Lines are the rows the window shows: with
/// wrapping, a long line of the text counts as each of its rows.
constexpr UINT EM_SCROLL = 0x00B5;     // wParam SB_LINEUP...: scrolls as the vertical bar would
constexpr UINT EM_LINESCROLL = 0x00B6; // wParam characters sideways, lParam lines down
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;    // wParam line (-1: the caret's): its first character, -1 beyond
constexpr UINT EM_LINELENGTH = 0x00C1;   // wParam a character (-1: the caret's): its line's length
constexpr UINT EM_GETLINE = 0x00C4;      // wParam line, lParam buffer whose first WORD is its size in bytes
constexpr UINT EM_LINEFROMCHAR = 0x00C9; // wParam character (-1: the caret's)
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

/// The COMBOBOX class: styles, messages and notifications (WM_COMMAND).
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_UPPERCASE = 0x2000;
constexpr DWORD CBS_LOWERCASE = 0x4000;
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr UINT CB_SETITEMHEIGHT = 0x0153; // wParam -1: the selection field, else an item
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_SETMINVISIBLE = 0x1701; // rows the dropped list shows before it scrolls
constexpr UINT CB_GETMINVISIBLE = 0x1702;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

/// The SCROLLBAR class: styles and messages.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr UINT SBM_SETPOS = 0x00E0; // wParam position, lParam redraw; answers the old position
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2; // wParam minimum, lParam maximum
constexpr UINT SBM_GETRANGE = 0x00E3; // wParam, lParam: where to put the minimum and maximum (int*)
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9; // wParam redraw, lParam SCROLLINFO*; answers the position
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
constexpr WORD EN_VSCROLL = 0x0602;

constexpr UINT WM_SETREDRAW = 0x000B; // wParam FALSE: stop repainting until TRUE again
constexpr UINT WM_SETFONT = 0x0030;   // wParam the font, low word of lParam: repaint
constexpr UINT WM_GETFONT = 0x0031;

/// WM_GETDLGCODE answers: the keys a control handles itself rather than leaving
/// them to the form's navigation and mnemonics.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// The answers are bits and can be joined: an edit wanting arrows and characters returns 0x0081.
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

/// Colour requests a control sends its parent: wParam the DC, lParam the control;
/// the answer is the background brush (0: the control's default).
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

/// Owner drawing.
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;

constexpr UINT ODT_LISTBOX = 2;
// ODA_ values say why drawing is asked for and go with itemAction; ODS_ values say how the item
// looks and go with itemState. The numbers overlap (ODA_SELECT and ODS_GRAYED are both 2), so
// testing the wrong member compiles and misleads.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

// For an empty list itemID is 4294967295, since UINT is unsigned; check for it before using it as
// an index or reading itemData. The rectangle is in the coordinates of hDC.
struct VANTREL_API DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0; // the item's index; (UINT)-1 for an empty list
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    std::uintptr_t itemData = 0;
};

/// hwndItem is this window system's addition: the control that asks, since a
/// control's id need not be unique among its owner's children.
struct VANTREL_API MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    // Filled in by the receiver: the structure carries the question and brings the answer back.
    UINT itemHeight = 0;
    std::uintptr_t itemData = 0;
    HWND hwndItem = nullptr;
};

/// List box messages.
constexpr UINT LB_ADDSTRING = 0x0180;
// Puts the string at the given index even in a list with LBS_SORT, where LB_ADDSTRING finds the
// sorted place itself.
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;

constexpr LRESULT LB_OKAY = 0;
// Errors are negative, so keep results in a signed type. Item data of -1 looks the same as this
// error when read with LB_GETITEMDATA.
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

/// List box notifications (high word of WM_COMMAND's wParam), sent with LBS_NOTIFY.
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;

/// Scroll requests (low word of WM_VSCROLL's wParam; the high word carries the
/// position for SB_THUMBPOSITION and SB_THUMBTRACK).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
// Sent repeatedly while the thumb is dragged; SB_THUMBPOSITION comes when it is let go. A wParam
// of 0x00320005 is this request at position 50. The position has 16 bits, so it can't go beyond
// 65535.
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 0x0001;
// Unsigned, so test for equality; a check for less than zero would not match.
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
// One wheel notch. The turn is a signed number in the high word of WM_MOUSEWHEEL's wParam: one
// notch back reads as 65416 through HIWORD and needs a signed 16-bit cast to become -120. Fine
// wheels send less, so add up the remainders: four turns of 30 make a notch.
constexpr int WHEEL_DELTA = 120;

} // namespace win
