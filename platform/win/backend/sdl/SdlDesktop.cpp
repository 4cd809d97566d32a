// SPDX-License-Identifier: MIT
// What the backend needs to know about the desktop beyond SDL: whether it draws
// title bars and frames (on X11 only a running window manager does, and a bare
// X server such as the display test's shows windows as they are; Wayland
// compositors always do), and X errors kept from ending the program.
#include "win/backend/sdl/SdlInternal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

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
    int (*DefaultScreen)(TXDisplay) = nullptr;
    TXWindow (*GetSelectionOwner)(TXDisplay, TXAtom) = nullptr;
    int (*SelectInput)(TXDisplay, TXWindow, long) = nullptr;
    using TErrorHandler = int (*)(TXDisplay, void*);
    TErrorHandler (*SetErrorHandler)(TXErrorHandlerArg) = nullptr;
};

constexpr long SubstructureRedirectMask = 1L << 20;
constexpr unsigned char BadAccess = 10;

// Xlib's part of an error report, as the library lays it out.
struct TXErrorEvent {
    int Type;
    TXDisplay Display;
    unsigned long ResourceId;
    unsigned long Serial;
    unsigned char ErrorCode;
    unsigned char RequestCode;
    unsigned char MinorCode;
};

// Errors while probing (a check window that is gone, the redirect refused)
// are answers, and must not end the process as the default handler would.
bool ProbeRefused = false;
int NoteXError(TXDisplay, void* Event) {
    if (static_cast<const TXErrorEvent*>(Event)->ErrorCode == BadAccess) ProbeRefused = true;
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
    bool ok =
        Lookup(lib, "XOpenDisplay", x.OpenDisplay) && Lookup(lib, "XCloseDisplay", x.CloseDisplay) &&
        Lookup(lib, "XDefaultRootWindow", x.DefaultRootWindow) && Lookup(lib, "XInternAtom", x.InternAtom) &&
        Lookup(lib, "XGetWindowProperty", x.GetWindowProperty) && Lookup(lib, "XFree", x.Free) &&
        Lookup(lib, "XSync", x.Sync) && Lookup(lib, "XSetErrorHandler", x.SetErrorHandler) &&
        Lookup(lib, "XDefaultScreen", x.DefaultScreen) &&
        Lookup(lib, "XGetSelectionOwner", x.GetSelectionOwner) && Lookup(lib, "XSelectInput", x.SelectInput);
    bool found = false;
    if (ok) {
        if (TXDisplay dpy = x.OpenDisplay(nullptr)) {
            TXlib::TErrorHandler previous = x.SetErrorHandler(NoteXError);
            const TXWindow root = x.DefaultRootWindow(dpy);
            // A window manager names its check window on the root window and
            // on that window itself; a stale name left by one that died does
            // not point back.
            TXAtom check = x.InternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", 1);
            if (check) {
                TXWindow wm = WindowProperty(x, dpy, root, check);
                found = wm && WindowProperty(x, dpy, wm, check) == wm;
            }
            // One that follows the conventions owns the screen's WM_Sn selection.
            if (!found) {
                const std::string name = "WM_S" + std::to_string(x.DefaultScreen(dpy));
                if (TXAtom selection = x.InternAtom(dpy, name.c_str(), 1))
                    found = x.GetSelectionOwner(dpy, selection) != 0;
            }
            // Older ones (twm) do neither; but whoever manages the windows has
            // the root window's redirection, which the server then refuses to
            // anyone else. Had we got it, closing the connection gives it up.
            if (!found) {
                ProbeRefused = false;
                x.SelectInput(dpy, root, SubstructureRedirectMask);
                x.Sync(dpy, 0);
                found = ProbeRefused;
                x.SelectInput(dpy, root, 0);
            }
            x.Sync(dpy, 0);
            x.SetErrorHandler(previous);
            x.CloseDisplay(dpy);
        }
    }
    dlclose(lib);
    return found;
}

constexpr unsigned char BadWindow = 3;
constexpr unsigned char X_SendEvent = 25;

int ReportXError(TXDisplay, void* Event) {
    const auto* e = static_cast<const TXErrorEvent*>(Event);
    // SDL wakes its own waits by sending an event through a second connection
    // to one of our windows; when that window was destroyed a moment before,
    // the server refuses the event. A race of no consequence, so it is not
    // reported; anything else is, and nothing ends the program as Xlib's
    // default handler would.
    if (e->ErrorCode == BadWindow && e->RequestCode == X_SendEvent) return 0;
    static int reported = 0;
    if (reported++ < 5)
        std::fprintf(stderr, "vantrel: X error %d on request %d for 0x%lx, ignored\n", e->ErrorCode,
                     e->RequestCode, e->ResourceId);
    return 0;
}

} // namespace

void KeepXErrorsNonFatal() {
    // Installed before SDL starts its X connections, so that SDL's own
    // handler passes errors on to this one and puts it back when SDL stops:
    // the late errors of a connection being closed come here too. Kept open
    // for good, as the handler stays installed.
    static void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    static bool done = false;
    TXlib::TErrorHandler (*setErrorHandler)(TXErrorHandlerArg) = nullptr;
    if (!done && lib && Lookup(lib, "XSetErrorHandler", setErrorHandler)) setErrorHandler(ReportXError);
    done = true;
}

int XftDpiFrom(const std::string& Resources) {
    // One resource a line, "Xft.dpi:<blanks>192"; a later line wins, as in xrdb.
    int dpi = 0;
    std::size_t at = 0;
    while (at < Resources.size()) {
        std::size_t end = Resources.find('\n', at);
        if (end == std::string::npos) end = Resources.size();
        const std::string line = Resources.substr(at, end - at);
        at = end + 1;
        constexpr const char* Key = "Xft.dpi:";
        if (line.compare(0, std::strlen(Key), Key) != 0) continue;
        const double v = std::strtod(line.c_str() + std::strlen(Key), nullptr);
        if (v >= 24 && v <= 960) dpi = static_cast<int>(v + 0.5);
    }
    return dpi;
}

int DesktopSettingsDpi() {
    const char* driver = Sdl.GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 0;
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return 0;
    TXlib x;
    int dpi = 0;
    if (Lookup(lib, "XOpenDisplay", x.OpenDisplay) && Lookup(lib, "XCloseDisplay", x.CloseDisplay) &&
        Lookup(lib, "XDefaultRootWindow", x.DefaultRootWindow) && Lookup(lib, "XInternAtom", x.InternAtom) &&
        Lookup(lib, "XGetWindowProperty", x.GetWindowProperty) && Lookup(lib, "XFree", x.Free)) {
        if (TXDisplay dpy = x.OpenDisplay(nullptr)) {
            // The resource database xrdb loads lives on the root window.
            if (TXAtom resources = x.InternAtom(dpy, "RESOURCE_MANAGER", 1)) {
                constexpr TXAtom XA_STRING = 31;
                TXAtom type = 0;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (x.GetWindowProperty(dpy, x.DefaultRootWindow(dpy), resources, 0, 1 << 16, 0, XA_STRING,
                                        &type, &format, &count, &after, &data) == Success &&
                    data) {
                    if (type == XA_STRING && format == 8)
                        dpi = XftDpiFrom(std::string(reinterpret_cast<const char*>(data), count));
                    x.Free(data);
                }
            }
            x.CloseDisplay(dpy);
        }
    }
    dlclose(lib);
    return dpi;
}

bool DesktopDrawsFrames() {
    const char* driver = Sdl.GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "wayland") == 0) return true;
    if (std::strcmp(driver, "x11") == 0) return X11HasWindowManager();
    return false; // dummy, offscreen, a bare frame buffer: nobody else draws frames
}

} // namespace win
