// SPDX-License-Identifier: MIT
// The class reference: a page per registered class, made from the class
// registry itself, so that names, types, defaults and stored order can never
// drift from what the form reader and writer use.
#pragma once

#include <ostream>
#include <string>

namespace host {

struct TReferenceOptions {
    std::string OutDir;     // index.md, one CLASS.md per class and its pictures
    std::string HeaderRoot; // the installed header tree (include/), for each class's include line
    std::string Lines;      // "Name: line" or "TClass.Name: line" descriptions of properties
};

// Writes the pages of every registered class on the running backend (headless
// for pictures). Returns false with the reason on Err; missing descriptions are
// listed on Err but do not fail.
bool WriteReference(const TReferenceOptions& Options, std::ostream& Err);

} // namespace host
