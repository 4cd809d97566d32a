// SPDX-License-Identifier: MIT
// Loading SDL on first use; see SdlApi.h.
#include "win/backend/sdl/SdlApi.h"

#include <cstdlib>
#include <dlfcn.h>

namespace win {

// Fills the table of SDL functions from a library opened at run time. LoadSdl picks the library
// and returns early once the shared table is filled. OpenSdlLibrary resolves into a local table
// and copies it out only when every symbol was found, so a half-filled table never reaches the
// caller.
TSdlApi Sdl;

bool OpenSdlLibrary(const char* File, TSdlApi& Out, std::string& Error) {
    void* lib = dlopen(File, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        Error = std::string("cannot load ") + File + (why ? std::string(": ") + why : std::string());
        return false;
    }
    TSdlApi api;
    const char* missing = nullptr;
#define VANTREL_SDL_LOOKUP(Name)                                                                             \
    if (!missing) {                                                                                          \
        api.Name = reinterpret_cast<decltype(api.Name)>(dlsym(lib, "SDL_" #Name));                           \
        if (!api.Name) missing = "SDL_" #Name;                                                               \
    }
    // Lookups stop at the first failure, so the error names the first absent function.
    VANTREL_SDL_FUNCTIONS(VANTREL_SDL_LOOKUP)
#undef VANTREL_SDL_LOOKUP
    if (!missing) {
        api.GetWindowWMInfo =
            reinterpret_cast<decltype(api.GetWindowWMInfo)>(dlsym(lib, "SDL_GetWindowWMInfo"));
        if (!api.GetWindowWMInfo) missing = "SDL_GetWindowWMInfo";
    }
    if (missing) {
        // Too old an SDL, or not SDL at all: nothing of it is used.
        dlclose(lib);
        Error = std::string(File) + " has no " + missing;
        return false;
    }
    Out = api;
    return true;
}

bool LoadSdl(std::string& Error) {
    // The table is assigned whole, so one non-null entry proves that all are set.
    if (Sdl.GetError) return true;
    const char* env = std::getenv("VANTREL_SDL_LIBRARY");
    return OpenSdlLibrary(env && *env ? env : SdlLibraryName, Sdl, Error);
}

} // namespace win
