// Ending an attempt from a trap: the live level (the first active Level) raises its OnFinish, which
// the level controller playing it has joined. With no level, or a level nobody plays, nothing happens.
#pragma once

namespace Trap {

void FinishAttempt(bool result, float duration = 0.5f, bool showAdInterstitial = true);

// False once the live level's attempt has ended (a death or a win); true while it runs, and with no
// level or a level nobody plays.
bool AttemptRunning();

}  // namespace Trap
