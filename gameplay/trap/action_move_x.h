// ActionMoveX: a wall or floor that slides sideways under its own control, step by step in the fixed
// step, and shoves the character while it moves. It sits on the moving piece's object, whose
// collisions it watches.
//
// Only the first contact with the character is ever recorded: while that contact lasts and the piece
// moves, the character gets an impulse of `force` per physics step, away from the piece's origin.
// Once that contact has ended the piece never pushes again, even when touched anew. A new invocation
// restarts the motion from wherever the piece is, towards the same `to`; the piece always ends
// exactly on `to`.
#pragma once
#include "engine/core/ref.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionMoveX : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content: the piece whose transform moves
    // Target local x.
    float to = 0;
    // Seconds the motion may take.
    float duration = 0;
    // Kept for content; the motion is linear.
    engine::Ease ease = engine::Ease::Linear;
    // Push impulse per physics step.
    float force = 10;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("container", container);
        v("to", to);
        v("duration", duration);
        v("ease", ease);
        v("force", force);
    }

    bool moving() const { return moving_; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

protected:
    void OnInvokeLogic() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::PhysicsBody> target;  // the character's body, from the first contact
    float offsetX = 0;                        // +1 or -1: the push's direction
    float timer = 0;
    bool trigger = false;                     // the first contact with the character lasts
    bool greater = false;                     // moving towards +x
    float distanceX = 0;
    float deltaMovingX = 0;                   // units per second
    bool moving_ = false;
    bool hasTrigger = false;                  // the first contact has been recorded
};

}  // namespace Trap
