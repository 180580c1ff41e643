// LevelRun: the watch first, then the host scene it follows.
#include "app/replay/level_run.h"

#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "flow/new_game_defaults.h"

namespace Replay {

std::optional<LevelRun> StartLevelRun(const LevelId& level, std::string& error) {
    LevelRun run;
    engine::SceneObject* watchObject = engine::CreateObject("AttemptWatch");
    run.watch = watchObject->AddComponent<AttemptWatch>();
    // What the boot scene does on a first launch, so a fresh store plays as a new game. The store is
    // read here, after the watch began capturing the log.
    GameEngine::NewGame::WriteDefaults();
    run.watch->Begin(level.path);
    auto host = BuildHostScene(level, error);
    if (!host) {
        engine::Destroy(watchObject);
        return std::nullopt;
    }
    run.host = *host;
    run.watch->controller = host->controller;
    run.watch->baseFrame = engine::Time::frameCount();
    return run;
}

}  // namespace Replay
