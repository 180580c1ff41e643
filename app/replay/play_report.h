// PlayReport: what happened in one attempt at a level, and its JSON form.
//
// The JSON has a fixed member order and no timestamps or addresses, and floats print in their
// shortest round-trip form, so the same run gives the same bytes.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Replay {

enum class Result { None, Win, Death };

// "win", "death" or "none".
const char* ResultName(Result result);
// The run's exit status: 0 for a win, 1 for a death, 2 for neither.
int ExitStatus(Result result);
// Exit status for bad input: a bad script, an unknown level, bad arguments.
inline constexpr int kBadInput = 3;

struct SoundCue {
    long long frame = 0;
    std::string clip;
};

struct LogEntry {
    long long frame = 0;
    std::string type;
    std::string message;
};

struct PlayReport {
    std::string level;  // its resource path
    Result result = Result::None;
    long long finishFrame = 0;  // 0 when the attempt did not finish
    float finishTime = 0;       // game time at the start of the finishing frame
    long long frames = 0;       // frames played
    engine::Vec2 position;      // the character's, at the finish or at the last frame
    int deaths = 0;             // by how much the death counter went down
    int deathCounter = 0;       // the saved death counter afterwards
    std::vector<SoundCue> sounds;
    std::vector<LogEntry> log;
};

std::string FormatReport(const PlayReport& report);

}  // namespace Replay
