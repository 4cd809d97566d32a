// SPDX-License-Identifier: MIT
#include "PackageReport.h"

#include "VersionInfo.h"

#include "vcl/FormWriter.h"
#include "vcl/Palette.h"
#include "win/Bitmap.h"
#include "win/Gdi.h"
#include "win/Png.h"
#include "win/Resources.h"

#include <span>

namespace host {

namespace {

// A type without a name here is shown as its number, so custom types still appear in the report.
std::string TypeName(win::WORD Type) {
    switch (Type) {
    case win::RT_CURSOR: return "RT_CURSOR";
    case win::RT_BITMAP: return "RT_BITMAP";
    case win::RT_ICON: return "RT_ICON";
    case win::RT_STRING: return "RT_STRING";
    case win::RT_RCDATA: return "RT_RCDATA";
    case win::RT_GROUP_CURSOR: return "RT_GROUP_CURSOR";
    case win::RT_GROUP_ICON: return "RT_GROUP_ICON";
    case win::RT_VERSION: return "RT_VERSION";
    default: return std::to_string(Type);
    }
}

// Returns a view of the module's own memory, not a copy, so it must not be used after the module
// is unloaded. A missing resource and one of size zero both give an empty span, and callers treat
// the two alike.
std::span<const std::uint8_t> ResourceBytes(win::HMODULE Module, win::WORD Type, const std::string& Name) {
    win::HRSRC R = win::FindResource(Module, Name.c_str(), Type);
    if (!R) return {};
    const auto* Data = static_cast<const std::uint8_t*>(win::LockResource(win::LoadResource(Module, R)));
    if (!Data) return {};
    return {Data, win::SizeofResource(Module, R)};
}

// The separator depends on S already having text, so it goes between items and not before the
// first.
std::string JoinOrNone(const std::vector<std::string>& Items) {
    std::string S;
    for (const std::string& I : Items)
        S += (S.empty() ? "" : ", ") + I;
    return S.empty() ? "(none)" : S;
}

} // namespace

std::string FormatPackageRecord(const vcl::TLoadedPackage& Package) {
    const vcl::TPackageRecord& R = Package.Record;
    std::vector<std::string> Units;
    for (const vcl::TPackageUnitInfo& U : R.Contains) {
        const std::string Flags = vcl::UnitFlagsText(U.Flags);
        // Flags are added only when there are some: a unit reads "Name" or "Name (flags)".
        Units.push_back(Flags.empty() ? U.Name : U.Name + " (" + Flags + ")");
    }
    std::string S = "package " + Package.FileName + "\n";
    // A real description is quoted, which keeps one that reads (none) apart from a missing one.
    S += "  description: " +
         (R.Description.empty() ? std::string("(none)") : vcl::QuoteString(R.Description)) + "\n";
    S += "  requires: " + JoinOrNone(R.Requires) + "\n";
    S += "  contains: " + JoinOrNone(Units) + "\n";
    S += "  flags: " + vcl::PackageFlagsText(R.Flags) + "\n";
    return S;
}

std::string FormatResources(const vcl::TLoadedPackage& Package) {
    std::string S;
    for (const win::TResourceInfo& Info : win::EnumModuleResources(Package.Module)) {
        S += "  resource " + TypeName(Info.Type) + " " + Info.Name + " " + std::to_string(Info.Language) +
             " " + std::to_string(Info.Size);
        // Bitmaps are decoded just to learn their dimensions, so a 16 by 16 image with 4 bits per
        // pixel ends in "16x16x4". A damaged one gets the reason on its line and the listing goes
        // on.
        if (Info.Type == win::RT_BITMAP) {
            win::TDib Dib;
            std::string Error;
            std::span<const std::uint8_t> Bytes = ResourceBytes(Package.Module, Info.Type, Info.Name);
            if (win::ReadBmp(Bytes, Dib, Error))
                S += " " + std::to_string(Dib.Width) + "x" + std::to_string(Dib.Height) + "x" +
                     std::to_string(Dib.BitsPerPixel);
            else
                S += " (unreadable: " + Error + ")";
        }
        S += "\n";
    }
    // Each resource adds a line, so S is empty only when the module has none.
    if (S.empty()) S = "  resources: (none)\n";
    return S;
}

std::string FormatVersionBlock(const vcl::TLoadedPackage& Package) {
    // "#1" is the text form of the numeric id 1, under which Windows modules keep their version
    // resource.
    std::span<const std::uint8_t> Bytes = ResourceBytes(Package.Module, win::RT_VERSION, "#1");
    if (Bytes.empty()) return "  version block: (none)\n";
    // An exception from ParseVersionInfo is not caught here; the caller has to handle it.
    return "  version block:\n" + FormatVersionInfo(ParseVersionInfo(Bytes), "    ");
}

std::string FormatPalette() {
    std::string S;
    for (const vcl::TPalettePage& Page : vcl::GetPalettePages()) {
        // A page without classes still gets its line, with nothing after the colon.
        S += Page.Name + ":";
        for (const vcl::TClassInfo* C : Page.Classes)
            S += " " + C->Name();
        S += "\n";
    }
    return S;
}

bool HasBitmapResource(const vcl::TLoadedPackage& Package, const std::string& Name) {
    // Looks only for the resource's presence and does not decode it, so SaveBitmapResource may
    // still fail after a true result.
    return win::FindResource(Package.Module, Name.c_str(), win::RT_BITMAP) != nullptr;
}

bool SaveBitmapResource(const vcl::TLoadedPackage& Package, const std::string& Name,
                        const std::string& PngPath, std::string& Error) {
    std::span<const std::uint8_t> Bytes = ResourceBytes(Package.Module, win::RT_BITMAP, Name);
    if (Bytes.empty()) {
        Error = Package.FileName + " has no bitmap resource " + Name;
        return false;
    }
    // From here on this function owns the bitmap and must release it with DeleteObject.
    win::HBITMAP Bitmap = win::LoadBitmapFromBmp(Bytes, &Error);
    if (!Bitmap) {
        // The right-hand side is built in full before the assignment, so the loader's reason in
        // Error survives inside the longer message.
        Error = "the bitmap " + Name + " of " + Package.FileName + " is unreadable: " + Error;
        return false;
    }
    const bool Ok = win::WritePng(PngPath, Bitmap, nullptr, Error);
    // Deleted before Ok is looked at, so the bitmap is released whether or not the file was
    // written.
    win::DeleteObject(Bitmap);
    if (!Ok) Error = "cannot write " + PngPath + ": " + Error;
    return Ok;
}

} // namespace host
