// FallingObject: a solid block that kills the character when it comes down on it. Met from the side,
// jumped into from below while it hangs still, or landed on, it does nothing; so does a contact with
// anything that is not the character (no Move on it).
//
// The test reads the contact, not the boxes' overlap: at the game's step a fast block has already
// sunk into the character by the time the contact is reported, so "the character's top is below the
// block's bottom" would miss it. A contact kills when its normal points from the character up into
// the block (the block's underside meets the character's top) and the block moved down in the step
// that reported it. Moves by tween, by its own kinematic velocity and by gravity all count.
//
// The block's object needs a BoxCollider (warned about once at Awake when missing).
#pragma once
#include "engine/scene/component.h"

namespace Trap {

class FallingObject : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    // Remembers where the block was at the previous step, to tell a block coming down.
    void FixedUpdate() override;

private:
    float Height() const;

    // The block's height at the last fixed step and at the one before.
    float stepY_ = 0;
    float previousStepY_ = 0;
    bool measured_ = false;
};

}  // namespace Trap
