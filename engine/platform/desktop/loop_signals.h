// The signals the desktop loop answers: SIGUSR1 asks for the game's state, SIGTERM and SIGINT ask it
// to quit. A session catches them as it opens, before its window can be seen, so one that comes while
// the game is still loading waits for the loop's first frame instead of ending the process (the
// default action of all three): whoever sees the window may signal at once.
#pragma once

namespace engine::desktop {

// Installs the handlers; a request already caught stays pending.
void CatchLoopSignals();
// Whether a state request (or a quit request) came since the last call; each call clears it.
bool TakeStateRequest();
bool TakeQuitRequest();

}  // namespace engine::desktop
