// The demo scenes' builders.
#include "engine/platform/desktop/demo_scene.h"

#include "engine/platform/desktop/demo_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"

namespace engine::desktop {
namespace {

// Builds each scene by creating objects and filling in component fields directly, with no scene
// data. Registration only stores builders. The two level scenes share one builder, which returns
// its controller so that each can then set the one field that sets it apart; the text scene makes
// just a camera and a controller.
SpriteRenderer* Tile(const art::ArtLibrary& art, const char* sprite, Vec2 at, int order = 0) {
    SceneObject* o = CreateObject(sprite);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = art.Get(sprite);
    r->sortingOrder = order;
    return r;
}

void AddCamera(Color background) {
    SceneObject* o = CreateObject("Main Camera");
    o->tag = "MainCamera";
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = background;
}

DemoController* BuildLevel(const art::ArtLibrary& art) {
    AddCamera({0.49f, 0.78f, 0.95f, 1});
    // Eleven columns, centred at x -5 to 5. The fill rows are centred at y -5.5 to -8.5, past the
    // camera's lower edge at -8.
    for (int x = -5; x <= 5; ++x) {
        Tile(art, "ground", {float(x), -4.5f});
        for (int y = -5; y >= -8; --y) Tile(art, "ground_fill", {float(x), float(y) - 0.5f});
    }
    for (int x = -2; x <= 0; ++x) Tile(art, "brick", {float(x), -1.0f});
    Tile(art, "brick", {4, -3.5f});
    Tile(art, "spike", {1.5f, -3.5f});
    Tile(art, "goal", {3.3f, -3.0f}, -1);
    SpriteRenderer* player = Tile(art, "player_idle", {-3, -3.5f}, 10);
    player->gameObject().SetName("Character");

    auto* demo = CreateObject("Demo")->AddComponent<DemoController>();
    demo->character = player;
    demo->idle = art.Get("player_idle");
    demo->walk1 = art.Get("player_walk1");
    demo->walk2 = art.Get("player_walk2");
    demo->jump = art.Get("player_jump");
    // Must keep the order of DemoButton, whose values index both arrays: index 0 is Left and gets
    // button_left_off and button_left_on.
    const char* names[3] = {"left", "right", "jump"};
    for (std::size_t i = 0; i < 3; ++i) {
        demo->buttonOff[i] = art.Get(std::string("button_") + names[i] + "_off");
        demo->buttonOn[i] = art.Get(std::string("button_") + names[i] + "_on");
    }
    demo->circle = art.Get("overlay_circle");
    return demo;
}

}  // namespace

void RegisterDemoScenes(const art::ArtLibrary& art) {
    // The builders copy this pointer, so they hold no reference to this function's locals after it
    // returns.
    const art::ArtLibrary* lib = &art;
    SceneManager::Register("demo", [lib](Scene&) { BuildLevel(*lib)->caption = "Level 1"; });
    SceneManager::Register("overlay", [lib](Scene&) { BuildLevel(*lib)->overlayHole = true; });
    SceneManager::Register("text", [](Scene&) {
        AddCamera({0.16f, 0.14f, 0.3f, 1});
        auto* demo = CreateObject("Caption")->AddComponent<DemoController>();
        demo->caption = "Gremble Trap";
        // Buttons are on by default, and this controller is given no button sprites.
        demo->showButtons = false;
    });
}

}  // namespace engine::desktop
