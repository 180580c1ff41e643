// GameUtils, settings members: the music, sound-effect and vibration switches, and the vibration calls
// that honour the vibration switch. (GameUtils is a namespace spread over several headers; the ad,
// tooltip and clock entry points live elsewhere.)
//
// The switches are booleans of the preferences store, saved on every write. The music and sound
// switches are read from the store on every get, and their effect is the audio manager's global
// channel volume, set by each setter. The vibration switch is cached: it is read from the store once
// per run (the cache is a value of the Runtime, engine/core/runtime_values.h), so a change made behind
// the facade is seen only at the next launch.
#pragma once
#include "engine/core/runtime_values.h"

namespace GameEngine::GameUtils {

inline constexpr const char* MUSIC_KEY = "#music";
inline constexpr const char* SOUND_FX_KEY = "#sound";
inline constexpr const char* VIBRATION_KEY = "#vibration";

// The cache of the vibration switch: -1 not read yet, 0 off, 1 on.
extern engine::RuntimeValue<int> vibration;

// Read from the store on every call.
bool CanPlayMusic();
// Stores the switch, then sets the audio manager's global music volume to 1 (on) or 0 (off).
void SetCanPlayMusic(bool value);
bool CanPlaySoundFx();
// Stores the switch, then sets the audio manager's global sound-effect volume to 1 or 0.
void SetCanPlaySoundFx(bool value);

bool CanVibration();
// Updates the cache, then stores the switch.
void SetCanVibration(bool value);

// Initialises the vibration plug-in.
void VibrateInit();
// The plug-in's short pop pulse, when vibration is on.
void VibrateOneShot();
// The plug-in's short pattern, when vibration is on.
void VibrateStartLoop();
// Cancels any vibration, whatever the switch says.
void VibrateStopLoop();

}  // namespace GameEngine::GameUtils
