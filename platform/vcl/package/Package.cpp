// SPDX-License-Identifier: MIT
// Package records and loading packages into a host.
#include "vcl/Package.h"

#include "vcl/FormParser.h"
#include "win/Resources.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>

namespace vcl {

namespace {

// Loads a package library into the process, checks the record it exports and returns its handles,
// record and registration procedure. LoadPackage opens the module first, since the record is read
// by calling a function inside it, then hands the result to CheckPackageInfo, which copies it into
// strings and vectors of the host. The checks report a bad record by throwing EPackageError, and
// LoadPackage throws it again with the file name in front. The registration procedure is looked up
// but not called here.
[[noreturn]] void Refuse(const std::string& Why) {
    throw EPackageError(Why);
}

// Copies a name out of the package's record after refusing null, empty and over 255 bytes.
// Messages count from 1, so index 0 is reported as number 1.
std::string SafeName(const char* Name, const char* What, std::uint32_t Index) {
    if (!Name || !*Name) Refuse(std::string(What) + " " + std::to_string(Index + 1) + " has no name");
    std::string S(Name);
    if (S.size() > 255) Refuse(std::string(What) + " " + std::to_string(Index + 1) + " has a name too long");
    return S;
}

// UTF-16LE code units up to (not including) the first zero, as UTF-8.
std::string Utf16ToUtf8(const std::uint8_t* Data, std::size_t Size) {
    if (Size % 2 != 0) Refuse("the description is not UTF-16 text");
    std::string Out;
    const std::size_t Units = Size / 2;
    // Builds each unit from two bytes, low byte first, so neither the host's byte order nor the
    // alignment of the data matters.
    auto Unit = [&](std::size_t I) { return static_cast<char32_t>(Data[2 * I] | (Data[2 * I + 1] << 8)); };
    for (std::size_t I = 0; I < Units; ++I) {
        char32_t C = Unit(I);
        if (C == 0) return Out;
        if (C >= 0xD800 && C <= 0xDBFF) {
            if (I + 1 >= Units || Unit(I + 1) < 0xDC00 || Unit(I + 1) > 0xDFFF)
                Refuse("the description holds a broken surrogate pair");
            C = 0x10000 + ((C - 0xD800) << 10) + (Unit(I + 1) - 0xDC00);
            ++I;
        } else if (C >= 0xDC00 && C <= 0xDFFF) {
            Refuse("the description holds a broken surrogate pair");
        }
        detail::AppendUtf8(Out, C);
    }
    // Reached when the data ends before a zero unit, which includes data of size 0.
    Refuse("the description has no terminating zero");
}

} // namespace

// Turns the raw record into one the host owns, or throws at the first rule it breaks. The
// description is not part of the raw record; LoadPackage adds it afterwards.
TPackageRecord CheckPackageInfo(const TPackageInfo* Info) {
    if (!Info) Refuse("the package record is missing");
    // Magic and version come before the other fields, whose meaning depends on them.
    if (Info->Magic != PackageInfoMagic) Refuse("the package record is not one this host can read");
    if (Info->Version != PackageInfoVersion)
        Refuse("the package record has version " + std::to_string(Info->Version) + ", this host reads " +
               std::to_string(PackageInfoVersion));
    if (Info->Flags & ~pfKnownFlags) Refuse("the package record has unknown flags");
    if ((Info->Flags & pfModuleTypeMask) != pfPackageModule) Refuse("the module is not marked as a package");
    if ((Info->Flags & pfDesignOnly) && (Info->Flags & pfRunOnly))
        Refuse("the package is marked both design-only and run-only");
    // The counts are limited before the loops use them as bounds; 1024 and 65536 themselves still
    // pass.
    if (Info->RequiresCount > 1024 || Info->ContainsCount > 65536) Refuse("the package record is too large");
    // A null list is accepted only with a count of zero.
    if ((Info->RequiresCount && !Info->Requires) || (Info->ContainsCount && !Info->Contains))
        Refuse("the package record lacks its lists");

    TPackageRecord R;
    R.Flags = Info->Flags;
    for (std::uint32_t I = 0; I < Info->RequiresCount; ++I)
        R.Requires.push_back(SafeName(Info->Requires[I], "required package", I));
    int PackageUnits = 0;
    for (std::uint32_t I = 0; I < Info->ContainsCount; ++I) {
        const TPackageUnit& U = Info->Contains[I];
        std::string Name = SafeName(U.Name, "contained unit", I);
        if (U.Flags & ~ufKnownFlags) Refuse("contained unit " + Name + " has unknown flags");
        if (U.Flags & ufPackageUnit) ++PackageUnits;
        R.Contains.push_back({std::move(Name), U.Flags});
    }
    // Counted over the whole list, so both a record without a package unit and one with two are
    // refused.
    if (PackageUnits != 1)
        Refuse("the package record names " + std::to_string(PackageUnits) +
               " package units; a package has exactly one");
    return R;
}

// Design-only is tested first and would win if both bits were set, but CheckPackageInfo refuses
// that pair.
std::string PackageFlagsText(std::uint32_t Flags) {
    std::string S = (Flags & pfDesignOnly) ? "design time only"
                    : (Flags & pfRunOnly)  ? "run time only"
                                           : "design and run time";
    if (Flags & pfNeverBuild) S += ", never build";
    if (Flags & pfIgnoreDupUnits) S += ", ignore duplicate units";
    return S;
}

// Joins the names of the set bits in table order: ufMainUnit with ufPackageUnit gives "main unit,
// package unit". No known bit gives an empty text.
std::string UnitFlagsText(std::uint8_t Flags) {
    static const std::pair<std::uint8_t, const char*> Names[] = {{ufMainUnit, "main unit"},
                                                                 {ufPackageUnit, "package unit"},
                                                                 {ufWeakUnit, "weak"},
                                                                 {ufOrgWeakUnit, "originally weak"},
                                                                 {ufImplicitUnit, "implicit"}};
    std::string S;
    for (const auto& [Bit, Name] : Names)
        if (Flags & Bit) S += (S.empty() ? "" : ", ") + std::string(Name);
    return S;
}

// A package without the resource simply has an empty description, while one whose text is
// malformed throws EPackageError.
std::string GetPackageDescription(win::HMODULE Module) {
    win::HRSRC R = win::FindResource(Module, "DESCRIPTION", win::RT_RCDATA);
    if (!R) return {};
    const auto* Data = static_cast<const std::uint8_t*>(win::LockResource(win::LoadResource(Module, R)));
    const win::DWORD Size = win::SizeofResource(Module, R);
    if (!Data) return {};
    return Utf16ToUtf8(Data, Size);
}

TLoadedPackage LoadPackage(const std::string& FileName) {
    TLoadedPackage P;
    P.FileName = FileName;
    auto Fail = [&](const std::string& Why) -> void { throw EPackageError(FileName + ": " + Why); };

    std::error_code Ec;
    // The error code overload does not throw, so a path that cannot be examined also ends as "no
    // such file".
    if (!std::filesystem::exists(FileName, Ec)) Fail("no such file");
    if (std::filesystem::is_directory(FileName, Ec)) Fail("is a directory, not a package");
    // A bare name would be looked up on the library path instead of here.
    std::string Path = FileName.find('/') == std::string::npos ? "./" + FileName : FileName;
    // Clears any older error, so that the text read after a failed dlopen belongs to this call.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call, and RTLD_LOCAL
    // keeps the package's symbols from resolving references in libraries loaded later.
    P.Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!P.Handle) {
        const char* Why = dlerror();
        Fail(std::string("cannot be loaded: ") + (Why ? Why : "unknown error"));
    }
    // The loader's own name for the module is used for the lookup, since it may differ from the
    // path passed in.
    link_map* Map = nullptr;
    if (dlinfo(P.Handle, RTLD_DI_LINKMAP, &Map) != 0 || !Map || !Map->l_name)
        Fail("cannot find the loaded module");
    P.Module = win::GetModuleHandle(Map->l_name);
    if (!P.Module) Fail("cannot find the loaded module");

    // A lookup through the handle also searches the package's dependencies:
    // only symbols inside the package itself count.
    auto OwnSymbol = [&](const char* Name) -> void* {
        void* Sym = dlsym(P.Handle, Name);
        return Sym && win::ModuleFromAddress(Sym) == P.Module ? Sym : nullptr;
    };
    void* InfoSym = OwnSymbol(PackageInfoSymbol);
    if (!InfoSym) Fail("is not a package: it has no package record (" + std::string(PackageInfoSymbol) + ")");
    // The checks know nothing of the file, so their message is caught and passed to Fail, which
    // puts the file name before it.
    try {
        P.Record = CheckPackageInfo(reinterpret_cast<TPackageInfoProc>(InfoSym)());
        P.Record.Description = GetPackageDescription(P.Module);
    } catch (const EPackageError& E) {
        Fail(E.what());
    }
    for (const std::string& Required : P.Record.Requires) {
        // Our own runtime packages carry a vantrel- prefix in their file names so
        // that "vcl" does not stand alone in a shared library folder; any other
        // package is lib<name>.so.
        const std::string Ours = "libvantrel-" + Required + ".so";
        const std::string Lib = "lib" + Required + ".so";
        // A required package must already be in the process at this point; this loop only looks
        // for it and loads nothing.
        if (!win::GetModuleHandle(Ours.c_str()) && !win::GetModuleHandle(Lib.c_str()))
            Fail("requires the package " + Required + " (" + Ours + " or " + Lib + "), which is not loaded");
    }
    // Register may stay null for a run-only package, so callers must test it before calling.
    P.Register = reinterpret_cast<TRegisterProc>(OwnSymbol(RegisterSymbol));
    if (!P.Register && !(P.Record.Flags & pfRunOnly))
        Fail("has no " + std::string(RegisterSymbol) + " procedure, yet it is not a run-only package");
    return P;
}

} // namespace vcl
