// GameSound: every sound of the game, asked for by the event it belongs to (a jump, a death, a
// click). It holds the clips and forwards each cue to the audio manager: music on the music channel
// (volume 1, looping, dropped at the next scene load), everything else once on the sound-effect
// channel. Muting is not done here: the settings set the channels' global volumes.
//
// One instance serves the whole run: the first one created marks its object persistent, and every
// later copy (the lobby and the main scene each place one) destroys its object at creation, so the
// copies do not pile up over scene loads. The cues are static and act on Instance(); with no instance
// they do nothing. Destroying the instance clears Instance(); a copy that stood down leaves it alone.
#pragma once
#include "engine/core/runtime_values.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

class GameSound : public engine::Component {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    Clip bgm;
    Clip jump;
    Clip move01;
    Clip move02;
    Clip buttonControl;
    Clip goal;
    Clip die;
    Clip button;

    template <class V>
    void Fields(V& v) {
        v("bgm", bgm);
        v("jump", jump);
        v("move01", move01);
        v("move02", move02);
        v("buttonControl", buttonControl);
        v("goal", goal);
        v("die", die);
        v("button", button);
    }

    // The live instance, or null.
    static GameSound* Instance() { return instance_.get().Get(); }

    static void PlayBgm();
    static void PlayClick();
    // The control-button clip at half volume.
    static void PlayPressControl();
    static void PlayJump();
    // move01 for index 1, move02 for any other index.
    static void PlayMove(int index);
    static void PlayGoal();
    static void PlayDie();
    // The move and scale traps' hook; plays nothing.
    static void PlayActionMove() {}
    static void PlaySfx(const Clip& clip);

protected:
    void Awake() override;

private:
    static void Sfx(Clip GameSound::*clip, float volume = 1.0f);
    static inline engine::RuntimeValue<engine::Ref<GameSound>> instance_;
};
