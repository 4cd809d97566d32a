// SPDX-License-Identifier: MIT
// Modules and their resources. Each module (the program and every shared
// library) carries its own resource table, generated at build time by
// vantrel_add_resources (cmake/AddResources.cmake) and found at run time through
// one exported symbol per module, so nothing runs at start-up.
//
// A module handle (HINSTANCE / HMODULE) is the base address the module is
// loaded at, as on the platform.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {

using LANGID = WORD;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_FRENCH = 0x0C;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr LANGID MAKELANGID(WORD Primary, WORD Sub) {
    return static_cast<LANGID>((Sub << 10) | Primary);
}
inline constexpr WORD PRIMARYLANGID(LANGID Lang) {
    return Lang & 0x3FF;
}
inline constexpr WORD SUBLANGID(LANGID Lang) {
    return Lang >> 10;
}

/// Resource names are strings (case-insensitive) or 16-bit ids passed as a
/// pointer value below 0x10000, as on the platform.
inline const char* MAKEINTRESOURCE(WORD Id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(Id));
}
inline bool IS_INTRESOURCE(const char* Name) {
    return (reinterpret_cast<std::uintptr_t>(Name) >> 16) == 0;
}

/// Standard icons for LoadIcon(nullptr, ...).
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);

// ---- The table each module carries ------------------------------------------------

/// One resource. Name is nullptr for a resource named by Id.
struct VANTREL_API TResourceEntry {
    WORD Type;
    WORD Id;
    const char* Name;
    WORD Language;
    const std::uint8_t* Data;
    std::uint32_t Size;
};

constexpr std::uint32_t VANTREL_RESOURCE_TABLE_VERSION = 1;

struct VANTREL_API TResourceTable {
    std::uint32_t Version; // VANTREL_RESOURCE_TABLE_VERSION
    std::uint32_t Count;
    const TResourceEntry* Entries;
};

} // namespace win

// The symbol each module's generated table defines (and exports).
#define VANTREL_RESOURCE_SYMBOL vantrel_module_resources
extern "C" const win::TResourceTable* vantrel_module_resources();

namespace win {

// ---- Modules -------------------------------------------------------------------------

/// The module holding Address (code or data), nullptr if none does.
VANTREL_API HINSTANCE ModuleFromAddress(const void* Address);
/// nullptr: the program. Otherwise a loaded module by file name (with or
/// without its directory; a name without a version also finds the versioned
/// file, "libvantrel-vcl.so" finds libvantrel-vcl.so.1), nullptr when none matches.
VANTREL_API HMODULE GetModuleHandle(const char* ModuleName);
/// The module's path (the program: /proc/self/exe resolved). Returns the length
/// copied (without the NUL, cut to Size - 1), 0 for an unknown module.
VANTREL_API DWORD GetModuleFileName(HMODULE Module, char* Out, DWORD Size);
VANTREL_API std::string GetModuleFileName(HMODULE Module);
/// The module's table; nullptr when it carries none. Module nullptr: the program.
VANTREL_API const TResourceTable* GetModuleResourceTable(HMODULE Module);

// ---- Resources ------------------------------------------------------------------------

/// Language 0 (LANG_NEUTRAL) takes the first resource of that type and name,
/// whatever its language; otherwise an exact language, then a neutral one, then
/// any. nullptr when missing.
VANTREL_API HRSRC FindResource(HMODULE Module, const char* Name, WORD Type);
VANTREL_API HRSRC FindResourceEx(HMODULE Module, WORD Type, const char* Name, LANGID Language);
VANTREL_API HGLOBAL LoadResource(HMODULE Module, HRSRC Resource);
VANTREL_API const void* LockResource(HGLOBAL Data);
VANTREL_API DWORD SizeofResource(HMODULE Module, HRSRC Resource);
/// Resources are part of the module image: nothing to free.
inline BOOL FreeResource(HGLOBAL) {
    return TRUE;
}

struct VANTREL_API TResourceInfo {
    WORD Type = 0;
    std::string Name; // the string name, or "#<id>"
    WORD Id = 0;
    LANGID Language = 0;
    DWORD Size = 0;
};
/// Every resource of a module in table order (for a host that lists them).
VANTREL_API std::vector<TResourceInfo> EnumModuleResources(HMODULE Module);

/// A new bitmap from an RT_BITMAP resource; nullptr when missing or malformed
/// (never an exception). The caller owns it (DeleteObject).
VANTREL_API HBITMAP LoadBitmap(HINSTANCE Instance, const char* Name);

/// An icon from an RT_GROUP_ICON resource (the largest image of its group, 32 x 32
/// preferred), shared per module and name like the platform's: not to be
/// destroyed. Instance nullptr with IDI_APPLICATION: a built-in 32 x 32 icon.
/// nullptr when missing or malformed.
VANTREL_API HICON LoadIcon(HINSTANCE Instance, const char* Name);
/// The largest image of the icon group that fits MaxSize x MaxSize (the smallest
/// when none does), shared as LoadIcon's; for desktops that scale icons down.
VANTREL_API HICON LoadLargestIcon(HINSTANCE Instance, const char* Name, int MaxSize);
/// An icon's size and pixels (0x00RRGGBB; Mask true where transparent).
struct VANTREL_API TIconImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::vector<bool> Mask;
};
VANTREL_API bool GetIconImage(HICON Icon, TIconImage& Out);
VANTREL_API BOOL DrawIcon(HDC Dc, int X, int Y, HICON Icon);

} // namespace win
