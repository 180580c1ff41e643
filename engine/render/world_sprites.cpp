// WorldSprites: gathering and ordering the world's sprite renderers.
#include "engine/render/world_sprites.h"

#include <cmath>

#include "engine/render/draw_order.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Gathers the active sprite renderers into a reused list sorted for drawing, and separately
// computes where one renderer's quad lies in the world.
void WorldSprites::Collect() {
    list_.clear();
    for (Component* c : AllComponents()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<SpriteRenderer*>(c)) list_.push_back(r);
    }
    SortForDrawing(list_);
}

void SpriteCorners(const SpriteRenderer& r, Vec2 out[4]) {
    const Transform& t = r.transform();
    const Vec2 size = r.DrawSize();
    const Vec2 pivot = r.sprite ? r.sprite->pivot : Vec2{0.5f, 0.5f};
    const Vec3 scale = t.lossyScale();
    // Edges are measured from the pivot, which sits at local (0, 0): pivot 0.25, size 4 and scale
    // 1 give x0 = -1 and x1 = 3. A negative scale swaps the sides.
    const float x0 = -pivot.x * size.x * scale.x, x1 = (1 - pivot.x) * size.x * scale.x;
    const float y0 = -pivot.y * size.y * scale.y, y1 = (1 - pivot.y) * size.y * scale.y;
    const float a = t.rotationZ() * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const Vec2 p = t.position().xy();
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Rotation comes before the move, so the quad turns about its pivot. At 90 degrees local (1,
    // 0) becomes (0, 1), which is counter-clockwise.
    for (int i = 0; i < 4; ++i)
        out[i] = {p.x + local[i].x * cs - local[i].y * sn, p.y + local[i].x * sn + local[i].y * cs};
}

}  // namespace engine
