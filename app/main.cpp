// gremble: the desktop game, the headless runner and the replay tools (options: app/command_line.h,
// `gremble --help`).
//   the game from "BootScene" in the window (--scene NAME: a demo scene; --data-dir DIR: the saves
//   there; --verbose: every log line on the terminal); with no display, the headless demo; a display
//   that cannot be opened is exit 3
//   --headless [--demo] [--scene NAME]: the deterministic runner (the game's boot without --demo)
//   --headless --from-boot [--inputs FILE]: the game from its boot, scripted (app/replay/boot_run.h)
//   --screenshot FILE --frames N: N frames offscreen (no display needed), then a PNG
//   --level N|PATH: a level, headless from a script or in the window (app/replay/level_command.h)
//   --gallery DIR: pictures of every level (app/replay/gallery.h)
// Exit status 3: bad arguments or input, a file that cannot be written, no window.
#include <cstdio>
#include <span>
#include <string>

#include "app/command_line.h"
#include "app/file_checks.h"
#include "app/game_setup.h"
#include "app/game_window.h"
#include "app/replay/boot_run.h"
#include "app/replay/data_directory.h"
#include "app/replay/gallery.h"
#include "app/service_options.h"
#include "app/replay/level_command.h"
#include "app/replay/play_report.h"
#include "app/replay/window_play.h"
#include "app/replay/window_state.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/content/content_root.h"
#include "engine/platform/desktop/demo_controller.h"
#include "engine/platform/desktop/demo_scene.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/render/art/art_library.h"

namespace {

constexpr int kBadInput = Replay::kBadInput;
// The game's first scene, where a launch starts.
constexpr const char* kFirstScene = "BootScene";

int Fail(const std::string& message) {
    std::fprintf(stderr, "gremble: %s\n", message.c_str());
    return kBadInput;
}

int RunHeadless(const App::CommandLine& a, bool demo) {
    engine::HeadlessRunner runner{GameSetup::HeadlessOptions()};
    GameSetup::Prepare();
    engine::art::ArtLibrary art;
    if (demo) {
        art.LoadDirectory(engine::Content::ArtDirectory().string());
        engine::desktop::RegisterDemoScenes(art);
        if (!engine::SceneManager::Exists(a.demoScene())) return Fail("no scene named '" + a.demoScene() + "'");
        runner.StartScene(a.demoScene());
    } else {
        runner.StartScene(kFirstScene);
    }
    runner.Step(a.frames < 0 ? 600 : a.frames);
    std::printf("headless: scene '%s', %lld frames stepped\n", engine::SceneManager::ActiveScene().name().c_str(),
                static_cast<long long>(runner.frames()));
    return 0;
}

// The window demo or its screenshot; -1 when there is no display, for the headless demo instead.
int RunDesktop(const App::CommandLine& a) {
    const bool screenshot = !a.screenshot.empty();
    if (!screenshot && !Replay::HasDisplay()) {
        std::fprintf(stderr, "gremble: no display: running the headless demo.\n");
        return -1;
    }
    engine::desktop::DesktopSession session;
    engine::desktop::DesktopSession::Options o;
    o.artDirectory = engine::Content::ArtDirectory().string();
    o.window.offscreen = screenshot;
    o.window.vsync = !screenshot;
    if (std::string why; !App::OpenGameWindow(session, o, why))
        return Fail(screenshot ? "cannot render offscreen: " + why : "no window: " + why);
    if (a.scene.empty()) {
        engine::SceneManager::LoadScene(kFirstScene);
    } else {
        engine::desktop::RegisterDemoScenes(session.art());
        if (!engine::SceneManager::Exists(a.demoScene())) return Fail("no scene named '" + a.demoScene() + "'");
        engine::SceneManager::LoadScene(a.demoScene());
        session.renderSystem().SetDrawListSource([] { return engine::desktop::DemoController::ActiveDrawList(); });
    }

    engine::desktop::LoopOptions loop;
    loop.frames = int(a.frames);
    loop.screenshotPath = a.screenshot;
    if (!a.stateFile.empty() && a.scene.empty()) {
        loop.onStateRequest = [&session, path = a.stateFile] { Replay::WriteWindowState(path, session); };
    } else if (!a.stateFile.empty()) {
        loop.onStateRequest = [path = a.stateFile] {
            if (auto* demo = engine::FindFirstActive<engine::desktop::DemoController>()) demo->WriteState(path);
        };
    }
    if (engine::desktop::RunLoop(session, loop) != 0) return Fail("cannot write the screenshot to '" + a.screenshot + "'");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto args = App::ParseCommandLine(std::span<const char* const>(argv + 1, std::size_t(argc - 1)), error);
    if (!args) {
        std::fprintf(stderr, "gremble: %s\n\n%s", error.c_str(), App::UsageText().c_str());
        return kBadInput;
    }
    if (args->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (args->version) {
        std::fputs(App::VersionText().c_str(), stdout);
        return 0;
    }
    // The terminal of a window gets warnings and errors; the reports and the SDK log keep every line.
    engine::Log::SetEchoFrom(args->verbose ? engine::LogType::Info : engine::LogType::Warning);
    if (std::string why; !ServiceOptions::Apply(*args, why)) return Fail(why);
    if (args->fromBoot) return Replay::RunFromBoot(*args);
    if (args->levelRun()) return Replay::RunLevelCommand(*args);
    if (!args->gallery.empty()) return Replay::RunGallery(args->gallery);
    if (!args->screenshot.empty())
        if (std::string why = App::CannotWrite(args->screenshot, "the screenshot"); !why.empty()) return Fail(why);
    if (!args->dataDir.empty())
        if (std::string why = App::NotADirectory(args->dataDir, "the data directory"); !why.empty()) return Fail(why);
    // The game's own runs keep their saves in --data-dir (else the player's own); a picture plays on a
    // copy and leaves them alone.
    const Replay::DataDirectory data(args->dataDir,
                                     args->screenshot.empty() ? Replay::Saves::Player : Replay::Saves::ScratchCopy);
    if (args->headless) return RunHeadless(*args, args->demo || !args->scene.empty());
    const int status = RunDesktop(*args);
    return status != -1 ? status : RunHeadless(*args, true);
}
