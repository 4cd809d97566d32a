// SPDX-License-Identifier: MIT
// Reading edit masks and laying texts out in them.
#include "vcl/Mask.h"

#include "win/Utf8.h"

namespace vcl {

namespace {

bool IsDigit(char32_t C) {
    return C >= U'0' && C <= U'9';
}

// Code points beyond ASCII count as letters, as the class library's 8-bit
// letter ranges do.
bool IsLetter(char32_t C) {
    return (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') || C > 127;
}

// Only ASCII letters shift by 32. A code point above 127 passes IsLetter but comes back unchanged
// here and in Lower.
char32_t Upper(char32_t C) {
    return C >= U'a' && C <= U'z' ? C - 32 : C;
}

char32_t Lower(char32_t C) {
    return C >= U'A' && C <= U'Z' ? C + 32 : C;
}

// The fields of "mask;save;blank", split at the last two semicolons that no
// backslash escapes, so a mask may hold escaped semicolons of its own.
std::vector<std::u32string> SplitFields(const std::u32string& S) {
    // Each unescaped semicolon starts a new field, and Parse refuses more than three. There is
    // always at least one field, so Parse can read Fields[0] without a check.
    std::vector<std::u32string> Fields(1);
    for (std::size_t I = 0; I < S.size(); ++I) {
        // An escape pair is copied with its backslash, since Parse still has to tell an escaped
        // mask character from a plain one. The mask "00\;00;0;_" gives "00\;00", "0" and "_". A
        // backslash at the very end has no partner and is copied alone.
        if (S[I] == U'\\' && I + 1 < S.size()) {
            Fields.back() += S[I];
            Fields.back() += S[++I];
        } else if (S[I] == U';') {
            Fields.emplace_back();
        } else {
            Fields.back() += S[I];
        }
    }
    return Fields;
}

} // namespace

// Turns the mask field into one slot for each position shown on screen. "!(999) 000;1;_" gives
// nine slots: a literal, three optional digits, two literals and three required digits. The '!'
// takes no position. An empty mask returns a layout without slots, and a malformed one throws
// before any layout is returned.
TEditMaskLayout TEditMaskLayout::Parse(std::string_view EditMask) {
    TEditMaskLayout L;
    if (EditMask.empty()) return L;
    const std::vector<std::u32string> Fields = SplitFields(win::DecodeUtf8(EditMask));
    const std::string Quoted = "'" + std::string(EditMask) + "'";
    if (Fields.size() > 3)
        throw EInvalidMask("Edit mask " + Quoted + " has more than three fields (mask;save literals;blank)");
    if (Fields.size() >= 2) {
        // An empty second field is accepted and leaves SaveLiterals as it was initialised, just as
        // an empty third field leaves Blank.
        if (Fields[1] == U"0")
            L.SaveLiterals = false;
        else if (Fields[1] != U"1" && !Fields[1].empty())
            throw EInvalidMask("Edit mask " + Quoted + ": the second field must be 0 or 1");
    }
    if (Fields.size() == 3) {
        if (Fields[2].size() > 1)
            throw EInvalidMask("Edit mask " + Quoted + ": the blank character must be one character");
        if (Fields[2].size() == 1) L.Blank = Fields[2][0];
    }
    const std::u32string& M = Fields[0];
    TMaskCase Case = TMaskCase::Keep;
    for (std::size_t I = 0; I < M.size(); ++I) {
        const char32_t C = M[I];
        TMaskSlot S;
        // The slot takes the case in force before this character is read, so a case directive
        // affects only the positions after it.
        S.Case = Case;
        // The directives use continue, which skips the push_back below the switch. Everything that
        // takes up a position uses break to reach it.
        switch (C) {
        case U'!': L.LeadingBlanks = true; continue;
        case U'>': Case = TMaskCase::Upper; continue;
        case U'<':
            // "<>" is one directive that ends case conversion, so both characters must be
            // consumed. ">LL<>L" gives two upper-case slots and one that keeps its case.
            if (I + 1 < M.size() && M[I + 1] == U'>') {
                ++I;
                Case = TMaskCase::Keep;
            } else {
                Case = TMaskCase::Lower;
            }
            continue;
        case U'\\':
            if (I + 1 >= M.size()) throw EInvalidMask("Edit mask " + Quoted + " ends in a backslash");
            // The escaped character is taken as it stands, so "\L" shows an L instead of asking
            // for a letter.
            S.Literal = M[++I];
            break;
        case U'L': S.Kind = TMaskCharKind::Letter, S.Required = true; break;
        case U'l': S.Kind = TMaskCharKind::Letter; break;
        case U'A': S.Kind = TMaskCharKind::AlphaNumeric, S.Required = true; break;
        case U'a': S.Kind = TMaskCharKind::AlphaNumeric; break;
        case U'C': S.Kind = TMaskCharKind::Any, S.Required = true; break;
        case U'c': S.Kind = TMaskCharKind::Any; break;
        case U'0': S.Kind = TMaskCharKind::Digit, S.Required = true; break;
        case U'9': S.Kind = TMaskCharKind::Digit; break;
        case U'#': S.Kind = TMaskCharKind::DigitOrSign; break;
        // The blank-insertion character of the mask shows as a space.
        case U'_': S.Literal = U' '; break;
        default: S.Literal = C; break;
        }
        L.Slots.push_back(S);
    }
    return L;
}

// Accepts any number, including -1 and positions past the end, and answers false for them. The
// other methods rely on this instead of checking bounds themselves.
bool TEditMaskLayout::IsInput(int Pos) const {
    return Pos >= 0 && Pos < static_cast<int>(Slots.size()) &&
           Slots[static_cast<std::size_t>(Pos)].Kind != TMaskCharKind::Literal;
}

bool TEditMaskLayout::Fits(int Pos, char32_t Ch) const {
    if (!IsInput(Pos)) return false;
    switch (Slots[static_cast<std::size_t>(Pos)].Kind) {
    case TMaskCharKind::Letter: return IsLetter(Ch);
    case TMaskCharKind::AlphaNumeric: return IsLetter(Ch) || IsDigit(Ch);
    // A space fits here, yet FirstInvalid still counts it as empty, so it cannot fill a required
    // position.
    case TMaskCharKind::Any: return Ch >= U' ';
    case TMaskCharKind::Digit: return IsDigit(Ch);
    case TMaskCharKind::DigitOrSign: return IsDigit(Ch) || Ch == U'+' || Ch == U'-';
    case TMaskCharKind::Literal: break;
    }
    return false;
}

char32_t TEditMaskLayout::Convert(int Pos, char32_t Ch) const {
    if (Pos < 0 || Pos >= static_cast<int>(Slots.size())) return Ch;
    switch (Slots[static_cast<std::size_t>(Pos)].Case) {
    case TMaskCase::Upper: return Upper(Ch);
    case TMaskCase::Lower: return Lower(Ch);
    case TMaskCase::Keep: break;
    }
    return Ch;
}

// The search includes Pos itself, so callers pass Pos + 1 to move on from an input position. The
// result is -1 when no input position is left.
int TEditMaskLayout::NextInput(int Pos) const {
    for (int I = std::max(Pos, 0); I < static_cast<int>(Slots.size()); ++I)
        if (IsInput(I)) return I;
    return -1;
}

// Also includes Pos. A position past the end starts from the last slot, and a negative one finds
// nothing.
int TEditMaskLayout::PreviousInput(int Pos) const {
    for (int I = std::min(Pos, static_cast<int>(Slots.size()) - 1); I >= 0; --I)
        if (IsInput(I)) return I;
    return -1;
}

// Starts from the empty form, literals and blanks, and lays Text over its input positions. The
// result has exactly one character per slot. Characters are not checked against their slot here;
// FirstInvalid does that.
std::u32string TEditMaskLayout::EditTextOf(std::u32string_view Text) const {
    std::u32string Out;
    for (const TMaskSlot& S : Slots)
        Out += S.Kind == TMaskCharKind::Literal ? S.Literal : Blank;
    auto Place = [&](int Pos, char32_t Ch) {
        if (Ch != U' ' && Ch != Blank) Out[static_cast<std::size_t>(Pos)] = Convert(Pos, Ch);
    };
    if (SaveLiterals) {
        // Position by position, literals included.
        for (std::size_t I = 0; I < Text.size() && I < Slots.size(); ++I)
            if (IsInput(static_cast<int>(I))) Place(static_cast<int>(I), Text[I]);
        return Out;
    }
    std::vector<int> Inputs;
    for (int I = 0; I < static_cast<int>(Slots.size()); ++I)
        if (IsInput(I)) Inputs.push_back(I);
    // For the mask "!999;0;_", "12" gives N = 2, First = 1 and From = 0, hence "_12". "1234" gives
    // N = 3 and From = 1, so the last three digits stay: "234". Without '!' it would be "123".
    const std::size_t N = std::min(Text.size(), Inputs.size());
    // With '!' a short text fills the last positions, else the first.
    const std::size_t First = LeadingBlanks ? Inputs.size() - N : 0;
    const std::size_t From = LeadingBlanks ? Text.size() - N : 0;
    for (std::size_t K = 0; K < N; ++K)
        Place(Inputs[First + K], Text[From + K]);
    return Out;
}

std::u32string TEditMaskLayout::TextOf(std::u32string_view EditText) const {
    std::u32string Out;
    for (std::size_t I = 0; I < EditText.size(); ++I) {
        const bool Input = IsInput(static_cast<int>(I));
        // Only literals inside the mask are dropped. Characters beyond the last slot are kept, so
        // a text longer than the mask loses nothing at this point.
        if (!Input && !SaveLiterals && I < Slots.size()) continue;
        Out += Input && EditText[I] == Blank ? U' ' : EditText[I];
    }
    // Trims the side that EditTextOf pads again: with '!' and unsaved literals, "_12" becomes "
    // 12" and then "12". A text of spaces alone ends up empty on either path. Saved literals rule
    // out trimming, because each character is then found again by its position.
    if (!SaveLiterals) {
        if (LeadingBlanks)
            Out.erase(0, std::min(Out.find_first_not_of(U' '), Out.size()));
        else
            Out.erase(Out.find_last_not_of(U' ') + 1);
    }
    return Out;
}

// Positions missing from a short text count as blank. An empty position fails only if it is
// required, and a filled one must fit its slot. Literals are not compared.
int TEditMaskLayout::FirstInvalid(std::u32string_view EditText) const {
    for (int I = 0; I < static_cast<int>(Slots.size()); ++I) {
        if (!IsInput(I)) continue;
        const char32_t C =
            static_cast<std::size_t>(I) < EditText.size() ? EditText[static_cast<std::size_t>(I)] : Blank;
        const bool Empty = C == Blank || C == U' ';
        if (Empty ? Slots[static_cast<std::size_t>(I)].Required : !Fits(I, C)) return I;
    }
    return -1;
}

std::string FormatMaskText(std::string_view EditMask, std::string_view Value) {
    const TEditMaskLayout L = TEditMaskLayout::Parse(EditMask);
    std::u32string Shown = L.EditTextOf(win::DecodeUtf8(Value));
    for (std::size_t I = 0; I < Shown.size(); ++I)
        if (L.IsInput(static_cast<int>(I)) && Shown[I] == L.Blank) Shown[I] = U' ';
    return win::EncodeUtf8(Shown);
}

} // namespace vcl
