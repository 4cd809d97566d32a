// Does the desktop draw title bars and frames? On X11 only a running window
// manager does (a bare X server, such as the one the display test starts,
// shows windows as they are); Wayland compositors always do.
#include "win/sdl/SdlInternal.h"

#include <cstring>
#include <dlfcn.h>

namespace win {

namespace {

// The few Xlib calls needed, looked up in the library SDL itself loaded, so the
// backend needs no link-time dependency on X. Handles are opaque here.
using TXDisplay = void*;
using TXWindow = unsigned long;
using TXAtom = unsigned long;
using TXErrorHandlerArg = int (*)(TXDisplay, void*);
constexpr TXAtom XA_WINDOW = 33;
constexpr int Success = 0;

struct TXlib {
    TXDisplay (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(TXDisplay) = nullptr;
    TXWindow (*DefaultRootWindow)(TXDisplay) = nullptr;
    TXAtom (*InternAtom)(TXDisplay, const char*, int) = nullptr;
    int (*GetWindowProperty)(TXDisplay, TXWindow, TXAtom, long, long, int, TXAtom, TXAtom*, int*,
                             unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*Sync)(TXDisplay, int) = nullptr;
    using TErrorHandler = int (*)(TXDisplay, void*);
    TErrorHandler (*SetErrorHandler)(TXErrorHandlerArg) = nullptr;
};

// A check window that is gone answers with an X error, which must not end the
// process as the default handler would.
int IgnoreXError(TXDisplay, void*) {
    return 0;
}

template <typename T> bool Lookup(void* Lib, const char* Name, T& Fn) {
    Fn = reinterpret_cast<T>(dlsym(Lib, Name));
    return Fn != nullptr;
}

// The window named by a window-typed property, 0 when there is none.
TXWindow WindowProperty(const TXlib& X, TXDisplay Dpy, TXWindow Of, TXAtom Property) {
    TXAtom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    TXWindow out = 0;
    if (X.GetWindowProperty(Dpy, Of, Property, 0, 1, 0, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1) std::memcpy(&out, data, sizeof out);
        X.Free(data);
    }
    return out;
}

bool X11HasWindowManager() {
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return false;
    TXlib x;
    bool ok = Lookup(lib, "XOpenDisplay", x.OpenDisplay) && Lookup(lib, "XCloseDisplay", x.CloseDisplay) &&
              Lookup(lib, "XDefaultRootWindow", x.DefaultRootWindow) &&
              Lookup(lib, "XInternAtom", x.InternAtom) &&
              Lookup(lib, "XGetWindowProperty", x.GetWindowProperty) && Lookup(lib, "XFree", x.Free) &&
              Lookup(lib, "XSync", x.Sync) && Lookup(lib, "XSetErrorHandler", x.SetErrorHandler);
    bool found = false;
    if (ok) {
        if (TXDisplay dpy = x.OpenDisplay(nullptr)) {
            TXlib::TErrorHandler previous = x.SetErrorHandler(IgnoreXError);
            // A window manager names its check window on the root window and
            // on that window itself; a stale name left by one that died does
            // not point back.
            TXAtom check = x.InternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", 1);
            if (check) {
                TXWindow wm = WindowProperty(x, dpy, x.DefaultRootWindow(dpy), check);
                found = wm && WindowProperty(x, dpy, wm, check) == wm;
            }
            x.Sync(dpy, 0);
            x.SetErrorHandler(previous);
            x.CloseDisplay(dpy);
        }
    }
    dlclose(lib);
    return found;
}

} // namespace

bool DesktopDrawsFrames() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "wayland") == 0) return true;
    if (std::strcmp(driver, "x11") == 0) return X11HasWindowManager();
    return false; // dummy, offscreen, a bare frame buffer: nobody else draws frames
}

} // namespace win
