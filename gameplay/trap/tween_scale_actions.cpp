// ActionScaleX, ActionScaleY and ActionScaleXY: their tweens.
#include "gameplay/trap/tween_scale_actions.h"

namespace Trap {

// Builds the scale tweens for TweenAction's invoke, which adds the ease; the single-axis ones
// leave the other axes to the piece's current scale.
engine::Tween ActionScaleX::StartTween(engine::Transform& piece) { return engine::Tween::ScaleX(piece, to, duration); }

engine::Tween ActionScaleY::StartTween(engine::Transform& piece) { return engine::Tween::ScaleY(piece, to, duration); }

engine::Tween ActionScaleXY::StartTween(engine::Transform& piece) {
    return engine::Tween::Scale(piece, {to.x, to.y, 0}, duration);
}

}  // namespace Trap
