// SPDX-License-Identifier: MIT
// The script language of the form runner: one command per line, '#' starts a
// comment (at the start of a line or after a blank, outside quotes, so that
// character codes such as 'a'#13 stay part of a value).
//
//   move X Y | move NAME [X Y]
//   down|up|click|dblclick [shift] [ctrl] [alt] [left|right|middle] (the
//   modifiers held around the press; those of a down stay held until up)
//   drag NAME X Y (press on NAME's middle, move with the left button held to
//   NAME's client point X Y, which may lie outside it) | drop (release there)
//   wheel N (notches, positive away from the user)
//   key [shift+][ctrl+][alt+]KEY    type "TEXT"     wait MS
//   get PATH | set PATH VALUE | expect PATH VALUE  (VALUE in form notation)
//   rect NAME | focus | beeps | cursor | pixel X Y | pixel NAME X Y
//   hint (the text of the hint showing) | menu (the items of the open menu's innermost level, with states)
//   pick CAPTION | pick "CAPTION"  (the pointer to an open menu's item, and a click)
//   trace on|off | settings SPEC | screenshot FILE.png
//   and the commands a program adds for itself (the designer's open FILE,
//   save FILE): a word, then the rest of the line as its argument.
//
// Everything is checked when the script is read, so a malformed script is
// refused before anything runs.
#pragma once

#include "script/Settings.h"
#include "win/Export.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

enum class TCommandKind {
    Move, // X Y on the screen, or Name with an optional client point
    Drag, // Name, and the client point of Name to drag it to
    Drop,
    Down,     // Button
    Up,       // Button
    Click,    // Button
    DblClick, // Button
    Wheel,    // Number: notches
    Key,      // VirtKey, Mods
    Type,     // Text: code points
    Wait,     // Number: milliseconds
    Get,      // Name: property path
    Set,      // Name, Value
    Expect,   // Name, Value
    Rect,     // Name
    Focus,
    Beeps,
    Cursor,
    Hint,
    Menu,
    Pick,  // Value: the caption
    Pixel, // X Y on the screen, or Name with a window point
    Trace, // On
    Settings,
    Screenshot, // Value: the file
    Program     // Word: a command of the program's own, Value: the rest of the line
};

enum class TButton { Left, Right, Middle };

/// Modifier keys of `key`.
constexpr int KeyShift = 1;
constexpr int KeyCtrl = 2;
constexpr int KeyAlt = 4;

struct VANTREL_API TCommand {
    TCommandKind Kind = TCommandKind::Focus;
    int Line = 0;
    std::string Word;  // the command as written, for messages
    std::string Name;  // component or property path; empty for a screen point
    std::string Value; // set/expect value text, screenshot file
    bool HasPoint = false;
    int X = 0;
    int Y = 0;
    TButton Button = TButton::Left;
    std::int64_t Number = 0;
    std::uint16_t VirtKey = 0;
    int Mods = 0;
    std::u32string Text;
    bool On = false;
    TSettingsChange Settings;

    /// Whether the command can change what the application shows (so a loop
    /// waiting for input must look again after it), as opposed to a query.
    bool ChangesState() const;
    /// Whether it needs injected input (the headless backend).
    bool NeedsInput() const;
};

struct VANTREL_API TScript {
    std::string FileName;
    std::vector<TCommand> Commands;
};

/// "FILE:LINE: why".
class VANTREL_API EScriptError : public std::runtime_error {
public:
    EScriptError(const std::string& FileName, int Line, const std::string& Why);
    const std::string& FileName() const { return FFileName; }
    int Line() const { return FLine; }
    const std::string& Why() const { return FWhy; }

private:
    std::string FFileName;
    int FLine;
    std::string FWhy;
};

/// The words of the commands a program adds (lower case).
using TProgramCommands = std::vector<std::string>;

/// Throws EScriptError for the first malformed line.
VANTREL_API TScript ParseScript(std::string_view Text, const std::string& FileName,
                                const TProgramCommands& Extra = {});
/// Reads a file ("-": standard input) and parses it.
VANTREL_API TScript ReadScriptFile(const std::string& FileName, const TProgramCommands& Extra = {});

/// The text of `type`: one double-quoted string with the escapes `\"` `\\` `\t` `\r` `\n`
/// `\xNN` `\u{N}`, as code points. Throws std::invalid_argument saying why.
VANTREL_API std::u32string DecodeTypedText(std::string_view Quoted);
/// Key names of `key`: Up Down Left Right Home End Prior Next Return Escape Tab
/// Back Delete Insert Space F1..F12 A..Z 0..9 (case-insensitive); 0 when unknown.
VANTREL_API std::uint16_t VirtKeyFromName(std::string_view Name);

} // namespace script
