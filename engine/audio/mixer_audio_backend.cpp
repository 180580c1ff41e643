// SDL2_mixer playback: device opening, chunk cache, channel choice and volumes.
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// A voice id is channel + kChannels × generation, so an id outlives its sound harmlessly.
constexpr int kGenerationWrap = 1 << 20;

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v & 0xff));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    // Low half first, so the image is little-endian whatever the host's byte order.
    Put16(b, std::uint16_t(v & 0xffff));
    Put16(b, std::uint16_t(v >> 16));
}

// A mono 16-bit little-endian WAV image of the samples.
std::vector<std::uint8_t> WavImage(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: the 44 header bytes less the first 8, plus the
    // data. One second of 44100 samples has 88200 data bytes, so 88236 is written here.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kAudioSampleRate);
    Put32(b, kAudioSampleRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (std::int16_t s : samples) Put16(b, std::uint16_t(s));
    return b;
}

int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("Audio is off: no audio device could be opened ({0}).", SDL_GetError()));
        return;
    }
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(fmt::format("Audio is off: no audio device could be opened ({0}).", Mix_GetError()));
        // The destructor does nothing while open_ is false, so the subsystem started above has to
        // be shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Channels stop before the chunks they read from are freed, and the chunks go before the
    // device closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AssetRef<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        // The map is keyed by address, which a later clip can reuse, so a hit counts only if the
        // weak pointer still leads to this very clip.
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A new clip at the address of a freed one: its old chunk can play no more.
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    const std::vector<std::uint8_t> wav = WavImage(clip->samples());
    // The last argument makes the mixer close the SDL_RWops. The WAV bytes need to live only until
    // this call returns, as the chunk holds its own converted samples.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Log::Error(fmt::format("Audio clip '{0}' could not be prepared for playing: {1}", clip->name, Mix_GetError()));
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int MixerAudioBackend::FreeChannel(int first, int last) const {
    for (int c = first; c <= last; ++c)
        if (!Mix_Playing(c)) return c;
    return -1;
}

// Splits a voice id back into channel and generation: 33 is channel 5, generation 1. Once channel
// 5 has started another sound its generation is 2, so the old id gives -1 and SetVolume, Stop and
// IsPlaying leave the new sound alone.
int MixerAudioBackend::ChannelOf(int voice) const {
    if (!open_ || voice < 0) return -1;
    const int channel = voice % kChannels;
    return generation_[std::size_t(channel)] == voice / kChannels ? channel : -1;
}

int MixerAudioBackend::Play(AudioChannel channel, const AssetRef<AudioClip>& clip, float volume, bool loop) {
    if (!open_ || !clip || clip->samples().empty()) return -1;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    const int c = channel == AudioChannel::Music ? FreeChannel(0, kMusicChannels - 1)
                                                 : FreeChannel(kMusicChannels, kChannels - 1);
    if (c < 0) return -1;  // every voice busy: the sound is dropped
    // A channel keeps the volume of its previous sound, so the new one is set before the sound
    // starts.
    Mix_Volume(c, MixVolume(volume));
    if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) return -1;
    int& gen = generation_[std::size_t(c)];
    // The wrap keeps the voice id within an int: 28 × 2^20 is about 29 million.
    gen = (gen + 1) % kGenerationWrap;
    return c + kChannels * gen;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (const int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void MixerAudioBackend::Stop(int voice) {
    if (const int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace engine
