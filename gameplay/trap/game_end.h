// Ending an attempt from a trap: GameController::Finish on the first active GameController. With no
// controller (a level played on its own) nothing happens.
#pragma once

namespace Trap {

void FinishAttempt(bool result, float duration = 0.5f, bool showAdInterstitial = true);

}  // namespace Trap
