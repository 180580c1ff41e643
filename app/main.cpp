// gremble: the game's command line.
//   gremble [--scene NAME] [--state-file PATH]      the window (the demo scene until the game's exist);
//                                                   with no display, the headless demo
//   gremble --headless [--demo] [--frames N]         the deterministic headless runner
//   gremble --screenshot FILE --frames N [--scene NAME | --level N|PATH]
//                                                   N frames offscreen (no display needed), then a PNG
//   gremble --headless --level N|PATH [--inputs FILE] [--frames MAX] [--data-dir DIR] [--report FILE]
//                                                   plays a level headless with an input script
//   gremble --level N|PATH [--record FILE] [--data-dir DIR] [--report FILE]
//                                                   plays a level in the window, recording the presses
//   gremble --level N|PATH --watch                   the window, reloading the level when its files change
//   gremble --gallery DIR                            pictures of every level (tools/gallery.sh)
// --state-file: on SIGUSR1 the demo writes the character's state there (for tests driving the window).
// Exit status 3: bad arguments or input.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "app/replay/gallery.h"
#include "app/replay/level_command.h"
#include "app/replay/window_play.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/desktop/demo_controller.h"
#include "engine/platform/desktop/demo_scene.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/render/art/art_library.h"
#include "engine/render/art/sprite_catalog.h"

namespace {

constexpr const char* kArtDir = GREMBLE_CONTENT_DIR "/art";

struct Args {
    bool headless = false, demo = false;
    int frames = -1;
    std::string screenshot, scene = "demo", stateFile;
    Replay::LevelCommand level;
};

// A whole number of at least 0, or -1.
int FrameCount(std::string_view s) {
    int n = -1;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && n >= 0 ? n : -1;
}

int RunHeadless(const Args& a) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    engine::art::ArtLibrary art;
    if (a.demo) {
        art.LoadDirectory(kArtDir);
        engine::desktop::RegisterDemoScenes(art);
        runner.StartScene(a.scene);
    }
    runner.Step(a.frames < 0 ? 600 : a.frames);
    std::printf("headless: scene '%s', %lld frames stepped\n", engine::SceneManager::ActiveScene().name().c_str(),
                static_cast<long long>(runner.frames()));
    return 0;
}

int RunDesktop(const Args& a) {
    if (a.screenshot.empty() && !Replay::HasDisplay()) {
        std::fprintf(stderr, "gremble: no display: running the headless demo.\n");
        return -1;
    }
    engine::desktop::DesktopSession session;
    engine::desktop::DesktopSession::Options o;
    o.artDirectory = kArtDir;
    o.window.offscreen = !a.screenshot.empty();
    o.window.vsync = a.screenshot.empty();
    if (!session.Open(o)) {
        if (!a.screenshot.empty()) {
            std::fprintf(stderr, "gremble: cannot render offscreen: %s\n", session.error().c_str());
            return 1;
        }
        std::fprintf(stderr, "gremble: no window (%s): running the headless demo.\n", session.error().c_str());
        return -1;
    }
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    engine::desktop::RegisterDemoScenes(session.art());
    if (!engine::SceneManager::Exists(a.scene)) {
        std::fprintf(stderr, "gremble: no scene named '%s'\n", a.scene.c_str());
        return 3;
    }
    engine::SceneManager::LoadScene(a.scene);
    session.renderSystem().SetDrawListSource([] { return engine::desktop::DemoController::ActiveDrawList(); });

    engine::desktop::LoopOptions loop;
    loop.frames = a.frames;
    loop.screenshotPath = a.screenshot;
    if (!a.stateFile.empty()) {
        loop.onStateRequest = [path = a.stateFile] {
            if (auto* demo = engine::FindFirstActive<engine::desktop::DemoController>()) demo->WriteState(path);
        };
    }
    return engine::desktop::RunLoop(session, loop);
}

void Usage() {
    std::fprintf(stderr,
                 "usage: gremble [--scene NAME] [--state-file PATH]\n"
                 "       gremble --headless [--demo] [--scene NAME] [--frames N]\n"
                 "       gremble --screenshot FILE --frames N [--scene NAME | --level N|PATH]\n"
                 "       gremble --headless --level N|PATH [--inputs FILE] [--frames MAX] [--data-dir DIR]\n"
                 "                [--report FILE]\n"
                 "       gremble --level N|PATH [--inputs FILE] [--record FILE] [--data-dir DIR] [--report FILE]\n"
                 "       gremble --screenshot FILE --level N|PATH [--inputs FILE] --frames N\n"
                 "       gremble --level N|PATH --watch\n"
                 "       gremble --gallery DIR\n");
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string_view s = argv[i];
        const bool hasValue = i + 1 < argc;
        if (s == "--headless") {
            a.headless = true;
        } else if (s == "--demo") {
            a.demo = true;
        } else if (s == "--frames" && hasValue) {
            a.frames = FrameCount(argv[++i]);
            if (a.frames < 0) {
                Usage();
                return 3;
            }
        } else if (s == "--screenshot" && hasValue) {
            a.screenshot = argv[++i];
        } else if (s == "--scene" && hasValue) {
            a.scene = argv[++i];
        } else if (s == "--state-file" && hasValue) {
            a.stateFile = argv[++i];
        } else if (s == "--level" && hasValue) {
            a.level.level = argv[++i];
        } else if (s == "--inputs" && hasValue) {
            a.level.inputs = argv[++i];
        } else if (s == "--data-dir" && hasValue) {
            a.level.dataDir = argv[++i];
        } else if (s == "--report" && hasValue) {
            a.level.report = argv[++i];
        } else if (s == "--record" && hasValue) {
            a.level.record = argv[++i];
        } else if (s == "--watch") {
            a.level.watch = true;
        } else if (s == "--gallery" && hasValue) {
            return Replay::RunGallery(argv[++i]);
        } else if (s == "--help" || s == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 3;
        }
    }
    const bool levelRun = !a.level.level.empty() || a.level.watch || !a.level.inputs.empty() || !a.level.dataDir.empty() ||
                          !a.level.report.empty() || !a.level.record.empty();
    if (levelRun) {
        if (a.demo || !a.stateFile.empty() || a.scene != "demo" || (a.headless && !a.screenshot.empty())) {
            Usage();
            return 3;
        }
        a.level.headless = a.headless;
        a.level.frames = a.frames;
        a.level.screenshot = a.screenshot;
        return Replay::RunLevelCommand(a.level);
    }
    if (!a.screenshot.empty() && a.frames <= 0) {
        std::fprintf(stderr, "gremble: --screenshot needs --frames N (N > 0)\n");
        return 3;
    }
    if (a.headless) return RunHeadless(a);
    const int status = RunDesktop(a);
    if (status != -1) return status;
    a.demo = true;
    return RunHeadless(a);
}
