// SPDX-License-Identifier: MIT
// The SDL functions the backend calls, reached through a table filled from
// the SDL library when the SDL backend is first chosen. The program does not
// link SDL, so headless runs never load it and the dozens of libraries it
// pulls in; SDL's headers still give every function's type.
#pragma once

#include <SDL.h>

struct SDL_SysWMinfo;

#include <string>

// Every SDL function the backend uses, without its SDL_ prefix. A new call
// into SDL is added here first.
#define VANTREL_SDL_FUNCTIONS(X)                                                                             \
    X(CaptureMouse)                                                                                          \
    X(CloseAudioDevice)                                                                                      \
    X(ConvertPixels)                                                                                         \
    X(CreateRGBSurfaceWithFormat)                                                                            \
    X(CreateSystemCursor)                                                                                    \
    X(CreateWindow)                                                                                          \
    X(DestroyWindow)                                                                                         \
    X(FreeCursor)                                                                                            \
    X(FreeSurface)                                                                                           \
    X(GetClipboardText)                                                                                      \
    X(GetCurrentVideoDriver)                                                                                 \
    X(GetDefaultCursor)                                                                                      \
    X(GetDisplayDPI)                                                                                         \
    X(GetDisplayBounds)                                                                                      \
    X(GetError)                                                                                              \
    X(GetGlobalMouseState)                                                                                   \
    X(GetKeyboardFocus)                                                                                      \
    X(GetPrimarySelectionText)                                                                               \
    X(GetModState)                                                                                           \
    X(GetNumVideoDisplays)                                                                                   \
    X(GetQueuedAudioSize)                                                                                    \
    X(GetTicks64)                                                                                            \
    X(GetWindowFlags)                                                                                        \
    X(GetWindowID)                                                                                           \
    X(GetWindowPosition)                                                                                     \
    X(GetWindowSize)                                                                                         \
    X(GetWindowSurface)                                                                                      \
    X(HasClipboardText)                                                                                      \
    X(HasEvents)                                                                                             \
    X(HasPrimarySelectionText)                                                                               \
    X(HideWindow)                                                                                            \
    X(InitSubSystem)                                                                                         \
    X(LockSurface)                                                                                           \
    X(OpenAudioDevice)                                                                                       \
    X(PauseAudioDevice)                                                                                      \
    X(PeepEvents)                                                                                            \
    X(PumpEvents)                                                                                            \
    X(PushEvent)                                                                                             \
    X(QueueAudio)                                                                                            \
    X(Quit)                                                                                                  \
    X(QuitSubSystem)                                                                                         \
    X(RaiseWindow)                                                                                           \
    X(SetClipboardText)                                                                                      \
    X(SetCursor)                                                                                             \
    X(SetHint)                                                                                               \
    X(SetPrimarySelectionText)                                                                               \
    X(SetTextInputRect)                                                                                      \
    X(SetWindowBordered)                                                                                     \
    X(SetWindowIcon)                                                                                         \
    X(SetWindowInputFocus)                                                                                   \
    X(SetWindowMaximumSize)                                                                                  \
    X(SetWindowMinimumSize)                                                                                  \
    X(SetWindowModalFor)                                                                                     \
    X(SetWindowPosition)                                                                                     \
    X(SetWindowResizable)                                                                                    \
    X(SetWindowSize)                                                                                         \
    X(SetWindowTitle)                                                                                        \
    X(ShowCursor)                                                                                            \
    X(ShowWindow)                                                                                            \
    X(StartTextInput)                                                                                        \
    X(UnlockSurface)                                                                                         \
    X(UpdateWindowSurfaceRects)                                                                              \
    X(WaitEventTimeout)                                                                                      \
    X(WarpMouseGlobal)                                                                                       \
    X(WasInit)                                                                                               \
    X(free)

namespace win {

struct TSdlApi {
#define VANTREL_SDL_MEMBER(Name) decltype(&::SDL_##Name) Name = nullptr;
    VANTREL_SDL_FUNCTIONS(VANTREL_SDL_MEMBER)
#undef VANTREL_SDL_MEMBER
    // Declared by SDL_syswm.h, which brings Xlib's macros along: only the file
    // that needs it (SdlDesktop.cpp) includes it.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, ::SDL_SysWMinfo*) = nullptr;
};

// The table the backend calls through (Sdl.CreateWindow(...)); all null until
// LoadSdl succeeds.
extern TSdlApi Sdl;

// The library opened when VANTREL_SDL_LIBRARY names none.
inline constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Opens the SDL library (VANTREL_SDL_LIBRARY, else SdlLibraryName) and fills
// Sdl, once per process: a success is kept, a failure is tried again next
// time. Returns false with the reason in Error.
bool LoadSdl(std::string& Error);

// Opens File and fills Out from it; false with the reason when the library
// cannot be opened or lacks one of the functions (Out is then left empty). The
// library stays loaded on success: SDL's threads and exit handlers outlive
// any owner we could give it.
bool OpenSdlLibrary(const char* File, TSdlApi& Out, std::string& Error);

} // namespace win
