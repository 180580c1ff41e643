// GameSound: the instance slot and the cues over engine::AudioManager.
#include "gameplay/sound/game_sound.h"

#include "engine/audio/audio_manager.h"
#include "framework/core/persistent_service.h"


// Awake records the one kept instance, and the static cues look it up on each call and stay silent
// without it. A later copy has to return before the assignment, or instance_ would point at an
// object about to be destroyed.
void GameSound::Awake() {
    if (!GameEngine::Core::Extension::KeepOneCopy(*this)) return;
    instance_ = this;
}

void GameSound::PlayBgm() {
    if (GameSound* s = Instance()) engine::AudioManager::Get().PlayMusic(s->bgm, 1, true, false);
}

void GameSound::PlayClick() { Sfx(&GameSound::button); }
void GameSound::PlayPressControl() { Sfx(&GameSound::buttonControl, 0.5f); }
void GameSound::PlayJump() { Sfx(&GameSound::jump); }
void GameSound::PlayMove(int index) { Sfx(index == 1 ? &GameSound::move01 : &GameSound::move02); }
void GameSound::PlayGoal() { Sfx(&GameSound::goal); }
void GameSound::PlayDie() { Sfx(&GameSound::die); }

void GameSound::PlaySfx(const Clip& clip) {
    if (Instance()) engine::AudioManager::Get().PlaySfx(clip, 1);
}

// The member pointer is applied only after the null check, so cues can name a clip before any
// instance exists.
void GameSound::Sfx(Clip GameSound::*clip, float volume) {
    if (GameSound* s = Instance()) engine::AudioManager::Get().PlaySfx(s->*clip, volume);
}
