// SPDX-License-Identifier: MIT
// What the host prints about loaded packages: the record, the resources, the
// version block and the palette.
#pragma once

#include "vcl/Package.h"

#include <string>

namespace host {

// "package FILE" and the record, indented.
std::string FormatPackageRecord(const vcl::TLoadedPackage& Package);
// One "resource TYPE NAME LANGUAGE SIZE [WxHxBPP]" line per resource.
std::string FormatResources(const vcl::TLoadedPackage& Package);
// The version block, or "version block: (none)". Throws EVersionError for a
// malformed one.
std::string FormatVersionBlock(const vcl::TLoadedPackage& Package);
// One "Page: Class1 Class2" line per palette page.
std::string FormatPalette();

// Writes the package's bitmap resource Name to a PNG file. False with a reason
// when the package has no such bitmap or it cannot be written.
bool SaveBitmapResource(const vcl::TLoadedPackage& Package, const std::string& Name,
                        const std::string& PngPath, std::string& Error);
bool HasBitmapResource(const vcl::TLoadedPackage& Package, const std::string& Name);

} // namespace host
