// ActionMoveY and ActionMoveXY: one tween each.
#include "gameplay/trap/tween_move_actions.h"

#include "engine/tween/tween.h"
#include "flow/game_sound.h"
#include "gameplay/core/required.h"

namespace Trap {

void ActionMoveY::OnInvokeLogic() {
    GameSound::PlayActionMove();
    engine::Tween::MoveLocalY(Core::Required(container, "container").transform(), to, duration).SetEase(ease);
}

void ActionMoveXY::OnInvokeLogic() {
    GameSound::PlayActionMove();
    engine::Tween::MoveLocal(Core::Required(container, "container").transform(), {to.x, to.y, 0}, duration)
        .SetEase(ease);
}

}  // namespace Trap
