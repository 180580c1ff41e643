// The process-wide vibration plug-in slot.
#include "engine/services/vibration/vibration.h"

#include "engine/services/vibration/sdl_haptic_vibration.h"

namespace engine {
namespace {

// Keeps the process's one plug-in in a function-local static. Instance fills an empty slot, so
// installing null makes the next Instance call build a new desktop plug-in.
std::unique_ptr<Vibration>& Slot() {
    static std::unique_ptr<Vibration> plugin;
    return plugin;
}

}  // namespace

Vibration& Vibration::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<SdlHapticVibration>();
    return *slot;
}

void Vibration::Install(std::unique_ptr<Vibration> plugin) {
    Slot() = std::move(plugin);
}

}  // namespace engine
