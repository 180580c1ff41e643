// The run from the boot scene: the script's sections against the frames, and the report.
#include "app/replay/boot_run.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "app/file_checks.h"
#include "app/game_setup.h"
#include "app/replay/boot_press.h"
#include "app/replay/boot_script.h"
#include "app/replay/data_directory.h"
#include "app/replay/host_scene.h"
#include "app/replay/play_report.h"
#include "app/replay/run_recorder.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace Replay {
namespace {

// Plays the game from its first scene, one frame at a time, and prints or writes a JSON report.
// Before each step the loop presses the script events due on that frame; after it, the recorder
// collects what happened and the loop looks for a newly built level. A section for a level waits
// until that level has started and the screen is uncovered, and its frames count from there.
// Cursor carries this position from frame to frame.
constexpr long long kDefaultFrames = 3600;

int BadInput(const std::string& message) {
    std::fprintf(stderr, "gremble: %s\n", message.c_str());
    return kBadInput;
}

// A step of the script that could not be done: the run stops there.
struct FailedStep {
    long long frame = 0;
    int line = 0;
    std::string reason;
};

// No transition covers the screen (the overlay takes every press while it is up).
bool ScreenOpen() {
    const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    const engine::SceneObject* overlay = cutout ? cutout->Overlay() : nullptr;
    // No loading scene, or one without an overlay, counts as open.
    return !overlay || !overlay->activeInHierarchy();
}

// Where the sections stand: which one plays, and the frame its counting starts after.
struct Cursor {
    std::size_t section = 0, next = 0;
    // An event is due at base + its own frame: with base 499, an event at frame 30 is pressed on
    // frame 529.
    long long base = 0;
    bool anchored = true;
};

}  // namespace

int RunFromBoot(const App::CommandLine& c) {
    // Both paths are checked before anything plays, so a bad one ends the run here and not after
    // all its frames.
    if (!c.report.empty())
        if (std::string why = App::CannotWrite(c.report, "the report"); !why.empty()) return BadInput(why);
    if (!c.dataDir.empty())
        if (std::string why = App::NotADirectory(c.dataDir, "the data directory"); !why.empty()) return BadInput(why);
    std::string error;
    BootScript script;
    // Without an inputs file this one empty section is the whole script: the loop passes over it
    // and the game runs with no presses.
    script.sections.push_back({});
    if (!c.inputs.empty()) {
        auto loaded = LoadBootScript(c.inputs, error);
        if (!loaded) return BadInput(error);
        script = std::move(*loaded);
    }
    // Declared before the runner, so it is destroyed after it and still stands during the save and
    // the progress reads below.
    DataDirectory data(c.dataDir, Saves::Scratch);
    engine::HeadlessRunner runner{GameSetup::HeadlessOptions()};
    RunRecorder recorder;  // before the set-up, so the report holds what reading the content logged
    GameSetup::Prepare();
    if (!runner.StartScene("BootScene")) return BadInput("no scene named 'BootScene'");

    const long long frames = c.frames >= 0 ? c.frames : kDefaultFrames;
    Cursor at;
    const engine::SceneObject* lastLevel = nullptr;
    int levelStarted = 0;
    BootPresser presser(runner);
    std::optional<FailedStep> failed;
    recorder.Collect(runner.frames());
    for (long long frame = runner.frames() + 1; frame <= frames && !failed; ++frame) {
        while (at.section < script.sections.size()) {
            const BootSection& s = script.sections[at.section];
            // A finished section hands over within the same frame. This test comes before the wait
            // for a level, so a section without events is passed over at once.
            if (at.next == s.events.size()) {
                ++at.section;
                at.next = 0;
                at.anchored = at.section < script.sections.size() && script.sections[at.section].level == 0;
                continue;
            }
            if (!at.anchored && levelStarted == s.level && ScreenOpen()) {
                at.anchored = true;
                // Frame 1 of the section is the frame about to be stepped, hence the minus one.
                at.base = frame - 1;
            }
            const BootEvent& e = s.events[at.next];
            // Events sharing a frame are all pressed before the step, since the loop goes on until
            // one is not yet due.
            if (!at.anchored || at.base + e.frame != frame) break;
            ++at.next;
            if (std::string why = presser.Press(e); !why.empty()) {
                failed = FailedStep{frame, e.line, std::move(why)};
                // This leaves only the inner loop: the failing frame is still stepped and
                // collected before the outer condition ends the run.
                break;
            }
        }
        runner.Step(1);
        recorder.Collect(runner.frames());
        // A start is noticed by a change of level object, after the step. A level first seen after
        // frame 300 can therefore anchor its section at frame 301 at the earliest.
        if (GameController* controller = HostScene::Controller(); controller && controller->LevelObject() != lastLevel) {
            lastLevel = controller->LevelObject();
            levelStarted = GameController::CurrentLevel;
        }
    }
    engine::PreferencesStore::Default().Save();
    if (failed)
        std::fprintf(stderr, "gremble: %s:%d: frame %lld: %s\n", c.inputs.c_str(), failed->line, failed->frame,
                     failed->reason.c_str());

    std::string text = fmt::format("{{\n  \"frames\": {0},\n  \"scene\": ", runner.frames());
    AppendString(text, engine::SceneManager::ActiveScene().name());
    text += fmt::format(",\n  \"currentLevel\": {0},\n  \"levelReached\": {1},\n  \"deathCounter\": {2},",
                        GameController::CurrentLevel, GameEngine::Data::Level(), GameEngine::Data::NumberOfDeath());
    // The text so far ends in a comma, so this optional member brings its own and AppendRecord can
    // follow either way.
    if (failed) {
        text += fmt::format("\n  \"failedStep\": {{\"frame\": {0}, \"line\": {1}, \"reason\": ", failed->frame,
                            failed->line);
        AppendString(text, failed->reason);
        text += "},";
    }
    AppendRecord(text, recorder.record());
    const int status = failed ? kBadInput : 0;
    if (c.report.empty()) {
        std::fputs(text.c_str(), stdout);
        return status;
    }
    std::ofstream out(c.report, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    return out ? status : BadInput("cannot write the report to '" + c.report + "'");
}

}  // namespace Replay
