// ActionRotate: turns a piece of the level to a fixed world angle at a fixed angular speed, the short
// way round. The turn is a routine owned by this component, so it stops if this component's object is
// deactivated or destroyed. Each step turns by one frame time × speed and then waits that long, so the
// turn never exceeds `speed` degrees per second of game time; several invocations run side by side and
// converge on the same angle.
#pragma once
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionRotate : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> container;  // content: the piece to turn
    // Target world angle about the view axis, degrees.
    float toAngle = 0;
    // Degrees per second of frame time.
    float speed = 1;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("container", container);
        v("toAngle", toAngle);
        v("speed", speed);
    }

protected:
    void OnInvokeLogic() override;

private:
    engine::Routine Turn();
};

}  // namespace Trap
