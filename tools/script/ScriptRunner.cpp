// SPDX-License-Identifier: MIT
#include "script/ScriptRunner.h"

#include "script/ScriptPaths.h"
#include "vcl/Controls.h"
#include "vcl/FormParser.h"
#include "vcl/FormWriter.h"
#include "vcl/Forms.h"
#include "vcl/HintWindow.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace script {

namespace {

namespace headless = win::headless;

// Keys that have no name of their own in the window system's constants: the
// punctuation keys of a US keyboard, and the key that carries any other
// character.
constexpr win::WORD VK_PACKET = 0xE7;

// Letters give the same key in either case, so 'a' and 'A' both yield 'A'. Shift is not part of
// the answer: '!' yields the key '1', and DoType sends the character itself as text.
win::WORD VirtKeyForChar(char32_t C) {
    if (C >= U'a' && C <= U'z') return static_cast<win::WORD>(C - U'a' + 'A');
    if ((C >= U'A' && C <= U'Z') || (C >= U'0' && C <= U'9')) return static_cast<win::WORD>(C);
    if (C == U' ') return win::VK_SPACE;
    static const std::pair<char32_t, win::WORD> Punctuation[] = {
        {U';', 0xBA}, {U':', 0xBA}, {U'=', 0xBB},  {U'+', 0xBB}, {U',', 0xBC}, {U'<', 0xBC}, {U'-', 0xBD},
        {U'_', 0xBD}, {U'.', 0xBE}, {U'>', 0xBE},  {U'/', 0xBF}, {U'?', 0xBF}, {U'`', 0xC0}, {U'~', 0xC0},
        {U'[', 0xDB}, {U'{', 0xDB}, {U'\\', 0xDC}, {U'|', 0xDC}, {U']', 0xDD}, {U'}', 0xDD}, {U'\'', 0xDE},
        {U'"', 0xDE}, {U'!', '1'},  {U'@', '2'},   {U'#', '3'},  {U'$', '4'},  {U'%', '5'},  {U'^', '6'},
        {U'&', '7'},  {U'*', '8'},  {U'(', '9'},   {U')', '0'}};
    for (const auto& [Ch, Vk] : Punctuation)
        if (Ch == C) return Vk;
    // Anything without a key above, such as an accented letter, goes out under this one key. The
    // text that DoType sends with it tells the characters apart.
    return VK_PACKET;
}

// DoCommand converts the button of every command before it looks at the kind, so a value that is
// neither Right nor Middle has to give an answer too: Left.
win::TMouseButton ToMouseButton(TButton B) {
    switch (B) {
    case TButton::Right: return win::TMouseButton::Right;
    case TButton::Middle: return win::TMouseButton::Middle;
    default: return win::TMouseButton::Left;
    }
}

std::string ColorText(win::COLORREF C) {
    if (C == win::CLR_INVALID) return "(none)";
    // Eight bytes hold '#', six hex digits and the terminating zero exactly. A COLORREF keeps red
    // in its lowest byte, so 0x0000FF prints as "#FF0000".
    char Buf[8];
    std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", win::GetRValue(C), win::GetGValue(C), win::GetBValue(C));
    return Buf;
}

// The class library's names of the window system's cursor shapes.
std::string CursorName(win::HCURSOR Cursor) {
    static const std::pair<const char*, const char*> Names[] = {{"arrow", "crArrow"},
                                                                {"ibeam", "crIBeam"},
                                                                {"wait", "crHourGlass"},
                                                                {"cross", "crCross"},
                                                                {"uparrow", "crUpArrow"},
                                                                {"sizenwse", "crSizeNWSE"},
                                                                {"sizenesw", "crSizeNESW"},
                                                                {"sizewe", "crSizeWE"},
                                                                {"sizens", "crSizeNS"},
                                                                {"sizeall", "crSizeAll"},
                                                                {"no", "crNo"},
                                                                {"hand", "crHandPoint"},
                                                                {"appstarting", "crAppStart"},
                                                                {"help", "crHelp"},
                                                                {"none", "crNone"},
                                                                {"drag", "crDrag"}};
    const std::string Shape = win::GetCursorShapeName(Cursor);
    for (const auto& [Win, Vcl] : Names)
        if (Shape == Win) return Vcl;
    // A shape missing from the table is printed under the window system's own name instead of
    // failing the command.
    return Shape;
}

std::string Lower(std::string S) {
    for (char& C : S)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

// Compares two parsed values by meaning and calls itself for list items, so numbers and
// identifiers inside a list get the same tolerance as at the top level.
bool SameValue(const vcl::TFormValue& A, const vcl::TFormValue& B) {
    using vcl::TValueKind;
    const bool NumA = A.Kind == TValueKind::Integer || A.Kind == TValueKind::Float;
    const bool NumB = B.Kind == TValueKind::Integer || B.Kind == TValueKind::Float;
    if (NumA && NumB) {
        // Two integers are compared as integers: a double cannot tell neighbours apart above 2^53.
        // Only a mixed or floating pair goes through double, which makes 1 equal to 1.0.
        if (A.Kind == TValueKind::Integer && B.Kind == TValueKind::Integer) return A.Int == B.Int;
        const double X = A.Kind == TValueKind::Integer ? static_cast<double>(A.Int) : A.Float;
        const double Y = B.Kind == TValueKind::Integer ? static_cast<double>(B.Int) : B.Float;
        return X == Y;
    }
    // From here on the kinds must match; a number is not equal to a string that spells it.
    if (A.Kind != B.Kind) return false;
    switch (A.Kind) {
    case TValueKind::Ident: return Lower(A.Str) == Lower(B.Str);
    case TValueKind::Set: {
        std::vector<std::string> X, Y;
        for (const auto& N : A.Names)
            X.push_back(Lower(N));
        for (const auto& N : B.Names)
            Y.push_back(Lower(N));
        // Sorting the lowered names removes the order but not repetitions: [a,B] equals [b,A],
        // while [a,a] differs from [a].
        std::sort(X.begin(), X.end());
        std::sort(Y.begin(), Y.end());
        return X == Y;
    }
    case TValueKind::List:
        // The size check comes first because the loop indexes both lists by A's size. Unlike a
        // set, a list must match position by position.
        if (A.Items.size() != B.Items.size()) return false;
        for (std::size_t I = 0; I < A.Items.size(); ++I)
            if (!SameValue(A.Items[I], B.Items[I])) return false;
        return true;
    default: return A == B;
    }
}

// A control's window, or the nearest window it is painted in.
win::HWND OwnOrParentWindow(vcl::TControl* Control) {
    // The walk starts at the control itself. A windowed control whose handle is not allocated yet
    // is passed over in favour of its parents, and asking HandleAllocated first avoids calling
    // GetHandle on it.
    for (vcl::TControl* C = Control; C; C = C->GetParent())
        if (auto* W = dynamic_cast<vcl::TWinControl*>(C); W && W->HandleAllocated()) return W->GetHandle();
    return nullptr;
}

} // namespace

// Parses both texts and compares the results. DoExpect relies on this to accept a value written
// differently from the way ValueAt prints it.
bool SameFormValue(const std::string& Expected, const std::string& Got) {
    try {
        return SameValue(vcl::ParseValue(Expected), vcl::ParseValue(Got));
    } catch (const std::exception&) {
        // Text that does not parse as a form value, on either side, is compared letter by letter,
        // so here case and spacing count.
        return Expected == Got;
    }
}

int RunScript(const TScript& Script, vcl::TComponent* MainForm, std::ostream& Out, std::ostream& Err) {
    TEventTracer Tracer(Out);
    // The loop runs over its own copy of the root list, so a change to the global list while
    // events are being hooked cannot disturb the iteration.
    for (vcl::TComponent* Root : std::vector<vcl::TComponent*>(vcl::GlobalRoots()))
        for (const std::string& Path : Tracer.HookBoundEvents(Root, MainForm))
            Err << Path << " cannot be traced: its event type is not known" << std::endl;
    // The tracer is declared before the temporary runner and so outlives it. No program commands
    // are registered on this way in, so a script that uses one stops in DoCommand.
    return TScriptRunner(Script, MainForm, Tracer, Out, Err).Run();
}

// The script, the tracer and both streams are kept by reference and must outlive the runner.
TScriptRunner::TScriptRunner(const TScript& Script, vcl::TComponent* MainForm, TEventTracer& Tracer,
                             std::ostream& Out, std::ostream& Err)
    : FScript(Script), FMainForm(MainForm), FTracer(Tracer), FOut(Out), FErr(Err) {}

void TScriptRunner::SetProgramCommand(const std::string& Word,
                                      std::function<void(const std::string& Argument)> Action) {
    // Registering the same word again replaces the earlier action. DoCommand looks the word up
    // when the command runs, so registration has to come before that.
    FProgramCommands[Word] = std::move(Action);
}

TScriptRunner::~TScriptRunner() {
    // The feeder installed by Run captures this. Run removes it on its normal way out, but an
    // exception from the hook in Between would skip that, and the backend would be left calling a
    // destroyed runner.
    headless::SetIdleFeeder(nullptr);
}

// Runs commands from the top level, while Feed takes over whenever one of them sits in a waiting
// loop. Both advance the same FNext, so each command is taken once, whichever of the two gets to
// it.
int TScriptRunner::Run() {
    // The whole script is checked before its first command, so a script that needs input is
    // refused without having changed anything.
    if (!headless::IsActive())
        for (const TCommand& C : FScript.Commands)
            if (C.NeedsInput()) {
                FErr << FScript.FileName << ':' << C.Line << ": " << C.Word
                     << " needs the headless backend, which is not running" << std::endl;
                return ExitError;
            }
    headless::SetIdleFeeder([this] { return Feed(); });
    // The order of the conditions matters. Between runs before the end test, so the hook is called
    // once more after the last command, and commands it appends then are still picked up.
    while (!Halted() && Between() && FNext < FScript.Commands.size()) {
        // FNext moves on before the command runs. If command 4 opens a modal form, Feed is called
        // from inside this Execute and must start with command 5, not repeat command 4.
        if (!Execute(FScript.Commands[FNext++])) break;
        win::PumpMessages();
    }
    // A down with modifiers and no matching up leaves keys held; they are let go here so that they
    // do not outlast the script.
    ReleaseMods();
    headless::SetIdleFeeder(nullptr);
    FOut.flush();
    // A command that could not be carried out outweighs failed expects: with two failed expects
    // and then a bad name, the result is ExitError.
    return FStopped ? ExitError : FFailures ? ExitExpectFailed : ExitOk;
}

bool TScriptRunner::Between() {
    if (!FBetween) return true;
    const std::string Why = FBetween();
    if (Why.empty()) return true;
    FOut.flush();
    const int Line = FNext > 0 ? FScript.Commands[FNext - 1].Line : 0;
    FErr << FScript.FileName << ':' << Line << ": " << Why << std::endl;
    // The failure is counted as well as flagged: FBroken stops Run and Feed through Halted, and
    // the count makes Run return ExitExpectFailed.
    ++FFailures;
    FBroken = true;
    return false;
}

bool TScriptRunner::Feed() {
    // Queries need nothing from the loop; a command that may change something
    // hands control back, and the null message makes sure the loop looks at
    // its end condition even when the command queued nothing.
    while (!Halted() && Between() && FNext < FScript.Commands.size()) {
        const TCommand& C = FScript.Commands[FNext++];
        // False tells the waiting loop that no more input comes. Execute has set FStopped by then,
        // so Run also stops once the modal command returns.
        if (!Execute(C)) return false;
        if (C.ChangesState()) {
            win::PostMessage(nullptr, win::WM_NULL, 0, 0);
            // Going back after one such command lets the loop handle its effects before the next
            // command looks at them. For `click` followed by `get`, the click is processed first
            // and the `get` runs on the next call.
            return true;
        }
    }
    return false;
}

// Turns an exception from a command into the one-line report and the stopped state. Failures deep
// inside DoCommand can therefore simply throw.
bool TScriptRunner::Execute(const TCommand& C) {
    try {
        DoCommand(C);
        return true;
    } catch (const std::exception& E) {
        // Results printed so far are flushed before the error line is written, so the two streams
        // stay in order when they share a terminal.
        FOut.flush();
        FErr << FScript.FileName << ':' << C.Line << ": " << vcl::ExceptionMessage(E) << std::endl;
    }
    FStopped = true;
    return false;
}

void TScriptRunner::Fail(const std::string& Why) const {
    throw ERunError(Why);
}

void TScriptRunner::DoCommand(const TCommand& C) {
    const win::TMouseButton B = ToMouseButton(C.Button);
    switch (C.Kind) {
    case TCommandKind::Move: DoMove(C); break;
    case TCommandKind::Drag: DoDrag(C); break;
    // DoDrag leaves the left button down, so a drop releases that button whatever the command
    // carries.
    case TCommandKind::Drop: headless::ButtonUp(win::TMouseButton::Left); break;
    case TCommandKind::Down:
        // The modifiers stay held after this command, through any moves that follow, until an up,
        // a click or the end of the run releases them.
        PressMods(C.Mods);
        headless::ButtonDown(B);
        break;
    case TCommandKind::Up:
        PressMods(C.Mods);
        headless::ButtonUp(B);
        ReleaseMods();
        break;
    case TCommandKind::Click:
    case TCommandKind::DblClick:
        PressMods(C.Mods);
        // A double click is two full press and release pairs with the modifiers held across both.
        for (int I = 0; I < (C.Kind == TCommandKind::Click ? 1 : 2); ++I) {
            headless::ButtonDown(B);
            headless::ButtonUp(B);
        }
        ReleaseMods();
        break;
    // The number is scaled by 120 and keeps its sign: 2 is sent as 240, -1 as -120.
    case TCommandKind::Wheel: headless::Wheel(static_cast<int>(C.Number) * 120); break;
    case TCommandKind::Key: DoKey(C); break;
    case TCommandKind::Type: DoType(C); break;
    case TCommandKind::Wait: headless::AdvanceTime(static_cast<std::uint64_t>(C.Number)); break;
    case TCommandKind::Get: {
        const std::string Value = ValueAt(C.Name); // before anything is printed: it may fail
        FOut << C.Name << " = " << Value << '\n';
        break;
    }
    case TCommandKind::Set: DoSet(C); break;
    case TCommandKind::Expect: DoExpect(C); break;
    case TCommandKind::Rect: DoRect(C); break;
    case TCommandKind::Focus: DoFocus(); break;
    case TCommandKind::Beeps: FOut << "beeps = " << headless::BeepCount() << '\n'; break;
    case TCommandKind::Cursor: DoCursor(); break;
    case TCommandKind::Hint: DoHint(); break;
    case TCommandKind::Menu: DoMenu(); break;
    case TCommandKind::Pick: DoPick(C); break;
    case TCommandKind::Pixel: DoPixel(C); break;
    case TCommandKind::Trace: FTracer.SetActive(C.On); break;
    // This changes the library's global format settings, and only the fields the command named;
    // they stay changed for the commands after it.
    case TCommandKind::Settings: C.Settings.ApplyTo(vcl::FormatSettings); break;
    case TCommandKind::Screenshot: {
        FOut.flush();
        std::string Error;
        if (!win::SaveScreenshot(nullptr, C.Value, &Error)) Fail("cannot write " + C.Value + ": " + Error);
        break;
    }
    case TCommandKind::Program: {
        auto It = FProgramCommands.find(C.Word);
        if (It == FProgramCommands.end()) Fail("this program has no command '" + C.Word + "'");
        // Flushed first so that the script's output up to here is out before the program's own
        // action runs.
        FOut.flush();
        It->second(C.Value);
        break;
    }
    }
}

void TScriptRunner::DoMove(const TCommand& C) {
    // Without a name the coordinates are passed on as screen coordinates; with a name they are
    // relative to the control's client area.
    if (C.Name.empty()) {
        headless::MovePointer(C.X, C.Y);
        return;
    }
    vcl::TControl* Control = ResolveControl(C.Name, FMainForm);
    if (!OwnOrParentWindow(Control)) Fail(C.Name + " is not on a window");
    vcl::TPoint P{C.X, C.Y};
    // Without a point the pointer goes to the middle of the client area: for one 200 by 50 that is
    // (100, 25).
    if (!C.HasPoint) {
        const vcl::TRect R = Control->GetClientRect();
        P = vcl::TPoint{(R.right - R.left) / 2, (R.bottom - R.top) / 2};
    }
    const vcl::TPoint S = Control->ClientToScreen(P);
    headless::MovePointer(S.x, S.y);
}

void TScriptRunner::DoDrag(const TCommand& C) {
    vcl::TControl* Control = ResolveControl(C.Name, FMainForm);
    if (!OwnOrParentWindow(Control)) Fail(C.Name + " is not on a window");
    const vcl::TRect R = Control->GetClientRect();
    const vcl::TPoint From = Control->ClientToScreen(vcl::TPoint{R.right / 2, R.bottom / 2});
    // Both ends are turned into screen points before the button goes down, so a control that moves
    // during the drag does not shift the target. The end point is relative to the dragged control
    // itself.
    const vcl::TPoint To = Control->ClientToScreen(vcl::TPoint{C.X, C.Y});
    headless::MovePointer(From.x, From.y);
    headless::ButtonDown(win::TMouseButton::Left);
    // Halfway first, so that a target on the way hears the pointer come and go.
    headless::MovePointer((From.x + To.x) / 2, (From.y + To.y) / 2);
    // The button is still down when this returns; a later drop or up releases it, and moves in
    // between continue the drag.
    headless::MovePointer(To.x, To.y);
}

namespace {
const std::pair<int, win::WORD> ModKeys[] = {
    {KeyShift, win::VK_SHIFT}, {KeyCtrl, win::VK_CONTROL}, {KeyAlt, win::VK_MENU}};
} // namespace

// Presses only what is not held yet, so repeated calls do not send a second key down. FHeldMods
// records what is down for ReleaseMods and DoKey.
void TScriptRunner::PressMods(int Mods) {
    for (const auto& [Bit, Vk] : ModKeys)
        if ((Mods & Bit) && !(FHeldMods & Bit)) headless::KeyDown(Vk);
    FHeldMods |= Mods;
}

void TScriptRunner::ReleaseMods() {
    // Keys come up in the reverse of the order in which they are pressed: Alt, Ctrl, Shift.
    for (auto It = std::rbegin(ModKeys); It != std::rend(ModKeys); ++It)
        if (FHeldMods & It->first) headless::KeyUp(It->second);
    FHeldMods = 0;
}

void TScriptRunner::DoKey(const TCommand& C) {
    // Remembered before PressMods adds to it. With Shift held by a down, a Ctrl+Shift key presses
    // and releases only Ctrl, and Shift is still held afterwards.
    const int Held = FHeldMods;
    PressMods(C.Mods);
    headless::KeyDown(C.VirtKey);
    headless::KeyUp(C.VirtKey);
    // Those held since a down stay held.
    for (auto It = std::rbegin(ModKeys); It != std::rend(ModKeys); ++It)
        if ((C.Mods & It->first) && !(Held & It->first)) headless::KeyUp(It->second);
    FHeldMods = Held;
}

void TScriptRunner::DoType(const TCommand& C) {
    for (char32_t Ch : C.Text) {
        // Control characters come from their keys, as a keyboard makes them.
        win::WORD ControlKey = Ch == U'\b'                  ? win::VK_BACK
                               : Ch == U'\t'                ? win::VK_TAB
                               : Ch == U'\r' || Ch == U'\n' ? win::VK_RETURN
                               : Ch == 27                   ? win::VK_ESCAPE
                                                            : 0;
        // Zero means that the character is not one of the control characters above and takes the
        // text route below.
        if (ControlKey) {
            headless::Key(ControlKey);
            continue;
        }
        const win::WORD Vk = VirtKeyForChar(Ch);
        std::string Utf8;
        vcl::detail::AppendUtf8(Utf8, Ch);
        headless::KeyDown(Vk);
        // The text is sent between the key's down and up, so the control sees the key press as
        // well as the character. No Shift is pressed for capitals; the text carries the case.
        headless::TypeText(Utf8);
        headless::KeyUp(Vk);
    }
}

std::string TScriptRunner::ValueAt(const std::string& Path) {
    const TPathStart Start = ResolvePathStart(Path, FMainForm);
    const vcl::TPropTarget Target = vcl::FindPropPath(Start.Root, Start.Rest);
    // For a hooked event the tracer is asked for the method's name first, because it knows which
    // handler its hook stands for. Other events fall through to the plain property text.
    if (Target.Prop->Kind() == vcl::tkMethod)
        if (const std::string* Name = FTracer.HookedMethodName(Target.Instance, Target.Prop)) return *Name;
    return vcl::GetPropText(Start.Root, Start.Rest);
}

// Sets the property, then renews the tracer's hook if the property is an event. A refused value
// throws before the hook is touched, so the old handler stays traced.
void TScriptRunner::DoSet(const TCommand& C) {
    const TPathStart Start = ResolvePathStart(C.Name, FMainForm);
    const vcl::TPropTarget Target = vcl::FindPropPath(Start.Root, Start.Rest);
    const bool IsEvent = Target.Prop->Kind() == vcl::tkMethod;
    try {
        vcl::SetPropText(Start.Root, Start.Rest, C.Value);
    } catch (const vcl::EReadError& E) {
        Fail(C.Name + ": bad value " + C.Value + ": " + E.what());
    } catch (const std::exception& E) {
        Fail(C.Name + ": " + vcl::ExceptionMessage(E));
    }
    if (!IsEvent) return;
    // The event has a new handler: trace that one from now on.
    FTracer.Forget(Target.Instance, Target.Prop);
    vcl::TComponent* Root = vcl::RootOf(Target.Component);
    // An event that was set to no handler gives null here and stays unhooked.
    if (const vcl::TMethodInfo* M = Target.Prop->GetHandler(Target.Instance, Root)) {
        // An event directly on a component is traced under the component's usual path, however the
        // script spelled it. One on a nested object has no such path of its own, so the script's
        // spelling is used.
        const std::string Path = Target.Instance == Target.Component
                                     ? ComponentPath(Target.Component, FMainForm) + "." + Target.Prop->Name()
                                     : C.Name;
        FTracer.Hook(Target.Instance, *Target.Prop, Root, M, Path, M->Name());
    }
}

void TScriptRunner::DoExpect(const TCommand& C) {
    const std::string Got = ValueAt(C.Name);
    if (SameFormValue(C.Value, Got)) return;
    FOut << "line " << C.Line << ": " << C.Name << ": expected " << C.Value << ", got " << Got << '\n';
    // A mismatch is only counted and the script goes on; Run turns the count into the exit code.
    ++FFailures;
}

void TScriptRunner::DoRect(const TCommand& C) {
    vcl::TControl* Control = ResolveControl(C.Name, FMainForm);
    FOut << C.Name << " = ";
    auto* Windowed = dynamic_cast<vcl::TWinControl*>(Control);
    if (Windowed && Windowed->HandleAllocated()) {
        win::RECT R;
        win::GetWindowRect(Windowed->GetHandle(), &R);
        // Prints left, top, width and height: a window from (10, 20) to (110, 50) gives "10 20 100
        // 30".
        FOut << R.left << ' ' << R.top << ' ' << (R.right - R.left) << ' ' << (R.bottom - R.top) << '\n';
    } else if (!Windowed && OwnOrParentWindow(Control)) {
        const vcl::TPoint P = Control->ClientToScreen(vcl::TPoint{0, 0});
        FOut << P.x << ' ' << P.y << ' ' << Control->GetWidth() << ' ' << Control->GetHeight() << '\n';
    } else {
        FOut << "(no window)\n";
    }
}

void TScriptRunner::DoFocus() {
    // The focused window may be an inner one that belongs to no control, so the search goes up the
    // parents to the first window that has a control.
    for (win::HWND W = win::GetFocus(); W; W = win::GetParent(W))
        if (vcl::TWinControl* Control = vcl::FindControl(W)) {
            FOut << "focus = " << ComponentPath(Control, FMainForm) << '\n';
            return;
        }
    FOut << "focus = (none)\n";
}

void TScriptRunner::DoCursor() {
    FOut << "cursor = " << CursorName(win::GetCursor()) << '\n';
}

void TScriptRunner::DoHint() {
    vcl::THintWindow* W = vcl::Application->GetHintWindow();
    if (W && W->IsShowing())
        FOut << "hint = " << vcl::FormatValue(vcl::TFormValue::MakeString(W->GetCaption())) << '\n';
    else
        FOut << "hint = (none)\n";
}

void TScriptRunner::DoMenu() {
    vcl::TPopupMenu* Menu = vcl::GetOpenPopupMenu();
    if (!Menu) {
        FOut << "menu = (none)\n";
        return;
    }
    // The innermost open level: its visible items, with what a user sees of them.
    const std::vector<vcl::TMenuItem*> Levels = Menu->GetOpenLevels();
    // Levels run from the outermost to the innermost, so the last index is the innermost: with one
    // submenu open there are two levels and this is 1.
    const int Level = static_cast<int>(Levels.size()) - 1;
    const vcl::TMenuItem* Selected = Menu->GetSelectedItem(Level);
    FOut << "menu =";
    // The first item follows "menu =" after a blank and the later ones after a comma. It changes
    // only once an item is printed, so hidden items leave no stray comma.
    const char* Separator = " ";
    for (int I = 0; I < Levels.back()->GetCount(); ++I) {
        const vcl::TMenuItem* Item = Levels.back()->GetItem(I);
        if (!Item->GetVisible()) continue;
        FOut << Separator;
        Separator = ", ";
        if (Item->IsLine()) {
            FOut << '-';
            continue;
        }
        FOut << vcl::FormatValue(vcl::TFormValue::MakeString(vcl::StripHotkey(Item->GetCaption())));
        if (!Item->GetEnabled()) FOut << " disabled";
        if (Item->GetChecked()) FOut << (Item->GetRadioItem() ? " radio" : " checked");
        if (Item->GetDefault()) FOut << " default";
        if (Item->GetShortCut()) FOut << ' ' << vcl::ShortCutToText(Item->GetShortCut());
        if (Item->GetCount() > 0) FOut << " submenu";
        if (Item == Selected) FOut << " selected";
    }
    FOut << '\n';
}

void TScriptRunner::DoPick(const TCommand& C) {
    vcl::TPopupMenu* Menu = vcl::GetOpenPopupMenu();
    if (!Menu) Fail("pick: no menu is open");
    // The innermost level first: that is where the user's eyes are.
    const std::vector<vcl::TMenuItem*> Levels = Menu->GetOpenLevels();
    for (auto L = Levels.rbegin(); L != Levels.rend(); ++L)
        for (int I = 0; I < (*L)->GetCount(); ++I) {
            const vcl::TMenuItem* Item = (*L)->GetItem(I);
            // Captions are compared without hotkey marks and without regard to case, so a script
            // can write the text as a user reads it. The enabled state is not looked at.
            if (!Item->GetVisible() || Item->IsLine() ||
                Lower(vcl::StripHotkey(Item->GetCaption())) != Lower(vcl::StripHotkey(C.Value)))
                continue;
            const auto R = Menu->GetItemScreenRect(Item);
            // An item without a rectangle on the screen cannot be clicked; the search goes on,
            // also in the outer levels.
            if (!R) continue;
            // The item is chosen by a real click in its middle, so the menu goes through its
            // normal mouse handling.
            headless::MovePointer((R->left + R->right) / 2, (R->top + R->bottom) / 2);
            headless::ButtonDown();
            headless::ButtonUp();
            return;
        }
    Fail("pick: the open menu has no item '" + C.Value + "'");
}

void TScriptRunner::DoPixel(const TCommand& C) {
    // This value stays when no pixel can be read, for example for a control without a window, and
    // ColorText prints it as "(none)".
    win::COLORREF Color = win::CLR_INVALID;
    if (C.Name.empty()) {
        Color = win::GetScreenPixel(C.X, C.Y);
        FOut << "pixel " << C.X << ' ' << C.Y << " = " << ColorText(Color) << '\n';
        return;
    }
    vcl::TControl* Control = ResolveControl(C.Name, FMainForm);
    auto* Windowed = dynamic_cast<vcl::TWinControl*>(Control);
    if (Windowed) {
        if (Windowed->HandleAllocated()) Color = win::GetWindowPixel(Windowed->GetHandle(), C.X, C.Y);
    } else if (win::HWND Host = OwnOrParentWindow(Control)) {
        // A windowless control's "window" is its area in its parent's window.
        if (C.X >= 0 && C.Y >= 0 && C.X < Control->GetWidth() && C.Y < Control->GetHeight()) {
            const vcl::TPoint P = Control->ClientToScreen(vcl::TPoint{C.X, C.Y});
            win::RECT R;
            win::GetWindowRect(Host, &R);
            // GetWindowPixel counts from the window's corner, so the corner is taken off the
            // screen point: screen (130, 70) in a window at (100, 50) reads pixel (30, 20).
            Color = win::GetWindowPixel(Host, P.x - R.left, P.y - R.top);
        }
    }
    FOut << "pixel " << C.Name << ' ' << C.X << ' ' << C.Y << " = " << ColorText(Color) << '\n';
}

} // namespace script
