// Vibration: the device vibrator plug-in the game talks to. Four calls: initialise, a short pop
// (a 4 ms pulse), a short pattern (the "nope" pattern, a brief buzz) and cancel.
//
// One implementation is installed for the process. Until something else is installed it is the
// desktop one (SdlHapticVibration), which rumbles a game controller that has a rumble motor and does
// nothing otherwise. Tests install a RecordingVibration. The plug-in never fails loudly: a platform
// without a vibrator ignores every call.
#pragma once
#include <memory>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;

    // Prepares the vibrator; calling it again is harmless. Calls before Init do nothing.
    virtual void Init() = 0;
    // One short pulse of 4 ms.
    virtual void ShortPop() = 0;
    // The short "nope" pattern.
    virtual void ShortPattern() = 0;
    // Stops any vibration now.
    virtual void Cancel() = 0;

    // The installed plug-in (the desktop one if none was installed).
    static Vibration& Instance();
    // Replaces the installed plug-in; null puts the desktop one back.
    static void Install(std::unique_ptr<Vibration> plugin);
};

}  // namespace engine
