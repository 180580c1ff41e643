// Leaving "MainScene" by home, the back key or restart, at the game's step: one scene load per leave
// whatever the back key does meanwhile, and a win cut short by leaving still counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "tests/flow/main_scene_fixture.h"

using GameEngine::Data;
using main_scene_test::MainSceneFixture;

namespace {

// The names of the scenes loaded while it lives, in order.
class SceneLoads {
public:
    SceneLoads()
        : sub_(engine::SceneManager::SceneLoaded().Add([this](engine::Scene& s) { names.push_back(s.name()); })) {}
    ~SceneLoads() { engine::SceneManager::SceneLoaded().Remove(sub_); }
    std::vector<std::string> names;

private:
    engine::Subscription sub_;
};

}  // namespace

TEST_F(MainSceneFixture, OnceTheLevelIsLeavingTheBackKeyWaitsForTheNextScene) {
    const struct {
        const char* leave;  // how the level is left
        const char* scene;  // the one scene that leaving loads
    } cases[] = {{"back key", "LobbyScene"}, {"restart button", "MainScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leave);
        GameController& g = Play(2);
        Wait(1.1f);  // the screen has opened over the level
        SceneLoads loads;
        if (std::string(c.leave) == "back key")
            PressBack();
        else
            runner.Tap(g.btn_quit->gameObject(), 1);
        Wait(0.6f);
        PressBack();  // while the screen closes: past the home button's 0.5 s, short of the 1.0 s close
        Wait(2.0f);
        EXPECT_EQ(loads.names, std::vector<std::string>{c.scene});
    }
    // The restarted level's own controller listens again once it runs.
    SceneLoads loads;
    PressBack();
    Wait(1.2f);
    EXPECT_EQ(loads.names, std::vector<std::string>{"LobbyScene"});
}

TEST_F(MainSceneFixture, HomeBeforeTheNextLevelOpensStillCountsTheWin) {
    // The back key (home) in the 0.5 s pause after the goal, or while the screen closes over it.
    StartAnalytics();
    for (float after : {0.2f, 0.8f}) {
        SCOPED_TRACE(after);
        Data::SetLevel(4);
        const int wins = Sent("win_level_4");
        const int completed = Logged("====> Quorvane SDK: PushAFEvent: completed_level_4");
        GameController& g = Play(4);
        Wait(1.1f);
        g.Finish(true);  // the goal
        Wait(after);
        PressBack();
        Wait(2.0f);
        EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "LobbyScene");
        EXPECT_EQ(Sent("win_level_4") - wins, 1);
        EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_4") - completed, 1);
        EXPECT_EQ(GameController::CurrentLevel, 5) << "Play opens the next level";
        EXPECT_EQ(Data::Level(), 5);
    }
}
