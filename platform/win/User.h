// SPDX-License-Identifier: MIT
// The window system's user side: window classes and windows, messages and the
// queue, input, focus and capture, timers, carets, cursors, beep, clipboard and
// the painting protocol. Everything runs on the one user-interface thread.
//
// Handles are never reused: a destroyed window's handle stays invalid for the
// life of the process, so every function that takes one refuses it cleanly
// (returns FALSE / 0 / nullptr) instead of reaching a dead object.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace win {

using ATOM = WORD;
using UINT_PTR = std::uintptr_t;

// ---- Window classes ----------------------------------------------------------

struct VANTREL_API WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    /// A brush, or a system colour index + 1 cast to HBRUSH, as the platform allows.
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

/// Class names are case-insensitive (ASCII). Registering a name twice fails
/// (returns 0). The instance handle is recorded but does not scope the name.
/// Registrations outlive ResetWindowSystem, so a class registered once on first
/// use stays usable across tests.
VANTREL_API ATOM RegisterClass(const WNDCLASS* Class);
VANTREL_API BOOL UnregisterClass(const char* ClassName, HINSTANCE Instance);
VANTREL_API BOOL GetClassInfo(HINSTANCE Instance, const char* ClassName, WNDCLASS* Out);
VANTREL_API int GetClassName(HWND Wnd, char* Buffer, int MaxCount);

// ---- Creation and destruction -------------------------------------------------

struct VANTREL_API CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

/// lParam of WM_NCCALCSIZE when wParam is FALSE is a RECT* (window rect in the
/// parent's client coordinates on entry, client rect in the same coordinates on
/// return). wParam TRUE is treated the same way: rgrc[0] is that rectangle.
struct VANTREL_API NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    void* lppos = nullptr;
};

/// The range a window's rectangle is kept in: sizes 0..MaxWindowSize, positions
/// within +-MaxWindowCoord, so that position + size never leaves an int.
constexpr int MaxWindowSize = 32767;
constexpr int MaxWindowCoord = 1 << 29;
constexpr int ClampWindowSize(long long V) {
    return static_cast<int>(V < 0 ? 0 : V > MaxWindowSize ? MaxWindowSize : V);
}
constexpr int ClampWindowCoord(long long V) {
    return static_cast<int>(V < -MaxWindowCoord ? -MaxWindowCoord : V > MaxWindowCoord ? MaxWindowCoord : V);
}
/// Screen coordinates sum positions down the window tree, and mapped points add
/// to them: those sums are taken in 64 bits and kept within +-MaxScreenCoord,
/// which holds any two nested positions exactly and still leaves room for a size.
constexpr int MaxScreenCoord = 1 << 30;
constexpr int ClampScreenCoord(long long V) {
    return static_cast<int>(V < -MaxScreenCoord ? -MaxScreenCoord : V > MaxScreenCoord ? MaxScreenCoord : V);
}

/// Creates a window. Parent is the parent window for WS_CHILD windows (the
/// rectangle is then in its client coordinates); for other windows it is the
/// owner and the rectangle is in screen coordinates. Menu carries the child id
/// for WS_CHILD windows. Sends WM_NCCREATE (FALSE: creation fails),
/// WM_NCCALCSIZE, WM_CREATE (-1: creation fails, the window is destroyed), then
/// WM_SIZE and WM_MOVE; WS_VISIBLE shows the window at the end. CW_USEDEFAULT
/// picks a cascade position and a default size. The rectangle is clamped to the
/// range above.
VANTREL_API HWND CreateWindowEx(DWORD ExStyle, const char* ClassName, const char* WindowName, DWORD Style,
                                int X, int Y, int Width, int Height, HWND Parent, HMENU Menu,
                                HINSTANCE Instance, void* Param);
/// Destroys owned windows and children first (deepest first), each getting
/// WM_DESTROY then WM_NCDESTROY; releases the capture and focus they held and
/// destroys a caret they owned. Re-entrant calls for a window already being
/// destroyed are refused.
VANTREL_API BOOL DestroyWindow(HWND Wnd);
VANTREL_API BOOL IsWindow(HWND Wnd);

// ---- Window procedures and messages ---------------------------------------------

/// Defaults: WM_NCCALCSIZE from the style bits (WS_BORDER 1 px, WS_DLGFRAME 3,
/// WS_THICKFRAME 4, WS_CAPTION a title bar, then WS_EX_CLIENTEDGE 2 and
/// WS_EX_STATICEDGE 1; a window without a parent window gets no frame or title
/// bar of ours when the backend draws frames itself. WS_VSCROLL/WS_HSCROLL
/// reserve nothing: a class drawing a scroll bar makes room for it in its own
/// WM_NCCALCSIZE as it shows and hides it),
/// WM_NCPAINT paints those in the classic look, WM_ERASEBKGND fills with the class
/// brush, WM_SETCURSOR asks the parent first and then sets the class cursor,
/// WM_NCHITTEST, WM_MOUSEACTIVATE asks the parent first, WM_CLOSE destroys the
/// window, WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH keep the window text, WM_PAINT
/// validates, WM_ACTIVATE moves the focus into the window being activated (to the
/// window that last had it there, else the window itself), WM_WINDOWPOSCHANGED
/// sends WM_MOVE and WM_SIZE, WM_CANCELMODE releases the capture.
VANTREL_API LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
VANTREL_API LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
/// Synchronous; returns 0 for an invalid window.
VANTREL_API LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
/// Queues the message. A null window posts a thread message (seen by GetMessage
/// with a null hwnd in MSG). Returns FALSE for an invalid window.
VANTREL_API BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
VANTREL_API void PostQuitMessage(int ExitCode);

struct VANTREL_API MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

/// Retrieval order: posted messages, then input from the backend (turned into
/// mouse and key messages; WM_SETCURSOR is sent while a mouse message is
/// retrieved, before it is returned), then WM_QUIT, then WM_PAINT for invalid
/// windows (parents before children; WM_NCPAINT is sent first when the frame is
/// invalid), then WM_TIMER for due timers. When nothing is left, the changed
/// parts of every window surface are presented through the backend.
/// Filter arguments other than 0/0 restrict by window and message range.
VANTREL_API BOOL PeekMessage(MSG* Out, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveFlags);
/// Blocks until a message is available. Returns > 0 for a message, 0 for WM_QUIT,
/// and -1 when no message can ever arrive: the headless backend has no further
/// input (no idle feeder installed, or the feeder returned false). In that case
/// Out is filled as a WM_QUIT, so `while (GetMessage(...) > 0)` loops end, and a
/// modal loop must end too (treat it as a cancel) rather than wait forever.
VANTREL_API int GetMessage(MSG* Out, HWND Wnd, UINT FilterMin, UINT FilterMax);
/// Waits until a message is available: TRUE when one is, FALSE when none can
/// ever arrive (same condition as GetMessage returning -1).
VANTREL_API BOOL WaitMessage();
/// Posts WM_CHAR (WM_SYSCHAR with Alt) for the keys that produce control
/// characters: VK_BACK 8 (127 with Ctrl), VK_TAB 9, VK_RETURN 13 (10 with Ctrl),
/// VK_ESCAPE 27 and Ctrl+A..Z 1..26. Printable characters, the space included,
/// come only from the backend's text events, which also carry what a keyboard
/// layout, dead key or input method composes: so VK_SPACE, like 'A', makes no
/// WM_CHAR here, as one from here would type the character twice.
VANTREL_API BOOL TranslateMessage(const MSG* Msg);
/// Calls the window procedure. A WM_PAINT handler that did not call BeginPaint
/// has its window validated afterwards, so an unpainted window cannot make the
/// loop spin.
VANTREL_API LRESULT DispatchMessage(const MSG* Msg);
/// Drains the queue: Peek, Translate, Dispatch until nothing is left; a WM_QUIT
/// met on the way is re-posted and ends the drain. This is what the headless
/// backend runs after each injected event unless a pump is installed.
VANTREL_API void PumpMessages();
/// Replaces what PumpMessages does (the class library installs its own loop step
/// so idle processing, such as mouse enter/leave notifications, runs too).
/// An empty function restores the default.
VANTREL_API void SetMessagePump(std::function<void()> Pump);

/// Callable from any thread, the only window function that is: the message
/// loop's wait (WaitMessage, GetMessage) in progress, or the next one, returns
/// so that the loop runs its idle work. The class library hands work to the
/// main thread this way (TThread::Queue). The window system must be
/// running (a backend chosen) before another thread calls it.
VANTREL_API void WakeMessageLoop();

VANTREL_API DWORD GetMessagePos(); // screen position, packed as MAKELPARAM

// ---- Window data ----------------------------------------------------------------

/// GWLP_WNDPROC returns the previous procedure on set (subclassing); GWL_STYLE and
/// GWL_EXSTYLE store the bits (the non-client area is recalculated only on
/// SetWindowPos with SWP_FRAMECHANGED, as on the platform); GWLP_ID, GWLP_USERDATA,
/// GWLP_HINSTANCE. An unknown index or invalid window returns 0.
VANTREL_API LONG_PTR GetWindowLongPtr(HWND Wnd, int Index);
VANTREL_API LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR Value);
inline LONG GetWindowLong(HWND Wnd, int Index) {
    return static_cast<LONG>(GetWindowLongPtr(Wnd, Index));
}
inline LONG SetWindowLong(HWND Wnd, int Index, LONG Value) {
    return static_cast<LONG>(SetWindowLongPtr(Wnd, Index, Value));
}
/// GCL_STYLE, GCLP_HCURSOR, GCLP_HBRBACKGROUND, GCLP_WNDPROC of the window's class.
VANTREL_API LONG_PTR GetClassLongPtr(HWND Wnd, int Index);

VANTREL_API BOOL SetWindowText(HWND Wnd, const char* Text);
VANTREL_API int GetWindowText(HWND Wnd, char* Buffer, int MaxCount);
VANTREL_API int GetWindowTextLength(HWND Wnd);
VANTREL_API std::string GetWindowTextString(HWND Wnd);

// ---- The window tree ----------------------------------------------------------------

/// The parent window of a child; for a WS_POPUP window its owner, as on the
/// platform; nullptr otherwise (the desktop is never returned).
VANTREL_API HWND GetParent(HWND Wnd);
/// New parent nullptr makes the window a top-level window of the desktop: it keeps
/// its place on the screen (its rectangle becomes that position in screen
/// coordinates), keeps its style bits (a WS_CHILD window of the desktop is never
/// activated by clicks) and gets its own surface. Moving a top-level window into
/// a parent keeps its screen place too. Returns the old parent (GetDesktopWindow()
/// for the desktop), nullptr on failure (a parent inside the window itself).
VANTREL_API HWND SetParent(HWND Wnd, HWND NewParent);
VANTREL_API HWND GetAncestor(HWND Wnd, UINT Flags); // GA_PARENT, GA_ROOT, GA_ROOTOWNER
/// GW_HWNDFIRST/LAST/NEXT/PREV walk siblings in z-order (top first; top-level
/// windows count as siblings of each other), GW_CHILD the topmost child,
/// GW_OWNER the owner.
VANTREL_API HWND GetWindow(HWND Wnd, UINT Cmd);
VANTREL_API HWND GetTopWindow(HWND Wnd); // nullptr: the topmost top-level window
VANTREL_API BOOL IsChild(HWND Parent, HWND Wnd);
VANTREL_API HWND GetDesktopWindow(); // a pseudo handle naming the screen; never a real window

// ---- Position, size, visibility, enabling ------------------------------------------

/// InsertAfter: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling.
/// WS_EX_TOPMOST top-level windows stay above the others. SWP_SHOWWINDOW and
/// SWP_HIDEWINDOW show or hide; SWP_FRAMECHANGED recalculates the non-client area.
/// Sends WM_WINDOWPOSCHANGING (the handler may change the WINDOWPOS) and
/// WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
/// Without SWP_NOACTIVATE, showing or raising a top-level window activates it.
/// The rectangle, also as the handler leaves it, is clamped to the range above.
VANTREL_API BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags);
VANTREL_API BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
/// Returns whether the window was visible before. Sends WM_SHOWWINDOW.
VANTREL_API BOOL ShowWindow(HWND Wnd, int Cmd);
/// TRUE when the window and all its ancestors have WS_VISIBLE.
VANTREL_API BOOL IsWindowVisible(HWND Wnd);
/// Returns TRUE if the window was disabled before. Sends WM_ENABLE on change;
/// disabling sends WM_CANCELMODE first (releasing its capture) and takes the
/// focus away from the window if it had it. A window with a disabled ancestor
/// gets no input either.
VANTREL_API BOOL EnableWindow(HWND Wnd, BOOL Enable);
VANTREL_API BOOL IsWindowEnabled(HWND Wnd);

VANTREL_API BOOL GetWindowRect(HWND Wnd, RECT* Out); // screen coordinates, border included
VANTREL_API BOOL GetClientRect(HWND Wnd, RECT* Out); // (0, 0, client width, client height)
VANTREL_API BOOL ClientToScreen(HWND Wnd, POINT* Pt);
VANTREL_API BOOL ScreenToClient(HWND Wnd, POINT* Pt);
/// Either window may be nullptr (the screen). Returns the packed offset added.
VANTREL_API int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count);
/// The deepest visible window at the screen point: top-level windows top to
/// bottom, then children top to bottom. Disabled windows count (they receive no
/// input, but they are there). A window answering WM_NCHITTEST with HTTRANSPARENT
/// is skipped and the search goes on beneath it.
VANTREL_API HWND WindowFromPoint(POINT Pt);
/// The direct child of Parent containing the point (client coordinates of
/// Parent), Parent itself when no child does, nullptr outside Parent.
VANTREL_API HWND ChildWindowFromPoint(HWND Parent, POINT Pt);
VANTREL_API HWND ChildWindowFromPointEx(HWND Parent, POINT Pt, UINT Flags); // CWP_*

// ---- Input --------------------------------------------------------------------------

/// Mouse messages go to the capture holder wherever the pointer is (coordinates
/// in its client area, negative or beyond its size outside it), as client
/// messages, without WM_SETCURSOR (the holder owns the cursor meanwhile). Sends
/// WM_CAPTURECHANGED to the window losing the capture. After a release the
/// window under the pointer gets a WM_MOUSEMOVE at the next retrieval.
/// Without capture, a window answering WM_NCHITTEST with a non-client code gets
/// the WM_NC* mouse messages (wParam the hit code, lParam screen coordinates).
/// Disabled windows (or windows inside a disabled one) get no mouse input: it is
/// dropped.
VANTREL_API HWND SetCapture(HWND Wnd);
VANTREL_API BOOL ReleaseCapture();
VANTREL_API HWND GetCapture();

/// WM_KILLFOCUS to the old window (wParam = new), then WM_SETFOCUS to the new one
/// (wParam = old). Focusing a window in an inactive top-level window activates
/// that one first (unless it is a WS_CHILD window of the desktop). nullptr takes
/// the focus away. Returns the previous focus, nullptr on failure.
VANTREL_API HWND SetFocus(HWND Wnd);
VANTREL_API HWND GetFocus();
/// Activation applies to top-level windows. Sends WM_ACTIVATE (WA_INACTIVE) to the
/// old one, then WM_ACTIVATE (WA_ACTIVE, or WA_CLICKACTIVE for a click) to the new.
VANTREL_API HWND SetActiveWindow(HWND Wnd);
VANTREL_API HWND GetActiveWindow();

/// High bit set while down, low bit toggled on each press, as on the platform.
/// Tracks VK_SHIFT, VK_CONTROL, VK_MENU, the mouse buttons and every key seen, as
/// of the input message most recently retrieved.
VANTREL_API std::int16_t GetKeyState(int VirtKey);

VANTREL_API BOOL GetCursorPos(POINT* Out);
VANTREL_API BOOL SetCursorPos(int X, int Y); // moves the pointer; the next retrieval sends WM_MOUSEMOVE
VANTREL_API UINT GetDoubleClickTime(); // 500 ms; a second press within 4 px and that time is a double click

// ---- Carets -----------------------------------------------------------------------

/// One caret per thread, owned by a window; created hidden (ShowCaret to show).
/// Bitmap nullptr: a solid block, (HBITMAP)1: a grey block; drawn by inverting the
/// window's pixels and blinking every GetCaretBlinkTime ms. The caret is taken off
/// the surface whenever someone draws into that window's surface and put back
/// afterwards. DestroyCaret destroys it for good: it stays gone until the next
/// CreateCaret, whoever calls ShowCaret or SetCaretPos meanwhile.
VANTREL_API BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height);
VANTREL_API BOOL DestroyCaret();
VANTREL_API BOOL ShowCaret(HWND Wnd);       // hide/show nest: ShowCaret undoes one HideCaret
VANTREL_API BOOL HideCaret(HWND Wnd);       // nullptr: the caret's owner
VANTREL_API BOOL SetCaretPos(int X, int Y); // client coordinates of the owner
VANTREL_API BOOL GetCaretPos(POINT* Out);
VANTREL_API UINT GetCaretBlinkTime(); // 530 ms
/// For tests: the caret's owner (nullptr when there is none), and whether it is
/// at this moment drawn on the screen (shown and in the "on" blink phase).
VANTREL_API HWND GetCaretOwner();
VANTREL_API bool IsCaretDrawn();

// ---- Timers ---------------------------------------------------------------------

/// WM_TIMER (wParam = id, lParam = proc) is generated by the loop once the
/// backend's clock reaches the due time, at most one pending per timer, after
/// posted messages and painting. With a proc the proc is called instead of the
/// window procedure by DispatchMessage. Setting an existing (window, id) again
/// restarts it. A null window gets a fresh id, which is returned.
VANTREL_API UINT_PTR SetTimer(HWND Wnd, UINT_PTR IDEvent, UINT Elapse, TIMERPROC Proc);
VANTREL_API BOOL KillTimer(HWND Wnd, UINT_PTR IDEvent);
VANTREL_API DWORD GetTickCount(); // the backend's clock

// ---- Cursors -----------------------------------------------------------------------

/// Module nullptr with an IDC_* id returns the standard shape (the same handle each
/// time); anything else returns nullptr.
VANTREL_API HCURSOR LoadCursor(HINSTANCE Instance, int CursorName);
/// Returns the previous cursor; the backend shows the new shape.
VANTREL_API HCURSOR SetCursor(HCURSOR Cursor);
VANTREL_API HCURSOR GetCursor();
/// "arrow", "ibeam", "wait", "cross", "uparrow", "sizenwse", "sizenesw", "sizewe",
/// "sizens", "sizeall", "no", "hand", "appstarting", "help"; "none" for nullptr.
VANTREL_API const char* GetCursorShapeName(HCURSOR Cursor);
VANTREL_API int GetCursorShapeId(HCURSOR Cursor); // the IDC_* id, 0 for none

// ---- Beep and clipboard ----------------------------------------------------------

VANTREL_API BOOL MessageBeep(UINT Type);

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;
/// Text travels as UTF-8. A text in the clipboard satisfies both formats.
VANTREL_API void SetClipboardText(const std::string& Text);
VANTREL_API std::string GetClipboardText();
VANTREL_API BOOL IsClipboardFormatAvailable(UINT Format);
/// The desktop's primary selection: the text selected last in any program,
/// which a middle click pastes. An edit offers its selection there.
VANTREL_API void SetPrimarySelectionText(const std::string& Text);
VANTREL_API std::string GetPrimarySelectionText();

// ---- Drops from other programs ---------------------------------------------------------

/// Files dropped on a window go to the nearest window up from it that accepts
/// them, as WM_DROPFILES with the drop in WParam, valid until DragFinish or
/// the end of the message.
VANTREL_API void DragAcceptFiles(HWND Wnd, BOOL Accept);
/// Index 0xFFFFFFFF: the number of files. Otherwise copies the index'th path
/// (UTF-8) into Buffer, cut to Size - 1 bytes, and returns its full length in
/// bytes; a null Buffer asks only for that length.
VANTREL_API UINT DragQueryFile(HDROP Drop, UINT Index, char* Buffer, UINT Size);
/// The drop point in the client coordinates of the window that got the message.
VANTREL_API BOOL DragQueryPoint(HDROP Drop, POINT* Pt);
VANTREL_API void DragFinish(HDROP Drop);

// ---- Input methods ------------------------------------------------------------------

/// The text an input method is composing for the focus window (UTF-8; empty
/// when none) and its cursor, in code points. The window hears of it with
/// WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (GCS_COMPSTR) on each change and
/// WM_IME_ENDCOMPOSITION; the text committed arrives as WM_CHAR.
VANTREL_API std::string GetCompositionString(int* Cursor = nullptr);

// ---- Painting -----------------------------------------------------------------------

struct VANTREL_API WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

struct VANTREL_API PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE; // TRUE when WM_ERASEBKGND was not handled (returned 0)
    RECT rcPaint;        // bounds of the update region, client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

/// Rect nullptr: the whole client area. A window without WS_CLIPCHILDREN passes
/// the invalidation on to the visible children it overlaps, since its painting
/// will cover them. Erase TRUE asks for WM_ERASEBKGND at BeginPaint.
VANTREL_API BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase);
VANTREL_API BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase);
VANTREL_API BOOL ValidateRect(HWND Wnd, const RECT* Rect);
VANTREL_API BOOL ValidateRgn(HWND Wnd, HRGN Rgn);
/// Bounds of the update region (client coordinates); FALSE when it is empty.
/// Erase TRUE sends WM_ERASEBKGND now, as the platform does.
VANTREL_API BOOL GetUpdateRect(HWND Wnd, RECT* Out, BOOL Erase);
/// Paints the window (WM_NCPAINT if its frame is invalid, then WM_PAINT) right
/// away if it has an update region, children after it. Nothing for a clean window.
VANTREL_API BOOL UpdateWindow(HWND Wnd);
/// RDW_INVALIDATE/VALIDATE, RDW_ERASE/NOERASE, RDW_FRAME/NOFRAME,
/// RDW_ALLCHILDREN/NOCHILDREN, RDW_UPDATENOW/ERASENOW. Rect and Rgn in client
/// coordinates; both nullptr: the whole window.
VANTREL_API BOOL RedrawWindow(HWND Wnd, const RECT* Rect, HRGN Rgn, UINT Flags);

/// The DC covers the client area, clipped to the update region, to the window's
/// visible part within its ancestors, off visible children under WS_CLIPCHILDREN
/// and off overlapping siblings above it under WS_CLIPSIBLINGS. Hides the caret
/// until EndPaint and sends WM_ERASEBKGND when erasing was asked for. The update
/// region is empty once BeginPaint returns.
VANTREL_API HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint);
VANTREL_API BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint);
/// Client area DC, clipped as BeginPaint's but without the update region.
/// GetDC(nullptr) is a DC on the screen: good for font selection, measuring and
/// enumeration; drawing into it reaches no window.
VANTREL_API HDC GetDC(HWND Wnd);
/// Whole window, non-client area included, origin at the window's top-left corner;
/// clipped like GetDC (children kept off under WS_CLIPCHILDREN).
VANTREL_API HDC GetWindowDC(HWND Wnd);
/// Returns 1 when released; what was drawn is presented when the loop next idles.
VANTREL_API int ReleaseDC(HWND Wnd, HDC Dc);

// ---- Screenshots ------------------------------------------------------------------------

/// A window's pixels as they stand on its top-level window's surface (its whole
/// window rectangle, border included; parts outside its ancestors are what the
/// screen shows there), or with Wnd nullptr the whole screen: the desktop colour,
/// then every visible top-level window bottom to top. The caret is included as
/// shown at this moment. PNG, 8-bit RGB. Returns FALSE with a message in Error.
VANTREL_API BOOL SaveScreenshot(HWND Wnd, const std::string& PngPath, std::string* Error = nullptr);
/// The colour at a screen point as the screen shows it now (CLR_INVALID outside).
VANTREL_API COLORREF GetScreenPixel(int X, int Y);
/// The colour at a point of a window (window coordinates: (0, 0) is the top-left
/// corner of its border), read from its top-level surface; CLR_INVALID outside
/// the window or for an invalid handle.
VANTREL_API COLORREF GetWindowPixel(HWND Wnd, int X, int Y);

// ---- System metrics ---------------------------------------------------------------------

VANTREL_API int GetSystemMetrics(int Index); // SM_CXSCREEN, SM_CYSCREEN, SM_CXBORDER, ...

// ---- Backend selection and test support ------------------------------------------------

/// Chooses the backend once, before any window exists: Choice "headless" or "sdl";
/// empty reads VANTREL_BACKEND and defaults to "sdl" when a display is available,
/// else headless. A backend that cannot start falls back to headless with one line
/// on standard error. Calling it again after the first window exists is refused
/// (returns false). Any window function initialises the default backend on first use.
VANTREL_API bool InitBackend(const std::string& Choice = {});
VANTREL_API const char* GetBackendName();
/// True when the headless backend runs although nobody asked for it: no display
/// could be opened (or the SDL backend is not built) and neither InitBackend nor
/// VANTREL_BACKEND chose "headless".
VANTREL_API bool IsHeadlessFallback();
/// Why, while IsHeadlessFallback: "cannot open display \":5\" (...)" and the like;
/// empty otherwise.
VANTREL_API std::string GetHeadlessFallbackReason();

/// Destroys every window and clears the queue, timers, focus, capture, activation,
/// caret, cursor, key state, class registrations made after start-up (the system
/// classes stay) and the backend's state (headless: clock, beeps, clipboard,
/// screen size, feeder). For tests: each starts from a clean system.
VANTREL_API void ResetWindowSystem();

} // namespace win
