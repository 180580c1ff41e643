// PhysicsMaterial: how a surface slides and bounces. Shared by colliders and bodies as an asset.
//
// A collider's own material wins over its body's; with neither, friction 0.4 and no bounce apply.
// Two touching surfaces combine as Box2D does: friction sqrt(a * b), bounciness max(a, b).
#pragma once
#include "engine/content/asset.h"

namespace engine {

class PhysicsMaterial : public Asset {
public:
    float friction = 0.4f;
    float bounciness = 0;

    template <class V>
    void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
};

}  // namespace engine
