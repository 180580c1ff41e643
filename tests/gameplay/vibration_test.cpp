// The desktop vibration plug-in on a machine without a haptic device: every call is harmless.
#include <gtest/gtest.h>

#include "engine/services/vibration/sdl_haptic_vibration.h"

TEST(SdlHapticVibration, WithoutADeviceEveryCallDoesNothing) {
    engine::SdlHapticVibration plugin;
    plugin.ShortPop();  // before Init
    plugin.Init();
    plugin.Init();
    plugin.ShortPop();
    plugin.ShortPattern();
    plugin.Cancel();
    if (plugin.HasDevice()) GTEST_SKIP() << "this machine has a rumble device";
    SUCCEED();
}
