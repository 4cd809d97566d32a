// SPDX-License-Identifier: MIT
// Writing a user's file so that no failure can destroy what was there: the
// new text goes to a temporary file beside the target, is flushed to the disk
// and renamed over it. A full disk, a file-size limit or a crash part way
// leaves the old file exactly as it was.
#pragma once

#include "win/Export.h"

#include <string>
#include <string_view>

namespace win {

struct TFileWriteOptions {
    /// Permissions of a file that did not exist yet (the umask applies); a file
    /// that is replaced keeps its own permissions and, where allowed, owner.
    unsigned NewFileMode = 0666;
};

/// Replaces the file Path with Data in one step. A symbolic link is followed,
/// so the link stays and the file it names (created if the link dangles) is
/// replaced. Returns false, with "Path: cause" in Error, when the target is a
/// folder or not a regular file, when its folder cannot take a new file, or on
/// any write, flush or rename failure; the old file is then untouched and no
/// temporary file is left behind.
VANTREL_API bool WriteFileAtomic(const std::string& Path, std::string_view Data, std::string& Error,
                                 const TFileWriteOptions& Options = {});

/// Why Path cannot be opened as a file for reading ("is a folder", "is not a
/// regular file", or the system's reason), or "" when it can be tried.
VANTREL_API std::string FileOpenProblem(const std::string& Path);

} // namespace win
