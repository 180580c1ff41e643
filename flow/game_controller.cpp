// GameController::Finish: the guard, the input lock and the saved progress.
#include "flow/game_controller.h"

#include <algorithm>

#include "flow/data.h"

int GameController::CurrentLevel = 0;

void GameController::Finish(bool result, float /*duration*/, bool /*showAdInterstitial*/) {
    if (!isRunning) return;
    if (input) input->lockInput = true;
    ReleaseInput();
    isRunning = false;
    if (result) {
        GameEngine::Data::SetLevel(std::max(GameEngine::Data::Level(), CurrentLevel + 1));
    } else {
        GameEngine::Data::SetNumberOfDeath(GameEngine::Data::NumberOfDeath() - 1);
    }
}

void GameController::ReleaseInput() {
    if (input) input->ReleaseInput();
}
