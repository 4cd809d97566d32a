// SPDX-License-Identifier: MIT
#include "vcl/FormParser.h"

#include "vcl/Classes.h"

#include <charconv>
#include <cmath>

namespace vcl {

// ---- UTF-8 ------------------------------------------------------------------------------------

namespace detail {

// Reads the text form of a form description into a tree of blocks, properties and values, and
// throws an EReadError with line and column at the first thing that does not fit. TParser keeps
// one token read ahead in FTok: Next fills it, and the grammar methods look at it, consume it and
// leave the token after their construct current. Binary data is the exception and is read straight
// from the characters. The tree also records byte offsets, so a block's or value's source text can
// be found again. The helpers before the parser encode UTF-8 and build, compare and describe
// values.
void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        // The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3 A9.
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        // U+20AC becomes E2 82 AC.
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        // Nothing here checks the range; LexString refuses surrogates and codes above 0x10FFFF
        // before it calls.
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

std::string ShortenForMessage(const std::string& S) {
    if (S.size() <= 40) return ValidUtf8(S);
    // 37 bytes and three dots make up the limit of 40. If byte 37 continues a character, the cut
    // moves back to that character's first byte and leaves the whole character out.
    size_t Cut = 37;
    // Cutting inside a character would leave half of it.
    while (Cut > 0 && (static_cast<unsigned char>(S[Cut]) & 0xC0) == 0x80)
        --Cut;
    return ValidUtf8(S.substr(0, Cut)) + "...";
}

} // namespace detail

// ---- TFormValue -------------------------------------------------------------------------------

TFormValue TFormValue::MakeInt(std::int64_t V) {
    // The factories set Kind together with the one field that belongs to it. Strings and
    // identifiers share Str, so Kind alone tells 'Left' from Left.
    TFormValue R;
    R.Kind = TValueKind::Integer;
    R.Int = V;
    return R;
}
TFormValue TFormValue::MakeFloat(double V) {
    TFormValue R;
    R.Kind = TValueKind::Float;
    R.Float = V;
    return R;
}
TFormValue TFormValue::MakeString(std::string V) {
    TFormValue R;
    R.Kind = TValueKind::String;
    R.Str = std::move(V);
    return R;
}
TFormValue TFormValue::MakeIdent(std::string V) {
    TFormValue R;
    R.Kind = TValueKind::Ident;
    R.Str = std::move(V);
    return R;
}
TFormValue TFormValue::MakeSet(std::vector<std::string> V) {
    TFormValue R;
    R.Kind = TValueKind::Set;
    R.Names = std::move(V);
    return R;
}
TFormValue TFormValue::MakeList(std::vector<TFormValue> V) {
    TFormValue R;
    R.Kind = TValueKind::List;
    R.Items = std::move(V);
    return R;
}
TFormValue TFormValue::MakeBinary(std::vector<std::uint8_t> V) {
    TFormValue R;
    R.Kind = TValueKind::Binary;
    R.Bytes = std::move(V);
    return R;
}

std::string TFormValue::Describe() const {
    switch (Kind) {
    case TValueKind::Integer: return "integer " + std::to_string(Int);
    case TValueKind::Float: {
        char Buf[32];
        // std::to_chars writes the shortest text that reads back as the same double. It adds no
        // terminating zero, so the string is built up to R.ptr.
        auto R = std::to_chars(Buf, Buf + sizeof Buf, Float);
        return "number " + std::string(Buf, R.ptr);
    }
    case TValueKind::String: return "string '" + detail::ShortenForMessage(Str) + "'";
    case TValueKind::Ident: return "identifier " + Str;
    case TValueKind::Set: return "a set";
    case TValueKind::List: return "a list";
    case TValueKind::Binary: return "binary data";
    case TValueKind::Collection: return "a collection";
    }
    return "a value";
}

bool TFormValue::operator==(const TFormValue& O) const {
    // There is no conversion between kinds, so integer 1 and float 1.0 differ. Position and
    // hexadecimal spelling play no part: $FF equals 255.
    if (Kind != O.Kind) return false;
    switch (Kind) {
    case TValueKind::Integer: return Int == O.Int;
    // NaN is made equal to NaN here, or such a value would differ from its own copy.
    case TValueKind::Float: return Float == O.Float || (std::isnan(Float) && std::isnan(O.Float));
    case TValueKind::String:
    case TValueKind::Ident: return Str == O.Str;
    // Names are compared in order, so [a, b] and [b, a] count as different.
    case TValueKind::Set: return Names == O.Names;
    case TValueKind::List: return Items == O.Items;
    case TValueKind::Binary: return Bytes == O.Bytes;
    case TValueKind::Collection: return Rows == O.Rows;
    }
    return false;
}

// ---- Lexer and parser -------------------------------------------------------------------------

namespace {

// Keywords have no kind of their own: object, end and item arrive as Ident, and the grammar
// decides by place whether they are special.
enum class TTok { End, Ident, Integer, Float, String, Char };

struct TToken {
    TTok Kind = TTok::End;
    // The byte offset finds the token in the source text; Pos holds line and column for messages.
    size_t Offset = 0;
    std::string Text; // identifier as written, string contents, number spelling, the character
    // Holds the magnitude of a decimal number, since a sign is a separate token.
    std::int64_t Int = 0;
    double Float = 0;
    TSourcePos Pos;
};

// Bytes beyond ASCII start or continue identifiers: they are letters in UTF-8, checked as a whole
// once the word is read.
bool IsIdentStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsHex(char C) {
    return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}
int HexValue(char C) {
    if (IsDigit(C)) return C - '0';
    // Setting bit 0x20 turns an upper case letter into its lower case form, so 'F' and 'f' both
    // give 15. The caller must have checked IsHex first.
    return (C | 0x20) - 'a' + 10;
}

// Blocks, lists and collections nest by recursion; a real form needs a few
// levels, so anything past this is refused before it can exhaust the stack.
constexpr int MaxNesting = 256;

// An instance serves for one parse: the constructor reads the first token, then ParseRoot or
// ParseLoneValue must use up the text to its end.
class TParser {
public:
    TParser(std::string_view Text, const std::string& FileName) : FText(Text), FFile(FileName) {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") {
            // The mark is passed without counting columns, so the first visible character is
            // column 1, while offsets still count from the start of the text.
            FAt = 3;
        }
        Next();
    }

    TFormObject ParseRoot() {
        // Only a whole description can be a binary one: a lone value may well
        // begin with the same letters (the identifier TPF0).
        if (FText.substr(FTok.Offset, 4) == "TPF0" || FText.substr(FTok.Offset, 2) == "\xFF\x0A")
            Fail(FTok.Pos, "expected a text form description, found a binary one (convert it to text first)");
        TFormObject Root;
        ParseBlock(Root);
        if (FTok.Kind != TTok::End) Fail(FTok.Pos, "expected end of text, found " + Describe(FTok));
        return Root;
    }

    TFormValue ParseLoneValue() {
        TFormValue V;
        ParseValue(V);
        if (FTok.Kind != TTok::End) Fail(FTok.Pos, "expected end of value, found " + Describe(FTok));
        return V;
    }

private:
    // Because it never returns, callers can end a branch with it and need no value or break
    // afterwards.
    [[noreturn]] void Fail(const TSourcePos& Pos, const std::string& Reason) const {
        throw EReadError(FFile, Pos.Line, Pos.Column, Reason);
    }

    static std::string Describe(const TToken& T) {
        switch (T.Kind) {
        case TTok::End: return "end of text";
        case TTok::Ident: return "identifier " + T.Text;
        case TTok::Integer: return "integer " + T.Text;
        case TTok::Float: return "number " + T.Text;
        case TTok::String: return "string '" + detail::ShortenForMessage(T.Text) + "'";
        case TTok::Char: return "'" + ValidUtf8(T.Text) + "'";
        }
        return "?";
    }

    bool IsKeyword(std::string_view Word) const {
        return FTok.Kind == TTok::Ident && detail::SameTextAscii(FTok.Text, Word);
    }
    // Text[0] exists for a Char token, as Next takes at least one byte for it.
    bool IsChar(char C) const { return FTok.Kind == TTok::Char && FTok.Text[0] == C; }
    void ExpectChar(char C) {
        if (!IsChar(C)) Fail(FTok.Pos, std::string("expected '") + C + "', found " + Describe(FTok));
        Next();
    }
    std::string ExpectIdent(const char* What) {
        if (FTok.Kind != TTok::Ident)
            Fail(FTok.Pos, std::string("expected ") + What + ", found " + Describe(FTok));
        std::string S;
        // The text is swapped out before Next, which clears FTok.Text; this hands the string over
        // without a copy.
        S.swap(FTok.Text);
        Next();
        return S;
    }

    // ---- characters
    char Peek(size_t Ahead = 0) const { return FAt + Ahead < FText.size() ? FText[FAt + Ahead] : '\0'; }
    // Peek gives '\0' past the end, which stops the digit loops without a test of their own. A
    // zero byte in the text looks the same, so this is the test that tells the two apart.
    bool AtEnd() const { return FAt >= FText.size(); }
    void Advance() {
        char C = FText[FAt++];
        // CR LF counts as one break: the CR moves the column, and the LF starts the new line. A
        // lone CR or LF starts one by itself. Callers make sure there is a character left.
        if (C == '\n' || (C == '\r' && Peek() != '\n')) {
            ++FLine;
            FCol = 1;
        } else {
            ++FCol;
        }
    }
    // Moves over N characters known to hold no line break.
    void Skip(size_t N) {
        FAt += N;
        // Columns count bytes, so a two-byte letter moves the column by two.
        FCol += static_cast<int>(N);
    }
    TSourcePos Here() const { return {FLine, FCol}; }

    void SkipBlank() {
        while (FAt < FText.size()) {
            char C = FText[FAt];
            // Line breaks go through Advance because Skip would not count the line.
            if (C == ' ' || C == '\t')
                Skip(1);
            else if (C == '\n' || C == '\r')
                Advance();
            else if (FText.substr(FAt, 3) == "\xEF\xBB\xBF")
                Skip(3); // a byte-order mark past the start is a zero-width space, no name
            else
                break;
        }
    }

    void Next() {
        // Taken before the blanks are skipped, this marks where the token just consumed ended, so
        // TextEnd takes in no trailing space or line break.
        FPrevEnd = FAt;
        SkipBlank();
        FBigInt = false;
        // The token is reset in place and stays End when no text is left, so calling Next again at
        // the end does no harm.
        FTok.Kind = TTok::End;
        FTok.Text.clear();
        FTok.Int = 0;
        FTok.Float = 0;
        FTok.Pos = Here();
        FTok.Offset = FAt;
        if (AtEnd()) return;
        char C = Peek();
        if (IsIdentStart(C))
            LexIdent();
        else if (IsDigit(C))
            LexNumber();
        else if (C == '$')
            LexHex();
        else if (C == '\'' || C == '#')
            LexString();
        else {
            // Signs, brackets and punctuation all arrive this way: -5 is two tokens, which
            // ParseSigned joins.
            FTok.Kind = TTok::Char;
            // A stray byte beyond ASCII is taken with the rest of its character, or alone.
            const size_t Len = std::max<size_t>(1, detail::Utf8SequenceLength(FText, FAt));
            FTok.Text.assign(FText.substr(FAt, Len));
            for (size_t I = 0; I < Len; ++I)
                Advance();
        }
    }

    void LexIdent() {
        FTok.Kind = TTok::Ident;
        size_t Start = FAt, End = FAt;
        // A dot is taken when the start of a name follows it, so "Font." ends before its dot.
        while (true) {
            while (End < FText.size() && (IsIdentStart(FText[End]) || IsDigit(FText[End])))
                ++End;
            // Dotted names (Font.Name, Form2.Label1) are one word.
            if (End + 1 < FText.size() && FText[End] == '.' && IsIdentStart(FText[End + 1]))
                ++End;
            else
                break;
        }
        for (size_t I = Start; I < End;) {
            if (static_cast<unsigned char>(FText[I]) < 0x80) {
                ++I;
                continue;
            }
            const size_t Len = detail::Utf8SequenceLength(FText, I);
            if (Len == 0) {
                // Moves up to the bad byte first, so that the message gives its column and not the
                // start of the word.
                Skip(I - Start);
                Fail(Here(), "expected an identifier in UTF-8, found " + CharFound());
            }
            I += Len;
        }
        Skip(End - Start);
        FTok.Text.assign(FText.substr(Start, End - Start));
    }

    void LexHex() {
        FTok.Kind = TTok::Integer;
        Advance();
        size_t Start = FAt;
        std::uint64_t V = 0;
        while (!AtEnd() && IsHex(Peek())) {
            // Sixteen digits fill 64 bits, so refusing the next one keeps V from overflowing.
            if (FAt - Start >= 16) Fail(FTok.Pos, "expected at most 16 hexadecimal digits, found more");
            V = V * 16 + static_cast<std::uint64_t>(HexValue(Peek()));
            Advance();
        }
        if (FAt == Start) Fail(Here(), "expected a hexadecimal digit after '$', found " + CharFound());
        // The '$' stays in the text: ParseValue tells hexadecimal spelling by it.
        FTok.Text = "$" + std::string(FText.substr(Start, FAt - Start));
        // The bits are taken as they are, so $FFFFFFFFFFFFFFFF becomes -1. FBigInt stays false, as
        // the limit on 2^63 concerns decimal numbers.
        FTok.Int = static_cast<std::int64_t>(V);
    }

    // The character at the current place as a message shows it: a byte that is no valid UTF-8
    // is named by its value, so that the message stays valid UTF-8.
    std::string CharFound() const {
        if (AtEnd()) return "end of text";
        if (Peek() == '\n' || Peek() == '\r') return "end of line";
        if (static_cast<unsigned char>(Peek()) >= 0x80) {
            if (size_t Len = detail::Utf8SequenceLength(FText, FAt))
                return "'" + std::string(FText.substr(FAt, Len)) + "'";
            static const char Digits[] = "0123456789ABCDEF";
            const auto B = static_cast<unsigned char>(Peek());
            return std::string("byte $") + Digits[B >> 4] + Digits[B & 15];
        }
        // Control characters are given by number, a tab as "character #9", so they do not upset
        // the message.
        if (static_cast<unsigned char>(Peek()) < 32) return "character #" + std::to_string(Peek());
        return std::string("'") + Peek() + "'";
    }

    void LexNumber() {
        size_t Start = FAt;
        bool IsFloat = false;
        while (IsDigit(Peek()))
            Advance();
        // The dot belongs to the number when a digit follows; "1." gives the integer 1 and then a
        // '.' token.
        if (Peek() == '.' && IsDigit(Peek(1))) {
            IsFloat = true;
            Advance();
            while (IsDigit(Peek()))
                Advance();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            // An exponent makes a float even without a dot: 1E3 is the number 1000, not an
            // integer.
            IsFloat = true;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            if (!IsDigit(Peek())) Fail(Here(), "expected a digit of the exponent, found " + CharFound());
            while (IsDigit(Peek()))
                Advance();
        }
        // Without this, 12abc would be read as the integer 12 followed by the name abc.
        if (IsIdentStart(Peek()))
            Fail(Here(), "expected a blank or delimiter after a number, found " + CharFound());
        FTok.Text.assign(FText.substr(Start, FAt - Start));
        const char* B = FTok.Text.data();
        const char* E = B + FTok.Text.size();
        if (IsFloat) {
            FTok.Kind = TTok::Float;
            auto R = std::from_chars(B, E, FTok.Float);
            // Catches values a double cannot hold, such as 1E400.
            if (R.ec != std::errc() || !std::isfinite(FTok.Float))
                Fail(FTok.Pos, "expected a number within the range of a double, found " + FTok.Text);
        } else {
            FTok.Kind = TTok::Integer;
            std::uint64_t V = 0;
            auto R = std::from_chars(B, E, V);
            // 9223372036854775808 still passes here and is marked in FBigInt; 9223372036854775809
            // is refused with or without a sign before it.
            if (R.ec != std::errc() || V > std::uint64_t{1} << 63)
                Fail(FTok.Pos, "expected an integer within 64 bits, found " + FTok.Text);
            // 2^63 is kept for the one negative number that needs it; ParseValue checks the sign.
            FTok.Int = static_cast<std::int64_t>(V);
            FBigInt = V == std::uint64_t{1} << 63;
        }
    }

    // 'quoted''text'#13#10'more': pieces that touch each other make one string.
    void LexString() {
        FTok.Kind = TTok::String;
        while (true) {
            if (Peek() == '\'') {
                TSourcePos Open = Here();
                Advance();
                while (true) {
                    // A string cannot run over a line end. The error is placed at the opening
                    // quote, where the unclosed string begins.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        Fail(Open, "expected a closing quote for the string, found end of line");
                    if (Peek() == '\'') {
                        // A doubled quote stands for one: 'it''s' gives it's.
                        if (Peek(1) == '\'') {
                            FTok.Text += '\'';
                            Advance();
                            Advance();
                            continue;
                        }
                        Advance();
                        break;
                    }
                    // Plain text is copied in one run up to the next quote or line break. Since
                    // the run holds no break, Skip may move over it; if the text ends first, the
                    // next round reports the missing quote.
                    size_t End = FText.find_first_of("'\r\n", FAt);
                    if (End == std::string_view::npos) End = FText.size();
                    FTok.Text.append(FText.substr(FAt, End - FAt));
                    Skip(End - FAt);
                }
            } else if (Peek() == '#') {
                TSourcePos Hash = Here();
                Advance();
                std::uint64_t Code = 0;
                size_t Start = FAt;
                if (Peek() == '$') {
                    Advance();
                    Start = FAt;
                    // The loop stops as soon as Code passes the highest character, so a long row
                    // of digits cannot overflow it. The check below then refuses the value.
                    while (IsHex(Peek()) && Code <= 0x10FFFF) {
                        Code = Code * 16 + static_cast<std::uint64_t>(HexValue(Peek()));
                        Advance();
                    }
                } else {
                    while (IsDigit(Peek()) && Code <= 0x10FFFF) {
                        Code = Code * 10 + static_cast<std::uint64_t>(Peek() - '0');
                        Advance();
                    }
                }
                if (FAt == Start) Fail(Here(), "expected a character code after '#', found " + CharFound());
                if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
                    Fail(Hash, "expected a character code up to 1114111 outside the surrogates, found " +
                                   std::string(FText.substr(Start, FAt - Start)));
                detail::AppendUtf8(FTok.Text, static_cast<char32_t>(Code));
            } else {
                // Whatever else follows, a blank included, ends the string: 'a'#13 is one token,
                // while 'a' 'b' is two.
                break;
            }
        }
    }

    // ---- grammar
    // One level of nesting for as long as it lives.
    class TNested {
    public:
        explicit TNested(TParser& P) : FParser(P) {
            if (++P.FDepth > MaxNesting)
                P.Fail(P.FTok.Pos, "expected at most " + std::to_string(MaxNesting) +
                                       " levels of nested objects, lists and collections, found more");
        }
        // Runs on return and on an exception alike, so the depth is lowered on each way out of a
        // level.
        ~TNested() { --FParser.FDepth; }
        // A copy would lower the depth a second time.
        TNested(const TNested&) = delete;
        TNested& operator=(const TNested&) = delete;

    private:
        TParser& FParser;
    };

    // The tree is built in place: values are large, and a description holds many of them.
    void ParseBlock(TFormObject& Block) {
        TNested Level(*this);
        Block.Pos = FTok.Pos;
        Block.TextBegin = FTok.Offset;
        if (IsKeyword("object"))
            Block.Kind = TBlockKind::Object;
        else if (IsKeyword("inherited"))
            Block.Kind = TBlockKind::Inherited;
        else if (IsKeyword("inline"))
            Block.Kind = TBlockKind::Inline;
        else
            Fail(FTok.Pos, "expected object, inherited or inline, found " + Describe(FTok));
        Next();
        TSourcePos FirstPos = FTok.Pos;
        std::string First = ExpectIdent("a component name or class name");
        if (IsChar(':')) {
            Next();
            Block.Name = std::move(First);
            Block.NamePos = FirstPos;
            // The position is taken before ExpectIdent moves on to the next token.
            Block.ClassPos = FTok.Pos;
            Block.ClassName = ExpectIdent("a class name");
        } else {
            // A single word is the class: "object TForm1" leaves Name empty and gives both
            // positions the same place.
            Block.ClassName = std::move(First);
            Block.NamePos = Block.ClassPos = FirstPos;
        }
        // The lexer takes dotted names as one word, so the names that may hold no dot have to be
        // checked here.
        if (Block.Name.find('.') != std::string::npos)
            Fail(Block.NamePos, "expected a component name without dots, found " + Block.Name);
        if (Block.ClassName.find('.') != std::string::npos)
            Fail(Block.ClassPos, "expected a class name without dots, found " + Block.ClassName);
        if (IsChar('[')) {
            Next();
            if (FTok.Kind != TTok::Integer || FTok.Int > 0x7FFFFFFF)
                Fail(FTok.Pos, "expected a block index, found " + Describe(FTok));
            Block.Index = static_cast<int>(FTok.Int);
            Next();
            ExpectChar(']');
        }
        while (!IsKeyword("end")) {
            // Nested blocks are tested before properties because their keywords are identifiers
            // too. The reference to the new child stays valid during the recursion, which adds to
            // the child's own lists and not to this one.
            if (IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"))
                ParseBlock(Block.Children.emplace_back());
            else if (FTok.Kind == TTok::Ident) {
                if (Block.Properties.empty()) Block.Properties.reserve(16);
                ParseProperty(Block.Properties.emplace_back());
            } else
                Fail(FTok.Pos, "expected a property, object or end, found " + Describe(FTok));
        }
        // Next must come before TextEnd is set: moving past "end" is what puts its end offset into
        // FPrevEnd.
        Next();
        Block.TextEnd = FPrevEnd;
    }

    void ParseProperty(TFormProperty& P) {
        P.Pos = FTok.Pos;
        P.Name = ExpectIdent("a property name");
        ExpectChar('=');
        // After '=' the current token is the value's first one, so the range from here to TextEnd
        // covers the value alone, without name or trailing blanks.
        P.TextBegin = FTok.Offset;
        ParseValue(P.Value);
        P.TextEnd = FPrevEnd;
    }

    void ParseValue(TFormValue& V) {
        V.Pos = FTok.Pos;
        switch (FTok.Kind) {
        case TTok::Integer:
            // Reached without a minus sign, 2^63 does not fit; ParseSigned accepts it after one.
            if (FBigInt) Fail(FTok.Pos, "expected an integer within 64 bits, found " + FTok.Text);
            V.Kind = TValueKind::Integer;
            V.Int = FTok.Int;
            V.Hex = !FTok.Text.empty() && FTok.Text[0] == '$';
            break;
        case TTok::Float:
            V.Kind = TValueKind::Float;
            V.Float = FTok.Float;
            break;
        case TTok::Ident:
            // A property with its value left out is reported here, instead of taking the block's
            // "end" as an identifier.
            if (IsKeyword("end") || IsKeyword("object"))
                Fail(FTok.Pos, "expected a value, found " + Describe(FTok));
            V.Kind = TValueKind::Ident;
            V.Str.swap(FTok.Text);
            break;
        case TTok::String:
            V.Kind = TValueKind::String;
            V.Str.swap(FTok.Text);
            Next();
            // Long strings may be split over lines: 'abc' + 'def' gives abcdef. The loop looks
            // past each string for another '+', so this case has already moved on and returns
            // without the Next below.
            while (IsChar('+')) {
                Next();
                if (FTok.Kind != TTok::String)
                    Fail(FTok.Pos, "expected a string after '+', found " + Describe(FTok));
                V.Str += FTok.Text;
                Next();
            }
            return;
        case TTok::Char: {
            char C = FTok.Text[0];
            if (C == '-' || C == '+') return ParseSigned(V, C == '-');
            if (C == '[') return ParseSet(V);
            if (C == '(') return ParseList(V);
            if (C == '{') return ParseBinary(V);
            if (C == '<') return ParseCollection(V);
            Fail(FTok.Pos, "expected a value, found " + Describe(FTok));
        }
        case TTok::End: Fail(FTok.Pos, "expected a value, found end of text");
        }
        // Reached by values of a single token. The other branches return with the token after the
        // value already current.
        Next();
    }

    void ParseSigned(TFormValue& V, bool Negative) {
        Next();
        if (FTok.Kind == TTok::Integer) {
            if (FBigInt && !Negative)
                Fail(FTok.Pos, "expected an integer within 64 bits, found " + FTok.Text);
            // Negating in unsigned arithmetic keeps -2^63 well defined.
            std::uint64_t Mag = static_cast<std::uint64_t>(FTok.Int);
            V.Kind = TValueKind::Integer;
            // For 5, ~5 + 1 is 2^64 - 5, which converts to -5. For 2^63 the result is 2^63 again,
            // which converts to the lowest 64-bit integer.
            V.Int = static_cast<std::int64_t>(Negative ? (~Mag + 1) : Mag);
        } else if (FTok.Kind == TTok::Float) {
            V.Kind = TValueKind::Float;
            V.Float = Negative ? -FTok.Float : FTok.Float;
        } else if (FTok.Kind == TTok::Ident && detail::SameTextAscii(FTok.Text, "INF")) {
            V.Kind = TValueKind::Ident;
            // A signed infinity is kept as an identifier in one spelling, so +INF and a bare INF
            // give the same value.
            V.Str = Negative ? "-INF" : "INF";
        } else {
            Fail(FTok.Pos, "expected a number after the sign, found " + Describe(FTok));
        }
        Next();
    }

    void ParseSet(TFormValue& V) {
        V.Kind = TValueKind::Set;
        Next();
        if (!IsChar(']')) {
            while (true) {
                if (FTok.Kind != TTok::Ident)
                    Fail(FTok.Pos, "expected a set element, found " + Describe(FTok));
                // Elements are kept in written order, repeats included; their names are not
                // checked against any type here. After a comma another element must follow, so
                // [a,] is refused.
                V.Names.push_back(FTok.Text);
                Next();
                if (IsChar(']')) break;
                if (!IsChar(',')) Fail(FTok.Pos, "expected ',' or ']', found " + Describe(FTok));
                Next();
            }
        }
        Next();
    }

    void ParseList(TFormValue& V) {
        TNested Level(*this);
        V.Kind = TValueKind::List;
        Next();
        while (!IsChar(')')) {
            // List items are separated by blanks alone, so (1 2 3) has three and a comma is an
            // error. Testing for the end here gives a message that names the missing bracket.
            if (FTok.Kind == TTok::End) Fail(FTok.Pos, "expected ')' to close the list, found end of text");
            ParseValue(V.Items.emplace_back());
        }
        Next();
    }

    // Hex digits up to '}', blank space allowed between them; read straight from the text.
    void ParseBinary(TFormValue& V) {
        V.Kind = TValueKind::Binary;
        // Holds the first digit of a byte until the second arrives, or -1 when none is waiting.
        // '{' is the current token and FAt stands just after it, so reading can start at once.
        // Tokens would not do: 4D would fail in LexNumber as a number run into a name.
        int Half = -1;
        while (true) {
            SkipBlank();
            if (AtEnd()) Fail(Here(), "expected '}' to close the binary data, found end of text");
            char C = Peek();
            if (C == '}') {
                if (Half >= 0) Fail(Here(), "expected an even number of hexadecimal digits, found '}'");
                // Steps over '}' by hand, since the Next after the loop reads the token that
                // follows it.
                Advance();
                break;
            }
            if (!IsHex(C)) Fail(Here(), "expected a hexadecimal digit, found " + CharFound());
            if (Half < 0) {
                Half = HexValue(C);
            } else {
                // For "4D", Half is 4 and the second digit 13, which gives 77.
                V.Bytes.push_back(static_cast<std::uint8_t>(Half * 16 + HexValue(C)));
                Half = -1;
            }
            Advance();
        }
        Next();
    }

    void ParseCollection(TFormValue& V) {
        TNested Level(*this);
        V.Kind = TValueKind::Collection;
        Next();
        while (!IsChar('>')) {
            if (!IsKeyword("item")) Fail(FTok.Pos, "expected item or '>', found " + Describe(FTok));
            Next();
            if (IsChar('[')) {
                // An index after "item" must be an integer, but it is not stored; rows keep the
                // order in which they are written.
                Next();
                if (FTok.Kind != TTok::Integer)
                    Fail(FTok.Pos, "expected an item index, found " + Describe(FTok));
                Next();
                ExpectChar(']');
            }
            // The row is added before its properties are read, so "item end" gives an empty row.
            // The reference holds because Rows does not grow until this row is finished.
            std::vector<TFormProperty>& Row = V.Rows.emplace_back();
            while (!IsKeyword("end")) {
                if (FTok.Kind != TTok::Ident)
                    Fail(FTok.Pos, "expected a property or end, found " + Describe(FTok));
                ParseProperty(Row.emplace_back());
            }
            Next();
        }
        Next();
    }

    // The text and the file name are not copied, so both must outlive the parser.
    std::string_view FText;
    const std::string& FFile;
    // The next unread byte. As a token is read ahead, this lies past the current token, whose own
    // start is FTok.Offset.
    size_t FAt = 0;
    size_t FPrevEnd = 0; // where the token before the current one ended
    int FLine = 1;
    int FCol = 1;
    TToken FTok;
    // Set when the current token is the decimal number 2^63, which is valid after a minus sign
    // alone; Next clears it for each token.
    bool FBigInt = false;
    int FDepth = 0;
};

} // namespace

// The tree keeps its own copies of names and values, but its offsets count bytes in Text, so a
// caller who wants the source ranges must keep that text.
TFormObject ParseForm(std::string_view Text, const std::string& FileName) {
    return TParser(Text, FileName).ParseRoot();
}

// Takes a single value with nothing after it; blank space around it is allowed.
TFormValue ParseValue(std::string_view Text, const std::string& FileName) {
    return TParser(Text, FileName).ParseLoneValue();
}

} // namespace vcl
