// SPDX-License-Identifier: MIT
// The SDL2 display backend: each top-level window an SDL window, real input,
// capture, cursors, clipboard, a wall clock and a generated beep. Created by the
// backend selection (CreateSdlBackend); these are its options and the few
// hooks that tests and the display-test session need.
#pragma once

#include "win/Backend.h"

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace win {

enum class TSdlFrames {
    Auto,    // the desktop's window manager when one runs, else our own
    Desktop, // always leave title bars and frames to the desktop
    Own,     // always draw them ourselves (the SDL windows are then undecorated)
};

struct TSdlOptions {
    // Each pixel shown Scale x Scale (0: 1); window-system coordinates stay
    // logical. The density of a dense screen (VANTREL_SCALE, Xft.dpi) is
    // PixelsPerInch instead, which multiplies no pixels.
    int Scale = 0;
    TSdlFrames Frames = TSdlFrames::Auto;
};

// Takes effect for the next SDL backend created (set it before InitBackend).
void SetSdlOptions(const TSdlOptions& Options);
TSdlOptions GetSdlOptions();

// The running SDL backend's view of things, for tests and diagnostics; all
// return nothing (nullptr, 0, false) when the SDL backend is not running.
bool SdlIsActive();
SDL_Window* SdlWindowOf(HWND Wnd);
int SdlScale();
int SdlBeepCount(); // MessageBeep calls, heard or not

// Called whenever the loop is about to wait for events, and at least every
// IntervalMs while it waits; an empty function removes it. The display-test
// session uses it to answer dump requests from outside the process.
void SetSdlIdleHook(std::function<void()> Hook, unsigned IntervalMs);

// SDL key to the platform's virtual-key code (0 for keys it has none for).
// Letters and digits follow the keyboard layout as the keycode gives them and
// fall back to the key's position; the keypad follows Num Lock.
WORD SdlKeyToVirtKey(SDL_Keycode Key, SDL_Scancode Scan, Uint16 Mods);

} // namespace win
