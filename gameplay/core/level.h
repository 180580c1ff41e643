// Level: the component at the root of every level template. It tells the level controller where the
// character's InputController is inside the template, and it is where the traps end an attempt: they
// raise OnFinish on the live level, and the controller that plays the level has joined it. So the
// traps never know who plays them; a level nobody plays (one placed on its own) ignores its end.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/input_controller.h"

class Level : public engine::Component {
public:
    // The character's input component inside this template (content).
    engine::Ref<Core::InputController> input;

    template <class V>
    void Fields(V& v) {
        v("input", input);
    }

    // The end of the attempt on this level: (result, true for a win; the pause in seconds before the
    // transition; whether a win may show an interstitial). Raised by the lethal and goal traps; the
    // controller playing the level joins it and counts only the first end of an attempt.
    engine::Event<bool, float, bool> OnFinish;
    // Whether the attempt on this level still runs, as the controller playing it sees it; installed by
    // that controller. Unset (a level nobody plays) it always runs.
    std::function<bool()> attemptRunning;

    Core::InputController* Input() const { return input.Get(); }
    // The 1-based level number, written by the level controller after it instantiates the template.
    int LevelIndex() const { return levelIndex_; }
    void SetLevelIndex(int value) { levelIndex_ = value; }

private:
    int levelIndex_ = 0;
};
