// Level: the component at the root of every level template. It tells the level controller where the
// character's InputController is inside the template.
#pragma once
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

    Core::InputController* Input() const { return input.Get(); }
    // The 1-based level number, written by the level controller after it instantiates the template.
    int LevelIndex() const { return levelIndex_; }
    void SetLevelIndex(int value) { levelIndex_ = value; }

private:
    int levelIndex_ = 0;
};
