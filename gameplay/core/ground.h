// Ground: decides from the character's collision contacts whether it stands on something, and
// remembers when it last did.
//
// Every contact of a collision that begins or goes on is evaluated: a normal with y >= 0.9 (within
// about 25.8 degrees of straight up) is walkable. Evaluation only ever sets OnGround; the end of any
// collision (a wall's too) clears it until the next physics step evaluates a floor still touched, so
// a late frame update in between sees the character airborne for that frame.
#pragma once
#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

namespace Core {

class Ground : public engine::Component {
public:
    bool OnGround() const { return onGround_; }
    // Friction of the physics material of the body last touched; 0 when it has none. Static
    // geometry (no body) leaves it unchanged.
    float Friction() const { return friction_; }
    // Game time of the last evaluation that left OnGround true.
    float LastTimeOnGround() const { return lastTimeOnGround_; }

    // Normal of the last contact evaluated.
    engine::Vec2 normal{0, 0};
    // Shared physics material of the body last touched.
    engine::AssetRef<engine::PhysicsMaterial> material;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Evaluate(const engine::Collision& collision);

    bool onGround_ = false;
    float friction_ = 0;
    float lastTimeOnGround_ = 0;
};

}  // namespace Core
