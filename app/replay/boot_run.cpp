// The run from the boot scene: the script's sections against the frames, and the report.
#include "app/replay/boot_run.h"

#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "app/file_checks.h"
#include "app/game_setup.h"
#include "app/replay/boot_script.h"
#include "app/replay/data_directory.h"
#include "app/replay/host_scene.h"
#include "app/replay/play_report.h"
#include "app/replay/run_recorder.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "flow/data.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace Replay {
namespace {

constexpr long long kDefaultFrames = 3600;
// Has to differ from the pointers of held buttons, which are 1 plus the button's value, so that a
// tap does not disturb a hold.
constexpr int kTapPointer = 10;

int BadInput(const std::string& message) {
    std::fprintf(stderr, "gremble: %s\n", message.c_str());
    return kBadInput;
}

// The first active, interactable button of that name in the loaded scenes.
const engine::SceneObject* FindButton(const std::string& name) {
    for (engine::Component* c : engine::AllComponents())
        if (auto* s = dynamic_cast<engine::Selectable*>(c); s && s->isActiveAndEnabled() && s->interactable() &&
                                                             s->gameObject().name() == name)
            return &s->gameObject();
    return nullptr;
}

// No transition covers the screen (the overlay takes every press while it is up).
bool ScreenOpen() {
    const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    const engine::SceneObject* overlay = cutout ? cutout->Overlay() : nullptr;
    // With no loading scene, or one without an overlay, the screen counts as open.
    return !overlay || !overlay->activeInHierarchy();
}

// Where the sections stand: which one plays, and the frame its counting starts after.
struct Cursor {
    // `next` is the coming event within the section, and an event of frame n is due at `base` + n.
    // Until `anchored` is set the section waits for its level; the first section starts out
    // anchored, at base 0.
    std::size_t section = 0, next = 0;
    long long base = 0;
    bool anchored = true;
};

}  // namespace

int RunFromBoot(const App::CommandLine& c) {
    if (!c.report.empty())
        if (std::string why = App::CannotWrite(c.report, "the report"); !why.empty()) return BadInput(why);
    if (!c.dataDir.empty())
        if (std::string why = App::NotADirectory(c.dataDir, "the data directory"); !why.empty()) return BadInput(why);
    std::string error;
    BootScript script;
    // Without a script, one empty section stands in: it is passed on the first frame and the game
    // just runs on with no input.
    script.sections.push_back({});
    if (!c.inputs.empty()) {
        auto loaded = LoadBootScript(c.inputs, error);
        if (!loaded) return BadInput(error);
        script = std::move(*loaded);
    }
    // Declared before the runner and so destroyed after it.
    DataDirectory data(c.dataDir, true);
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    RunRecorder recorder;
    if (!runner.StartScene("BootScene")) return BadInput("no scene named 'BootScene'");

    const long long frames = c.frames >= 0 ? c.frames : kDefaultFrames;
    Cursor at;
    // Only compared with the current level object, never followed, so it may outlive the level it
    // came from.
    const engine::SceneObject* lastLevel = nullptr;
    int levelStarted = 0;
    std::string failure;
    recorder.Collect(runner.frames());
    // `frame` is the one about to be played: its input goes in first, then the step. With --frames
    // 0 nothing is stepped, but the report is still written.
    for (long long frame = runner.frames() + 1; frame <= frames && failure.empty(); ++frame) {
        // Loops so that several events can fall on one frame and a used-up section leads straight
        // into the next. It ends when the coming event is not yet due.
        while (at.section < script.sections.size()) {
            const BootSection& s = script.sections[at.section];
            if (at.next == s.events.size()) {
                ++at.section;
                at.next = 0;
                // A section for level 0 goes on at once, still counting from the previous base.
                // Any other has to wait for its level.
                at.anchored = at.section < script.sections.size() && script.sections[at.section].level == 0;
                continue;
            }
            // Counting starts when the level is in place and the transition is gone. If that is
            // seen at frame 200, the base is 199 and an event of frame 1 is played right now.
            if (!at.anchored && levelStarted == s.level && ScreenOpen()) {
                at.anchored = true;
                at.base = frame - 1;
            }
            const BootEvent& e = s.events[at.next];
            // The frame has to match exactly, so a section's events must be in ascending order:
            // one whose frame has passed would hold up everything after it.
            if (!at.anchored || at.base + e.frame != frame) break;
            // Used up before it is tried. A hold that comes while the host scene is not ready is
            // therefore dropped, whereas a tap without its button ends the run.
            ++at.next;
            if (!e.tap.empty()) {
                const engine::SceneObject* button = FindButton(e.tap);
                if (!button) {
                    failure = fmt::format("frame {0}: no active button named '{1}'", frame, e.tap);
                    break;
                }
                runner.Tap(*button, kTapPointer);
            } else if (HostScene::Ready()) {
                const engine::SceneObject& element = HostScene{}.button(e.hold.button).gameObject();
                // One pointer for each button, so a release matches its own press and several
                // buttons can be held at once.
                const int pointer = 1 + int(e.hold.button);
                if (e.hold.down)
                    runner.Press(element, pointer);
                else
                    runner.Release(element, pointer);
            }
        }
        runner.Step(1);
        recorder.Collect(runner.frames());
        // Looks at the object and not the number, so playing the same level again counts as a new
        // start. It is seen after the step, so a waiting section can begin on the next frame at
        // the earliest.
        if (GameController* controller = HostScene::Controller(); controller && controller->LevelObject() != lastLevel) {
            lastLevel = controller->LevelObject();
            levelStarted = GameController::CurrentLevel;
        }
    }
    // Comes before the failure check, so the preferences are saved even when a tap found no
    // button.
    engine::PreferencesStore::Default().Save();
    if (!failure.empty()) return BadInput(failure);

    std::string text = fmt::format("{{\n  \"frames\": {0},\n  \"scene\": ", runner.frames());
    AppendString(text, engine::SceneManager::ActiveScene().name());
    text += fmt::format(",\n  \"currentLevel\": {0},\n  \"levelReached\": {1},\n  \"deathCounter\": {2},",
                        GameController::CurrentLevel, GameEngine::Data::Level(), GameEngine::Data::NumberOfDeath());
    AppendRecord(text, recorder.record());
    if (c.report.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::ofstream out(c.report, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested below.
    out.close();
    return out ? 0 : BadInput("cannot write the report to '" + c.report + "'");
}

}  // namespace Replay
