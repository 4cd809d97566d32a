// SPDX-License-Identifier: MIT
// Filters, masks and folder reading for the file dialogs.
#include "vcl/dialogs/FileList.h"

#include <algorithm>
#include <system_error>

namespace vcl {

namespace {

// Turns the text the file dialogs work with into data without touching a control. ParseFilter
// yields the masks that ReadFolder later hands to MatchesAnyMask to choose the files, and
// SplitTypedNames separates what the user typed. The functions share no state. Case is folded
// through Lower, for ASCII letters only, in matching as well as in sorting.
char Lower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// The parts are views into S, so its text must outlive them. Empty parts are kept, and an empty S
// gives one empty part.
std::vector<std::string_view> Split(std::string_view S, char Sep) {
    std::vector<std::string_view> Parts;
    for (;;) {
        std::size_t At = S.find(Sep);
        Parts.push_back(S.substr(0, At));
        if (At == std::string_view::npos) return Parts;
        S.remove_prefix(At + 1);
    }
}

std::string_view Trim(std::string_view S) {
    while (!S.empty() && S.front() == ' ')
        S.remove_prefix(1);
    while (!S.empty() && S.back() == ' ')
        S.remove_suffix(1);
    return S;
}

} // namespace

std::vector<TFileFilter> ParseFilter(std::string_view Filter) {
    std::vector<TFileFilter> Result;
    if (Filter.empty()) return Result;
    std::vector<std::string_view> Parts = Split(Filter, '|');
    // Parts alternate between description and masks: "Text|*.txt; *.md" gives one filter with the
    // masks *.txt and *.md, the spaces around them trimmed.
    for (std::size_t I = 0; I < Parts.size(); I += 2) {
        TFileFilter F;
        F.Description = std::string(Parts[I]);
        if (I + 1 < Parts.size())
            for (std::string_view M : Split(Parts[I + 1], ';'))
                if (!Trim(M).empty()) F.Masks.emplace_back(Trim(M));
        // "Text|" (a pair with an empty second half) at the very end is no choice.
        if (F.Description.empty() && F.Masks.empty()) continue;
        Result.push_back(std::move(F));
    }
    return Result;
}

bool MatchesMask(std::string_view Name, std::string_view Mask) {
    if (Mask == "*.*") return true;
    // Greedy match with one backtrack point: the last '*' seen.
    std::size_t N = 0, M = 0, StarM = std::string_view::npos, StarN = 0;
    while (N < Name.size()) {
        if (M < Mask.size() && (Mask[M] == '?' || Lower(Mask[M]) == Lower(Name[N]))) {
            ++N;
            ++M;
        } else if (M < Mask.size() && Mask[M] == '*') {
            StarM = M++;
            StarN = N;
        } else if (StarM != std::string_view::npos) {
            // After a mismatch the last '*' takes one more character and matching resumes behind
            // it. For a.b.txt against *.txt, the first dot fits but b does not match t, so the '*'
            // grows step by step from a to a.b.
            M = StarM + 1;
            N = ++StarN;
        } else {
            return false;
        }
    }
    // Any '*' left at the end of the mask may match nothing.
    while (M < Mask.size() && Mask[M] == '*')
        ++M;
    return M == Mask.size();
}

bool MatchesAnyMask(std::string_view Name, const std::vector<std::string>& Masks) {
    return Masks.empty() || std::any_of(Masks.begin(), Masks.end(),
                                        [&](const std::string& M) { return MatchesMask(Name, M); });
}

bool HasWildcards(std::string_view Name) {
    return Name.find_first_of("*?") != std::string_view::npos;
}

bool NameLess(std::string_view A, std::string_view B) {
    const bool Less = std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                                   [](char X, char Y) { return Lower(X) < Lower(Y); });
    const bool Greater = std::lexicographical_compare(B.begin(), B.end(), A.begin(), A.end(),
                                                      [](char X, char Y) { return Lower(X) < Lower(Y); });
    // Names equal apart from case fall back to their bytes, so "A" comes before "a".
    return Less || (!Greater && A < B);
}

TFolderListing ReadFolder(const std::filesystem::path& Folder, const std::vector<std::string>& Masks) {
    namespace fs = std::filesystem;
    TFolderListing L;
    std::error_code Ec;
    fs::directory_iterator It(Folder, Ec);
    // The error_code forms of the constructor and of increment end the loop instead of throwing.
    for (; !Ec && It != fs::directory_iterator(); It.increment(Ec)) {
        std::string Name = It->path().filename().string();
        if (Name.empty() || Name.front() == '.') continue;
        // A link counts as what it points to; a broken one as a file.
        std::error_code TypeEc;
        // TypeEc is separate from Ec, so an entry whose type cannot be read does not end the loop.
        // Masks filter files only.
        if (It->is_directory(TypeEc))
            L.Folders.push_back(std::move(Name));
        else if (MatchesAnyMask(Name, Masks))
            L.Files.push_back(std::move(Name));
    }
    if (Ec) {
        // A failure halfway also drops the names read so far, so a partial list is not shown as
        // complete.
        L = TFolderListing{};
        L.Error = "Cannot read the folder \"" + Folder.string() + "\": " + Ec.message() + ".";
        return L;
    }
    std::sort(L.Folders.begin(), L.Folders.end(), NameLess);
    std::sort(L.Files.begin(), L.Files.end(), NameLess);
    return L;
}

std::vector<std::string> SplitTypedNames(std::string_view Text, bool Multiple) {
    std::vector<std::string> Names;
    Text = Trim(Text);
    if (!Multiple || Text.find('"') == std::string_view::npos) {
        if (!Text.empty()) Names.emplace_back(Text);
        return Names;
    }
    for (;;) {
        std::size_t Open = Text.find('"');
        if (Open == std::string_view::npos) break;
        std::size_t Close = Text.find('"', Open + 1);
        // An unclosed quote takes the rest of the text, so "a.txt" "b.txt without its last quote
        // still gives both names.
        std::string_view Name =
            Text.substr(Open + 1, Close == std::string_view::npos ? Close : Close - Open - 1);
        if (!Trim(Name).empty()) Names.emplace_back(Trim(Name));
        if (Close == std::string_view::npos) break;
        Text.remove_prefix(Close + 1);
    }
    return Names;
}

} // namespace vcl
