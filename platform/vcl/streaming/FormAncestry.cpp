// SPDX-License-Identifier: MIT
// Finding the descriptions an inherited description builds on: the ancestor class from the
// class registry or the unit beside the file, its description from the module's resources or
// the descriptions beside the file.
#include "vcl/FormReader.h"
#include "win/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unordered_set>

namespace vcl {

namespace {

namespace fs = std::filesystem;

// Follows an inherited form description upwards, loading each ancestor's description until it
// reaches one that is not inherited. FindAncestors drives the loop: it settles the ancestor's
// class name, has FindDescription load and parse the matching text, and then repeats the search
// from what was found. The result runs from the topmost ancestor down and leaves out the
// description it started from. A missing ancestor or a cycle ends in an EReadError placed at the
// class name.
std::string UpperAscii(std::string S) {
    for (char& C : S)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return S;
}

bool ReadFile(const fs::path& Path, std::string& Text, std::size_t Limit = std::string::npos) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) return false;
    if (Limit == std::string::npos) {
        std::ostringstream S;
        S << In.rdbuf();
        Text = S.str();
    } else {
        // The buffer is made at full size and then cut to what was read, so a file shorter than
        // Limit still counts as a success.
        Text.assign(Limit, '\0');
        In.read(Text.data(), static_cast<std::streamsize>(Limit));
        Text.resize(static_cast<std::size_t>(In.gcount()));
    }
    return true;
}

fs::path Folder(const std::string& FileName) {
    fs::path P = fs::path(FileName).parent_path();
    // A bare file name has an empty parent path, which cannot be listed as a folder; "." stands
    // for the current one.
    return P.empty() ? fs::path(".") : P;
}

// The class a unit beside FileName derives ClassName from: `TForm2 = class(TForm1)` in the .pas
// or .pp file of the description's name.
std::string DeclaredAncestor(const std::string& ClassName, const std::string& FileName) {
    // Dropping the extension turns forms/Unit2.dfm into forms/Unit2, to which each unit extension
    // is then added.
    const fs::path Stem = fs::path(FileName).replace_extension();
    const std::regex Declaration("\\b" + ClassName + "\\s*=\\s*class\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_.]*)",
                                 std::regex::icase);
    // Both spellings are tried for file systems that tell upper from lower case. A unit that
    // cannot be read or does not declare the class lets the loop go on.
    for (const char* Ext : {".pas", ".pp", ".PAS", ".PP"}) {
        std::string Text;
        if (!ReadFile(fs::path(Stem).concat(Ext), Text)) continue;
        std::smatch M;
        if (std::regex_search(Text, M, Declaration)) {
            std::string Name = M[1];
            // A unit-qualified name (Unit1.TForm1) names the class by its last part.
            return Name.substr(Name.rfind('.') == std::string::npos ? 0 : Name.rfind('.') + 1);
        }
    }
    return {};
}

bool IsDescriptionFile(const fs::path& P) {
    std::string Ext = UpperAscii(P.extension().string());
    return Ext == ".DFM" || Ext == ".LFM" || Ext == ".VFM" || Ext == ".XFM" || Ext == ".FMX";
}

// A description whose root is of class Ancestor: the module's resource, or a file beside FileName.
bool FindDescription(const std::string& Ancestor, const std::string& FileName, win::HMODULE Module,
                     TFormDescription& Found) {
    const std::string Resource = UpperAscii(Ancestor);
    // The module's resource comes before files on disk.
    if (win::HRSRC Res = win::FindResource(Module, Resource.c_str(), win::RT_RCDATA)) {
        if (const void* Data = win::LockResource(win::LoadResource(Module, Res))) {
            Found.FileName = Resource;
            // Resource data has no terminating zero, so the length has to come from
            // SizeofResource.
            Found.Text.assign(static_cast<const char*>(Data), win::SizeofResource(Module, Res));
            Found.Tree = ParseForm(Found.Text, Found.FileName);
            return true;
        }
    }
    std::vector<fs::path> Candidates;
    std::error_code Ec;
    // With the error code form, a folder that cannot be listed gives no candidates instead of
    // throwing, and a failure part way keeps what was collected.
    for (fs::directory_iterator It(Folder(FileName), Ec), End; !Ec && It != End; It.increment(Ec))
        if (IsDescriptionFile(It->path())) Candidates.push_back(It->path());
    // Directory order is unspecified; sorting makes the same file win on each run when several
    // have a matching root.
    std::sort(Candidates.begin(), Candidates.end());
    // The first words of a description name its root's class; only a match is read whole.
    const std::regex Header(
        "^\\s*(?:\\xEF\\xBB\\xBF)?\\s*(?:object|inherited|inline)\\s+[^:\\s]+\\s*:\\s*([A-Za-z_]"
        "[A-Za-z0-9_]*)",
        std::regex::icase);
    for (const fs::path& P : Candidates) {
        std::string Head;
        std::smatch M;
        // The first 512 bytes are enough to look for the header, which spares reading and parsing
        // each unrelated form in the folder.
        if (!ReadFile(P, Head, 512) || !std::regex_search(Head, M, Header) ||
            !detail::SameTextAscii(M[1].str(), Ancestor))
            continue;
        Found.FileName = P.string();
        ReadFile(P, Found.Text);
        Found.Tree = ParseForm(Found.Text, Found.FileName);
        return true;
    }
    return false;
}

} // namespace

std::vector<TFormDescription> FindAncestors(const TFormObject& Tree, const std::string& FileName,
                                            win::HMODULE Module) {
    std::vector<TFormDescription> Chain;
    std::unordered_set<std::string> Seen;
    const TFormObject* Current = &Tree;
    std::string CurrentFile = FileName;
    while (Current->Kind == TBlockKind::Inherited) {
        const std::string ClassName = Current->ClassName;
        const TSourcePos At = Current->ClassPos;
        // Each class may be passed once. If A inherits from B and B from A, the second visit to A
        // throws instead of looping for ever. Names are compared in lower case because Pascal
        // ignores case.
        if (!Seen.insert(detail::LowerAscii(ClassName)).second)
            throw EReadError(CurrentFile, At.Line, At.Column,
                             "expected an ancestor, found " + ClassName + " inheriting from itself");
        std::string Ancestor;
        if (const TClassInfo* Info = GetClass(ClassName); Info && Info->Parent())
            Ancestor = Info->Parent()->Name();
        // A declaration in the unit beside the file overrides the registered parent when both are
        // known.
        if (const std::string Declared = DeclaredAncestor(ClassName, CurrentFile); !Declared.empty())
            Ancestor = Declared;
        if (Ancestor.empty())
            throw EReadError(CurrentFile, At.Line, At.Column,
                             "expected the ancestor of " + ClassName +
                                 ": it is no registered class, and no unit beside the file declares it");
        TFormDescription Found;
        if (!FindDescription(Ancestor, CurrentFile, Module, Found))
            throw EReadError(CurrentFile, At.Line, At.Column,
                             "expected the form description of " + Ancestor + ", the ancestor of " +
                                 ClassName + ", found none (no resource " + UpperAscii(Ancestor) +
                                 " and no description of that class beside the file)");
        // Inserting at the front puts ancestors first: for TForm3 built on TForm2 built on TForm1,
        // the chain is TForm1, TForm2.
        Chain.insert(Chain.begin(), std::move(Found));
        // The insertion moves the elements and may reallocate, so Current is taken anew from the
        // chain; the old pointer must not be used after it.
        Current = &Chain.front().Tree;
        // The next search starts beside the description just found. For one from a resource this
        // is the bare resource name, which means the current folder.
        CurrentFile = Chain.front().FileName;
    }
    return Chain;
}

} // namespace vcl
