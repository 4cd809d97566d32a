// SPDX-License-Identifier: MIT
// Driving the headless backend: a virtual screen, a clock that moves only when
// told, injected input, an in-memory clipboard and a beep counter. Fully
// deterministic, so tests and the demo's script mode can check exact results.
//
// Each injection function queues its event and then runs the message pump
// (win::PumpMessages: messages, painting, presenting), so when it returns the
// event has been handled. Called from inside the idle feeder (that is, while a
// modal loop waits in GetMessage), it only queues: the waiting loop retrieves
// the event itself and can check its own end condition after each message.
//
// All functions do nothing (and return false where they return something)
// when the running backend is not the headless one.
#pragma once

#include "win/Backend.h"
#include "win/Export.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win::headless {

VANTREL_API bool IsActive();

/// 1280x1024 unless set. Takes effect for windows placed afterwards.
VANTREL_API void SetScreenSize(int Width, int Height);
/// The screen's density, 96 unless set.
VANTREL_API void SetPixelsPerInch(int Value);

VANTREL_API void MovePointer(int X, int Y); // screen coordinates
VANTREL_API void ButtonDown(TMouseButton Button = TMouseButton::Left);
VANTREL_API void ButtonUp(TMouseButton Button = TMouseButton::Left);
/// Move, press and release at the screen point.
VANTREL_API void Click(int X, int Y, TMouseButton Button = TMouseButton::Left);
VANTREL_API void Wheel(int Delta);
/// Keys and text are separate events, as on a real display. A key gives
/// WM_KEYDOWN/WM_KEYUP, and WM_CHAR only for a control character
/// (TranslateMessage: Back, Tab, Return, Escape, Ctrl+letter); a printable
/// character, the space included, arrives only through TypeText. So Key(VK_SPACE)
/// types nothing: a keyboard's space is KeyDown(VK_SPACE), TypeText(" "), KeyUp.
VANTREL_API void KeyDown(WORD VirtKey, bool Repeat = false);
VANTREL_API void KeyUp(WORD VirtKey);
VANTREL_API void Key(WORD VirtKey); // down and up
/// One text event per code point of the UTF-8 text (malformed bytes become U+FFFD).
VANTREL_API void TypeText(const std::string& Utf8);
/// An input method's text being composed, its cursor in code points; empty
/// ends the composition. What it commits is typed with TypeText.
VANTREL_API void Compose(const std::string& Utf8, int Cursor);
/// Where the window system last said text is typed (the caret, screen
/// coordinates) and in which top-level window; nullptr before any caret.
VANTREL_API HWND TextInputRect(RECT& Out);
/// Text or files from another program dropped at the screen point.
VANTREL_API void DropText(int X, int Y, const std::string& Utf8);
VANTREL_API void DropFiles(int X, int Y, const std::vector<std::string>& Paths);
/// The desktop's activation: of the application (back to the window it had
/// active), or taken by another program.
VANTREL_API void SetAppFocus(bool Focused);
/// The desktop activating one window, as Alt+Tab or a click on its title does.
VANTREL_API void ActivateWindow(HWND Wnd);
VANTREL_API void RequestClose(HWND Wnd);

/// Moves the clock forward. Outside the feeder, due timers fire in time order,
/// the clock standing at each one's due time while it is handled and the queue
/// drained after each. Inside the feeder the time is banked and the waiting
/// loop's GetMessage steps through it the same way.
VANTREL_API void AdvanceTime(std::uint64_t Ms);
VANTREL_API std::uint64_t Now();

VANTREL_API int BeepCount();
VANTREL_API std::vector<UINT> Beeps(); // the MessageBeep types, oldest first

/// Called when a loop would block on an empty queue (GetMessage, WaitMessage):
/// supply the next input by calling the injection functions above (or
/// AdvanceTime) and return true, or return false when there is nothing more;
/// the waiting loop then gets -1 / FALSE and must end. Without a feeder a wait
/// on an empty queue ends that way at once, so no test can hang.
VANTREL_API void SetIdleFeeder(std::function<bool()> Feeder);
VANTREL_API bool InFeeder();

/// Presentation record, for tests that check only changed areas are sent.
struct VANTREL_API TPresentRecord {
    HWND Window = nullptr;
    std::vector<RECT> Dirty;
};
VANTREL_API std::vector<TPresentRecord> TakePresents(); // since the last call
/// Keeps a copy of what each window presents from now on, for PresentedPixel.
/// Off at start and after a reset: a headless present then moves no pixels.
VANTREL_API void KeepPresentedPixels(bool On);
/// Pixels the backend holds for a window after its last Present (0x00RRGGBB)
/// while KeepPresentedPixels is on; CLR_INVALID outside or while it is off.
VANTREL_API COLORREF PresentedPixel(HWND Wnd, int X, int Y);

} // namespace win::headless
