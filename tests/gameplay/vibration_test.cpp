// The desktop vibration plug-in on a machine without a haptic device: every call is harmless, nothing
// is reported above an info line, and the plug-in leaves SDL's haptic subsystem as it found it: it
// stops the subsystem only when it started it itself.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/vibration/sdl_haptic_vibration.h"

namespace {

bool HapticUp() { return SDL_WasInit(SDL_INIT_HAPTIC) != 0; }

}  // namespace

TEST(SdlHapticVibration, WithoutADeviceEveryCallDoesNothingAndTheSubsystemIsLeftAsFound) {
    for (const bool startedByOthers : {false, true}) {
        SCOPED_TRACE(startedByOthers ? "subsystem started by others" : "subsystem started by the plug-in");
        if (startedByOthers && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) GTEST_SKIP() << "no haptic support: " << SDL_GetError();
        ASSERT_EQ(HapticUp(), startedByOthers);
        engine::LogCapture capture;
        {
            engine::SdlHapticVibration plugin;
            plugin.ShortPop();  // before Init
            plugin.Init();
            plugin.Init();
            plugin.ShortPop();
            plugin.ShortPattern();
            plugin.Cancel();
            if (plugin.HasDevice()) GTEST_SKIP() << "this machine has a rumble device";
        }
        EXPECT_TRUE(capture.Messages(engine::LogType::Warning).empty());
        EXPECT_TRUE(capture.Messages(engine::LogType::Error).empty());
        EXPECT_LE(capture.Messages(engine::LogType::Info).size(), 1u) << "at most the one line of a failed start";
        EXPECT_EQ(HapticUp(), startedByOthers);
        if (startedByOthers) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}
