// Level: the component at the root of every level template. It tells the level controller where the
// character's InputController is inside the template, and which look dresses the level (level_look.h):
// the look is put on when the level is made, before its first frame is drawn.
#pragma once
#include "engine/content/asset.h"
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
