// The host scene: camera, sounds, the hold buttons, the controller and the level.
#include "app/replay/host_scene.h"

#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "app/replay/button_canvas_fit.h"
#include "app/replay/camera_follow.h"
#include "app/replay/host_controls.h"
#include "engine/content/content_root.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Replay {
namespace {

// The buttons' layout on a 540 × 960 reference screen, scaled to fit the window: two direction
// buttons in the lower left corner, the jump button in the lower right one.
constexpr float kReferenceWidth = 540, kReferenceHeight = 960;
constexpr float kButtonSide = 120, kMargin = 27;

std::optional<int> LevelNumber(std::string_view level) {
    int n = 0;
    const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), n);
    if (ec != std::errc() || end != level.data() + level.size() || n < 1) return std::nullopt;
    return n;
}

engine::SceneObject* Instantiated(const std::string& path) {
    engine::SceneObject* stored = engine::Resources::LoadTemplate(path);
    return stored ? engine::Instantiate(*stored) : nullptr;
}

// A copy of the level's template; null with `error` set when it is missing or fails to load.
engine::SceneObject* InstantiatedLevel(const LevelId& id, std::string& error) {
    if (error = MissingLevel(id); !error.empty()) return nullptr;
    try {
        const auto stored = std::dynamic_pointer_cast<engine::Template>(engine::Resources::Store().LoadOrThrow(id.path));
        if (stored && stored->root()) return engine::Instantiate(*stored->root());
        error = fmt::format("level '{0}' is not a template", id.path);
    } catch (const engine::ContentError& e) {
        error = fmt::format("level '{0}' cannot be loaded: {1}", id.path, e.what());
    }
    return nullptr;
}

// `corner` is the canvas corner the button is placed from: {0, 0} lower left, {1, 0} lower right;
// `offset` goes from that corner to the button's matching corner.
ActionButton* MakeButton(engine::SceneObject& canvas, Button b, engine::Vec2 corner, engine::Vec2 offset) {
    const std::string name = std::string("btn_") + ButtonName(b);
    engine::SceneObject* o = engine::CreateObject(name, &canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->anchoredPosition = offset;
    rect->sizeDelta = {kButtonSide, kButtonSide};
    auto* image = o->AddComponent<engine::Image>();
    const std::string sprite = std::string("Sprites/button_") + ButtonName(b);
    auto* button = o->AddComponent<ActionButton>();
    button->target = image;
    button->spriteOn = engine::Resources::Load<engine::Sprite>(sprite + "_on");
    button->spriteOff = engine::Resources::Load<engine::Sprite>(sprite + "_off");
    button->isSetNativeSize = false;  // keep the laid-out size: the buttons' art is not to scale
    image->sprite = button->spriteOff;
    return button;
}

}  // namespace

LevelId ParseLevel(std::string_view level) {
    if (const auto n = LevelNumber(level)) return {fmt::format("Level/Level_{0}", *n), *n};
    return {std::string(level), 0};
}

std::string MissingLevel(const LevelId& id) {
    try {
        std::error_code ec;
        if (std::filesystem::is_regular_file(engine::Content::Root() / engine::Content::ResourceEntry(id.path), ec))
            return {};
        return fmt::format("unknown level '{0}': no such resource ({1})", id.path,
                           engine::Content::ResourceDisplayName(id.path));
    } catch (const engine::ContentError& e) {
        return fmt::format("unknown level '{0}': {1}", id.path, e.what());
    }
}

std::optional<HostScene> BuildHostScene(const LevelId& id, std::string& error) {
    HostScene host;
    engine::SceneObject* root = InstantiatedLevel(id, error);
    if (!root) return std::nullopt;
    host.level = root->GetComponent<Level>();
    if (!host.level || !host.level->Input()) {
        error = fmt::format("level '{0}' has no Level component with an input", id.path);
        engine::Destroy(root);
        return std::nullopt;
    }
    root->transform().SetPosition({0, 0, 0});
    host.level->SetLevelIndex(id.number);
    GameController::CurrentLevel = id.number;

    engine::AwakeBatch fieldsFirst;
    engine::SceneObject* camera = engine::CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraFollow>()->target = &host.input().gameObject();

    Instantiated("Prefabs/GameSound");

    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    canvas->AddComponent<ButtonCanvasFit>()->scaler = scaler;
    host.buttons[0] = MakeButton(*canvas, Button::Left, {0, 0}, {kMargin, kMargin});
    host.buttons[1] = MakeButton(*canvas, Button::Right, {0, 0}, {2 * kMargin + kButtonSide, kMargin});
    host.buttons[2] = MakeButton(*canvas, Button::Jump, {1, 0}, {-kMargin, kMargin});

    engine::SceneObject* controllerObject = engine::CreateObject("GameController");
    host.controller = controllerObject->AddComponent<GameController>();
    host.controller->input = &host.input();
    host.controller->isRunning = true;
    auto* controls = controllerObject->AddComponent<HostControls>();
    controls->buttons = host.holdButtons();
    controls->input = &host.input();
    return host;
}

}  // namespace Replay
