// SPDX-License-Identifier: MIT
#include "vcl/streaming/KeptText.h"

#include "vcl/FormWriter.h"

namespace vcl::detail {

namespace {

// Source[Begin, End) with line breaks made '\n' and up to Indent blanks taken off the start of
// each continuation line.
std::string Unindent(std::string_view Source, std::size_t Begin, std::size_t End, int Indent) {
    std::string Out;
    Out.reserve(End - Begin);
    for (std::size_t I = Begin; I < End;) {
        const char C = Source[I];
        if (C == '\r' || C == '\n') {
            Out += '\n';
            // A CR LF pair counts as one break, and a lone CR or LF as one too.
            I += (C == '\r' && I + 1 < End && Source[I + 1] == '\n') ? 2 : 1;
            for (int Taken = 0; Taken < Indent && I < End && (Source[I] == ' ' || Source[I] == '\t'); ++Taken)
                ++I;
        } else {
            Out += C;
            ++I;
        }
    }
    return Out;
}

// An empty or out-of-range span makes the callers format the parsed value instead of slicing
// Source.
bool InSource(std::string_view Source, std::size_t Begin, std::size_t End) {
    return !Source.empty() && Begin < End && End <= Source.size();
}

void FormatBlock(std::string& Out, const TFormObject& B, const std::string& Pad) {
    static const char* const Words[] = {"object ", "inherited ", "inline "};
    // Kind is the index here, so Words must keep the order of its enumerators.
    Out += Pad + Words[static_cast<int>(B.Kind)];
    if (!B.Name.empty()) Out += B.Name + ": ";
    Out += B.ClassName;
    if (B.Index >= 0) Out += " [" + std::to_string(B.Index) + "]";
    Out += '\n';
    for (const TFormProperty& P : B.Properties)
        Out += Pad + "  " + P.Name + " = " + FormatValue(P.Value) + '\n';
    for (const TFormObject& Child : B.Children)
        FormatBlock(Out, Child, Pad + "  ");
    Out += Pad + "end\n";
}

} // namespace

std::string KeptValueText(std::string_view Source, const TFormProperty& P) {
    if (!InSource(Source, P.TextBegin, P.TextEnd)) return FormatValue(P.Value);
    // Columns count from 1: a property at column 5 has 4 blanks before it, so up to 4 come off
    // each continuation line. One indented by 6 keeps 2.
    return Unindent(Source, P.TextBegin, P.TextEnd, P.Pos.Column - 1);
}

std::string KeptBlockText(std::string_view Source, const TFormObject& B) {
    if (!InSource(Source, B.TextBegin, B.TextEnd)) {
        std::string Out;
        FormatBlock(Out, B, "");
        // Drops the break after the last "end". The writer adds its own, and AppendKeptText would
        // put a stray Pad after this one.
        Out.pop_back();
        return Out;
    }
    return Unindent(Source, B.TextBegin, B.TextEnd, B.Pos.Column - 1);
}

// Reverses the unindenting at a new depth. PadFirst is false when the text follows "Name = " on a
// line already begun.
void AppendKeptText(std::string& Out, std::string_view Text, const std::string& Pad, bool PadFirst) {
    if (PadFirst) Out += Pad;
    for (char C : Text) {
        Out += C;
        if (C == '\n') Out += Pad;
    }
}

} // namespace vcl::detail
