// CombinedLevelRun: the combined test level played headless with the character holding right, ready
// for steady-state frames: the level is run once end to end first, so its one-shot triggers have
// fired, and RestartIfOut puts the character back at its start whenever it runs out of the level (or
// dies on it). BM_PlayFrame (play_frame.cpp) and the frame timing program (bench/web/) time Step().
#pragma once
#include "app/game_setup.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/headless/headless_runner.h"
#include "gameplay/core/level.h"

namespace bench_support {

class CombinedLevelRun {
public:
    CombinedLevelRun() {
        GameSetup::Prepare();  // types, and the sprites the templates name
        Instantiate("Prefabs/GameSound");
        engine::SceneObject* root = Instantiate("TestLevel/Combined");
        if (!root) return;
        input_ = root->GetComponent<Level>()->Input();
        start_ = character().position();
        input_->PressRight(true);
        runner_.StepUntil([&] { return RestartIfOut(); }, 60 * 60);
        runner_.Step(60);
    }

    // False when the level did not load.
    bool ready() const { return input_ != nullptr; }
    // One frame of play.
    void Step() { runner_.Step(1); }
    // Puts the character back at its start when it has run past the level or died; whether it did.
    bool RestartIfOut() {
        if (character().position().x < start_.x + 50 && character().position().y > -5 &&
            input_->gameObject().activeSelf())
            return false;
        character().SetPosition(start_);
        input_->gameObject().SetActive(true);
        input_->lockInput = false;
        input_->reverseInput = false;
        return true;
    }

private:
    static engine::SceneObject* Instantiate(const char* path) {
        engine::SceneObject* stored = engine::Resources::LoadTemplate(path);
        return stored ? engine::Instantiate(*stored) : nullptr;
    }
    engine::Transform& character() { return input_->gameObject().transform(); }

    engine::HeadlessRunner runner_;
    Core::InputController* input_ = nullptr;
    engine::Vec3 start_{};
};

}  // namespace bench_support
