// SPDX-License-Identifier: MIT
#include "designer/StoredValues.h"

#include "vcl/Classes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>

namespace designer {

namespace {

// Puts values from an earlier description back into the text a form writer gives. Walk splits a
// description into lines tagged with kind, block and depth, and both reading and writing rest on
// it. Read compares the stored description with the writer's text for the form just loaded, and
// keeps the Text values that differ and, with AsStored, the form's own geometry. GeometryChanged
// and Renamed keep that record in step with edits, and Apply swaps the kept values into later
// writer output. Read clears the record, so it comes before the edits it is to follow.
constexpr std::array<std::string_view, 6> GeometryNames = {"Left",   "Top",         "Width",
                                                           "Height", "ClientWidth", "ClientHeight"};

bool Same(std::string_view A, std::string_view B) {
    return vcl::detail::SameTextAscii(A, B);
}

// Dropping a trailing '\r' lets text with CRLF line ends parse like text with LF. The result is a
// view into the caller's characters.
std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && (S.front() == ' ' || S.front() == '\t'))
        S.remove_prefix(1);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\r'))
        S.remove_suffix(1);
    return S;
}

bool StartsWithWord(std::string_view S, std::string_view Word) {
    // The size test comes first so that S[Word.size()] exists; the space keeps a name such as
    // "objects" from counting as "object".
    return S.size() > Word.size() && Same(S.substr(0, Word.size()), Word) && S[Word.size()] == ' ';
}

// A one-line string value, which is all a kept text may be.
bool IsOneLineString(std::string_view Value) {
    // A string continued on the next line ends in '+'. The empty string '' has two characters and
    // passes.
    return Value.size() >= 2 && Value.front() == '\'' && Value.back() != '+';
}

struct TLine {
    enum TKind { Other, Begin, End, Property } Kind = Other;
    std::string_view Name;  // a block's component, or the property
    std::string_view Value; // a property's value as written
    std::string_view Block; // the component whose block holds the line
    int Depth = 0; // how many blocks hold it (a block's begin line counts its parent's, its end line its own)
};

// Walks a description line by line. Values that go on over several lines
// (lists, binary data, collections) are passed over whole.
void Walk(std::string_view Text,
          const std::function<void(std::string_view Line, bool LastLine, const TLine&)>& Visit) {
    std::vector<std::string_view> Blocks;
    char Closing = 0; // the last character of a value that goes on
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        std::size_t Eol = Text.find('\n', Pos);
        if (Eol == std::string_view::npos) Eol = Text.size();
        const std::string_view Raw = Text.substr(Pos, Eol - Pos);
        const std::string_view Line = Trimmed(Raw);
        TLine L;
        L.Block = Blocks.empty() ? std::string_view() : Blocks.back();
        L.Depth = static_cast<int>(Blocks.size());
        // Lines inside a long value stay Other. Otherwise the "end" of a collection item would pop
        // the enclosing block, and an item's "Width = 50" would pass for the component's own
        // property.
        if (Closing) {
            if (!Line.empty() && Line.back() == Closing) Closing = 0;
        } else if (StartsWithWord(Line, "object") || StartsWithWord(Line, "inherited") ||
                   StartsWithWord(Line, "inline")) {
            const std::string_view Rest = Trimmed(Line.substr(Line.find(' ')));
            const std::size_t Colon = Rest.find(':');
            L.Kind = TLine::Begin;
            // A block without a name gets an empty one and is still pushed, so that its end line
            // pops the right entry.
            L.Name = Colon == std::string_view::npos ? std::string_view() : Trimmed(Rest.substr(0, Colon));
        } else if (Same(Line, "end")) {
            L.Kind = TLine::End;
        } else if (const std::size_t Eq = Line.find(" = "); Eq != std::string_view::npos) {
            L.Kind = TLine::Property;
            L.Name = Line.substr(0, Eq);
            L.Value = Line.substr(Eq + 3);
            const char First = L.Value.empty() ? 0 : L.Value.front();
            const char Want = First == '(' ? ')' : First == '{' ? '}' : First == '<' ? '>' : 0;
            // "Items = <" waits for a line ending in '>', while "<>" is complete on its own line.
            if (Want && L.Value.back() != Want) Closing = Want;
        }
        Visit(Raw, Eol >= Text.size(), L);
        // The stack changes only after the visit, which is why a begin line reports its parent's
        // depth and an end line its own block's.
        if (L.Kind == TLine::Begin) Blocks.push_back(L.Name);
        if (L.Kind == TLine::End && !Blocks.empty()) Blocks.pop_back();
        Pos = Eol + 1;
    }
}

// Each component's one-line Text, by component name.
std::vector<std::pair<std::string, std::string>> Texts(std::string_view Text) {
    std::vector<std::pair<std::string, std::string>> Out;
    Walk(Text, [&](std::string_view, bool, const TLine& L) {
        if (L.Kind == TLine::Property && Same(L.Name, "Text") && IsOneLineString(L.Value))
            Out.emplace_back(std::string(L.Block), std::string(L.Value));
    });
    return Out;
}

} // namespace

bool TStoredValues::IsGeometry(std::string_view Property) {
    return std::any_of(GeometryNames.begin(), GeometryNames.end(),
                       [&](std::string_view G) { return Same(G, Property); });
}

void TStoredValues::Read(const std::string& Stored, const std::string& Loaded, TFormGeometry Geometry) {
    FTexts.clear();
    FGeometry.clear();
    FRoot.clear();
    FKeepGeometry = Geometry == TFormGeometry::AsStored;
    Walk(Stored, [&](std::string_view, bool, const TLine& L) {
        if (L.Kind == TLine::Begin && L.Depth == 0) FRoot = std::string(L.Name);
        // Depth 1 limits this to the form's own lines; a child's Left sits at depth 2 or more.
        if (FKeepGeometry && L.Kind == TLine::Property && L.Depth == 1 && IsGeometry(L.Name))
            FGeometry.push_back({std::string(L.Name), std::string(L.Value)});
    });
    // Only texts that loading changed need keeping.
    const auto Now = Texts(Loaded);
    // For a stored '2' that loading turned into '2.00', both are kept: the second tells Apply
    // whether the text is still untouched, the first is what it then writes.
    for (auto& [Component, Value] : Texts(Stored))
        for (const auto& [C, V] : Now)
            if (Same(C, Component) && V != Value) FTexts.push_back({Component, Value, V});
}

// An entry with an empty value marks the property as the user's. The old entry goes first, so
// repeated changes leave one marker per property.
void TStoredValues::GeometryChanged(std::string_view Property) {
    if (!FKeepGeometry) return;
    std::erase_if(FGeometry, [&](const TKeptGeometry& G) { return Same(G.Property, Property); });
    FGeometry.push_back({std::string(Property), {}});
}

// Apply finds kept texts by component name, so a rename that is not passed on here would lose
// them.
void TStoredValues::Renamed(const std::string& From, const std::string& To) {
    for (TKeptText& T : FTexts)
        if (Same(T.Component, From)) T.Component = To;
    if (Same(FRoot, From)) FRoot = To;
}

std::string TStoredValues::Apply(const std::string& Text, const vcl::TClassInfo& FormClass) const {
    if (FTexts.empty() && !FKeepGeometry) return Text;
    // Geometry lines go where the writer would put them: in the order of the
    // form's published properties.
    auto Rank = [&](std::string_view Property) -> int {
        // A dotted name such as Font.Name ranks with its base property, Font; a name the class
        // does not publish ranks after all the others.
        const std::string_view Base = Property.substr(0, Property.find('.'));
        const auto& Props = FormClass.Properties();
        for (std::size_t I = 0; I < Props.size(); ++I)
            if (Same(Props[I]->Name(), Base)) return static_cast<int>(I);
        return static_cast<int>(Props.size());
    };
    std::vector<const TKeptGeometry*> Geometry;
    // User-set entries have no value to insert; they only let the writer's own line through below.
    for (const TKeptGeometry& G : FGeometry)
        if (!G.Value.empty()) Geometry.push_back(&G);
    std::sort(Geometry.begin(), Geometry.end(), [&](const TKeptGeometry* A, const TKeptGeometry* B) {
        return Rank(A->Property) < Rank(B->Property);
    });
    std::size_t Next = 0;
    std::string Out;
    Out.reserve(Text.size() + 64);
    // Next moves on across calls, so each kept line goes out once. This relies on Geometry being
    // sorted by rank.
    auto PutGeometryBefore = [&](int Limit) {
        for (; Next < Geometry.size() && Rank(Geometry[Next]->Property) < Limit; ++Next)
            Out += "  " + Geometry[Next]->Property + " = " + Geometry[Next]->Value + "\n";
    };
    Walk(Text, [&](std::string_view Line, bool LastLine, const TLine& L) {
        if (FKeepGeometry && L.Depth == 1 && L.Kind != TLine::Other) {
            if (L.Kind == TLine::Property) {
                // With a stored Width of 300 and a writer's line of 320, the 320 is dropped here
                // and 300 goes out before the first line of higher rank. That also brings back
                // properties the writer left out.
                PutGeometryBefore(Rank(L.Name));
                if (IsGeometry(L.Name)) {
                    // The window's number is written only where the user set it.
                    const bool Users =
                        std::any_of(FGeometry.begin(), FGeometry.end(), [&](const TKeptGeometry& G) {
                            return G.Value.empty() && Same(G.Property, L.Name);
                        });
                    if (Users) Out.append(Line).push_back('\n');
                    return;
                }
            } else {
                // The form's first child or its own end line closes its property list, so whatever
                // geometry is left must go out now.
                PutGeometryBefore(INT_MAX);
            }
        }
        if (L.Kind == TLine::Property && Same(L.Name, "Text") && IsOneLineString(L.Value))
            for (const TKeptText& T : FTexts)
                if (Same(T.Component, L.Block) && T.Loaded == L.Value) {
                    // The writer's indentation and name are kept and only the value is swapped.
                    // Had the user typed '3.00', it would not equal the kept '2.00' and the line
                    // would pass unchanged.
                    Out.append(Line.substr(0, Line.find(" = ") + 3)).append(T.Stored).push_back('\n');
                    return;
                }
        Out.append(Line);
        // The last line gets a newline only if the text had one, so unchanged text keeps its
        // ending.
        if (!LastLine) Out.push_back('\n');
    });
    return Out;
}

} // namespace designer
