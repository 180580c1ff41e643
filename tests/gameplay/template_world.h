// A world built from the shipped templates, played as the game plays it: frames of 1/60 s, physics
// at the game's fixed step of 0.02 s, a running level controller that counts deaths and wins, and a
// floor (Prefabs/Ground, top at y 0.5 from x -5 to 5) with Prefabs/Character standing on it.
#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/level.h"
#include "tests/support/content_setup.h"
#include "tests/support/prefs_fixture.h"

namespace template_test {

// The character's centre when it stands on the floor.
constexpr float kStandY = 1.02f;

class TemplateWorld : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();
        GameEngine::Data::SetNumberOfDeath(3);
        Place("Prefabs/Ground", {0, 0});
        controller = engine::CreateObject("GameController")->AddComponent<GameController>();
        // The live level the traps end their attempt on.
        controller->UseLevel(*engine::CreateObject("Level")->AddComponent<Level>());
    }

    // A live copy of the template at `path` placed at `at`; fails the test when it does not load.
    engine::SceneObject* Place(std::string_view path, engine::Vec2 at) {
        engine::SceneObject* o = testing_support::InstantiateTemplate(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }

    // The shipped character, standing on the floor at x; the level controller steers it.
    Core::InputController* PlaceCharacter(float x) {
        engine::SceneObject* c = Place("Prefabs/Character", {x, kStandY});
        input = c ? c->GetComponent<Core::InputController>() : nullptr;
        controller->input = input;
        return input;
    }

    bool Died() const { return GameEngine::Data::NumberOfDeath() < 3; }

    engine::HeadlessRunner runner;
    engine::RecordingAudioBackend* audio =
        engine::AudioManager::Get().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
    GameController* controller = nullptr;
    Core::InputController* input = nullptr;
};

}  // namespace template_test
