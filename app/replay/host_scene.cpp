// The host scene: the level request and the live controller's pieces.
#include "app/replay/host_scene.h"

#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "engine/content/content_root.h"
#include "engine/core/errors.h"
#include "engine/scene/scene_manager.h"

namespace Replay {
namespace {

// Turns the text a user gives into a level, checks that its file exists, requests the scene, and
// then reaches the controller playing there. RequestLevel comes first, and the button calls need
// Ready() to be true, since they use the controller without a null check.
std::optional<int> LevelNumber(std::string_view level) {
    int n = 0;
    const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), n);
    if (ec != std::errc() || end != level.data() + level.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

LevelId ParseLevel(std::string_view level) {
    // The number is written afresh, so "07" gives "Level/Level_7" with number 7. "0" and "3b" are
    // not level numbers and stay paths with number 0.
    if (const auto n = LevelNumber(level)) return {fmt::format("Level/Level_{0}", *n), *n};
    return {std::string(level), 0};
}

std::string MissingLevel(const LevelId& id) {
    try {
        std::error_code ec;
        // With the error code, a file that cannot be examined counts as missing instead of
        // throwing.
        if (std::filesystem::is_regular_file(engine::Content::Root() / engine::Content::ResourceEntry(id.path), ec))
            return {};
        return fmt::format("unknown level '{0}': no such resource ({1})", id.path,
                           engine::Content::ResourceDisplayName(id.path));
    } catch (const engine::ContentError& e) {
        return fmt::format("unknown level '{0}': {1}", id.path, e.what());
    }
}

void RequestLevel(const LevelId& level) {
    GameController::CurrentLevel = level.number;
    // Cleared for a numbered level, so a path left by an earlier request is not loaded in its
    // place.
    GameController::LevelTemplate = level.number > 0 ? std::string() : level.path;
    engine::SceneManager::LoadScene("MainScene");
}

GameController* HostScene::Controller() {
    GameController* c = engine::FindFirstActive<GameController>();
    // A controller without its input has no level to play yet, so it counts as absent.
    return c && c->input ? c : nullptr;
}

bool HostScene::Ready() { return Controller() != nullptr; }

ActionButton& HostScene::button(Button b) const {
    GameController* c = Controller();
    switch (b) {
        case Button::Left: return *c->btn_left;
        case Button::Right: return *c->btn_right;
        case Button::Jump: break;
    }
    return *c->btn_jump;
}

HoldButtons HostScene::holdButtons() const {
    GameController* c = Controller();
    // The order is that of Button, which ButtonEvents relies on when it casts the index.
    return {c->btn_left, c->btn_right, c->btn_jump};
}

}  // namespace Replay
