// SPDX-License-Identifier: MIT
// MessageBeep as a short generated tone through SDL audio.
#include "win/backend/sdl/SdlInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace win {

namespace {

constexpr int ToneMs = 90;
constexpr int FadeMs = 6; // ramps at both ends, so the tone starts and stops without a click

// A pitch per kind of beep, so that the kinds can be told apart by ear.
double PitchFor(UINT Type) {
    switch (Type & 0xF0) {
    case MB_ICONHAND: return 330.0;
    case MB_ICONQUESTION: return 660.0;
    case MB_ICONEXCLAMATION: return 520.0;
    case MB_ICONASTERISK: return 990.0;
    default: return 880.0;
    }
}

} // namespace

TSdlBeeper::~TSdlBeeper() {
    Close();
}

void TSdlBeeper::Close() {
    if (FDevice) Sdl.CloseAudioDevice(FDevice);
    FDevice = 0;
    if (FAudioInit) Sdl.QuitSubSystem(SDL_INIT_AUDIO);
    FAudioInit = false;
    FTried = false;
}

bool TSdlBeeper::Open() {
    if (FTried) return FDevice != 0;
    // Only once: a machine without sound stays silent, without asking again
    // at every beep.
    FTried = true;
    if (Sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    FAudioInit = true;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    FDevice = Sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!FDevice) {
        Sdl.QuitSubSystem(SDL_INIT_AUDIO);
        FAudioInit = false;
        return false;
    }
    FRate = have.freq;
    Sdl.PauseAudioDevice(FDevice, 0);
    return true;
}

void TSdlBeeper::Beep(UINT Type) {
    if (!Open()) return;
    const int samples = FRate * ToneMs / 1000;
    const int fade = std::max(1, FRate * FadeMs / 1000);
    // Beeps in quick succession do not pile up behind each other.
    if (Sdl.GetQueuedAudioSize(FDevice) > static_cast<Uint32>(samples) * sizeof(Sint16)) return;
    std::vector<Sint16> tone(static_cast<size_t>(samples));
    const double step = 2.0 * std::numbers::pi * PitchFor(Type) / FRate;
    for (int i = 0; i < samples; ++i) {
        double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - 1 - i) / fade});
        tone[static_cast<size_t>(i)] = static_cast<Sint16>(std::sin(step * i) * envelope * 8000.0);
    }
    Sdl.QueueAudio(FDevice, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
}

} // namespace win
