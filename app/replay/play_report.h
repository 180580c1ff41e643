// PlayReport: what happened in one attempt at a level, and its JSON form. RunRecord: what any run
// of the game shows (log lines, ads, analytics events, transitions, the texts and panels on screen),
// which the run from the boot reports too, through the same writer.
//
// The JSON has a fixed member order and no timestamps or addresses, and floats print in their
// shortest round-trip form, so the same run gives the same bytes.
#pragma once
#include <string>
#include <string_view>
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

// One step in the life of an ad. `ad`: "interstitial", "rewarded", "banner", "mrec" or "app_open";
// `step`: "load" (the game asks the network for one), "requested" (the game asks to put it on
// screen), "shown" (it is on screen), "closed", "failed" (a load or a show), "rewarded" (the reward
// granted). `placement` is the SDK's placement, when the entry names one.
struct AdStep {
    long long frame = 0;
    const char* ad = "";
    const char* step = "";
    std::string placement;
};

// An analytics event the game sent: `sdk` "analytics" (a LogEvent) or "attribution" (a SendEvent).
struct AnalyticsEvent {
    long long frame = 0;
    const char* sdk = "";
    std::string name;
};

// The transition overlay starting to close ("close") or to open ("open"), with the scene its
// completion loads (empty for none).
struct TransitionStep {
    long long frame = 0;
    const char* transition = "";
    std::string scene;
};

// A text on screen that appeared or changed (`text`), or went away (`text` empty); `element` names
// its object as "<parent>/<object>" (app/replay/screen_watch.h).
struct TextChange {
    long long frame = 0;
    std::string element;
    std::string text;
};

// A panel coming up or going away: "failed", "ending", "settings", "reset_confirmation",
// "rate_popup", "consent" or "full_screen_ad".
struct PanelChange {
    long long frame = 0;
    const char* panel = "";
    bool up = false;
};

struct RunRecord {
    std::vector<LogEntry> log;
    std::vector<AdStep> ads;
    std::vector<AnalyticsEvent> analytics;
    std::vector<TransitionStep> transitions;
    std::vector<TextChange> texts;
    std::vector<PanelChange> panels;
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
    RunRecord record;
};

std::string FormatReport(const PlayReport& report);
// The record's members, "log" first, each on its own lines after the text so far (which ends in a
// member and its comma), closing the object: the tail of every report.
void AppendRecord(std::string& out, const RunRecord& record);
// Appends `s` as a JSON string.
void AppendString(std::string& out, std::string_view s);

}  // namespace Replay
