// SPDX-License-Identifier: MIT
// Component packages: the record a package carries about itself, and loading a
// package into a host.
//
// A package is a shared library that exports two C functions: the record,
//
//   VCL_PACKAGE_INFO(pfDesignAndRun, ("toolbar97", "vcl"),
//                    ({"Vantrel", ufPackageUnit}, {"Vantrel", 0}, {"SysInit", ufImplicitUnit}))
//
// and `extern "C" void Register()`, which puts its classes on the palette
// (VCL_PACKAGE_EXPORT void Register() { RegisterComponents(...); }). Its
// description is the raw-data resource DESCRIPTION: UTF-16 text with a
// terminating zero, in the package's own resource table.
//
// A required package is named without "lib" and ".so": "vcl" is libvantrel-vcl.so
// (the runtime packages of this library carry a vantrel- prefix), "Foo" is libFoo.so.
#pragma once

#include "vcl/Exceptions.h"
#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

/// Package flags. A package is built for the designer only, for programs only,
/// or (neither bit) for both.
constexpr std::uint32_t pfNeverBuild = 0x00000001;
constexpr std::uint32_t pfDesignOnly = 0x00000002;
constexpr std::uint32_t pfRunOnly = 0x00000004;
constexpr std::uint32_t pfIgnoreDupUnits = 0x00000008;
/// What the module is; a package record must say pfPackageModule.
constexpr std::uint32_t pfModuleTypeMask = 0xC0000000;
constexpr std::uint32_t pfExeModule = 0x00000000;
constexpr std::uint32_t pfPackageModule = 0x40000000;
constexpr std::uint32_t pfLibraryModule = 0x80000000;
constexpr std::uint32_t pfDesignAndRun = pfPackageModule;
constexpr std::uint32_t pfKnownFlags =
    pfNeverBuild | pfDesignOnly | pfRunOnly | pfIgnoreDupUnits | pfModuleTypeMask;

/// Unit flags: what each contained module is.
constexpr std::uint8_t ufMainUnit = 0x01;     // the program's main module
constexpr std::uint8_t ufPackageUnit = 0x02;  // the package's own entry module
constexpr std::uint8_t ufWeakUnit = 0x04;     // packaged weakly: programs link their own copy
constexpr std::uint8_t ufOrgWeakUnit = 0x08;  // declared weak in its source
constexpr std::uint8_t ufImplicitUnit = 0x10; // pulled in without being listed (start-up code)
constexpr std::uint8_t ufKnownFlags = 0x1F;

struct VANTREL_API TPackageUnit {
    const char* Name;
    std::uint8_t Flags;
};

constexpr std::uint32_t PackageInfoMagic = 0x4B505456; // "VTPK"
constexpr std::uint32_t PackageInfoVersion = 1;

/// The record as the package exports it: plain constant data.
struct VANTREL_API TPackageInfo {
    std::uint32_t Magic;   // PackageInfoMagic
    std::uint32_t Version; // PackageInfoVersion
    std::uint32_t Flags;   // pf*
    std::uint32_t RequiresCount;
    const char* const* Requires; // in load order
    std::uint32_t ContainsCount;
    const TPackageUnit* Contains;
};

using TPackageInfoProc = const TPackageInfo* (*)();
using TRegisterProc = void (*)();

inline constexpr const char* PackageInfoSymbol = "VantrelPackageInfo";
inline constexpr const char* RegisterSymbol = "Register";

#define VCL_PACKAGE_EXPORT extern "C" __attribute__((visibility("default")))

// Defines the package's record function. Requires_ and Contains_ are
// parenthesised lists: ("toolbar97", "vcl") and ({"Name", flags}, ...).
#define VCL_PACKAGE_INFO(Flags_, Requires_, Contains_)                                                       \
    VCL_PACKAGE_EXPORT const ::vcl::TPackageInfo* VantrelPackageInfo() {                                     \
        static const char* const Requires[] = {VCL_PACKAGE_UNPAREN_ Requires_};                              \
        static const ::vcl::TPackageUnit Contains[] = {VCL_PACKAGE_UNPAREN_ Contains_};                      \
        static const ::vcl::TPackageInfo Info = {::vcl::PackageInfoMagic,                                    \
                                                 ::vcl::PackageInfoVersion,                                  \
                                                 Flags_,                                                     \
                                                 sizeof(Requires) / sizeof(Requires[0]),                     \
                                                 Requires,                                                   \
                                                 sizeof(Contains) / sizeof(Contains[0]),                     \
                                                 Contains};                                                  \
        return &Info;                                                                                        \
    }
#define VCL_PACKAGE_UNPAREN_(...) __VA_ARGS__

/// A package that cannot be loaded, or whose record is missing or malformed.
class VANTREL_API EPackageError : public Exception {
public:
    using Exception::Exception;
};

/// The record read back, checked and copied.
struct VANTREL_API TPackageUnitInfo {
    std::string Name;
    std::uint8_t Flags = 0;
};
struct VANTREL_API TPackageRecord {
    std::string Description; // from the DESCRIPTION resource; empty when it has none
    std::uint32_t Flags = 0;
    std::vector<std::string> Requires;
    std::vector<TPackageUnitInfo> Contains;
};

/// Copies and checks a record: magic and version, known flags, a package module
/// that is not both design-only and run-only, named required packages, and
/// contained units with names and known flags, exactly one of them the
/// package's own unit. Throws EPackageError saying what is wrong.
VANTREL_API TPackageRecord CheckPackageInfo(const TPackageInfo* Info);

/// "design and run time", "design time only", "run time only", then the other
/// flags by name: "never build", "ignore duplicate units".
VANTREL_API std::string PackageFlagsText(std::uint32_t Flags);
/// "package unit", "implicit", ... joined with ", "; empty for none.
VANTREL_API std::string UnitFlagsText(std::uint8_t Flags);

/// The description resource of a module as UTF-8; empty when it carries none.
/// Throws EPackageError for a DESCRIPTION that is not UTF-16 text ending in a zero.
VANTREL_API std::string GetPackageDescription(win::HMODULE Module);

struct VANTREL_API TLoadedPackage {
    std::string FileName;
    void* Handle = nullptr;           // from dlopen; never closed, as classes stay registered
    win::HMODULE Module = nullptr;    // the module's base, for its resources
    TRegisterProc Register = nullptr; // nullptr for a run-only package without one
    TPackageRecord Record;
};

/// Loads a package, reads and checks its record, and checks that each required
/// package is loaded (with the package, as its dependency). Does not call
/// Register. Throws EPackageError "<file>: <why>" for a file that cannot be
/// loaded, a library without a record of its own, a bad record, a missing
/// required package, or a package for the designer without Register.
VANTREL_API TLoadedPackage LoadPackage(const std::string& FileName);

} // namespace vcl
