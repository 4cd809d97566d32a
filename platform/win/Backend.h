// SPDX-License-Identifier: MIT
// The narrow interface between the window system and a display: top-level
// surfaces out, input in, a clock, beep, clipboard and cursor shape. The window
// system keeps all window state itself; a backend only mirrors top-level windows
// on its screen and reports what the user does.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win {

/// Read-only view of 32-bit pixels (0x00RRGGBB, the high byte ignored), row after
/// row, Stride pixels apart.
struct VANTREL_API TPixelView {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
};

/// What a backend needs to mirror a top-level window.
struct VANTREL_API TTopLevelInfo {
    RECT Rect;         // screen coordinates, frame included
    DWORD Style = 0;   // WS_*
    DWORD ExStyle = 0; // WS_EX_* (WS_EX_TOPMOST: keep above; WS_EX_TOOLWINDOW: no task entry)
    bool Visible = false;
    std::string Title;
    HICON Icon = nullptr; // for the desktop's title bar and task list (GetIconImage)
    /// Screen coordinates of the client area: all that a desktop drawing its
    /// own frames shows of a framed window, its frame standing in for ours.
    RECT Client;
    /// Outer sizes the window allows the user (WM_GETMINMAXINFO); 0: no limit.
    SIZE MinTrack{0, 0};
    SIZE MaxTrack{0, 0};
};

enum class TInputKind {
    PointerMove, // Pos
    ButtonDown,  // Pos, Button
    ButtonUp,    // Pos, Button
    Wheel,       // Pos, WheelDelta (120 per notch, positive away from the user)
    KeyDown,     // VirtKey, Repeat
    KeyUp,       // VirtKey
    Text,        // CodePoint: one typed character
    Activate,    // Window: the desktop made this window active, from another program or
                 // another of ours (nullptr: the application's, which one is its own choice)
    Deactivate,  // the application lost the desktop's activation to another program
    Close,       // Window: the user asked to close it (the window system sends WM_CLOSE)
    Moved,       // Window, Rect: the desktop moved or resized a top-level window (the
                 // window system answers with an UpdateTopLevel of that same state)
    Expose,      // Window: the backend lost the window's pixels; present it all again
    Compose,     // Text, Cursor: an input method's text being composed (empty: none any more);
                 // what it commits comes as Text events
    DropText,    // Pos, Text: text dragged from another program and dropped
    DropFiles,   // Pos, Files: files dragged from another program and dropped
};

enum class TMouseButton { Left = 1, Right = 2, Middle = 3 };

constexpr int ModShift = 1;
constexpr int ModCtrl = 2;
constexpr int ModAlt = 4;

struct VANTREL_API TInputEvent {
    TInputKind Kind = TInputKind::PointerMove;
    POINT Pos; // screen coordinates
    TMouseButton Button = TMouseButton::Left;
    int WheelDelta = 0;
    WORD VirtKey = 0; // VK_* / 'A'..'Z' / '0'..'9'
    bool Repeat = false;
    /// Shift/Ctrl/Alt as the display knows them at this event (ModShift | ...),
    /// or -1 when the backend leaves it to the key events it sent.
    int Mods = -1;
    char32_t CodePoint = 0;
    HWND Window = nullptr;
    RECT Rect;
    std::string Text; // UTF-8
    int Cursor = 0;   // code points into Text
    std::vector<std::string> Files;
};

class VANTREL_API TBackend {
public:
    virtual ~TBackend() = default;

    virtual const char* Name() const = 0;
    virtual SIZE ScreenSize() const = 0;
    /// The screen's density in dots per inch (96 for the classic screen).
    virtual int PixelsPerInch() const = 0;
    /// A desktop with a window manager draws title bars and frames itself: the
    /// backend then shows only the client area of a framed window, so that a
    /// form keeps its client size and its frame is the desktop's.
    virtual bool DrawsFrames() const = 0;

    /// Top-level windows, by the handle the window system gave them.
    virtual void CreateTopLevel(HWND Wnd, const TTopLevelInfo& Info) = 0;
    virtual void UpdateTopLevel(HWND Wnd, const TTopLevelInfo& Info) = 0;
    virtual void DestroyTopLevel(HWND Wnd) = 0;
    /// Stacking after a z-order change, bottom first.
    virtual void RestackTopLevels(std::span<const HWND> BottomToTop) = 0;
    /// Shows the dirty parts (surface coordinates) of the window's surface, which
    /// always matches the window's rectangle in size. Called only for visible
    /// windows, when the loop runs out of messages; after a window is shown the
    /// first Present covers all of it.
    virtual void Present(HWND Wnd, const TPixelView& Surface, std::span<const RECT> Dirty) = 0;

    /// Input: takes the next event if one is waiting.
    virtual bool PollEvent(TInputEvent& Out) = 0;
    /// Blocks until an event may be waiting or the clock reaches Deadline (ms,
    /// nullopt: no deadline). Returns false when no event can ever come, so that
    /// a loop waiting for one must give up instead of hanging.
    virtual bool WaitEvent(std::optional<std::uint64_t> DeadlineMs) = 0;
    virtual std::uint64_t NowMs() = 0;

    virtual void Beep(UINT Type) = 0;
    virtual void SetClipboardText(const std::string& Text) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual bool HasClipboardText() = 0;
    /// The desktop's primary selection (X11 PRIMARY): what is selected now,
    /// pasted with the middle button. Empty where the desktop has none.
    virtual void SetPrimarySelection(const std::string& Text) = 0;
    virtual std::string GetPrimarySelection() = 0;
    /// IDC_* shape to show, 0 for none.
    virtual void SetCursorShape(int Shape) = 0;
    /// Moves the pointer (SetCursorPos); a backend that cannot just ignores it.
    virtual void WarpPointer(POINT ScreenPos) = 0;
    /// The window system holds the mouse capture, so a real display should keep
    /// reporting the pointer while it is outside the application's windows.
    virtual void SetMouseCapture(bool Captured) = 0;
    /// Where text is being typed (the caret, in screen coordinates, inside the
    /// top-level window Wnd), so an input method can put its window beside it.
    virtual void SetTextInputRect(HWND Wnd, const RECT& ScreenRect) = 0;

    /// Back to the initial state (tests): the window system has already
    /// destroyed every window.
    virtual void Reset() = 0;

    /// Called from any thread: makes a WaitEvent in progress, or the next one,
    /// return. A backend whose waits never block has nothing to do.
    virtual void Wake() {}
};

/// The running backend (initialised on first use as InitBackend decides).
VANTREL_API TBackend& Backend();

/// Defined by the SDL backend when it is built (VANTREL_HAVE_SDL); returns
/// nullptr with a reason in Error when no display can be opened.
VANTREL_API std::unique_ptr<TBackend> CreateSdlBackend(std::string& Error);
VANTREL_API std::unique_ptr<TBackend> CreateHeadlessBackend();

} // namespace win
