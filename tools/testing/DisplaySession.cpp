// SPDX-License-Identifier: MIT
// Display-test sessions: parsing, key names, the headless replay and the SDL
// side's dump requests.
#include "testing/DisplaySession.h"

#include "win/HeadlessBackend.h"
#include "win/User.h"
#include "win/backend/sdl/SdlApi.h"
#include "win/backend/sdl/SdlBackend.h"
#include "win/backend/sdl/VirtKeys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace win {

namespace {

// ---- Parsing -------------------------------------------------------------------------------

bool Split(const std::string& Line, std::vector<std::string>& Words, std::string& Error) {
    // The caller passes the same vector for each line, so the words of the last line go first. A
    // blank or comment-only line then returns true with no words.
    Words.clear();
    size_t i = 0;
    while (i < Line.size()) {
        char c = Line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' starts a comment only where a new word would begin. Inside an unquoted word it is
        // an ordinary character: "a#b" stays one word, while "a #b" gives just "a".
        if (c == '#') break;
        std::string word;
        // A quote opens a quoted text only at the start of a word. "" pushes an empty word, which
        // still counts as an argument, and whatever follows the closing quote without a blank
        // starts a word of its own.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < Line.size()) {
                char d = Line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it stands, whichever it is, so \n gives
                // the letter n and not a line break.
                if (d == '\\' && i < Line.size()) d = Line[i++];
                word += d;
            }
            if (!closed) {
                Error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t' && Line[i] != '\r')
                word += Line[i++];
        }
        Words.push_back(word);
    }
    return true;
}

// Takes a word only if strtol reads it to the end: "12px" stops at 'p' and is refused. A value too
// big for long comes back as the largest or smallest long, which the range check then refuses. Out
// keeps its old value on failure.
bool Number(const std::string& Word, int& Out) {
    if (Word.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(Word.c_str(), &end, 10);
    if (*end || v < -100000 || v > 100000) return false;
    Out = static_cast<int>(v);
    return true;
}

// One row of the session grammar. Args has one letter per argument, in order, and ParseStep
// derives both the argument count and the checks from it.
struct TStepForm {
    const char* Name;
    TSessionStep::TKind Kind;
    const char* Args; // x: number (X then Y), m: milliseconds, t: text, e: expected text, b: optional button
};
constexpr TStepForm Forms[] = {
    {"window", TSessionStep::Window, "t"}, {"move", TSessionStep::Move, "xx"},
    {"click", TSessionStep::Click, "xxb"}, {"dblclick", TSessionStep::DblClick, "xx"},
    {"type", TSessionStep::Type, "t"},     {"key", TSessionStep::Key, "t"},
    {"wait", TSessionStep::Wait, "m"},     {"dump", TSessionStep::Dump, "t"},
    {"close", TSessionStep::Close, ""},    {"expect", TSessionStep::Expect, "te"},
};

// Words must hold at least the step name, since Words[0] is read at once; ParseSession skips lines
// without words for that reason.
bool ParseStep(const std::vector<std::string>& Words, TSessionStep& Step, std::string& Error) {
    const TStepForm* form = nullptr;
    for (const TStepForm& f : Forms)
        if (Words[0] == f.Name) form = &f;
    if (!form) {
        Error = "unknown step \"" + Words[0] + "\"";
        return false;
    }
    Step.Kind = form->Kind;
    std::string args = form->Args;
    // The optional button is the one argument that may be missing. For click, "xxb" has 3 letters
    // and 2 are required, so 2 or 3 arguments pass; for move, "xx" requires exactly 2. An optional
    // letter has to stand last, because words are matched to letters by position.
    size_t required = args.size() - (args.find('b') != std::string::npos ? 1 : 0);
    if (Words.size() - 1 < required || Words.size() - 1 > args.size()) {
        Error = std::string("\"") + form->Name + "\" takes " + std::to_string(required) +
                (required == args.size() ? "" : " or " + std::to_string(args.size())) + " arguments";
        return false;
    }
    int xy = 0;
    for (size_t k = 1; k < Words.size(); ++k) {
        const std::string& w = Words[k];
        switch (args[k - 1]) {
        case 'x':
            // xy counts the coordinates seen so far: the first goes to X, the second to Y.
            if (!Number(w, xy++ == 0 ? Step.X : Step.Y)) {
                Error = "\"" + w + "\" is not a coordinate";
                return false;
            }
            break;
        case 'm':
            // Negative times are refused here because the replay casts Ms to an unsigned 64-bit
            // value, where -1 would become an enormous wait. Number's limit applies as well, so
            // one step waits at most 100000 ms.
            if (!Number(w, Step.Ms) || Step.Ms < 0) {
                Error = "\"" + w + "\" is not a time in milliseconds";
                return false;
            }
            break;
        case 't': Step.Text = w; break;
        case 'e': Step.Expected = w; break;
        case 'b':
            if (w == "left")
                Step.Button = TMouseButton::Left;
            else if (w == "right")
                Step.Button = TMouseButton::Right;
            else if (w == "middle")
                Step.Button = TMouseButton::Middle;
            else {
                Error = "\"" + w + "\" is not a button (left, right, middle)";
                return false;
            }
            break;
        }
    }
    // The parsed key is thrown away; this only proves that the name is good. TReplay::Run parses
    // the same text again and relies on this check.
    TSessionKey key;
    if (Step.Kind == TSessionStep::Key && !ParseSessionKey(Step.Text, key)) {
        Error = "\"" + Step.Text + "\" is not a key name";
        return false;
    }
    // WriteDisplayDump makes the same check, but making it here reports a bad name with its line
    // before any step has run.
    if ((Step.Kind == TSessionStep::Dump || Step.Kind == TSessionStep::Expect) && !IsDumpName(Step.Text)) {
        Error = "\"" + Step.Text + "\" is not a dump name (no slashes, not starting with a dot)";
        return false;
    }
    return true;
}

// ---- Keys -----------------------------------------------------------------------------------

struct TNamedKey {
    const char* Name;
    WORD VirtKey;
    // The character typed without Shift, or 0 for a key that types none.
    char32_t Char;
};
// Searched in two directions: ParseSessionKey looks up by Name, KeyForChar by Char. Several names
// may share one key, as Prior and Page_Up do. Letters and digits are not listed, since their key
// codes are computed from the character.
constexpr TNamedKey NamedKeys[] = {
    {"Return", VK_RETURN, 0},
    {"KP_Enter", VK_RETURN, 0},
    {"Tab", VK_TAB, 0},
    {"Escape", VK_ESCAPE, 0},
    {"BackSpace", VK_BACK, 0},
    {"Delete", VK_DELETE, 0},
    {"Insert", VK_INSERT, 0},
    {"Home", VK_HOME, 0},
    {"End", VK_END, 0},
    {"Prior", VK_PRIOR, 0},
    {"Page_Up", VK_PRIOR, 0},
    {"Next", VK_NEXT, 0},
    {"Page_Down", VK_NEXT, 0},
    {"Left", VK_LEFT, 0},
    {"Right", VK_RIGHT, 0},
    {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},
    {"space", VK_SPACE, U' '},
    {"minus", vkx::VK_OEM_MINUS, U'-'},
    {"equal", vkx::VK_OEM_PLUS, U'='},
    {"comma", vkx::VK_OEM_COMMA, U','},
    {"period", vkx::VK_OEM_PERIOD, U'.'},
    {"slash", vkx::VK_OEM_2, U'/'},
    {"semicolon", vkx::VK_OEM_1, U';'},
    {"apostrophe", vkx::VK_OEM_7, U'\''},
    {"bracketleft", vkx::VK_OEM_4, U'['},
    {"bracketright", vkx::VK_OEM_6, U']'},
    {"backslash", vkx::VK_OEM_5, U'\\'},
    {"grave", vkx::VK_OEM_3, U'`'},
};

// The key that types C on a US keyboard (the layout the display test's X
// server starts with), and whether Shift is held for it.
bool KeyForChar(char32_t C, WORD& VirtKey, bool& Shift) {
    // The two strings run in parallel: Shifted[i] is what the key of Plain[i] types with Shift
    // held. They must keep the same length and order, and ShiftedChar holds the same pair for the
    // other direction.
    static constexpr char Shifted[] = "!@#$%^&*()_+{}|:\"~<>?";
    static constexpr char Plain[] = "1234567890-=[]\\;'`,./";
    Shift = false;
    if (C >= U'a' && C <= U'z')
        VirtKey = static_cast<WORD>('A' + (C - U'a'));
    else if (C >= U'A' && C <= U'Z') {
        // Letter keys have the code of the upper-case letter, so 'c' and 'C' both give 'C' and
        // only Shift tells them apart.
        VirtKey = static_cast<WORD>(C);
        Shift = true;
    } else if (C >= U'0' && C <= U'9')
        VirtKey = static_cast<WORD>(C);
    else if (C == U' ')
        VirtKey = VK_SPACE;
    else {
        // Punctuation is first brought back to its unshifted character, then to a key. '%' is at
        // index 4 of Shifted, so plain becomes '5' with Shift; '?' becomes '/' with Shift, which
        // the table turns into VK_OEM_2.
        char32_t plain = C;
        for (size_t i = 0; Shifted[i]; ++i)
            if (static_cast<char32_t>(Shifted[i]) == C) {
                plain = static_cast<unsigned char>(Plain[i]);
                Shift = true;
            }
        // Digits reached from a shifted character end here, because NamedKeys has no rows for
        // them.
        if (plain >= U'0' && plain <= U'9') {
            VirtKey = static_cast<WORD>(plain);
            return true;
        }
        for (const TNamedKey& k : NamedKeys)
            if (k.Char == plain && k.Char != U' ') {
                VirtKey = k.VirtKey;
                return true;
            }
        // No key types this character, as with most control characters. TypeKeys then sends the
        // character alone.
        return false;
    }
    return true;
}

// The character a key types with Shift held: 'a' gives 'A' and '1' gives '!'. Characters without a
// shifted partner here, such as a space or a letter that is already upper-case, come back
// unchanged.
char32_t ShiftedChar(char32_t C) {
    static constexpr char Shifted[] = "!@#$%^&*()_+{}|:\"~<>?";
    static constexpr char Plain[] = "1234567890-=[]\\;'`,./";
    if (C >= U'a' && C <= U'z') return C - U'a' + U'A';
    for (size_t i = 0; Plain[i]; ++i)
        if (static_cast<char32_t>(Plain[i]) == C) return static_cast<unsigned char>(Shifted[i]);
    return C;
}

} // namespace

bool ParseSessionKey(const std::string& Name, TSessionKey& Out) {
    Out = {};
    std::string rest = Name;
    for (;;) {
        size_t plus = rest.find('+');
        // A '+' at the very start or end is not taken as a separator. "ctrl+" therefore stays
        // whole and fails the name lookup below. Prefixes may come in any order, and a repeated
        // one changes nothing because the bits are or-ed.
        if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size()) break;
        std::string mod = rest.substr(0, plus);
        if (mod == "ctrl" || mod == "control")
            Out.Mods |= ModCtrl;
        else if (mod == "shift")
            Out.Mods |= ModShift;
        else if (mod == "alt")
            Out.Mods |= ModAlt;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    char32_t ch = 0;
    // A capital letter implies Shift: "A" gives the same key, modifiers and character as
    // "shift+a". The local shift flag only adds to Mods, so a shift+ prefix in front of a
    // lower-case letter or digit is kept.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        ch = static_cast<unsigned char>(rest[0]);
        bool shift = false;
        KeyForChar(ch, Out.VirtKey, shift);
        if (shift) Out.Mods |= ModShift;
    } else if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'F' &&
               std::isdigit(static_cast<unsigned char>(rest[1]))) {
        int n = std::atoi(rest.c_str() + 1);
        // Turning the number back into text refuses forms that atoi lets through, such as "F05" or
        // "F1x". The codes of the function keys are consecutive, so "F10" becomes VK_F1 + 9.
        if (n < 1 || n > 12 || std::to_string(n) != rest.substr(1)) return false;
        Out.VirtKey = static_cast<WORD>(VK_F1 + n - 1);
    } else {
        for (const TNamedKey& k : NamedKeys)
            if (rest == k.Name) {
                Out.VirtKey = k.VirtKey;
                ch = k.Char;
            }
        // VirtKey is still 0 from the reset above when no name matched. The comparison is
        // case-sensitive: "Tab" is known, "tab" is not.
        if (!Out.VirtKey) return false;
    }
    // Ctrl and Alt combinations type nothing; Shift types the shifted character.
    if (ch && !(Out.Mods & (ModCtrl | ModAlt))) Out.Char = (Out.Mods & ModShift) ? ShiftedChar(ch) : ch;
    return true;
}

bool ParseSession(const std::string& Text, std::vector<TSessionStep>& Out, std::string& Error) {
    // After a failure Out holds the steps before the bad line, so callers should use it only when
    // the result is true.
    Out.clear();
    std::istringstream in(Text);
    std::string line;
    std::vector<std::string> words;
    // Blank and comment lines are counted too, so n matches the line an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        std::string error;
        if (!Split(line, words, error)) {
            Error = "line " + std::to_string(n) + ": " + error;
            return false;
        }
        if (words.empty()) continue;
        // A fresh step for each line, so that optional arguments fall back to their defaults, such
        // as the left button for a click.
        TSessionStep step;
        step.Line = n;
        if (!ParseStep(words, step, error)) {
            Error = "line " + std::to_string(n) + ": " + error;
            return false;
        }
        Out.push_back(step);
    }
    return true;
}

// ---- The headless replay ----------------------------------------------------------------------

namespace {

// The topmost visible one, as a search of the screen finds it.
HWND TopLevelTitled(const std::string& Title) {
    // GetTopWindow and GW_HWNDNEXT walk from the top of the z-order down, so the first match is
    // the topmost. The title must match exactly.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w) && GetWindowTextString(w) == Title) return w;
    return nullptr;
}

void PressKey(WORD VirtKey, int Mods, char32_t Char) {
    // Modifiers go down before the key and come up after it in reverse order, so the program sees
    // them held for the key press, its character and the release.
    if (Mods & ModCtrl) headless::KeyDown(VK_CONTROL);
    if (Mods & ModAlt) headless::KeyDown(VK_MENU);
    if (Mods & ModShift) headless::KeyDown(VK_SHIFT);
    headless::KeyDown(VirtKey);
    // Keys type characters of the US keyboard only, all of them ASCII.
    if (Char) headless::TypeText(std::string(1, static_cast<char>(Char)));
    headless::KeyUp(VirtKey);
    if (Mods & ModShift) headless::KeyUp(VK_SHIFT);
    if (Mods & ModAlt) headless::KeyUp(VK_MENU);
    if (Mods & ModCtrl) headless::KeyUp(VK_CONTROL);
}

// Plays the parsed steps against the headless backend. It is called through Next whenever the loop
// is idle, and keeps its place and the reference window between calls.
class TReplay {
public:
    TReplay(std::vector<TSessionStep> Steps, std::string Dir)
        : FSteps(std::move(Steps)), FDir(std::move(Dir)) {}

    // One step per call, so each step's input is handled before the next.
    bool Next() {
        // True means a step was played. False means the steps have run out or one failed, and
        // either way there is no more input. Expect steps are passed over within the same call, so
        // they never use up a turn.
        while (FNext < FSteps.size()) {
            const TSessionStep& s = FSteps[FNext++];
            if (s.Kind == TSessionStep::Expect) continue; // the driver checks those
            if (!Run(s)) {
                std::fprintf(stderr, "vantrel: session line %d: %s\n", s.Line, FError.c_str());
                return false;
            }
            return true;
        }
        return false;
    }

private:
    bool Point(const TSessionStep& S, POINT& Out) {
        RECT r;
        // The window's place is read anew for each step, so coordinates follow a window that has
        // moved. With its corner at 100, 80, "click 10 5" lands on screen point 110, 85.
        if (!FReference || !GetWindowRect(FReference, &r)) {
            FError = FReference ? "the reference window is gone"
                                : "no reference window (a \"window\" step comes first)";
            return false;
        }
        Out = {r.left + S.X, r.top + S.Y};
        return true;
    }

    bool Run(const TSessionStep& S) {
        POINT p;
        switch (S.Kind) {
        case TSessionStep::Window:
            // The reference stays in force until the next window step. A failed search sets it to
            // null.
            FReference = TopLevelTitled(S.Text);
            if (!FReference) FError = "no visible window titled \"" + S.Text + "\"";
            return FReference != nullptr;
        case TSessionStep::Move:
            if (!Point(S, p)) return false;
            headless::MovePointer(p.x, p.y);
            return true;
        case TSessionStep::Click:
            if (!Point(S, p)) return false;
            headless::Click(p.x, p.y, S.Button);
            return true;
        case TSessionStep::DblClick:
            if (!Point(S, p)) return false;
            // No time is advanced between the two clicks and both hit the same point, as a double
            // click needs.
            headless::Click(p.x, p.y);
            headless::Click(p.x, p.y);
            return true;
        case TSessionStep::Type: TypeKeys(S.Text); return true;
        case TSessionStep::Key: {
            TSessionKey k;
            // The result can be ignored because ParseStep accepted the same text.
            ParseSessionKey(S.Text, k);
            PressKey(k.VirtKey, k.Mods, k.Char);
            return true;
        }
        case TSessionStep::Wait: headless::AdvanceTime(static_cast<std::uint64_t>(S.Ms)); return true;
        case TSessionStep::Dump:
            // The dump's reason for failing goes straight into FError, which Next prints with the
            // line number.
            if (!WriteDisplayDump(FDir, S.Text, &FError)) return false;
            return true;
        case TSessionStep::Close:
            // Covers both a session without a window step and a window that has since been
            // destroyed.
            if (!IsWindow(FReference)) {
                FError = "no reference window to close";
                return false;
            }
            headless::RequestClose(FReference);
            return true;
        case TSessionStep::Expect: return true;
        }
        return true;
    }

    static void TypeKeys(const std::string& Text) {
        for (size_t i = 0; i < Text.size();) {
            auto c = static_cast<unsigned char>(Text[i]);
            if (c >= 0x80) {
                // Beyond the keyboard: the characters alone, as a desktop's
                // input method would deliver them.
                size_t end = i;
                // The whole run of non-ASCII bytes is sent in one call, so a character of several
                // bytes, such as the two that UTF-8 uses for é, is not cut apart.
                while (end < Text.size() && static_cast<unsigned char>(Text[end]) >= 0x80)
                    ++end;
                headless::TypeText(Text.substr(i, end - i));
                i = end;
                continue;
            }
            // Return and Tab are pressed with character 0, so no text is sent for them. Other
            // characters with a key are pressed with it: '%' becomes the '5' key with Shift and
            // the character '%'. What has no key is sent as text alone.
            WORD vk = 0;
            bool shift = false;
            if (c == '\n')
                PressKey(VK_RETURN, 0, 0);
            else if (c == '\t')
                PressKey(VK_TAB, 0, 0);
            else if (KeyForChar(c, vk, shift))
                PressKey(vk, shift ? ModShift : 0, c);
            else
                headless::TypeText(std::string(1, static_cast<char>(c)));
            ++i;
        }
    }

    std::vector<TSessionStep> FSteps;
    std::string FDir;
    // Index of the next step to play; it moves on before the step runs.
    size_t FNext = 0;
    // May outlive the window it names, so Point and the close step test it before use.
    HWND FReference = nullptr;
    std::string FError;
};

// ---- Dump requests under the SDL backend ---------------------------------------------------------

constexpr unsigned RequestPollMs = 50;

void AnswerDumpRequest(const std::string& Dir) {
    std::string request = Dir + "/request";
    std::ifstream in(request);
    // No request file is the usual case: this runs at every poll.
    if (!in) return;
    // Input the desktop has sent is handled first: the dump shows its effect.
    Sdl.PumpEvents();
    // Events are still waiting, so the request file is left in place and a later poll tries again
    // once the queue is empty.
    if (Sdl.HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    std::string name;
    std::getline(in, name);
    // Closed before the removal below, since some systems refuse to delete an open file.
    in.close();
    std::string error;
    if (!WriteDisplayDump(Dir, name, &error))
        std::fprintf(stderr, "vantrel: dump \"%s\": %s\n", name.c_str(), error.c_str());
    // Removed last, so its disappearance tells the requester that the dump has been dealt with. It
    // goes after a failed dump too, otherwise the same bad request would be tried again at every
    // poll.
    std::remove(request.c_str());
}

} // namespace

bool StartDisplaySession(std::string* Error) {
    auto fail = [&](const std::string& Message) {
        if (Error) *Error = Message;
        return false;
    };
    const char* dirEnv = std::getenv("VANTREL_DUMP_DIR");
    // An empty variable counts as unset. The default folder serves the replay only; the SDL side
    // below starts only when the variable itself is set.
    std::string dir = dirEnv && *dirEnv ? dirEnv : ".";
    const char* sessionEnv = std::getenv("VANTREL_SESSION");
    std::string backend = GetBackendName();
    if (sessionEnv && *sessionEnv) {
        // A session asked for under another backend is an error, so that a run cannot pass without
        // having played its steps.
        if (backend != "headless") return fail("VANTREL_SESSION is replayed on the headless backend only");
        std::ifstream in(sessionEnv);
        if (!in) return fail(std::string("cannot read the session \"") + sessionEnv + "\"");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<TSessionStep> steps;
        std::string error;
        // The whole file is parsed before the first step is played, so a mistake near the end
        // stops the session at the start. An empty file is a valid session without steps.
        if (!ParseSession(text.str(), steps, error)) return fail(std::string(sessionEnv) + ": " + error);
        // The feeder is called long after this function has returned. The shared pointer keeps the
        // replay alive until then, and copies of the lambda share one position in the steps.
        auto replay = std::make_shared<TReplay>(std::move(steps), dir);
        headless::SetIdleFeeder([replay] { return replay->Next(); });
        return true;
    }
    // The hook captures its own copy of dir, because the local string is gone by the time the hook
    // runs.
    if (dirEnv && *dirEnv && backend == "sdl")
        SetSdlIdleHook([dir] { AnswerDumpRequest(dir); }, RequestPollMs);
    return true;
}

} // namespace win
