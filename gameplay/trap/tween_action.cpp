// TweenAction's invoke, for the target types the traps use.
#include "gameplay/trap/tween_action.h"

#include "engine/core/math.h"
#include "gameplay/core/required.h"
#include "gameplay/sound/game_sound.h"

namespace Trap {

template <class To>
void TweenAction<To>::OnInvokeLogic() {
    GameSound::PlayActionMove();
    StartTween(Core::Required(container, "container").transform()).SetEase(ease);
}

template class TweenAction<float>;
template class TweenAction<engine::Vec2>;

}  // namespace Trap
