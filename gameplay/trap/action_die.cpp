// ActionDie's logic.
#include "gameplay/trap/action_die.h"

#include "gameplay/sound/game_sound.h"
#include "gameplay/trap/game_end.h"

namespace Trap {

// Starts the cue, then reports the attempt as lost (result false).
void ActionDie::OnInvokeLogic() {
    GameSound::PlayDie();
    FinishAttempt(false, 0.5f, true);
}

}  // namespace Trap
