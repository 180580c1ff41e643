// Ending an attempt from a trap: GameController::Finish on the first active GameController. With no
// controller (a level played on its own) nothing happens.
#pragma once

namespace Trap {

void FinishAttempt(bool result, float duration = 0.5f, bool showAdInterstitial = true);

// False once the first active GameController's attempt has ended (a death or a win); true while it
// runs, and with no controller.
bool AttemptRunning();

}  // namespace Trap
