// AttemptWatch: follows one attempt at a level and fills its PlayReport: the frame and game time of
// the first Finish, the result, where the character was, and the sound cues, log lines, ad steps,
// analytics events and transitions with the frame they were seen in (app/replay/run_recorder.h).
//
// It checks once a frame, in LateUpdate: a Finish, a sound, a line or an SDK entry of that frame,
// even one from a trap's routine, is seen then; anything later in the frame counts for the next one.
// Frames are counted from `baseFrame` (Time::frameCount() when the level was built), so the first
// frame of the level is 1, in the window as headless. Sound cues are listed only when the recording
// audio back-end plays them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/replay/play_report.h"
#include "app/replay/run_recorder.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "flow/game_controller.h"

namespace Replay {

class AttemptWatch : public engine::Component {
public:
    engine::Ref<GameController> controller;
    std::int64_t baseFrame = 0;
    // Game time when the level was made: finish times count from it.
    float baseTime = 0;

    // Starts the report; call once, after making the component, before the first frame.
    void Begin(std::string level);
    // The level frame now playing (or last played).
    long long LevelFrame() const;
    bool finished() const { return report_.finishFrame > 0; }
    // A copy of the report so far (its record as of the last frame checked); at the end of a run
    // without a finish, call Close() first.
    PlayReport report() const;
    // Takes the character's position and the death counter as they are now, unless the finish did.
    void Close();

protected:
    void LateUpdate() override;

private:
    void Snapshot();
    void CollectSounds(long long frame);

    PlayReport report_;
    int deathCounterAtStart_ = 0;
    // From the watch's making on, so lines logged while the run is set up (the preferences file's
    // load warnings among them) are in the report too.
    std::unique_ptr<RunRecorder> recorder_ = std::make_unique<RunRecorder>();
    std::size_t soundsSeen_ = 0;
};

}  // namespace Replay
