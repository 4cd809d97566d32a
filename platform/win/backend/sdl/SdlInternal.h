// SPDX-License-Identifier: MIT
// Internal to the SDL backend: the backend class, whose parts live in
// SdlBackend.cpp (windows and the rest of the interface), SdlEvents.cpp (input)
// and SdlPresent.cpp (pixels), plus the beep tone and the desktop probe.
#pragma once

#include "win/backend/sdl/SdlApi.h"
#include "win/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win {

// One top-level window's SDL twin.
struct TSdlWindow {
    HWND Wnd = nullptr;
    SDL_Window* Window = nullptr;
    Uint32 Id = 0;
    Uint32 Flags = 0; // the creation flags it was made with
    TTopLevelInfo Info;
    bool Shown = false;
    // Geometry we asked SDL for (SDL pixels); reports from the desktop that
    // differ are ignored until GraceUntil, since they may be stale answers to
    // earlier requests.
    SDL_Rect Requested{0, 0, 0, 0};
    std::uint64_t GraceUntil = 0;
    bool CheckGeometry = false; // the desktop reported a move or resize
    // Size of the SDL surface last presented into; another size means a new
    // surface, which needs all the pixels.
    int SurfaceW = 0;
    int SurfaceH = 0;
    // The size limits last given to SDL (its pixels; 0: none).
    SDL_Point MinSize{0, 0};
    SDL_Point MaxSize{0, 0};
};

// A short sine tone through SDL audio, the device opened on the first beep;
// silent, without error, when there is no audio device.
class TSdlBeeper {
public:
    TSdlBeeper() = default;
    ~TSdlBeeper();
    TSdlBeeper(const TSdlBeeper&) = delete;
    TSdlBeeper& operator=(const TSdlBeeper&) = delete;

    void Beep(UINT Type);
    void Close();

private:
    bool Open();

    bool FTried = false;
    bool FAudioInit = false;
    SDL_AudioDeviceID FDevice = 0;
    int FRate = 0;
};

// Whether the desktop that SDL's video driver talks to has a window manager
// that draws title bars and frames.
bool DesktopDrawsFrames();
// The density the desktop's settings ask for (Xft.dpi on X11), 0 for none.
int DesktopSettingsDpi();
// Xft.dpi from the text of an X resource database, 0 when it has none.
int XftDpiFrom(const std::string& Resources);
// Sets or clears _NET_WM_STATE_MODAL on an X11 window that is about to be
// shown; nothing on other desktops.
void SetModalState(SDL_Window* Window, bool Modal);
// X errors reported on standard error instead of ending the process; called
// before SDL's video starts.
void KeepXErrorsNonFatal();

class TSdlBackend final : public TBackend {
public:
    explicit TSdlBackend(const TSdlOptions& Options);
    ~TSdlBackend() override;
    TSdlBackend(const TSdlBackend&) = delete;
    TSdlBackend& operator=(const TSdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    SIZE ScreenSize() const override;
    bool DrawsFrames() const override { return FDrawsFrames; }
    int PixelsPerInch() const override { return FPixelsPerInch; }

    void CreateTopLevel(HWND Wnd, const TTopLevelInfo& Info) override;
    void UpdateTopLevel(HWND Wnd, const TTopLevelInfo& Info) override;
    void DestroyTopLevel(HWND Wnd) override;
    void RestackTopLevels(std::span<const HWND> BottomToTop) override;
    void Present(HWND Wnd, const TPixelView& Surface, std::span<const RECT> Dirty) override;

    bool PollEvent(TInputEvent& Out) override;
    bool WaitEvent(std::optional<std::uint64_t> DeadlineMs) override;
    std::uint64_t NowMs() override { return Sdl.GetTicks64(); }

    void Beep(UINT Type) override;
    void SetClipboardText(const std::string& Text) override;
    std::string GetClipboardText() override;
    bool HasClipboardText() override;
    void SetPrimarySelection(const std::string& Text) override;
    std::string GetPrimarySelection() override;
    void SetCursorShape(int Shape) override;
    void WarpPointer(POINT ScreenPos) override;
    void SetMouseCapture(bool Captured) override;
    void SetTextInputRect(HWND Wnd, const RECT& ScreenRect) override;
    void Reset() override;
    void Wake() override;

    int Scale() const { return FScale; }
    int BeepCount() const { return FBeepCount; }
    SDL_Window* WindowOf(HWND Wnd) const;
    void SetIdleHook(std::function<void()> Hook, unsigned IntervalMs);

private:
    using TWindowMap = std::map<HWND, std::unique_ptr<TSdlWindow>>;

    // Windows (SdlBackend.cpp).
    static Uint32 FlagsFor(const TTopLevelInfo& Info, bool OwnFrames);
    bool MakeWindow(TSdlWindow& W);
    void DropWindow(TSdlWindow& W);
    void ApplyGeometry(TSdlWindow& W);
    void ApplySizeLimits(TSdlWindow& W);
    void ApplyVisibility(TSdlWindow& W);
    void ApplyIcon(TSdlWindow& W);
    void KeepAboveOwner(TSdlWindow& W);
    void HandFocusOn(const TSdlWindow& Leaving);
    TSdlWindow* Find(HWND Wnd) const;
    TSdlWindow* FindById(Uint32 Id) const;
    SDL_Rect ToSdl(const RECT& R) const;
    // The part of the window's rectangle its SDL twin shows (screen
    // coordinates): the client area when the desktop draws the frame.
    RECT ShownRect(const TSdlWindow& W) const;
    // Where the desktop put a twin (ShownRect's kind of rectangle) as the
    // window's own rectangle.
    RECT OuterRect(const TSdlWindow& W, const RECT& Shown) const;
    // A window manager that started after us takes over the frames.
    void CheckForWindowManager();
    RECT FromSdl(const SDL_Rect& R) const;

    // Input (SdlEvents.cpp).
    void Translate(const SDL_Event& E);
    void TranslateWindowEvent(const SDL_WindowEvent& E);
    void Push(const TInputEvent& E);
    void PushPointer(TInputKind Kind, POINT Pos, Uint16 Mods);
    void PushText(const char* Utf8, Uint16 Mods);
    POINT ScreenPoint(Uint32 WindowId, int X, int Y) const;
    POINT GlobalPointer() const;
    void AfterDrain();
    void CheckGeometry(TSdlWindow& W);
    std::optional<std::uint64_t> NextGraceEnd() const;

    // Pixels (SdlPresent.cpp).
    void CopyToWindow(TSdlWindow& W, const TPixelView& Surface, std::span<const RECT> Dirty);

    int FScale = 1;
    int FPixelsPerInch = 96;
    bool FDrawsFrames = false;
    TWindowMap FWindows;
    std::vector<HWND> FStack; // bottom first, as last restacked
    std::deque<TInputEvent> FEvents;

    // Application focus as the desktop reports it: decided after a batch of
    // events, since moving between our own windows loses one focus and gains
    // another.
    bool FAppFocused = true;
    bool FFocusLost = false;
    bool FFocusGained = false;
    HWND FGainedWindow = nullptr; // the window that gained it last in the batch

    void ApplyCapture();

    bool FHasWindowManager = false;
    bool FFramesAuto = true;             // the frames go to a window manager once one runs
    std::uint64_t FNextManagerProbe = 0; // when to look for one again
    bool FManagerSeen = false;           // by the last look
    bool FClosing = false;
    float FWheelRemainder = 0;
    std::vector<std::string> FDropFiles; // of the drop in progress
    POINT FLastPointer;
    bool FCaptureWanted = false;
    bool FCaptured = false;
    int FCursorShape = -1;
    std::map<int, SDL_Cursor*> FCursors;

    int FBeepCount = 0;
    TSdlBeeper FBeeper;

    std::function<void()> FIdleHook;
    unsigned FIdleInterval = 0;
};

} // namespace win
