// SPDX-License-Identifier: MIT
#include "designer/FormTextCache.h"

#include "designer/DesignedForm.h"

#include "vcl/Controls.h"
#include "vcl/FormWriter.h"

#include <algorithm>
#include <unordered_set>

namespace designer {

namespace {

// A child's block as the form nests it: every line two places in.
std::string Nested(std::string Branch) {
    // Two spaces go in front of each line, so a branch of "a\nb\n" comes out as "  a\n  b\n"; a
    // last line without a line break is still copied.
    std::string Out;
    Out.reserve(Branch.size() + Branch.size() / 16);
    std::size_t From = 0;
    while (From < Branch.size()) {
        const std::size_t End = Branch.find('\n', From);
        const std::size_t Next = End == std::string::npos ? Branch.size() : End + 1;
        Out += "  ";
        Out.append(Branch, From, Next - From);
        From = Next;
    }
    return Out;
}

// Has to give the same bytes that the whole form's text holds for C, or Reset finds no match and
// keeps the text in one piece.
std::string WriteNested(TDesignedForm* Form, vcl::TComponent* C) {
    return Nested(vcl::TWriter(Form, vcl::TWholeFloats::AsIntegers).WriteBranch(C));
}

} // namespace

std::vector<vcl::TComponent*> TFormTextCache::DirectChildren(TDesignedForm* Form) {
    std::vector<vcl::TComponent*> Out;
    Form->GetChildren([&Out](vcl::TComponent* C) { Out.push_back(C); }, Form);
    return Out;
}

void TFormTextCache::Reset(TDesignedForm* Form) {
    FTextValid = false;
    FPieces.clear();
    FHead = WriteDesignedForm(Form);
    // Stays set unless every piece below matches, so an early return leaves FHead as the full
    // text.
    FWhole = true;
    // The whole text is the form's block, its children's blocks, then "end".
    std::size_t Size = 0;
    for (vcl::TComponent* C : DirectChildren(Form)) {
        FPieces.push_back({C, WriteNested(Form, C)});
        Size += FPieces.back().Text.size();
    }
    constexpr std::string_view End = "end\n";
    if (FHead.size() < Size + End.size() || FHead.compare(FHead.size() - End.size(), End.size(), End) != 0) {
        FPieces.clear();
        return;
    }
    // With 1000 bytes in all and children of 300 and 200, the first child must start at 1000 - 4 -
    // 500 = 496.
    std::size_t At = FHead.size() - End.size() - Size;
    for (const TPiece& P : FPieces) {
        if (FHead.compare(At, P.Text.size(), P.Text) != 0) {
            FPieces.clear();
            return;
        }
        At += P.Text.size();
    }
    // FHead keeps the 496 bytes before the children; Text puts the pieces and the "end" line back.
    FHead.resize(FHead.size() - End.size() - Size);
    FWhole = false;
}

void TFormTextCache::Refresh(TDesignedForm* Form, const std::vector<vcl::TComponent*>& Touched) {
    // Children are compared by pointer and place, so one added, removed or moved leads to Reset.
    const std::vector<vcl::TComponent*> Children = DirectChildren(Form);
    bool Same = !FWhole && Children.size() == FPieces.size();
    for (std::size_t I = 0; Same && I < Children.size(); ++I)
        Same = Children[I] == FPieces[I].Component;
    if (!Same || std::find(Touched.begin(), Touched.end(), Form) != Touched.end()) return Reset(Form);
    // Each touched component is written with the child of the form it is in.
    std::unordered_set<vcl::TComponent*> Tops;
    for (vcl::TComponent* C : Touched) {
        // Controls climb to the ancestor that sits directly on the form; other components stand
        // for themselves.
        auto* Control = dynamic_cast<vcl::TControl*>(C);
        while (Control && Control->GetParent() && Control->GetParent() != Form)
            Control = Control->GetParent();
        Tops.insert(Control ? Control : C);
    }
    for (TPiece& P : FPieces)
        if (Tops.count(P.Component)) P.Text = WriteNested(Form, P.Component);
    FTextValid = false;
}

const std::string& TFormTextCache::Text() const {
    // Joined only when asked for, so several refreshes in a row cost one join. The returned
    // reference is to FText, which a later join overwrites.
    if (!FTextValid) {
        FText = FHead;
        for (const TPiece& P : FPieces)
            FText += P.Text;
        if (!FWhole) FText += "end\n";
        FTextValid = true;
    }
    return FText;
}

} // namespace designer
