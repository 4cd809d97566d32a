// SPDX-License-Identifier: MIT
#include "TextResources.h"

#include "ByteWriter.h"

#include <cstdio>
#include <memory>

namespace respack {

namespace {

// Turns small text sources into the byte layouts of Windows resources: a zero-terminated UTF-16
// string, an option record and a version resource. Line-based sources go through ForEachLine and
// SplitKeyValue, so errors can name source and line, and text passes Utf8ToUtf16 before a
// TByteWriter collects the bytes. A version takes two calls: ParseVersionSource fills a
// TVersionSource, which the caller may still alter, and EncodeVersionInfo builds a tree of
// TVersionBlock that WriteBlock lays out recursively. Refused input is reported by throwing
// TRespackError. The parsing helpers pass views into the caller's text, which must outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Calls Line(number, text) for every line that is neither blank nor a comment.
template <typename F> void ForEachLine(std::string_view Text, F&& Line) {
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    int lineNo = 0;
    while (!Text.empty()) {
        auto eol = Text.find('\n');
        std::string_view line = Trim(Text.substr(0, eol));
        // A last line without a line break consumes the rest of the text; otherwise the break goes
        // with its line, so a final '\n' does not yield an extra empty line.
        Text.remove_prefix(eol == std::string_view::npos ? Text.size() : eol + 1);
        ++lineNo;
        // A semicolon opens a comment only as the first character after trimming; further along it
        // belongs to the value.
        if (!line.empty() && line.front() != ';') Line(lineNo, line);
    }
}

TRespackError Fail(const std::string& SourceName, int Line, const std::string& What) {
    return TRespackError(SourceName + ":" + std::to_string(Line) + ": " + What);
}

std::pair<std::string_view, std::string_view> SplitKeyValue(std::string_view Line,
                                                            const std::string& SourceName, int LineNo) {
    // Splits at the first '=', so a value may itself contain one: "A = b=c" gives the key "A" and
    // the value "b=c". An empty value is accepted here, an empty key is not.
    auto eq = Line.find('=');
    if (eq == std::string_view::npos) throw Fail(SourceName, LineNo, "expected 'Key = Value'");
    auto key = Trim(Line.substr(0, eq));
    if (key.empty()) throw Fail(SourceName, LineNo, "the key is missing");
    return {key, Trim(Line.substr(eq + 1))};
}

std::string_view SingleLine(std::string_view Text, const std::string& SourceName) {
    // Drops every line break at the end, not just one; a break that is left after this lies inside
    // the text and is refused. Spaces are kept.
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r'))
        Text.remove_suffix(1);
    if (Text.find_first_of("\r\n") != std::string_view::npos)
        throw TRespackError(SourceName + ": one line of text expected");
    return Text;
}

// Each dot stores the part before it, so after the third dot part is 3 and the fourth number is
// still in value, to be stored after the loop. "1.2.3" ends with part at 2 and is refused.
std::array<std::uint16_t, 4> ParseVersion(std::string_view Text, const std::string& SourceName, int LineNo) {
    std::array<std::uint16_t, 4> parts{};
    std::size_t part = 0;
    std::uint32_t value = 0;
    bool digits = false;
    for (char c : Text) {
        if (c == '.') {
            if (!digits || part == 3) break;
            parts[part++] = static_cast<std::uint16_t>(value);
            value = 0;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
            digits = true;
            // Checked after every digit, so value never grows beyond 655359 and cannot overflow
            // its 32 bits, however long the digit run.
            if (value > 0xFFFF) throw Fail(SourceName, LineNo, "version parts are at most 65535");
        } else {
            digits = false;
            break;
        }
    }
    if (!digits || part != 3) throw Fail(SourceName, LineNo, "expected a version a.b.c.d");
    parts[3] = static_cast<std::uint16_t>(value);
    return parts;
}

std::uint16_t ParseWord(std::string_view Text, const std::string& SourceName, int LineNo) {
    int base = 10;
    // Needs at least one character after the prefix; a bare "0x" stays decimal and is refused at
    // the 'x'.
    if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
        base = 16;
        Text.remove_prefix(2);
    }
    // Six digits are at most 0xFFFFFF, which fits value without overflow, so the range check can
    // wait until the end. Leading zeros count towards the six.
    if (Text.empty() || Text.size() > 6) throw Fail(SourceName, LineNo, "expected a number");
    std::uint32_t value = 0;
    for (char c : Text) {
        // A character that is no hex digit becomes 99, beyond either base, while 'a' to 'f' become
        // 10 to 15 and so fail only in decimal. One comparison covers both cases.
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : 99;
        if (digit >= base)
            throw Fail(SourceName, LineNo, "expected a number, got '" + std::string(Text) + "'");
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    if (value > 0xFFFF) throw Fail(SourceName, LineNo, "number larger than 65535");
    return static_cast<std::uint16_t>(value);
}

std::string ParseQuoted(std::string_view Text, const std::string& SourceName, int LineNo) {
    // Expects trimmed text, since the quotes must be the very first and last characters. The size
    // check keeps a single '"' from serving as both.
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        throw Fail(SourceName, LineNo, "a string value is written in double quotes");
    Text = Text.substr(1, Text.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        char c = Text[i];
        if (c == '\\') {
            // A backslash at the end of the inner text would have escaped the closing quote, so
            // the string is not really closed.
            if (i + 1 == Text.size() || (Text[i + 1] != '\\' && Text[i + 1] != '"'))
                throw Fail(SourceName, LineNo, "only \\\\ and \\\" are escapes");
            c = Text[++i];
        } else if (c == '"') {
            throw Fail(SourceName, LineNo, "a quote inside a string is written \\\"");
        }
        value += c;
    }
    return value;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view Text, const std::string& SourceName) {
    std::u16string out;
    std::size_t i = 0;
    // Captures i by reference, so the message gives the offset of the lead byte of the sequence
    // being decoded when it is thrown.
    auto bad = [&] { return TRespackError(SourceName + ": invalid UTF-8 at byte " + std::to_string(i)); };
    while (i < Text.size()) {
        auto b = static_cast<unsigned char>(Text[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        std::uint32_t minimum = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte gives the payload bits, the number of continuation bytes and the
            // smallest code point that needs this length; the last of these exposes overlong
            // forms.
            cp = b & 0x1F, extra = 1, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, extra = 2, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, extra = 3, minimum = 0x10000;
        } else {
            throw bad();
        }
        // Ensures that the continuation bytes exist before the loop reads them: a two-byte lead as
        // the last byte leaves 1 <= 1 and is refused.
        if (Text.size() - i <= static_cast<std::size_t>(extra)) throw bad();
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(Text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) throw bad();
            cp = cp << 6 | (c & 0x3F);
        }
        // C1 81 decodes to 0x41, below the minimum 0x80, and ED A0 80 to the surrogate 0xD800;
        // both are refused here although their bit patterns are well formed.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw bad();
        if (cp >= 0x10000) {
            // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits
            // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::uint8_t> EncodeTextResource(std::string_view FileText, const std::string& SourceName) {
    auto text = Utf8ToUtf16(SingleLine(FileText, SourceName), SourceName);
    // The zero unit marks the end of the text, so one inside would cut it short for a reader that
    // stops there.
    if (text.find(u'\0') != std::u16string::npos) throw TRespackError(SourceName + ": the text holds a zero");
    TByteWriter out;
    out.WideZ(text);
    return out.Take();
}

std::vector<std::uint8_t> EncodeOptionRecord(std::string_view FileText, const std::string& SourceName,
                                             const std::filesystem::path& BaseDir) {
    TByteWriter out;
    ForEachLine(FileText, [&](int lineNo, std::string_view line) {
        auto [key, value] = SplitKeyValue(line, SourceName, lineNo);
        std::string text;
        if (!value.empty() && value.front() == '@') {
            // The path follows the '@' directly. Errors about line breaks in that file name its
            // own path, not SourceName.
            auto path = BaseDir / std::string(value.substr(1));
            text = std::string(SingleLine(ReadTextFile(path), path.string()));
        } else {
            text = std::string(value);
        }
        // The key is never empty, so an entry holds at least one character and '=' and cannot be
        // mistaken for the empty string that closes the record.
        auto entry = Utf8ToUtf16(std::string(key) + "=" + text, SourceName);
        if (entry.find(u'\0') != std::u16string::npos)
            throw Fail(SourceName, lineNo, "the entry holds a zero");
        out.WideZ(entry);
    });
    // Written even when no entry was found; the record is then this single zero unit.
    out.U16(0);
    return out.Take();
}

TVersionSource ParseVersionSource(std::string_view FileText, const std::string& SourceName) {
    TVersionSource source;
    // Zero is a possible value for these fields, so flags record whether the key was given.
    // FileType has no flag because it defaults to ftLibrary.
    bool haveFile = false, haveProduct = false, haveLanguage = false, haveCodePage = false;
    ForEachLine(FileText, [&](int lineNo, std::string_view line) {
        auto [key, value] = SplitKeyValue(line, SourceName, lineNo);
        if (key == "FileVersion") {
            source.FileVersion = ParseVersion(value, SourceName, lineNo), haveFile = true;
        } else if (key == "ProductVersion") {
            source.ProductVersion = ParseVersion(value, SourceName, lineNo), haveProduct = true;
        } else if (key == "FileType") {
            if (value == "dll")
                source.FileType = ftLibrary;
            else if (value == "app")
                source.FileType = ftApplication;
            else
                throw Fail(SourceName, lineNo, "FileType is dll or app");
        } else if (key == "Language") {
            source.Language = ParseWord(value, SourceName, lineNo), haveLanguage = true;
        } else if (key == "CodePage") {
            source.CodePage = ParseWord(value, SourceName, lineNo), haveCodePage = true;
        } else if (key.starts_with("String.") && key.size() > 7) {
            std::string name(key.substr(7));
            // Linear search, as the strings stay in a vector to keep source order. Names are
            // compared exactly, so two that differ in case count as different.
            for (const auto& [existing, _] : source.Strings)
                if (existing == name) throw Fail(SourceName, lineNo, "string " + name + " is given twice");
            source.Strings.emplace_back(name, ParseQuoted(value, SourceName, lineNo));
        } else {
            throw Fail(SourceName, lineNo, "unknown key '" + std::string(key) + "'");
        }
    });
    if (!haveFile || !haveProduct || !haveLanguage || !haveCodePage)
        throw TRespackError(SourceName + ": FileVersion, ProductVersion, Language and CodePage are required");
    return source;
}

namespace {

// One node of the version resource: length, value length, type, key, value and
// children, each part starting on a 4-byte boundary.
struct TVersionBlock {
    std::u16string Key;
    std::uint16_t Type = 1; // 1: text value, 0: binary value
    // Counted in bytes for a binary value but in 16-bit units for text, so whoever builds the
    // block has to set it to match Type.
    std::uint16_t ValueLength = 0;
    std::vector<std::uint8_t> Value;
    std::vector<TVersionBlock> Children;
};

// Writes the block depth first. Alignment counts from the start of Out, so the root must be
// written at offset 0 for the boundaries to hold.
void WriteBlock(TByteWriter& Out, const TVersionBlock& Block) {
    const std::size_t start = Out.Size();
    Out.U16(0); // length, patched below
    Out.U16(Block.ValueLength);
    Out.U16(Block.Type);
    Out.WideZ(Block.Key);
    Out.AlignTo4();
    Out.Bytes(Block.Value);
    for (const auto& child : Block.Children) {
        // Padding comes before a child, never after the last one, so it counts in the parent's
        // length but not in that of the preceding sibling.
        Out.AlignTo4();
        WriteBlock(Out, child);
    }
    const std::size_t length = Out.Size() - start;
    // The length field has 16 bits. As a parent's length includes its children, the root's check
    // limits the whole resource, and it also catches strings too long for their own ValueLength.
    if (length > 0xFFFF) throw TRespackError("version block larger than 64 KiB");
    Out.PatchU16(start, static_cast<std::uint16_t>(length));
}

std::uint32_t High(const std::array<std::uint16_t, 4>& V) {
    return static_cast<std::uint32_t>(V[0]) << 16 | V[1];
}
std::uint32_t Low(const std::array<std::uint16_t, 4>& V) {
    return static_cast<std::uint32_t>(V[2]) << 16 | V[3];
}

} // namespace

std::vector<std::uint8_t> EncodeVersionInfo(const TVersionSource& Source) {
    TByteWriter fixed;
    fixed.U32(0xFEEF04BD); // signature
    fixed.U32(0x00010000); // structure version 1.0
    fixed.U32(High(Source.FileVersion));
    fixed.U32(Low(Source.FileVersion));
    fixed.U32(High(Source.ProductVersion));
    fixed.U32(Low(Source.ProductVersion));
    fixed.U32(0x3F); // flags mask
    fixed.U32(0);    // flags: none
    fixed.U32(0x4);  // operating system: 32-bit windows
    fixed.U32(Source.FileType);
    fixed.U32(0); // subtype
    fixed.U32(0); // date, high
    fixed.U32(0); // date, low

    // Braced initializers run left to right, so Size is read before Take empties the writer. The
    // value is 13 fields of 4 bytes, 52 in all.
    TVersionBlock root{u"VS_VERSION_INFO", 0, static_cast<std::uint16_t>(fixed.Size()), fixed.Take(), {}};

    char tableKey[9];
    // Eight hex digits and the terminator fill the nine characters exactly: language 0x040C with
    // code page 1252 gives "040C04E4".
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", Source.Language, Source.CodePage);
    TVersionBlock table{Utf8ToUtf16(tableKey, "version"), 1, 0, {}, {}};
    for (const auto& [key, value] : Source.Strings) {
        auto text = Utf8ToUtf16(value, "string " + key);
        TByteWriter bytes;
        bytes.WideZ(text);
        // Counted in 16-bit units, the terminating zero included.
        table.Children.push_back(
            {Utf8ToUtf16(key, "version"), 1, static_cast<std::uint16_t>(text.size() + 1), bytes.Take(), {}});
    }
    root.Children.push_back({u"StringFileInfo", 1, 0, {}, {std::move(table)}});

    TByteWriter translation;
    // The same pair as in the table key, here as two binary words, language first; together they
    // are the 4 bytes given as the value length.
    translation.U16(Source.Language);
    translation.U16(Source.CodePage);
    TVersionBlock var{u"Translation", 0, 4, translation.Take(), {}};
    root.Children.push_back({u"VarFileInfo", 1, 0, {}, {std::move(var)}});

    TByteWriter out;
    WriteBlock(out, root);
    return out.Take();
}

} // namespace respack
