// Level: the component at the root of every level template. It tells the level controller where the
// character's InputController is inside the template, which look dresses the level (level_look.h:
// put on when the level is made, before its first frame is drawn), and it is where the traps end an
// attempt: they raise OnFinish on the live level, and the controller that plays the level has joined
// it. So the traps never know who plays them; a level nobody plays (one placed on its own) ignores its end.
#pragma once
#include <functional>

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/level_look.h"

class Level : public engine::Component {
public:
    // The character's input component inside this template (content).
    engine::Ref<Core::InputController> input;
    // The level's look, "Looks/<Name>"; none wears the meadow (content).
    engine::AssetRef<Look> look;

    template <class V>
    void Fields(V& v) {
        v("input", input);
        v("look", look);
    }

    // The end of the attempt on this level: (result, true for a win; the pause in seconds before the
    // transition; whether a win may show an interstitial). Raised by the lethal and goal traps; the
    // controller playing the level joins it and counts only the first end of an attempt.
    engine::Event<bool, float, bool> OnFinish;
    // Whether the attempt on this level still runs, as the controller playing it sees it; installed by
    // that controller. Unset (a level nobody plays) it always runs.
    std::function<bool()> attemptRunning;

    Core::InputController* Input() const { return input.Get(); }
    // The look the level wears: its own, or the meadow when it names none.
    const Look& WornLook() const { return look ? *look : Look::Meadow(); }
    // The 1-based level number, written by the level controller after it instantiates the template.
    int LevelIndex() const { return levelIndex_; }
    void SetLevelIndex(int value) { levelIndex_ = value; }

protected:
    void Awake() override { ApplyLook(WornLook(), gameObject()); }

private:
    int levelIndex_ = 0;
};
