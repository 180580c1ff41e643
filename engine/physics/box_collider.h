// BoxCollider: a rectangle of `size` centred on `offset`, in the object's local units (the object's
// scale and rotation apply). See Collider for when changes take effect.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }

    int Outline(Vec2 (&out)[kMaxVertices]) const override;
};

}  // namespace engine
