// SpriteRenderer: draws a sprite in the world at its object's transform; with no sprite, a rectangle
// of its colour and size (level pieces drawn as flat blocks). Renderers are drawn by
// sortingOrder, then creation order; the headless runner draws nothing, so game rules must never
// depend on what is drawn.
#pragma once
#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    AssetRef<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // World size to draw at; zero means the sprite's own world size (pixel size / pixels per unit).
    Vec2 size{0, 0};

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("sortingOrder", sortingOrder);
        v("flipX", flipX);
        v("flipY", flipY);
        v("size", size);
    }

    Vec2 DrawSize() const { return (size.x != 0 || size.y != 0) ? size : (sprite ? sprite->worldSize() : Vec2{1, 1}); }
};

}  // namespace engine
