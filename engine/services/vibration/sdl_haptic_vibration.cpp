// SdlHapticVibration on SDL2's haptic rumble API.
#include "engine/services/vibration/sdl_haptic_vibration.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Turns the vibration calls into rumbles on one haptic device, which Init opens and the destructor
// closes. The play and cancel calls test haptic_, so before Init, or with no usable device, they
// do nothing.
constexpr unsigned kPopMilliseconds = 4;
constexpr float kPopStrength = 0.8f;
constexpr unsigned kPatternMilliseconds = 120;
constexpr float kPatternStrength = 0.5f;

}  // namespace

SdlHapticVibration::~SdlHapticVibration() {
    if (haptic_) SDL_HapticClose(haptic_);
    // The device is closed first, and the subsystem is stopped only if Init started it.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticVibration::Init() {
    if (initialised_) return;
    // Set before the attempt, so a failed start is not tried again.
    initialised_ = true;
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info(fmt::format("Vibration: no haptic support ({})", SDL_GetError()));
            return;
        }
        ownsSubsystem_ = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Keeping a device ends the loop; one that cannot rumble is closed at once.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
        else SDL_HapticClose(h);
    }
}

void SdlHapticVibration::ShortPop() {
    if (haptic_) SDL_HapticRumblePlay(haptic_, kPopStrength, kPopMilliseconds);
}

void SdlHapticVibration::ShortPattern() {
    if (haptic_) SDL_HapticRumblePlay(haptic_, kPatternStrength, kPatternMilliseconds);
}

void SdlHapticVibration::Cancel() {
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

}  // namespace engine
