// SPDX-License-Identifier: MIT
#pragma once

#include "vcl/Classes.h"
#include "win/Export.h"
// The text form description as a tree: blocks of components with their property values.
// The parser checks the syntax only; what the names mean is the reader's business.
//
//   object Form1: TForm1          (also `inherited Name: TClass` and `inline Name: TClass`)
//     Caption = 'DEMO'#13#10 + 'x'  strings in single quotes, '' for a quote, #nnn / #$hh codes, + joins
//     Left = -12                   integers, also $hex
//     Increment = 0.1              floats (digits with '.' or an exponent)
//     Font.Style = [fsBold]        dotted names; sets of identifiers
//     Items.Strings = ('a' 'b')    lists of values
//     Glyph.Data = {0A0B}          binary data in hex
//     Columns = <item Width = 3 end>  collections of items
//     OnClick = Button1Click       identifiers (also True, False, nil)
//   end

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct VANTREL_API TSourcePos {
    int Line = 1;   // 1-based
    int Column = 1; // 1-based, in bytes
};

enum class TValueKind { Integer, Float, String, Ident, Set, List, Binary, Collection };

struct TFormProperty;

/// One value of a form description.
struct VANTREL_API TFormValue {
    TValueKind Kind = TValueKind::Integer;
    std::int64_t Int = 0;                         // Integer
    bool Hex = false;                             // Integer written as $hex
    double Float = 0;                             // Float
    std::string Str;                              // String (UTF-8), Ident
    std::vector<std::string> Names;               // Set: the identifiers in it
    std::vector<TFormValue> Items;                // List
    std::vector<std::uint8_t> Bytes;              // Binary
    std::vector<std::vector<TFormProperty>> Rows; // Collection: each item's properties
    TSourcePos Pos;

    static TFormValue MakeInt(std::int64_t V);
    static TFormValue MakeFloat(double V);
    static TFormValue MakeString(std::string V);
    static TFormValue MakeIdent(std::string V);
    static TFormValue MakeSet(std::vector<std::string> V);
    static TFormValue MakeList(std::vector<TFormValue> V);
    static TFormValue MakeBinary(std::vector<std::uint8_t> V);

    /// "integer 12", "string 'ab'", "identifier Foo", "set", ... for error messages.
    std::string Describe() const;
    bool operator==(const TFormValue& Other) const;
};

struct VANTREL_API TFormProperty {
    std::string Name; // dotted path as written, e.g. "Font.Name"
    TFormValue Value;
    TSourcePos Pos;
    std::size_t TextBegin = 0; // where the value's text starts and ends in the description, in bytes
    std::size_t TextEnd = 0;
    /// Name and value; where they stand in the text does not count.
    bool operator==(const TFormProperty& Other) const { return Name == Other.Name && Value == Other.Value; }
};

enum class TBlockKind { Object, Inherited, Inline };

struct VANTREL_API TFormObject {
    TBlockKind Kind = TBlockKind::Object;
    std::string Name; // may be empty
    std::string ClassName;
    int Index = -1; // the optional [n] after the class name
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    TSourcePos Pos;            // of the block's first word
    TSourcePos NamePos;        // of the name (the class name's place when there is no name)
    TSourcePos ClassPos;       // of the class name
    std::size_t TextBegin = 0; // the whole block's text in the description, in bytes
    std::size_t TextEnd = 0;
};

/// Parses a whole description: one root block, then nothing but blank space. A leading UTF-8
/// byte order mark is skipped; identifiers may hold letters beyond ASCII, in UTF-8.
/// Throws EReadError "FileName:line:column: expected X, found Y"; objects, lists and
/// collections nested more than 256 deep are refused the same way.
VANTREL_API TFormObject ParseForm(std::string_view Text, const std::string& FileName = "<form>");

/// Parses one value as it stands on the right of '=' (used by scripts setting a property as text).
VANTREL_API TFormValue ParseValue(std::string_view Text, const std::string& FileName = "<value>");

namespace detail {
/// Appends code point C as UTF-8 (C up to 0x10FFFF).
VANTREL_API void AppendUtf8(std::string& Out, char32_t C);
/// S for a message: valid UTF-8, and cut to about 40 bytes at a character boundary.
VANTREL_API std::string ShortenForMessage(const std::string& S);
} // namespace detail

} // namespace vcl
