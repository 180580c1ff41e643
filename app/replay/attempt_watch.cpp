// AttemptWatch: the once-a-frame look at the attempt.
#include "app/replay/attempt_watch.h"

#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/time.h"
#include "flow/data.h"

namespace Replay {
namespace {

// Room set aside for the first sound cues; the list still grows beyond it.
constexpr std::size_t kReserved = 256;

// Null when another back-end is playing; both callers take that as no sounds to list.
const engine::RecordingAudioBackend* Recording() {
    return dynamic_cast<const engine::RecordingAudioBackend*>(&engine::AudioManager::Get().backend());
}

}  // namespace

void AttemptWatch::Begin(std::string level) {
    report_ = {};
    report_.level = std::move(level);
    report_.sounds.reserve(kReserved);
    deathCounterAtStart_ = GameEngine::Data::NumberOfDeath();
    const auto* audio = Recording();
    // Cues played before the attempt are skipped: with 5 already recorded, index 5 is the first
    // one reported.
    soundsSeen_ = audio ? audio->sounds().size() : 0;
}

long long AttemptWatch::LevelFrame() const { return static_cast<long long>(engine::Time::frameCount() - baseFrame); }

void AttemptWatch::LateUpdate() {
    const long long frame = LevelFrame();
    report_.frames = frame;
    // Sounds and log entries are collected before the finished check, so those that come after the
    // finish still reach the report.
    CollectSounds(frame);
    recorder_->Collect(frame);
    // Keeps the first finish: later frames must not overwrite its result, time or position.
    if (finished()) return;
    GameController* c = controller.Get();
    if (!c || c->isRunning) return;
    // Finish lowers the death counter on a death and only then; a win leaves it alone.
    report_.result = GameEngine::Data::NumberOfDeath() < deathCounterAtStart_ ? Result::Death : Result::Win;
    // From here on finished() is true. It tests for more than 0, which works because level frames
    // count from 1.
    report_.finishFrame = frame;
    report_.finishTime = engine::Time::time() - baseTime;
    Snapshot();
}

PlayReport AttemptWatch::report() const {
    PlayReport out = report_;
    // The record lives in the recorder and joins the report only in this copy.
    out.record = recorder_->record();
    return out;
}

void AttemptWatch::Close() {
    if (!finished()) Snapshot();
}

void AttemptWatch::Snapshot() {
    if (GameController* c = controller.Get(); c && c->input)
        report_.position = c->input->transform().position().xy();
    report_.deathCounter = GameEngine::Data::NumberOfDeath();
    // The counter goes down with a death: 3 at the start and 2 now make 1.
    report_.deaths = deathCounterAtStart_ - report_.deathCounter;
}

void AttemptWatch::CollectSounds(long long frame) {
    const auto* audio = Recording();
    if (!audio) return;
    const auto& sounds = audio->sounds();
    for (; soundsSeen_ < sounds.size(); ++soundsSeen_) report_.sounds.push_back({frame, sounds[soundsSeen_].clipName});
}

}  // namespace Replay
