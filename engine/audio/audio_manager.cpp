// AudioManager: effective volumes, fades and the music's scene-load rule.
#include "engine/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Turns requests for music and effects into back-end voices. Own level, fade and global volume are
// stored apart, so an effective volume can be recomputed whenever one of them changes. A piece of
// music starts in the current slot and moves to a fade-out slot when it is replaced, stopped or
// dropped by a scene load, all through FadeOutCurrent. Animate then moves the fades once a frame
// and frees what has ended.
constexpr std::size_t kMaxSfx = 32;  // sound effects tracked at once; the oldest goes first
}  // namespace

AudioManager::AudioManager() { sfx_.reserve(kMaxSfx); }

AudioManager::~AudioManager() { StopEverything(); }

AudioManager& AudioManager::Get() { return Runtime::Get().GetSystem<AudioManager>(); }

AudioBackend& AudioManager::backend() {
    // Made on first demand, so installing another back-end beforehand keeps the mixer from being
    // created.
    if (!backend_) backend_ = std::make_unique<MixerAudioBackend>();
    return *backend_;
}

void AudioManager::Install(std::unique_ptr<AudioBackend> backend) {
    // Must come before the swap: the voice ids held here belong to the old back-end.
    StopEverything();
    backend_ = std::move(backend);
}

void AudioManager::StopEverything() {
    if (!backend_) return;
    Release(music_);
    for (MusicVoice& m : fadingOut_) Release(m);
    for (SfxVoice& s : sfx_) backend_->Stop(s.voice);
    sfx_.clear();
}

void AudioManager::Release(MusicVoice& m) {
    // Uses backend_ directly, since backend() would create a mixer if there were none.
    if (m.clip && backend_) backend_->Stop(m.voice);
    m = MusicVoice{};
}

void AudioManager::ApplyMusicVolume(const MusicVoice& m) {
    if (m.clip) backend().SetVolume(m.voice, m.volume * m.fade * musicVolume_);
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume(music_);
    for (const MusicVoice& m : fadingOut_) ApplyMusicVolume(m);
}

void AudioManager::SetSfxVolume(float volume) {
    sfxVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const SfxVoice& s : sfx_) backend().SetVolume(s.voice, s.volume * sfxVolume_);
}

void AudioManager::FadeOutCurrent() {
    if (!music_.clip) return;
    // Stops at once, which also keeps the division below away from zero.
    if (music_.fadeOut <= 0) {
        backend().Stop(music_.voice);
        music_ = MusicVoice{};
        return;
    }
    // The fade falls from its present level: with a fade-out of 2 s the rate is -0.5 per second,
    // so a piece only half faded in is silent after 1 s.
    music_.fadeRate = -1 / music_.fadeOut;
    // The slot of the piece nearest its end makes room when all are taken.
    auto slot = std::min_element(fadingOut_.begin(), fadingOut_.end(),
                                 [](const MusicVoice& a, const MusicVoice& b) { return a.fade < b.fade; });
    // Empty slots have fade 0 and are picked before audible ones. With all three taken at 0.7, 0.2
    // and 0.5, the piece at 0.2 is cut.
    if (slot->clip) backend().Stop(slot->voice);
    *slot = std::move(music_);
    music_ = MusicVoice{};
}

void AudioManager::PlayMusic(const AssetRef<AudioClip>& clip, float volume, bool loop, bool persistent, float fadeIn,
                             float fadeOut) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // `loop` and `fadeIn` are ignored here and a running fade goes on. A clip that is already
    // fading out is no longer current, so asking for it again starts a new voice.
    if (clip && clip == music_.clip) {
        music_.volume = volume;
        music_.persistent = persistent;
        music_.fadeOut = fadeOut;
        ApplyMusicVolume(music_);
        return;
    }
    FadeOutCurrent();
    // A null clip therefore acts as StopMusic.
    if (!clip) return;
    MusicVoice m;
    m.clip = clip;
    m.volume = volume;
    m.fade = fadeIn > 0 ? 0.0f : 1.0f;
    m.fadeRate = fadeIn > 0 ? 1 / fadeIn : 0.0f;
    m.fadeOut = fadeOut;
    m.persistent = persistent;
    // With a fade-in the voice starts at volume 0 and Animate raises it.
    m.voice = backend().Play(AudioChannel::Music, clip, m.volume * m.fade * musicVolume_, loop);
    music_ = std::move(m);
}

void AudioManager::StopMusic() { FadeOutCurrent(); }

void AudioManager::PlaySfx(const AssetRef<AudioClip>& clip, float volume) {
    if (!clip) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    const int voice = backend().Play(AudioChannel::Sfx, clip, volume * sfxVolume_, false);
    // Nothing is playing, so there is no voice to track.
    if (voice < 0) return;
    if (sfx_.size() == kMaxSfx) sfx_.erase(sfx_.begin());  // the oldest plays on, no longer re-levelled
    sfx_.push_back({clip, voice, volume});
}

void AudioManager::Animate() {
    if (!backend_) return;  // nothing was ever played
    const float dt = Time::unscaledDeltaTime();
    backend_->Advance(dt);

    if (music_.clip && music_.fadeRate != 0) {
        music_.fade = std::min(1.0f, music_.fade + music_.fadeRate * dt);
        // A rate of 0 ends the fade, and later frames skip the volume update.
        if (music_.fade >= 1) music_.fadeRate = 0;
        ApplyMusicVolume(music_);
    }
    for (MusicVoice& m : fadingOut_) {
        if (!m.clip) continue;
        m.fade = std::max(0.0f, m.fade + m.fadeRate * dt);
        // Checks the voice as well, because a piece can play out before its fade is finished.
        if (m.fade <= 0 || !backend_->IsPlaying(m.voice)) {
            backend_->Stop(m.voice);
            m = MusicVoice{};
            continue;
        }
        ApplyMusicVolume(m);
    }
    // A non-looping piece that played out is no longer current.
    if (music_.clip && !backend_->IsPlaying(music_.voice)) music_ = MusicVoice{};

    // Keeps the remaining voices in starting order, which PlaySfx relies on when it drops the
    // front one as the oldest.
    sfx_.erase(std::remove_if(sfx_.begin(), sfx_.end(), [this](const SfxVoice& s) { return !backend_->IsPlaying(s.voice); }),
               sfx_.end());
}

void AudioManager::SceneLoaded(Scene& /*scene*/) {
    if (music_.clip && !music_.persistent) FadeOutCurrent();
}

}  // namespace engine
