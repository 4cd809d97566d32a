// SPDX-License-Identifier: MIT
#include "vcl/FormWriter.h"

#include "vcl/TypInfo.h"
#include "vcl/streaming/KeptText.h"
#include "win/Files.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace vcl {

namespace {

// Turns a component tree into form description text and can write it to a file. WriteComponent
// recurses through the tree, putting out header, properties, children and kept blocks in that
// order, while WriteProperties follows sub-objects and hands values to AppendValue, which falls
// back on FormatValue for one-line kinds. Text gathers in FOut; FKept and FKeptWritten describe
// the kept lines of the component being written. The whole recursion shares these members, so a
// component's properties must be finished before its children begin.
constexpr int MaxSubObjectDepth = 8; // a sub-object that leads back to itself stops here
constexpr size_t HexBytesPerLine = 32;

void AppendHex(std::string& Out, const std::vector<std::uint8_t>& Bytes, size_t From, size_t To) {
    static const char Digits[] = "0123456789ABCDEF";
    for (size_t I = From; I < To; ++I) {
        Out += Digits[Bytes[I] >> 4];
        Out += Digits[Bytes[I] & 15];
    }
}

} // namespace

// Gives the shortest text that reads back as the same double. The added ".0" marks a whole number
// as a float: 3 becomes 3.0, while 0.1 and 1e+22 stay as they are.
std::string FormatFloat(double Value) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    char Buf[40];
    auto R = std::to_chars(Buf, Buf + sizeof Buf, Value);
    std::string S(Buf, R.ptr);
    if (S.find_first_of(".e") == std::string::npos) S += ".0";
    return S;
}

// Control characters go outside the quotes as decimal codes, and a quote inside is doubled: a,
// line feed, b gives 'a'#10'b', and it's gives 'it''s'.
std::string QuoteString(const std::string& S) {
    if (S.empty()) return "''";
    std::string Out;
    bool InQuotes = false;
    for (char Ch : S) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters
        // without this cast.
        auto C = static_cast<unsigned char>(Ch);
        if (C < 32 || C == 127) {
            if (InQuotes) {
                Out += '\'';
                InQuotes = false;
            }
            Out += '#';
            Out += std::to_string(C);
        } else {
            if (!InQuotes) {
                Out += '\'';
                InQuotes = true;
            }
            Out += Ch;
            if (Ch == '\'') Out += '\'';
        }
    }
    if (InQuotes) Out += '\'';
    return Out;
}

// Puts the whole value on one line, nested values by recursion. A collection of one row reads <
// item A = 1 end >, an empty one <>.
std::string FormatValue(const TFormValue& Value) {
    switch (Value.Kind) {
    case TValueKind::Integer: return std::to_string(Value.Int);
    case TValueKind::Float: return FormatFloat(Value.Float);
    case TValueKind::String: return QuoteString(Value.Str);
    case TValueKind::Ident: return Value.Str;
    case TValueKind::Set: {
        std::string S = "[";
        for (size_t I = 0; I < Value.Names.size(); ++I)
            S.append(I ? ", " : "").append(Value.Names[I]);
        return S + "]";
    }
    case TValueKind::List: {
        std::string S = "(";
        for (size_t I = 0; I < Value.Items.size(); ++I)
            S.append(I ? " " : "").append(FormatValue(Value.Items[I]));
        return S + ")";
    }
    case TValueKind::Binary: {
        std::string S = "{";
        AppendHex(S, Value.Bytes, 0, Value.Bytes.size());
        return S + "}";
    }
    case TValueKind::Collection: {
        std::string S = "<";
        for (const auto& Row : Value.Rows) {
            S += " item";
            for (const auto& P : Row)
                S += " " + P.Name + " = " + FormatValue(P.Value);
            S += " end";
        }
        return S + (Value.Rows.empty() ? ">" : " >");
    }
    }
    return {};
}

namespace {

// Lists, binary data and collections span lines the way the class library's writer lays them out.
void AppendValue(std::string& Out, const TFormValue& Value, int Indent) {
    const std::string Pad(static_cast<size_t>(Indent), ' ');
    switch (Value.Kind) {
    case TValueKind::List:
        if (Value.Items.empty()) {
            Out += "()";
            return;
        }
        Out += '(';
        for (size_t I = 0; I < Value.Items.size(); ++I) {
            Out += '\n' + Pad + "  ";
            AppendValue(Out, Value.Items[I], Indent + 2);
        }
        Out += ')';
        return;
    case TValueKind::Binary:
        Out += '{';
        // 70 bytes make lines of 32, 32 and 6; the closing brace follows the last digit.
        for (size_t I = 0; I < Value.Bytes.size(); I += HexBytesPerLine) {
            Out += '\n' + Pad + "  ";
            AppendHex(Out, Value.Bytes, I, std::min(Value.Bytes.size(), I + HexBytesPerLine));
        }
        Out += '}';
        return;
    case TValueKind::Collection:
        Out += '<';
        for (const auto& Row : Value.Rows) {
            Out += '\n' + Pad + "  item";
            for (const auto& P : Row) {
                Out += '\n' + Pad + "    " + P.Name + " = ";
                AppendValue(Out, P.Value, Indent + 4);
            }
            Out += '\n' + Pad + "  end";
        }
        Out += '>';
        return;
    default: Out += FormatValue(Value);
    }
}

} // namespace

TWriter::TWriter(TComponent* Root, TWholeFloats Floats) : FRoot(Root), FFloats(Floats) {}

std::string TWriter::WriteRoot() {
    FOut.clear();
    WriteComponent(FRoot, 0);
    return std::move(FOut);
}

// FRoot stays the constructor's root, so property values and GetChildren still get that root
// rather than Instance.
std::string TWriter::WriteBranch(TComponent* Instance) {
    FOut.clear();
    WriteComponent(Instance, 0);
    return std::move(FOut);
}

void TWriter::WriteComponent(TComponent* Instance, int Indent) {
    const std::string Pad(static_cast<size_t>(Indent), ' ');
    FOut += Pad + "object ";
    if (!Instance->GetName().empty()) FOut += Instance->GetName() + ": ";
    FOut += Instance->ClassName() + '\n';
    Instance->IncludeState(csWriting);
    // Takes csWriting off on each way out, an exception from a property or child included; the
    // flag stays set while the children are written.
    struct TClearWriting {
        TComponent* C;
        ~TClearWriting() { C->ExcludeState(csWriting); }
    } Clear{Instance};
    const TKeptText* Kept = Instance->GetKeptText();
    FKept = Kept ? &Kept->Properties : nullptr;
    // One cleared flag for each kept property, so no mark carries over from the component written
    // before.
    FKeptWritten.assign(FKept ? FKept->size() : 0, false);
    WriteProperties(Instance, std::string(), Indent + 2, 0);
    // Kept lines whose neighbour was not written this time go last.
    for (size_t I = 0; I < FKeptWritten.size(); ++I)
        if (!FKeptWritten[I]) WriteKept(I, Indent + 2);
    // Each child sets FKept for itself, which is why the kept blocks below are reached through the
    // local Kept.
    FKept = nullptr;
    Instance->GetChildren([&](TComponent* Child) { WriteComponent(Child, Indent + 2); }, FRoot);
    if (Kept)
        for (const std::string& Block : Kept->Blocks) {
            detail::AppendKeptText(FOut, Block, std::string(static_cast<size_t>(Indent + 2), ' '), true);
            FOut += '\n';
        }
    FOut += Pad + "end\n";
}

// The line is marked before its followers are looked up, so lines naming each other in After
// cannot recurse for ever. With Foo after Left and Bar after Foo, writing Left brings Foo and then
// Bar.
void TWriter::WriteKept(size_t Index, int Indent) {
    FKeptWritten[Index] = true;
    const TKeptProperty& K = (*FKept)[Index];
    const std::string Pad(static_cast<size_t>(Indent), ' ');
    FOut += Pad + K.Name + " = ";
    detail::AppendKeptText(FOut, K.Text, Pad, false);
    FOut += '\n';
    WriteKeptAfter(K.Name, Indent);
}

void TWriter::WriteKeptAfter(const std::string& Name, int Indent) {
    if (!FKept) return;
    for (size_t I = 0; I < FKept->size(); ++I)
        if (!FKeptWritten[I] && detail::SameTextAscii((*FKept)[I].After, Name)) WriteKept(I, Indent);
}

bool TWriter::IsKeptInstead(const std::string& Name) const {
    if (!FKept) return false;
    for (const TKeptProperty& K : *FKept)
        if (detail::SameTextAscii(K.Name, Name)) return true;
    return false;
}

void TWriter::WriteProperties(TPersistent* Instance, const std::string& Prefix, int Indent, int Depth) {
    TPropContext Ctx;
    Ctx.Root = FRoot;
    if (Depth == 0) WriteKeptAfter(std::string(), Indent);
    for (const TPropInfo* Prop : Instance->ClassInfo()->StoredProperties()) {
        if (!Prop->IsStored(Instance, Ctx)) continue;
        if (Prop->KeepsText()) {
            WriteKeptValues(static_cast<TComponent*>(Instance), Prop->Name(), Prefix, Indent);
            continue;
        }
        // The kept text stands in for the current value, or the name would appear twice. Object
        // properties are exempt here because their own properties are checked one by one under
        // dotted names.
        if (Prop->Kind() != tkClass && IsKeptInstead(Prefix + Prop->Name())) continue;
        if (Prop->Kind() == tkClass) {
            TPersistent* Sub = Prop->GetObject(Instance);
            // A sub-object that is a component is somebody else's to write,
            // unless it is a part of this one.
            const auto* SubComponent = dynamic_cast<TComponent*>(Sub);
            // Sub-object properties become dotted names at the same indentation, such as
            // Font.Size. An object at depth 8 still writes its plain values but goes no deeper.
            if (Sub && (!SubComponent || SubComponent->IsSubComponent()) && Depth < MaxSubObjectDepth)
                WriteProperties(Sub, Prefix + Prop->Name() + ".", Indent, Depth + 1);
            continue;
        }
        FOut += std::string(static_cast<size_t>(Indent), ' ') + Prefix + Prop->Name() + " = ";
        TFormValue Value = Prop->GetValue(Instance, Ctx);
        // Turns 12.0 into 12. Below 9.0e15 a double holds whole numbers exactly and the cast fits
        // 64 bits. Only the outer value is tested, so floats inside a list or collection keep
        // their ".0".
        if (FFloats == TWholeFloats::AsIntegers && Value.Kind == TValueKind::Float &&
            std::isfinite(Value.Float) && std::trunc(Value.Float) == Value.Float &&
            std::fabs(Value.Float) < 9.0e15)
            Value = TFormValue::MakeInt(static_cast<std::int64_t>(Value.Float));
        AppendValue(FOut, Value, Indent);
        FOut += '\n';
        WriteKeptAfter(Prefix + Prop->Name(), Indent);
    }
}

// Instance must have kept text, as GetKeptText is used unchecked. For the name Font this writes
// Font and Font.Size but not FontStyle, because a longer name must go on with a dot.
void TWriter::WriteKeptValues(TComponent* Instance, const std::string& Name, const std::string& Prefix,
                              int Indent) {
    const std::string Pad(static_cast<size_t>(Indent), ' ');
    for (const TKeptProperty& K : Instance->GetKeptText()->Values) {
        const bool Under = detail::SameTextAscii(K.Name, Name) ||
                           (K.Name.size() > Name.size() && K.Name[Name.size()] == '.' &&
                            detail::SameTextAscii(std::string_view(K.Name).substr(0, Name.size()), Name));
        if (!Under) continue;
        FOut += Pad + Prefix + K.Name + " = ";
        detail::AppendKeptText(FOut, K.Text, Pad, false);
        FOut += '\n';
        WriteKeptAfter(Prefix + K.Name, Indent);
    }
}

std::string WriteComponent(TComponent* Root, TWholeFloats Floats) {
    return TWriter(Root, Floats).WriteRoot();
}

// The text is complete before the file is touched, so an exception from a property leaves the old
// file alone. A failed write throws EInvalidOperation with the reason.
void WriteComponentFile(TComponent* Root, const std::string& FileName) {
    std::string Text = WriteComponent(Root);
    std::string Error;
    if (!win::WriteFileAtomic(FileName, Text, Error))
        throw EInvalidOperation("Cannot write the form description: " + Error);
}

} // namespace vcl
