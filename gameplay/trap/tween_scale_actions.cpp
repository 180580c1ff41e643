// ActionScaleX, ActionScaleY and ActionScaleXY: one tween each.
#include "gameplay/trap/tween_scale_actions.h"

#include "engine/tween/tween.h"
#include "flow/game_sound.h"
#include "gameplay/core/required.h"

namespace Trap {

void ActionScaleX::OnInvokeLogic() {
    GameSound::PlayActionMove();
    engine::Tween::ScaleX(Core::Required(container, "container").transform(), to, duration).SetEase(ease);
}

void ActionScaleY::OnInvokeLogic() {
    GameSound::PlayActionMove();
    engine::Tween::ScaleY(Core::Required(container, "container").transform(), to, duration).SetEase(ease);
}

void ActionScaleXY::OnInvokeLogic() {
    GameSound::PlayActionMove();
    engine::Tween::Scale(Core::Required(container, "container").transform(), {to.x, to.y, 0}, duration)
        .SetEase(ease);
}

}  // namespace Trap
