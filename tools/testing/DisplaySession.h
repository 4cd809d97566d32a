// SPDX-License-Identifier: MIT
// Display-test support: one recorded session of pointer and key steps, played
// by real X events against the SDL backend (tests/display drives that) and
// replayed in-process on the headless backend, with dumps of what each run
// shows so the two can be compared.
//
// Session files hold one step a line; '#' starts a comment, words are split at
// blanks, "double quotes" keep blanks (\" and \\ inside). Coordinates are
// window coordinates (the top-left corner of the window's frame is 0, 0) of
// the reference window, even where they fall outside it.
//   window "Title"     the top-level window whose title this is becomes the reference
//   move X Y           the pointer moves there
//   click X Y [left|right|middle]
//   dblclick X Y       two quick left clicks
//   type "text"        typed as key presses with their characters
//   key NAME           one key by its X name (Return, Tab, Down, a, ...),
//                      optionally with ctrl+, shift+ or alt+ in front
//   wait MS            time passes
//   dump NAME          the state is written as NAME.txt and NAME.png
//   close              the desktop asks the reference window to close
//   expect NAME "text" the dump NAME must contain the text (checked by the driver)
#pragma once

#include "win/Backend.h"

#include <string>
#include <vector>

namespace win {

struct TSessionStep {
    enum TKind { Window, Move, Click, DblClick, Type, Key, Wait, Dump, Close, Expect };
    TKind Kind = Move;
    int Line = 0;
    int X = 0;
    int Y = 0;
    TMouseButton Button = TMouseButton::Left;
    int Ms = 0;
    std::string Text; // title, text, key name or dump name
    std::string Expected;
};

// Returns false with "line N: ..." in Error for a malformed session.
bool ParseSession(const std::string& Text, std::vector<TSessionStep>& Out, std::string& Error);

// An X key name with optional ctrl+/shift+/alt+ prefixes, as the platform sees
// it: the virtual key, the modifiers (ModShift | ...) and the character it
// types (0 for none).
struct TSessionKey {
    WORD VirtKey = 0;
    int Mods = 0;
    char32_t Char = 0;
};
bool ParseSessionKey(const std::string& Name, TSessionKey& Out);

// Call once at start-up (the backend is chosen first if it is not yet). Reads
// the environment and does nothing unless asked:
//  - VANTREL_SESSION=<file> with the headless backend: the steps are replayed
//    whenever the loop waits, dumps go to VANTREL_DUMP_DIR (default "."), and
//    when the steps run out the loop has no more input and ends.
//  - VANTREL_DUMP_DIR=<dir> with the SDL backend: whenever the file
//    <dir>/request appears, a dump named by its first line is written once the
//    loop is idle, and the request file removed.
// Returns false with a message in Error when the session cannot be used.
bool StartDisplaySession(std::string* Error = nullptr);

// Whether Name may name a dump: it stays inside the dump folder (no slashes,
// not starting with a dot).
bool IsDumpName(const std::string& Name);

// Writes Dir/Name.txt (the windows, focus, caret, cursor, beeps and clipboard)
// and Dir/Name.png (the screen as the window system composes it); refuses a
// Name that IsDumpName does not take.
bool WriteDisplayDump(const std::string& Dir, const std::string& Name, std::string* Error = nullptr);

} // namespace win
