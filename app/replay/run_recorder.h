// RunRecorder: fills a RunRecord as a run goes: the engine's log lines, the ad steps and analytics
// events read from the SDKs' event log, the transition overlay's closings and openings, and the
// texts and panels on screen (screen_watch.h).
//
// Collect(frame) takes in everything since the last call and gives it `frame`: what a run reports
// is the frame each thing was seen in, so a step of the SDKs' answers and a log line of the same
// moment carry the same frame. Recording starts when the recorder is made (log lines and
// transitions) or, for the SDKs, with their event log's first entry of this runtime. Collecting
// allocates only for what it takes in; a frame with nothing new allocates nothing.
#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "app/replay/play_report.h"
#include "app/replay/screen_watch.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

namespace engine {
struct ServiceLogEntry;
}

namespace Replay {

class RunRecorder {
public:
    RunRecorder();
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void Collect(long long frame);
    const RunRecord& record() const { return record_; }

private:
    void CollectService(const engine::ServiceLogEntry& entry, long long frame);

    RunRecord record_;
    // Made first, so the record holds the lines logged while the run is set up.
    std::unique_ptr<engine::LogCapture> log_ = std::make_unique<engine::LogCapture>();
    engine::Subscription transitions_;
    ScreenWatch screen_;
    std::size_t linesSeen_ = 0, entriesSeen_ = 0, transitionsSeen_ = 0;
    // The display SDK's banner views by id, and whether each is an MREC.
    std::vector<std::pair<int, bool>> views_;
};

}  // namespace Replay
