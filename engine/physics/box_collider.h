// BoxCollider: a rectangle of `size` centred on `offset`, in the object's local units (the object's
// scale and rotation apply). See Collider for when changes take effect.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size_);
    }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    int Outline(Vec2 (&out)[kMaxVertices]) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
