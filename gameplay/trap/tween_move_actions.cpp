// ActionMoveY and ActionMoveXY: their tweens.
#include "gameplay/trap/tween_move_actions.h"

namespace Trap {

// Builds the tweens that TweenAction's invoke starts and eases; the targets are local, so a moved
// parent shifts the end point.
engine::Tween ActionMoveY::StartTween(engine::Transform& piece) {
    return engine::Tween::MoveLocalY(piece, to, duration);
}

engine::Tween ActionMoveXY::StartTween(engine::Transform& piece) {
    return engine::Tween::MoveLocal(piece, {to.x, to.y, 0}, duration);
}

}  // namespace Trap
