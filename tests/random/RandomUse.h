// SPDX-License-Identifier: MIT
// A random user: from a seed, the next command of a script (moves, clicks,
// double clicks, wheel notches, keys, typed text, waits) aimed at what the
// screen shows at that moment, and after each command the checks that any
// use must leave standing. The same seed on the same program gives the same
// commands, so a failure replays from its seed, and the commands written so
// far form a script that the script runners replay.
#pragma once

#include "script/ScriptParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {
class TControl;
class TComponent;
} // namespace vcl

namespace randomuse {

class TRandomUser {
public:
    TRandomUser(std::uint64_t Seed, int Steps);

    // The script the runner runs; commands are added to it as the run goes.
    script::TScript& Script() { return FScript; }
    // Between two commands: checks what the last one left, then adds the
    // next. Empty while all is well, else what failed.
    std::string Step();
    // Faults that reached the message loop as exceptions count as failures.
    void NoteException(const std::string& What) { FException = What; }
    // The script lines so far, one command a line.
    const std::vector<std::string>& Lines() const { return FLines; }

private:
    std::uint64_t Next();
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }
    bool Chance(int Percent) { return Below(100) < Percent; }

    // What must hold after any command, and what the last action must have left.
    std::string CheckState();
    std::string CheckAction();
    void Add(const std::string& Line);
    void AddRandomCommand();
    // A point on something visible on the screen: a control of a shown form,
    // or anywhere at all now and then.
    std::string RandomMove();
    std::vector<vcl::TControl*> VisibleControls() const;

    std::uint64_t FState;
    int FSteps;
    script::TScript FScript;
    std::vector<std::string> FLines;
    std::string FException;

    // What the last command was, for the checks that depend on it.
    enum class TLast { Other, Click, Return, EscapeAndClickOutside } FLast = TLast::Other;
    bool FProbing = false;                        // Escape then a click outside, in two commands
    std::vector<vcl::TControl*> FOpenListsBefore; // combo boxes whose list the pointer was over
    int FQueued = 0;                              // commands of the current action still to run
    int FPointerX = 0, FPointerY = 0;
};

} // namespace randomuse
