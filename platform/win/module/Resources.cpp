// SPDX-License-Identifier: MIT
// Modules and the resource tables they carry.
//
// A module finds its table through the one symbol every generated table
// exports. The symbol is looked up in the module's own dynamic scope (the
// program: the global scope) and accepted only if it lies inside that very
// module, since a lookup through a library handle also searches what the
// library depends on.
#include "win/Resources.h"
#include "win/Ascii.h"
#include "win/Bitmap.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <string_view>

namespace win {

namespace {

// Finds resources by type, name and language in the table a loaded module carries, and hands them
// out as handles that are really pointers into that table. An HRSRC is the address of an entry and
// an HGLOBAL the address of its data, so nothing is copied and nothing needs freeing. Searches and
// handle checks get the table from GetModuleResourceTable, which remembers the answer for each
// loaded module. A module handle is the module's load address, which lets dladdr turn an address
// inside a module into its handle.
constexpr const char* TableSymbol = "vantrel_module_resources";

HINSTANCE BaseOf(const void* Address) {
    Dl_info info{};
    if (!Address || dladdr(Address, &info) == 0 || !info.dli_fbase) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

HINSTANCE ProgramModule() {
    // The program headers lie inside the executable's first loaded segment.
    static HINSTANCE program = BaseOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
    return program;
}

std::string ProgramPath() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so its return value is the only measure of the length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string LibraryPath(HMODULE Module) {
    Dl_info info{};
    // Module must be the load address itself; an address somewhere inside a module is turned down.
    if (!Module || dladdr(Module, &info) == 0 || info.dli_fbase != Module || !info.dli_fname) return {};
    return info.dli_fname;
}

using TTableFn = const TResourceTable* (*)();

const TResourceTable* LookUpTable(HMODULE Module) {
    const bool program = Module == ProgramModule();
    void* handle = program ? dlopen(nullptr, RTLD_NOW) : nullptr;
    if (!program) {
        std::string path = LibraryPath(Module);
        if (path.empty()) return nullptr;
        // RTLD_NOLOAD yields a handle only if the library is already loaded, so asking for
        // resources never loads one.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    }
    if (!handle) return nullptr;
    void* sym = dlsym(handle, TableSymbol);
    // Gives back just the reference taken by dlopen above. The module stays loaded through its
    // earlier references, so sym can still be used.
    dlclose(handle);
    if (!sym || BaseOf(sym) != Module) return nullptr;
    const TResourceTable* table = reinterpret_cast<TTableFn>(sym)();
    // The version is checked before the other fields are relied on. A table with no entries may
    // have a null Entries.
    if (!table || table->Version != VANTREL_RESOURCE_TABLE_VERSION || (table->Count && !table->Entries))
        return nullptr;
    return table;
}

// "#123" names the resource with id 123, as on the platform.
bool NameMatches(const TResourceEntry& E, const char* Name) {
    if (IS_INTRESOURCE(Name))
        return !E.Name && E.Id == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(Name));
    // At most five digits are read as a number. "#70000" is then above 0xFFFF and matches nothing,
    // while "#123456" is compared as an ordinary name.
    if (Name[0] == '#' && Name[1] && std::strspn(Name + 1, "0123456789") == std::strlen(Name + 1) &&
        std::strlen(Name + 1) <= 5) {
        const long id = std::strtol(Name + 1, nullptr, 10);
        return !E.Name && id <= 0xFFFF && E.Id == id;
    }
    return E.Name && SameAsciiText(E.Name, Name);
}

// The handle is compared with the address of each entry and not read through until one matches, so
// a handle from another module gives null.
const TResourceEntry* ValidEntry(HMODULE Module, HRSRC Resource) {
    const TResourceTable* t = GetModuleResourceTable(Module);
    if (!t || !Resource) return nullptr;
    auto* e = reinterpret_cast<const TResourceEntry*>(Resource);
    for (std::uint32_t i = 0; i < t->Count; ++i)
        if (&t->Entries[i] == e) return e;
    return nullptr;
}

} // namespace

HINSTANCE ModuleFromAddress(const void* Address) {
    return BaseOf(Address);
}

namespace {

// Whether File is Name with a version after it: libvantrel-vcl.so.1 or libvantrel-vcl.so.1.0.0
// for libvantrel-vcl.so.
bool IsVersionOf(std::string_view File, std::string_view Name) {
    // At least two characters must follow the name, a dot and a digit.
    if (File.size() <= Name.size() + 1 || File.substr(0, Name.size()) != Name) return false;
    std::string_view Version = File.substr(Name.size());
    for (std::size_t I = 0; I < Version.size(); ++I) {
        const bool Dot = Version[I] == '.';
        if (!Dot && (Version[I] < '0' || Version[I] > '9')) return false;
        // Each dot needs a digit after it, which rules out endings such as ".1." and ".1..2".
        if (Dot && (I + 1 == Version.size() || Version[I + 1] == '.')) return false;
    }
    // Digits directly after the name pass the loop, so the leading dot is required here: ".so12"
    // is not a version of ".so".
    return Version[0] == '.';
}

} // namespace

HMODULE GetModuleHandle(const char* ModuleName) {
    if (!ModuleName) return ProgramModule();
    struct TSearch {
        std::string_view Name;
        const void* Found;
    } search{ModuleName, nullptr};
    dl_iterate_phdr(
        [](dl_phdr_info* Info, size_t, void* Data) -> int {
            auto* s = static_cast<TSearch*>(Data);
            std::string_view path = Info->dlpi_name ? Info->dlpi_name : "";
            // The program itself is listed with an empty name, so it is reached by a null
            // ModuleName and not by this search.
            if (path.empty()) return 0;
            std::string_view base =
                path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
            // Name may be a full path, a bare file name, or a file name without its version. The
            // first match in the order of the walk wins, as returning 1 ends it.
            if (path != s->Name && base != s->Name && !IsVersionOf(base, s->Name)) return 0;
            for (int i = 0; i < Info->dlpi_phnum; ++i)
                if (Info->dlpi_phdr[i].p_type == PT_LOAD) {
                    // Any address inside the module will do, since BaseOf turns it into the
                    // handle; the start of the first loaded segment is such an address.
                    s->Found = reinterpret_cast<const void*>(Info->dlpi_addr + Info->dlpi_phdr[i].p_vaddr);
                    return 1;
                }
            return 0;
        },
        &search);
    return BaseOf(search.Found);
}

std::string GetModuleFileName(HMODULE Module) {
    if (!Module || Module == ProgramModule()) return ProgramPath();
    return LibraryPath(Module);
}

DWORD GetModuleFileName(HMODULE Module, char* Out, DWORD Size) {
    if (!Out || Size == 0) return 0;
    std::string path = GetModuleFileName(Module);
    if (path.empty()) {
        Out[0] = '\0';
        return 0;
    }
    // Room is kept for the terminator, and a longer path is cut: "/a/bcd" with Size 5 gives "/a/b"
    // and returns 4.
    const std::size_t n = std::min<std::size_t>(path.size(), Size - 1);
    std::memcpy(Out, path.data(), n);
    Out[n] = '\0';
    return static_cast<DWORD>(n);
}

const TResourceTable* GetModuleResourceTable(HMODULE Module) {
    if (!Module) Module = ProgramModule();
    static std::map<HMODULE, const TResourceTable*> cache;
    auto it = cache.find(Module);
    // A remembered null is an answer too: the module is loaded but has no usable table, and the
    // lookup is not repeated.
    if (it != cache.end()) return it->second;
    const TResourceTable* t = LookUpTable(Module);
    // Only modules that are really loaded are remembered; an unknown address
    // may become a module later.
    if (t || !GetModuleFileName(Module).empty()) cache.emplace(Module, t);
    return t;
}

HRSRC FindResourceEx(HMODULE Module, WORD Type, const char* Name, LANGID Language) {
    if (!Name) return nullptr;
    const TResourceTable* t = GetModuleResourceTable(Module);
    if (!t) return nullptr;
    const TResourceEntry* exact = nullptr;
    const TResourceEntry* neutral = nullptr;
    const TResourceEntry* any = nullptr;
    for (std::uint32_t i = 0; i < t->Count; ++i) {
        const TResourceEntry& e = t->Entries[i];
        if (e.Type != Type || !NameMatches(e, Name)) continue;
        if (!any) any = &e;
        if (Language != LANG_NEUTRAL && e.Language == Language && !exact) exact = &e;
        // Only the primary language is compared, so a neutral entry counts whatever its
        // sublanguage.
        if (PRIMARYLANGID(e.Language) == LANG_NEUTRAL && !neutral) neutral = &e;
    }
    // A neutral request takes the first match of any language. Otherwise the exact language comes
    // first, then a neutral entry, then the first match. With German and neutral entries in that
    // order, asking for French gives the neutral one, and asking for neutral gives the German one.
    const TResourceEntry* found = Language == LANG_NEUTRAL ? any : exact ? exact : neutral ? neutral : any;
    return reinterpret_cast<HRSRC>(const_cast<TResourceEntry*>(found));
}

HRSRC FindResource(HMODULE Module, const char* Name, WORD Type) {
    return FindResourceEx(Module, Type, Name, LANG_NEUTRAL);
}

HGLOBAL LoadResource(HMODULE Module, HRSRC Resource) {
    const TResourceEntry* e = ValidEntry(Module, Resource);
    if (!e) return nullptr;
    return reinterpret_cast<HGLOBAL>(const_cast<std::uint8_t*>(e->Data));
}

// The data already lies in the module's memory, so locking has nothing to do and needs no matching
// unlock.
const void* LockResource(HGLOBAL Data) {
    return Data;
}

DWORD SizeofResource(HMODULE Module, HRSRC Resource) {
    const TResourceEntry* e = ValidEntry(Module, Resource);
    // Zero stands for an invalid handle as well as for an empty resource.
    return e ? e->Size : 0;
}

std::vector<TResourceInfo> EnumModuleResources(HMODULE Module) {
    std::vector<TResourceInfo> out;
    const TResourceTable* t = GetModuleResourceTable(Module);
    if (!t) return out;
    for (std::uint32_t i = 0; i < t->Count; ++i) {
        const TResourceEntry& e = t->Entries[i];
        TResourceInfo info;
        info.Type = e.Type;
        info.Id = e.Name ? 0 : e.Id;
        if (e.Name) {
            info.Name = e.Name;
        } else {
            // The "#" form can be passed back to FindResource as a name, since an id has at most
            // five digits.
            info.Name = "#";
            info.Name += std::to_string(e.Id);
        }
        info.Language = e.Language;
        info.Size = e.Size;
        out.push_back(std::move(info));
    }
    return out;
}

HBITMAP LoadBitmap(HINSTANCE Instance, const char* Name) {
    if (!Instance) return nullptr; // the platform's predefined bitmaps are not provided
    HRSRC r = FindResource(Instance, Name, RT_BITMAP);
    if (!r) return nullptr;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(Instance, r)));
    const DWORD size = SizeofResource(Instance, r);
    // A failed LoadResource comes through LockResource as null, so this one test covers both
    // calls.
    if (!data) return nullptr;
    return LoadBitmapFromBmp(std::span<const std::uint8_t>(data, size));
}

} // namespace win
