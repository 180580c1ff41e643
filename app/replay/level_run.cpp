// LevelRun: the watch first, then the scene it follows.
#include "app/replay/level_run.h"

#include <fmt/format.h>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "flow/new_game_defaults.h"

namespace Replay {

namespace {

// The loader's message when the level's file does not load, else empty: checked before the scene is
// asked for, so the command says what is wrong with the file.
std::string LoadError(const LevelId& level) {
    try {
        const auto stored = std::dynamic_pointer_cast<engine::Template>(engine::Resources::Store().LoadOrThrow(level.path));
        if (stored && stored->root()) return {};
        return fmt::format("level '{0}' is not a template", level.path);
    } catch (const engine::ContentError& e) {
        return fmt::format("level '{0}' cannot be loaded: {1}", level.path, e.what());
    }
}

// The last error the log holds, for a start that failed.
std::string LastError(const engine::LogCapture& log) {
    const auto& lines = log.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->type == engine::LogType::Error || it->type == engine::LogType::Exception) return ": " + it->message;
    return {};
}

}  // namespace

std::optional<LevelRun> StartLevelRun(const LevelId& level, std::string& error, const std::function<void()>& step) {
    if (error = MissingLevel(level); !error.empty()) return std::nullopt;
    if (error = LoadError(level); !error.empty()) return std::nullopt;
    engine::LogCapture log;
    LevelRun run;
    engine::SceneObject* watchObject = engine::CreateObject("AttemptWatch");
    engine::MarkPersistent(*watchObject);
    run.watch = watchObject->AddComponent<AttemptWatch>();
    // What the boot scene does on a first launch, so a fresh store plays as a new game. The store is
    // read here, after the watch began capturing the log.
    GameEngine::NewGame::WriteDefaults();
    run.watch->Begin(level.path);
    RequestLevel(level);
    for (int i = 0; i < kStartFrames && !HostScene::Ready(); ++i) step();
    GameController* controller = HostScene::Controller();
    if (!controller) {
        error = fmt::format("level '{0}' did not start in \"MainScene\"{1}", level.path, LastError(log));
        engine::Destroy(watchObject);
        return std::nullopt;
    }
    run.watch->controller = controller;
    // The level was made in the frame just stepped and had its first frame there (its objects woke and
    // started in it): that frame is level frame 1, as if the level had been placed before it.
    run.watch->baseFrame = engine::Time::frameCount() - 1;
    run.watch->baseTime = engine::Time::time() - engine::Time::deltaTime();
    return run;
}

}  // namespace Replay
