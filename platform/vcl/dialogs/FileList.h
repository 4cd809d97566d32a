// SPDX-License-Identifier: MIT
// What the file dialogs show, without any window: the filter string split into
// its choices, name masks, and a folder read into sorted folder and file names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// One choice of a dialog's Filter: "Form descriptions (*.vfm)|*.vfm" gives the
// description and the masks of its second half (split at ';').
struct TFileFilter {
    std::string Description;
    std::vector<std::string> Masks;
};

// "Text (*.txt)|*.txt|All files (*.*)|*.*" into its pairs. A trailing description
// without masks matches everything; an empty filter string gives no choices.
std::vector<TFileFilter> ParseFilter(std::string_view Filter);

// Case-insensitive match of a whole name against a mask of '*' (any run) and
// '?' (one character). "*.*" matches every name, also one without a dot.
bool MatchesMask(std::string_view Name, std::string_view Mask);
// True for an empty mask list.
bool MatchesAnyMask(std::string_view Name, const std::vector<std::string>& Masks);
bool HasWildcards(std::string_view Name);

// A folder's entries: the folders and the files matching the masks, each
// sorted by name ignoring case, names starting with '.' left out. Error holds
// why the folder could not be read (the lists are empty then).
struct TFolderListing {
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
    std::string Error;
};
TFolderListing ReadFolder(const std::filesystem::path& Folder, const std::vector<std::string>& Masks);

// Name order of the lists: ignoring case, then by bytes so the order is total.
bool NameLess(std::string_view A, std::string_view B);

// The names typed into a dialog's name field: one name, or with Multiple a
// list of double-quoted names ("a.vfm" "b.vfm"); text outside quotes counts
// as one name when there are no quotes at all.
std::vector<std::string> SplitTypedNames(std::string_view Text, bool Multiple);

} // namespace vcl
