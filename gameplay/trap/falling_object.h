// FallingObject: a solid block that kills the character when it lands on it from above. A contact
// from the side or from below, or the character landing on the block, does nothing; so does a
// contact with anything that is not the character (no Move on it).
//
// The test compares the character's box top with the block's box bottom, from the box colliders'
// own offsets and sizes (the objects' scale is not applied): both need a BoxCollider.
#pragma once
#include "engine/scene/component.h"

namespace Trap {

class FallingObject : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Trap
