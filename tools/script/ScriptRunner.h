// SPDX-License-Identifier: MIT
// Runs a script against the forms of the application, on the headless
// backend's input.
//
// Commands run one after the other; after each, the pending messages and the
// idle work run. A command that opens a form modally does not return until
// that form's loop ends: meanwhile the loop asks the headless backend for
// input, and the runner answers with the next commands of the script, so the
// script drives the modal form too. When the script ends inside a modal loop,
// that loop sees no more input and ends as cancelled.
//
// Exit codes: 0 when every expect held, 1 when one failed (the run goes on),
// 2 when a command could not be carried out (a name that leads nowhere, a
// value refused, a file not written): the run stops there with one line on the
// error stream, "FILE:LINE: why".
#pragma once

#include "script/EventTrace.h"
#include "script/ScriptParser.h"
#include "win/Export.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace vcl {
class TComponent;
class TControl;
} // namespace vcl

namespace script {

constexpr int ExitOk = 0;
constexpr int ExitExpectFailed = 1;
constexpr int ExitError = 2;

class VANTREL_API TScriptRunner {
public:
    /// MainForm is where paths start; Tracer hooks the events for `trace`.
    TScriptRunner(const TScript& Script, vcl::TComponent* MainForm, TEventTracer& Tracer, std::ostream& Out,
                  std::ostream& Err);
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner&) = delete;
    TScriptRunner& operator=(const TScriptRunner&) = delete;

    int Run();
    /// Carries out a command the program added to the language (see
    /// TProgramCommands), with the rest of its line; an exception it throws
    /// stops the script as a failed command does.
    void SetProgramCommand(const std::string& Word, std::function<void(const std::string& Argument)> Action);

    /// Called before each command, and once more at the end, when the loop has
    /// handled what the commands before did. It may look at the application:
    /// a non-empty answer is a failed check, reported as "FILE:LINE: answer"
    /// for the last command run, and ends the run with ExitExpectFailed. It may
    /// also append commands to the script being run, within the capacity its
    /// command list already has (commands being run are held by reference).
    using TBetweenCommands = std::function<std::string()>;
    void SetBetweenCommands(TBetweenCommands Hook) { FBetween = std::move(Hook); }

private:
    /// Runs commands as the input of a loop that waits; false when none is left.
    bool Feed();
    /// Runs one command; false after an error was reported.
    bool Execute(const TCommand& C);
    /// Runs the hook; false when it reported a failure.
    bool Between();
    bool Halted() const { return FStopped || FBroken; }
    void DoCommand(const TCommand& C);
    void DoMove(const TCommand& C);
    void DoDrag(const TCommand& C);
    void DoKey(const TCommand& C);
    /// Modifier keys held for the pointer: pressed before a button goes down,
    /// released after the button comes up (a down's stay held until then).
    void PressMods(int Mods);
    void ReleaseMods();
    void DoType(const TCommand& C);
    void DoSet(const TCommand& C);
    void DoExpect(const TCommand& C);
    void DoRect(const TCommand& C);
    void DoFocus();
    void DoCursor();
    void DoHint();
    void DoMenu();
    void DoPick(const TCommand& C);
    void DoPixel(const TCommand& C);
    /// The property text at a path, as `get` prints it.
    std::string ValueAt(const std::string& Path);
    [[noreturn]] void Fail(const std::string& Why) const;

    const TScript& FScript;
    vcl::TComponent* FMainForm;
    TEventTracer& FTracer;
    std::ostream& FOut;
    std::ostream& FErr;
    std::map<std::string, std::function<void(const std::string&)>> FProgramCommands;
    std::size_t FNext = 0;
    bool FStopped = false;
    bool FBroken = false; // the hook's check failed
    int FFailures = 0;
    TBetweenCommands FBetween;
    int FHeldMods = 0;
};

/// Runs a script against the application's forms, as a program's script mode
/// does: every event bound to a published method of a form is traced, the
/// script starts at MainForm. Returns the exit code.
VANTREL_API int RunScript(const TScript& Script, vcl::TComponent* MainForm, std::ostream& Out,
                          std::ostream& Err);

/// Whether two values in form notation are the same: numbers by value (1 and
/// 1.0), identifiers without regard to case, sets in any order.
VANTREL_API bool SameFormValue(const std::string& Expected, const std::string& Got);

} // namespace script
