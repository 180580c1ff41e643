// GameController: the controller of the scene in which levels are played. Every attempt ends in
// Finish, called by the lethal and goal traps and the rewarded skip; only the first call of an attempt
// counts, so several traps firing together cost one try.
//
// This part holds Finish's guard, the input lock and the saved-progress steps: a win raises the
// highest level reached, a death lowers the death counter. Loading levels, the buttons, transitions
// and ads are not here.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/input_controller.h"

class GameController : public engine::Component {
public:
    // The level being played, or to be played when the scene starts; 0 at launch, never stored.
    static int CurrentLevel;

    // The live level's input (its Level.input).
    engine::Ref<Core::InputController> input;
    // True while an attempt is in progress; Finish acts only then.
    bool isRunning = false;

    // Ends the attempt: `result` true is a win, false a death. `duration` is the pause before the
    // transition and `showAdInterstitial` allows the interstitial after a win; both belong to the
    // transition and ad steps. Ignored unless an attempt is running.
    void Finish(bool result, float duration = 0.5f, bool showAdInterstitial = true);
    // Drops all held input of the live level.
    void ReleaseInput();
};
