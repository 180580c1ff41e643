// Look: the meadow default and the dressing of a level.
#include "gameplay/core/level_look.h"

#include <vector>

#include "engine/content/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

const Look& Look::Meadow() {
    static const Look meadow;
    return meadow;
}

void ApplyLook(const Look& look, engine::SceneObject& root) {
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = look.sky;
    if (look.sprites.empty()) return;

    // Sprites are shared assets: a renderer draws `from` when it holds the very same one.
    struct Resolved {
        engine::AssetRef<engine::Sprite> from, to;
    };
    std::vector<Resolved> swaps;
    for (const Look::Swap& s : look.sprites) {
        auto from = engine::Resources::Load<engine::Sprite>("Sprites/" + s.from);
        auto to = engine::Resources::Load<engine::Sprite>("Sprites/" + s.to);
        if (from && to) swaps.push_back({std::move(from), std::move(to)});
    }
    std::vector<engine::SpriteRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers)
        for (const Resolved& s : swaps)
            if (r->sprite == s.from) {
                r->sprite = s.to;
                break;
            }
}
