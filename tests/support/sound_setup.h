// A GameSound with one named clip per cue, playing into the recording audio back-end. Make it after
// the HeadlessRunner.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/sound/game_sound.h"

namespace testing_support {

// Sets up a GameSound whose cues can be told apart by clip name, so a test plays something and
// then asks Started how often that clip began. The clips get nothing but a name here.
inline engine::AssetRef<engine::AudioClip> NamedClip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    return clip;
}

struct SoundSetup {
    // Members initialise in declaration order, so the recording back-end is in use before the
    // GameSound is created; keep audio above sound.
    engine::RecordingAudioBackend* audio =
        engine::AudioManager::Get().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
    GameSound* sound = [] {
        // Lives until the lambda returns, after the last clip is assigned.
        engine::AwakeBatch fieldsFirst;
        auto* s = engine::CreateObject("GameSound")->AddComponent<GameSound>();
        s->bgm = NamedClip("bgm");
        s->jump = NamedClip("jump");
        s->move01 = NamedClip("move01");
        s->move02 = NamedClip("move02");
        s->buttonControl = NamedClip("buttonControl");
        s->goal = NamedClip("goal");
        s->die = NamedClip("die");
        s->button = NamedClip("button");
        return s;
    }();

    int Started(const std::string& clip) const { return audio->CountStarted(clip); }
};

}  // namespace testing_support
