// SPDX-License-Identifier: MIT
// _NET_WM_STATE_MODAL on the X11 window of a modal form, so that the window
// manager keeps it above its owner and can show it as modal. Xlib is reached
// through the library SDL loaded; SDL_syswm.h gives its types.
#include "win/backend/sdl/SdlInternal.h"

// Last: it brings Xlib and its macros.
#include <SDL_syswm.h>

#include <cstring>
#include <dlfcn.h>
#include <vector>

namespace win {

namespace {

struct TModalXlib {
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&XChangeProperty) ChangeProperty = nullptr;
    decltype(&XFree) Free = nullptr;
    bool Ok = false;
};

const TModalXlib& Xlib() {
    static const TModalXlib x = [] {
        TModalXlib t;
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return t;
        t.InternAtom = reinterpret_cast<decltype(t.InternAtom)>(dlsym(lib, "XInternAtom"));
        t.GetWindowProperty =
            reinterpret_cast<decltype(t.GetWindowProperty)>(dlsym(lib, "XGetWindowProperty"));
        t.ChangeProperty = reinterpret_cast<decltype(t.ChangeProperty)>(dlsym(lib, "XChangeProperty"));
        t.Free = reinterpret_cast<decltype(t.Free)>(dlsym(lib, "XFree"));
        t.Ok = t.InternAtom && t.GetWindowProperty && t.ChangeProperty && t.Free;
        return t;
    }();
    return x;
}

} // namespace

void SetModalState(SDL_Window* Twin, bool Modal) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!Twin || !Sdl.GetWindowWMInfo(Twin, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const TModalXlib& x = Xlib();
    if (!x.Ok) return;
    Display* dpy = info.info.x11.display;
    const Window wnd = info.info.x11.window;
    const Atom state = x.InternAtom(dpy, "_NET_WM_STATE", False);
    const Atom modal = x.InternAtom(dpy, "_NET_WM_STATE_MODAL", False);
    // The window is about to be mapped: its own property is what the window
    // manager reads then. The other states SDL set stay.
    std::vector<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.GetWindowProperty(dpy, wnd, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* list = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (list[i] != modal) atoms.push_back(list[i]);
        }
        x.Free(data);
    }
    if (Modal) atoms.push_back(modal);
    x.ChangeProperty(dpy, wnd, state, XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

} // namespace win
