// SPDX-License-Identifier: MIT
// The one place that decides which backend runs, and the full reset for tests.
#include "win/Gdi.h"
#include "win/controls/NativeControls.h"
#include "win/user/WindowInternal.h"

#include <cstdio>
#include <cstdlib>

namespace win {

namespace {

std::unique_ptr<TBackend>& Current() {
    static std::unique_ptr<TBackend> backend;
    return backend;
}

// Whether the headless backend runs because nothing else could, rather than
// because the program or VANTREL_BACKEND asked for it.
bool HeadlessFallback = false;
std::string FallbackReason;

std::unique_ptr<TBackend> Choose(std::string Choice) {
    HeadlessFallback = false;
    FallbackReason.clear();
    if (Choice.empty()) {
        const char* env = std::getenv("VANTREL_BACKEND");
        Choice = env ? env : "";
    }
    const bool askedForHeadless = Choice == "headless";
    if (Choice.empty()) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        bool hasDisplay = (display && *display) || (wayland && *wayland);
        Choice = hasDisplay ? "sdl" : "headless";
        if (!hasDisplay) FallbackReason = "cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set";
#ifndef VANTREL_HAVE_SDL
        Choice = "headless";
        FallbackReason = "built without the SDL backend";
#endif
    }
    if (Choice == "sdl") {
#ifdef VANTREL_HAVE_SDL
        std::string error;
        if (std::unique_ptr<TBackend> sdl = CreateSdlBackend(error)) return sdl;
        std::fprintf(stderr, "vantrel: no display (%s); running headless\n", error.c_str());
        FallbackReason = error;
#else
        std::fprintf(stderr, "vantrel: built without the SDL backend; running headless\n");
        FallbackReason = "built without the SDL backend";
#endif
    } else if (Choice != "headless") {
        std::fprintf(stderr, "vantrel: unknown backend \"%s\"; running headless\n", Choice.c_str());
        FallbackReason = "unknown backend \"" + Choice + '"';
    }
    HeadlessFallback = !askedForHeadless;
    return CreateHeadlessBackend();
}

// The window system starts with its first backend: the built-in classes are
// registered then (once; they outlive a reset), after the backend is in place,
// because registering looks the class names up.
void Start(std::unique_ptr<TBackend> Chosen) {
    Current() = std::move(Chosen);
    RegisterNativeControlClasses();
}

} // namespace

bool InitBackend(const std::string& Choice) {
    auto& backend = Current();
    if (backend && !State().Windows.empty()) return false;
    Start(Choose(Choice));
    return true;
}

TBackend& Backend() {
    if (!Current()) Start(Choose({}));
    return *Current();
}

const char* GetBackendName() {
    return Backend().Name();
}

bool IsHeadlessFallback() {
    Backend();
    return HeadlessFallback;
}

std::string GetHeadlessFallbackReason() {
    Backend();
    return HeadlessFallback ? FallbackReason : std::string();
}

void ResetWindowSystem() {
    TState& s = State();
    s.Pump = nullptr; // the installed loop belongs to whoever ran before
    // Destroying may create nothing new, but handlers may destroy other windows
    // meanwhile; go until none is left.
    for (int round = 0; round < 100 && !s.TopLevels.empty(); ++round) {
        const THwndList tops = s.TopLevels;
        for (HWND t : tops)
            DestroyWindow(t);
    }
    // Windows that refused to go (destroyed while being destroyed) are dropped.
    s.Windows.clear();
    s.TopLevels.clear();
    for (HDC dc : s.WindowDCs)
        DeleteSurfaceDC(dc);
    for (HDC dc : s.ScreenDCs)
        DeleteDC(dc);

    auto classes = std::move(s.Classes);
    std::uintptr_t nextHandle = s.NextHandle;
    s = TState{};
    s.Classes = std::move(classes);
    s.NextHandle = nextHandle; // handles are never reused, across resets too
    GeometryChanged();         // nothing computed on the old windows may be used again
    Backend().Reset();
}

} // namespace win
