// GameUtils settings members over PlayerPrefsX, the audio manager and the vibration plug-in.
#include "framework/core/settings/game_utils_settings.h"

#include "engine/audio/audio_manager.h"
#include "engine/services/vibration/vibration.h"
#include "framework/core/settings/player_prefs_x.h"

namespace GameEngine::GameUtils {

engine::RuntimeValue<int> vibration{-1};

// A key that was never stored reads as false, so music counts as off until the switch is first
// set.
bool CanPlayMusic() { return PlayerPrefsX::GetBoolean(MUSIC_KEY); }

void SetCanPlayMusic(bool value) {
    PlayerPrefsX::SetBoolean(MUSIC_KEY, value);
    engine::AudioManager::Get().SetMusicVolume(value ? 1.0f : 0.0f);
}

bool CanPlaySoundFx() { return PlayerPrefsX::GetBoolean(SOUND_FX_KEY); }

void SetCanPlaySoundFx(bool value) {
    PlayerPrefsX::SetBoolean(SOUND_FX_KEY, value);
    engine::AudioManager::Get().SetSfxVolume(value ? 1.0f : 0.0f);
}

bool CanVibration() {
    // An absent key is cached as 0, so vibration then stays off for the run unless SetCanVibration
    // turns it on.
    if (vibration == -1) vibration = PlayerPrefsX::GetBoolean(VIBRATION_KEY) ? 1 : 0;
    return vibration == 1;
}

void SetCanVibration(bool value) {
    // Once the cache is 0 or 1, CanVibration answers from it and does not go back to the store.
    vibration = value ? 1 : 0;
    PlayerPrefsX::SetBoolean(VIBRATION_KEY, value);
}

void VibrateInit() { engine::Vibration::Instance().Init(); }

void VibrateOneShot() {
    if (CanVibration()) engine::Vibration::Instance().ShortPop();
}

void VibrateStartLoop() {
    if (CanVibration()) engine::Vibration::Instance().ShortPattern();
}

// Without a switch test, a pattern started before vibration was turned off can still be stopped.
void VibrateStopLoop() { engine::Vibration::Instance().Cancel(); }

}  // namespace GameEngine::GameUtils
