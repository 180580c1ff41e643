// AudioManager: the game's two audio channels, music and sound effects, each with a global volume.
//
//   engine::AudioManager::Get().PlayMusic(bgm);            // volume 1, looping, not persistent
//   engine::AudioManager::Get().PlaySfx(jump, 0.5f);
//   engine::AudioManager::Get().SetSfxVolume(0);            // mutes the effects playing and to come
//
// What a caller must know:
// - The global volumes scale every sound of their channel, the ones already playing included.
// - One piece of music is current. Starting another fades the current one out (its fade-out time)
//   while the new one fades in (1 s each by default); asking again for the clip that is already
//   current keeps it playing and only takes the new volume and persistence.
// - Music that is not persistent is dropped at every scene load: it fades out over its fade-out
//   time, and the new scene starts its own. Persistent music plays on across loads.
// - Fades count real (unscaled) seconds, so a paused game still fades its music.
// - Sound effects play once, not tied to any scene object; a null clip plays nothing.
// - The back-end is SDL2_mixer unless one was installed with UseBackend first (tests install the
//   recording one); without an audio device everything is silently skipped after one warning.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/system.h"

namespace engine {

class AudioManager : public System {
public:
    AudioManager();
    ~AudioManager() override;

    // The run's audio manager (made on first use).
    static AudioManager& Get();

    // Installs the back-end to play through, stopping whatever played before. Returns it.
    template <class B>
    B* UseBackend(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        Install(std::move(backend));
        return raw;
    }
    AudioBackend& backend();

    float musicVolume() const { return musicVolume_; }
    float sfxVolume() const { return sfxVolume_; }
    // Global channel volumes, clamped to 0..1; they apply at once to what is playing.
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);

    void PlayMusic(const AssetRef<AudioClip>& clip, float volume = 1, bool loop = true, bool persistent = false,
                   float fadeIn = 1, float fadeOut = 1);
    // Fades the current music out over its fade-out time.
    void StopMusic();
    // The current music (none once stopped or dropped, even while it is still fading out).
    const AssetRef<AudioClip>& currentMusic() const { return music_.clip; }

    void PlaySfx(const AssetRef<AudioClip>& clip, float volume = 1);

    int Order() const override { return 100; }  // after tweens, animation and particles
    void Animate() override;                     // fades, and forgets voices that ended
    void SceneLoaded(Scene& scene) override;     // drops music that is not persistent

private:
    struct MusicVoice {
        AssetRef<AudioClip> clip;  // held so the clip outlives its voice
        int voice = -1;
        float volume = 1;          // its own level
        float fade = 0;            // 0..1, the fade's level
        float fadeRate = 0;        // per second: > 0 fading in, < 0 fading out
        float fadeOut = 1;         // seconds, for when it is dropped or replaced
        bool persistent = false;
    };
    struct SfxVoice {
        AssetRef<AudioClip> clip;
        int voice = -1;
        float volume = 1;
    };

    void Install(std::unique_ptr<AudioBackend> backend);
    void StopEverything();
    void FadeOutCurrent();
    void ApplyMusicVolume(const MusicVoice& m);
    void Release(MusicVoice& m);

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1, sfxVolume_ = 1;
    MusicVoice music_;
    std::array<MusicVoice, 3> fadingOut_;  // older pieces still fading out
    std::vector<SfxVoice> sfx_;            // capacity kept; never grows past kMaxSfx
};

}  // namespace engine
