// SPDX-License-Identifier: MIT
#include "script/ScriptParser.h"
#include "win/Ascii.h"

#include "vcl/Exceptions.h"
#include "vcl/FormParser.h"
#include "win/WinTypes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace script {

namespace {

// Turns script text into a list of checked commands, or throws EScriptError at the first bad line.
// ReadScriptFile loads the text, ParseScript cuts it into lines, and each line still holding
// something after comments and blanks are removed goes to a fresh TLineParser, whose Parse takes
// words off the front and fills one TCommand. Helpers that know no line number throw
// std::invalid_argument, which Parse turns into an EScriptError with file and line. IsBlank counts
// '\r' as a blank, so CRLF line ends vanish in trimming.
bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r';
}

// The line without its comment. Quotes of both kinds are skipped whole, so a
// '#' inside 'text' or "text" is text; a doubled quote inside single quotes
// reads as closing and reopening, which comes to the same thing.
std::string_view StripComment(std::string_view Line) {
    char Quote = 0;
    for (std::size_t I = 0; I < Line.size(); ++I) {
        const char C = Line[I];
        if (Quote) {
            // A backslash escapes only inside double quotes, so the \" in "a\" # b" does not end
            // the text. Inside single quotes it is an ordinary character.
            if (Quote == '"' && C == '\\')
                ++I;
            else if (C == Quote)
                Quote = 0;
        } else if (C == '\'' || C == '"') {
            Quote = C;
        } else if (C == '#' && (I == 0 || IsBlank(Line[I - 1]))) {
            return Line.substr(0, I);
        }
    }
    // An unclosed quote hides any '#' after it, so such a line comes back whole.
    return Line;
}

std::string_view Trim(std::string_view S) {
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return S;
}

// Splits off the first blank-separated word.
std::string_view NextWord(std::string_view& Rest) {
    // Rest is trimmed before and after the split, so callers can test Rest.empty() for "nothing
    // more". With no word left, both the result and Rest are empty.
    Rest = Trim(Rest);
    std::size_t End = 0;
    while (End < Rest.size() && !IsBlank(Rest[End]))
        ++End;
    std::string_view Word = Rest.substr(0, End);
    Rest = Trim(Rest.substr(End));
    return Word;
}

// Succeeds only when the number fills the whole text: from_chars takes a minus but no plus and no
// leading blank, so "+5" and "5px" fail, as does a number beyond 64 bits. Out may be written even
// on failure ("5px" stores 5), so use it only after true.
bool ParseInt(std::string_view Text, std::int64_t& Out) {
    if (Text.empty()) return false;
    auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
    return Ec == std::errc() && End == Text.data() + Text.size();
}

// Looks at the first character only, to choose between a point and a name. "-x" counts as numeric
// and is then refused by Int.
bool LooksNumeric(std::string_view Text) {
    return !Text.empty() && (std::isdigit(static_cast<unsigned char>(Text[0])) || Text[0] == '-');
}

// A dotted path of identifiers.
bool IsPath(std::string_view Path) {
    if (Path.empty()) return false;
    // AtStart is true until a step has its first character. That refuses a leading dot, two dots
    // in a row, a step starting with a digit and, through the final return, a trailing dot.
    bool AtStart = true;
    for (char C : Path) {
        if (C == '.') {
            if (AtStart) return false;
            AtStart = true;
            continue;
        }
        const auto U = static_cast<unsigned char>(C);
        if (AtStart ? !(std::isalpha(U) || C == '_') : !(std::isalnum(U) || C == '_')) return false;
        AtStart = false;
    }
    return !AtStart;
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// Appends the code points of raw UTF-8; malformed bytes are refused.
void AppendUtf8Text(std::u32string& Out, std::string_view S, std::size_t& I) {
    const auto B = static_cast<unsigned char>(S[I]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes belong
    // together. A continuation byte such as 0x80 matches no pattern and gives 0.
    const int Len = B < 0x80 ? 1 : (B >> 5) == 0x6 ? 2 : (B >> 4) == 0xE ? 3 : (B >> 3) == 0x1E ? 4 : 0;
    char32_t C;
    // The length is compared with the end of the text before decoding, because substr would
    // quietly shorten a sequence that is cut off.
    if (Len == 0 || I + static_cast<std::size_t>(Len) > S.size() ||
        !vcl::detail::DecodeSingleUtf8(S.substr(I, static_cast<std::size_t>(Len)), C))
        throw std::invalid_argument("the text is not valid UTF-8");
    Out.push_back(C);
    I += static_cast<std::size_t>(Len);
}

// Keeps references to the caller's file name and command list, so it must not outlive them;
// ParseScript makes one as a temporary for each line. The checks report through Fail, which never
// returns, so code after a check can rely on it.
struct TLineParser {
    const std::string& FileName;
    int Line;
    const TProgramCommands& Extra;
    [[noreturn]] void Fail(const std::string& Why) const { throw EScriptError(FileName, Line, Why); }

    void NoMore(std::string_view Rest, const std::string& Word) const {
        if (!Rest.empty()) Fail("unexpected '" + std::string(Rest) + "' after " + Word);
    }
    int Int(std::string_view Text, const std::string& What) const {
        std::int64_t V = 0;
        if (!ParseInt(Text, V))
            Fail("expected " + What + " as a whole number, found '" + std::string(Text) + "'");
        // This range makes the cast to int lossless. A number too big for 64 bits has already
        // failed above, as not a whole number.
        if (V < -1000000 || V > 1000000)
            Fail("expected " + What + " from -1000000 to 1000000, found " + std::string(Text));
        return static_cast<int>(V);
    }
    std::string Path(std::string_view Text, const std::string& Word) const {
        if (Text.empty()) Fail(Word + " needs a name");
        // Only the spelling is checked; no component is looked up here.
        if (!IsPath(Text))
            Fail("expected a name such as Edit1 or Form2.Edit1.Font.Name, found '" + std::string(Text) + "'");
        return std::string(Text);
    }
    // A value as quoted in a message: a long one (nested thousands deep, say)
    // is cut at a character boundary.
    static std::string Shortened(std::string_view Text) {
        if (Text.size() <= 60) return std::string(Text);
        std::size_t Cut = 57;
        // Bytes of the form 10xxxxxx continue a character, so the cut steps back to a first byte.
        // With a three-byte character at bytes 56 to 58, Cut goes from 57 to 56 and the character
        // is left out whole.
        while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
            --Cut;
        return std::string(Text.substr(0, Cut)) + "...";
    }
    void Value(std::string_view Text, const std::string& Word) const {
        if (Text.empty()) Fail(Word + " needs a value");
        try {
            // Parsed only to find errors: the result is dropped and the command keeps the text.
            vcl::ParseValue(Text);
        } catch (const vcl::EReadError& E) {
            // "<value>:1:col: why" -> the why.
            std::string Why = E.what();
            // The colons inside the position have no blank after them, so the first ": " is where
            // the reason begins.
            std::size_t Cut = Why.find(": ");
            Fail("bad value '" + Shortened(Text) +
                 "': " + (Cut == std::string::npos ? Why : Why.substr(Cut + 2)));
        }
    }

    TCommand Parse(std::string_view Text) const;
};

// Each branch either ends in NoMore or hands on the whole rest of the line, so a stray word is not
// silently dropped; a new command must do the same. Only the command word, modifiers, button and
// on/off are lower-cased here, while names and values keep their case.
TCommand TLineParser::Parse(std::string_view Text) const {
    TCommand C;
    C.Line = Line;
    std::string_view Rest = Text;
    C.Word = win::AsciiLower(NextWord(Rest));
    const std::string& W = C.Word;
    // Held modifiers, then the button (default left).
    auto Buttons = [&](TCommandKind Kind) {
        C.Kind = Kind;
        std::string B = win::AsciiLower(NextWord(Rest));
        for (;;) {
            // Modifiers come in any order, and the first word that is not one is read as the
            // button. "shift ctrl right" gives Mods 1 | 2 = 3 and Right, while "right shift" fails
            // in NoMore.
            const int Bit = B == "shift" ? KeyShift : B == "ctrl" ? KeyCtrl : B == "alt" ? KeyAlt : 0;
            if (!Bit) break;
            if (C.Mods & Bit) Fail(B + " is given twice");
            C.Mods |= Bit;
            B = win::AsciiLower(NextWord(Rest));
        }
        if (B.empty() || B == "left")
            C.Button = TButton::Left;
        else if (B == "right")
            C.Button = TButton::Right;
        else if (B == "middle")
            C.Button = TButton::Middle;
        else
            Fail("expected shift, ctrl, alt, left, right or middle after " + W + ", found '" + B + "'");
        NoMore(Rest, W);
    };
    // X Y, NAME or NAME X Y.
    auto Target = [&](bool PointRequired) {
        std::string_view First = NextWord(Rest);
        if (First.empty()) Fail(W + " needs a point or a name");
        // A valid name cannot start with a digit or a minus, so this test never takes a name for a
        // number.
        if (LooksNumeric(First)) {
            C.X = Int(First, "X");
            C.Y = Int(NextWord(Rest), "Y");
            C.HasPoint = true;
        } else {
            C.Name = Path(First, W);
            // A name alone leaves HasPoint false unless the command needs a point. If it does and
            // nothing is left, Int gets an empty text and reports that X is expected.
            if (!Rest.empty() || PointRequired) {
                C.X = Int(NextWord(Rest), "X");
                C.Y = Int(NextWord(Rest), "Y");
                C.HasPoint = true;
            }
        }
        NoMore(Rest, W);
    };

    if (W == "move") {
        C.Kind = TCommandKind::Move;
        Target(false);
    } else if (W == "drag") {
        C.Kind = TCommandKind::Drag;
        C.Name = Path(NextWord(Rest), W);
        C.X = Int(NextWord(Rest), "X");
        C.Y = Int(NextWord(Rest), "Y");
        C.HasPoint = true;
        NoMore(Rest, W);
    } else if (W == "drop") {
        C.Kind = TCommandKind::Drop;
        NoMore(Rest, W);
    } else if (W == "down") {
        Buttons(TCommandKind::Down);
    } else if (W == "up") {
        Buttons(TCommandKind::Up);
    } else if (W == "click") {
        Buttons(TCommandKind::Click);
    } else if (W == "dblclick") {
        Buttons(TCommandKind::DblClick);
    } else if (W == "wheel") {
        C.Kind = TCommandKind::Wheel;
        C.Number = Int(NextWord(Rest), "the number of notches");
        if (C.Number == 0 || C.Number < -100 || C.Number > 100)
            Fail("wheel takes -100 to 100 notches, not 0");
        NoMore(Rest, W);
    } else if (W == "key") {
        C.Kind = TCommandKind::Key;
        std::string_view Spec = NextWord(Rest);
        if (Spec.empty()) Fail("key needs a key name");
        NoMore(Rest, W);
        while (true) {
            std::size_t Plus = Spec.find('+');
            // A plus at the very end is no separator, so "ctrl+" stays whole and fails as an
            // unknown key. "ctrl+shift+f5" goes round twice and leaves "f5" with Mods 3.
            if (Plus == std::string_view::npos || Plus + 1 == Spec.size()) break;
            std::string Mod = win::AsciiLower(Spec.substr(0, Plus));
            int Bit = Mod == "shift" ? KeyShift : Mod == "ctrl" ? KeyCtrl : Mod == "alt" ? KeyAlt : 0;
            if (!Bit) Fail("expected shift+, ctrl+ or alt+, found '" + Mod + "+'");
            if (C.Mods & Bit) Fail(Mod + "+ is given twice");
            C.Mods |= Bit;
            Spec.remove_prefix(Plus + 1);
        }
        C.VirtKey = VirtKeyFromName(Spec);
        if (!C.VirtKey)
            Fail("unknown key '" + std::string(Spec) +
                 "' (Up Down Left Right Home End Prior Next Return Escape Tab Back Delete Insert Space "
                 "F1..F12 A..Z 0..9)");
    } else if (W == "type") {
        C.Kind = TCommandKind::Type;
        try {
            C.Text = DecodeTypedText(Rest);
        } catch (const std::invalid_argument& E) {
            Fail(std::string("type: ") + E.what());
        }
    } else if (W == "wait") {
        C.Kind = TCommandKind::Wait;
        std::string_view N = NextWord(Rest);
        // Int is not used here because its limit of 1000000 would end waits at 1000 seconds; this
        // range goes up to 24 hours.
        if (!ParseInt(N, C.Number) || C.Number < 0 || C.Number > 86400000)
            Fail("wait takes 0 to 86400000 milliseconds, not '" + std::string(N) + "'");
        NoMore(Rest, W);
    } else if (W == "get") {
        C.Kind = TCommandKind::Get;
        C.Name = Path(NextWord(Rest), W);
        NoMore(Rest, W);
    } else if (W == "set" || W == "expect") {
        C.Kind = W == "set" ? TCommandKind::Set : TCommandKind::Expect;
        C.Name = Path(NextWord(Rest), W);
        // The value is the whole rest of the line, so it may contain blanks. It must prove
        // readable before it is stored.
        Value(Rest, W);
        C.Value = std::string(Rest);
    } else if (W == "rect") {
        C.Kind = TCommandKind::Rect;
        C.Name = Path(NextWord(Rest), W);
        NoMore(Rest, W);
    } else if (W == "focus" || W == "beeps" || W == "cursor") {
        C.Kind = W == "focus"   ? TCommandKind::Focus
                 : W == "beeps" ? TCommandKind::Beeps
                                : TCommandKind::Cursor;
        NoMore(Rest, W);
    } else if (W == "hint" || W == "menu") {
        C.Kind = W == "hint" ? TCommandKind::Hint : TCommandKind::Menu;
        NoMore(Rest, W);
    } else if (W == "pick") {
        C.Kind = TCommandKind::Pick;
        // The quoted form allows captions that the plain one cannot express, such as one with " #"
        // in it or blanks at its ends. The decoded code points are put back into UTF-8, as Value
        // is a byte string.
        if (!Rest.empty() && Rest.front() == '"') {
            try {
                for (char32_t Ch : DecodeTypedText(Rest))
                    vcl::detail::AppendUtf8(C.Value, Ch);
            } catch (const std::invalid_argument& E) {
                Fail(std::string("pick: ") + E.what());
            }
        } else {
            C.Value = std::string(Rest);
        }
        // Catches both a bare pick and pick "".
        if (C.Value.empty()) Fail("pick needs the caption of a menu item");
    } else if (W == "pixel") {
        C.Kind = TCommandKind::Pixel;
        Target(true);
    } else if (W == "trace") {
        C.Kind = TCommandKind::Trace;
        std::string S = win::AsciiLower(NextWord(Rest));
        if (S != "on" && S != "off") Fail("expected trace on or trace off");
        C.On = S == "on";
        NoMore(Rest, W);
    } else if (W == "settings") {
        C.Kind = TCommandKind::Settings;
        try {
            C.Settings = ParseSettingsSpec(Rest);
        } catch (const std::invalid_argument& E) {
            Fail(std::string("settings: ") + E.what());
        }
    } else if (W == "screenshot") {
        C.Kind = TCommandKind::Screenshot;
        if (Rest.empty()) Fail("screenshot needs a file name");
        C.Value = std::string(Rest);
    } else if (std::find(Extra.begin(), Extra.end(), W) != Extra.end()) {
        // Added words are tried last, so a program cannot replace a built-in command. Their
        // argument is passed on unchecked and may be empty.
        C.Kind = TCommandKind::Program;
        C.Value = std::string(Rest);
    } else {
        Fail("unknown command '" + W + "'");
    }
    return C;
}

} // namespace

// Lists the kinds that leave the state alone. A kind added to the enum counts as a change until it
// is listed here, so a waiting loop looks once too often rather than missing something.
bool TCommand::ChangesState() const {
    switch (Kind) {
    case TCommandKind::Get:
    case TCommandKind::Expect:
    case TCommandKind::Rect:
    case TCommandKind::Focus:
    case TCommandKind::Beeps:
    case TCommandKind::Cursor:
    case TCommandKind::Hint:
    case TCommandKind::Menu:
    case TCommandKind::Pixel:
    case TCommandKind::Trace:
    case TCommandKind::Screenshot: return false;
    default: return true;
    }
}

// Here the default goes the other way: a new kind that injects input must be added to the list.
// Wait is on it although it presses nothing.
bool TCommand::NeedsInput() const {
    switch (Kind) {
    case TCommandKind::Move:
    case TCommandKind::Drag:
    case TCommandKind::Drop:
    case TCommandKind::Down:
    case TCommandKind::Up:
    case TCommandKind::Click:
    case TCommandKind::DblClick:
    case TCommandKind::Wheel:
    case TCommandKind::Key:
    case TCommandKind::Type:
    case TCommandKind::Pick:
    case TCommandKind::Wait: return true;
    default: return false;
    }
}

// The file name and reason are copied, since the parser holds the name only by reference and the
// exception travels beyond it.
EScriptError::EScriptError(const std::string& FileName, int Line, const std::string& Why)
    : std::runtime_error(FileName + ":" + std::to_string(Line) + ": " + Why), FFileName(FileName),
      FLine(Line), FWhy(Why) {}

std::u32string DecodeTypedText(std::string_view Quoted) {
    Quoted = Trim(Quoted);
    if (Quoted.empty() || Quoted.front() != '"')
        throw std::invalid_argument("expected a text in double quotes");
    std::u32string Out;
    std::size_t I = 1;
    while (true) {
        if (I >= Quoted.size()) throw std::invalid_argument("the text has no closing quote");
        const char C = Quoted[I];
        if (C == '"') break;
        if (C != '\\') {
            AppendUtf8Text(Out, Quoted, I);
            continue;
        }
        if (++I >= Quoted.size()) throw std::invalid_argument("the text ends in a lone backslash");
        const char E = Quoted[I++];
        switch (E) {
        case '"': Out.push_back(U'"'); break;
        case '\\': Out.push_back(U'\\'); break;
        case 't': Out.push_back(U'\t'); break;
        case 'r': Out.push_back(U'\r'); break;
        case 'n': Out.push_back(U'\n'); break;
        case 'x': {
            int Hi = I < Quoted.size() ? HexDigit(Quoted[I]) : -1;
            int Lo = I + 1 < Quoted.size() ? HexDigit(Quoted[I + 1]) : -1;
            if (Hi < 0 || Lo < 0) throw std::invalid_argument("\\x takes two hex digits");
            // \x41 gives 4 * 16 + 1 = 65, an 'A'. The number is a code point and not a byte, so
            // \xE9 is U+00E9 and never part of a UTF-8 sequence.
            Out.push_back(static_cast<char32_t>(Hi * 16 + Lo));
            I += 2;
            break;
        }
        case 'u': {
            if (I >= Quoted.size() || Quoted[I] != '{') throw std::invalid_argument("\\u takes {hex digits}");
            std::size_t Close = Quoted.find('}', I);
            if (Close == std::string_view::npos || Close == I + 1 || Close - I - 1 > 6)
                throw std::invalid_argument("\\u takes one to six hex digits in braces");
            char32_t V = 0;
            for (std::size_t K = I + 1; K < Close; ++K) {
                int D = HexDigit(Quoted[K]);
                if (D < 0) throw std::invalid_argument("\\u takes one to six hex digits in braces");
                V = V * 16 + static_cast<char32_t>(D);
            }
            // 0x10FFFF is the last Unicode code point, and 0xD800 to 0xDFFF are UTF-16 surrogates,
            // which are no characters by themselves.
            if (V > 0x10FFFF || (V >= 0xD800 && V <= 0xDFFF))
                throw std::invalid_argument("\\u{" + std::string(Quoted.substr(I + 1, Close - I - 1)) +
                                            "} is not a character");
            Out.push_back(V);
            I = Close + 1;
            break;
        }
        default: throw std::invalid_argument(std::string("unknown escape \\") + E);
        }
    }
    if (!Trim(Quoted.substr(I + 1)).empty())
        throw std::invalid_argument("unexpected text after the closing quote");
    // Checked after decoding, so a raw control byte and its escape are treated alike. Tab, return,
    // line feed, backspace (8) and escape (27) pass.
    for (char32_t C : Out)
        if ((C < 32 && C != U'\t' && C != U'\r' && C != U'\n' && C != 8 && C != 27) || C == 127)
            throw std::invalid_argument("cannot type the control character " +
                                        std::to_string(static_cast<int>(C)) + "; use key with ctrl+");
    return Out;
}

std::uint16_t VirtKeyFromName(std::string_view Name) {
    static const std::pair<const char*, std::uint16_t> Named[] = {
        {"up", win::VK_UP},         {"down", win::VK_DOWN},     {"left", win::VK_LEFT},
        {"right", win::VK_RIGHT},   {"home", win::VK_HOME},     {"end", win::VK_END},
        {"prior", win::VK_PRIOR},   {"next", win::VK_NEXT},     {"return", win::VK_RETURN},
        {"escape", win::VK_ESCAPE}, {"tab", win::VK_TAB},       {"back", win::VK_BACK},
        {"delete", win::VK_DELETE}, {"insert", win::VK_INSERT}, {"space", win::VK_SPACE}};
    const std::string L = win::AsciiLower(Name);
    for (const auto& [Key, Vk] : Named)
        if (L == Key) return Vk;
    // The Windows key codes of letters and digits equal their upper-case ASCII codes: "a" gives 65
    // and "7" gives 55. This also takes the lone letter "f" before the function keys are tried.
    if (L.size() == 1 && ((L[0] >= 'a' && L[0] <= 'z') || (L[0] >= '0' && L[0] <= '9')))
        return static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(L[0])));
    if (L.size() >= 2 && L[0] == 'f') {
        std::int64_t N = 0;
        // The test of L[1] refuses "f01", which would otherwise parse as 1. The codes are
        // consecutive, so "f5" gives VK_F1 + 4.
        if (ParseInt(std::string_view(L).substr(1), N) && N >= 1 && N <= 12 && L[1] != '0')
            return static_cast<std::uint16_t>(win::VK_F1 + N - 1);
    }
    return 0;
}

TScript ParseScript(std::string_view Text, const std::string& FileName, const TProgramCommands& Extra) {
    TScript Script;
    Script.FileName = FileName;
    int LineNo = 0;
    std::size_t Pos = 0;
    // Pos may equal the size, for an empty text or after a final line break; the last line is then
    // empty and adds no command.
    while (Pos <= Text.size()) {
        std::size_t End = Text.find('\n', Pos);
        if (End == std::string_view::npos) End = Text.size();
        ++LineNo;
        // The comment goes first, because the blanks before a '#' only become trailing blanks once
        // it is gone. Lines left empty still count in LineNo, so messages show the line's place in
        // the file.
        std::string_view Line = Trim(StripComment(Text.substr(Pos, End - Pos)));
        if (!Line.empty()) Script.Commands.push_back(TLineParser{FileName, LineNo, Extra}.Parse(Line));
        if (End == Text.size()) break;
        Pos = End + 1;
    }
    return Script;
}

TScript ReadScriptFile(const std::string& FileName, const TProgramCommands& Extra) {
    std::string Text;
    if (FileName == "-") {
        Text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return ParseScript(Text, "<stdin>", Extra);
    }
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EScriptError(FileName, 1, "cannot open the script");
    std::ostringstream S;
    S << In.rdbuf();
    return ParseScript(S.str(), FileName, Extra);
}

} // namespace script
