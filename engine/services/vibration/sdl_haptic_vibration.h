// SdlHapticVibration: the desktop vibration plug-in. It rumbles the first haptic device SDL finds
// (a game controller with a rumble motor) and does nothing when there is none or SDL's haptic
// subsystem cannot start. The device is looked for once, in Init().
#pragma once
#include "engine/services/vibration/vibration.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticVibration final : public Vibration {
public:
    SdlHapticVibration() = default;
    ~SdlHapticVibration() override;
    SdlHapticVibration(const SdlHapticVibration&) = delete;
    SdlHapticVibration& operator=(const SdlHapticVibration&) = delete;

    void Init() override;
    void ShortPop() override;
    // A rumble can only be one pulse, so the pattern is one 120 ms buzz at lower strength.
    void ShortPattern() override;
    void Cancel() override;

    // Whether Init found a device that can rumble.
    bool HasDevice() const { return haptic_ != nullptr; }

private:
    _SDL_Haptic* haptic_ = nullptr;
    bool initialised_ = false;
    bool ownsSubsystem_ = false;  // this plug-in started SDL's haptic subsystem and must stop it
};

}  // namespace engine
