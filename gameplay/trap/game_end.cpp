// FinishAttempt over the first active GameController.
#include "gameplay/trap/game_end.h"

#include "engine/scene/scene_manager.h"
#include "flow/game_controller.h"

namespace Trap {

// Looks the controller up afresh on every call and keeps no pointer, so a controller replaced by a
// scene load is picked up by the next call.
void FinishAttempt(bool result, float duration, bool showAdInterstitial) {
    if (auto* controller = engine::FindFirstActive<GameController>())
        controller->Finish(result, duration, showAdInterstitial);
}

bool AttemptRunning() {
    const auto* controller = engine::FindFirstActive<GameController>();
    return !controller || controller->isRunning;
}

}  // namespace Trap
