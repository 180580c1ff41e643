// FinishAttempt and AttemptRunning over the live level.
#include "gameplay/trap/game_end.h"

#include "engine/scene/scene_manager.h"
#include "gameplay/core/level.h"

namespace Trap {

// Both functions look up the first active Level on each call and keep no reference, so neither can
// act on a replaced one.
void FinishAttempt(bool result, float duration, bool showAdInterstitial) {
    if (Level* level = engine::FindFirstActive<Level>()) level->OnFinish.Invoke(result, duration, showAdInterstitial);
}

bool AttemptRunning() {
    const Level* level = engine::FindFirstActive<Level>();
    // An unset callback counts as running and is not called.
    return !level || !level->attemptRunning || level->attemptRunning();
}

}  // namespace Trap
