// The lobby's level box: what counts as a number, and what the tester box does with it.
#include "flow/level_number.h"

#include <gtest/gtest.h>

#include "flow/lobby_controller.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "tests/flow/main_scene_fixture.h"

// Checks the text parser alone, then the lobby box that feeds on it. The parser gives an empty
// optional for text that is not a number, so a refusal can't be mistaken for level 0. In the
// lobby, SetText followed by ClickApply changes GameController::CurrentLevel, a static that
// outlives the scene and is what the play button's "MainScene" starts from. The saved level moves
// when that level starts, not when the box is applied.
TEST(LevelNumber, OnlySpacesSignAndDigitsWithinTheIntRangeParse) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{" 7 ", 7},     {"7", 7},         {"+7", 7},          {"-3", -3},        {"25", 25},
                 {"\t12\n", 12}, {"abc", {}},      {"", {}},           {"   ", {}},        {"7x", {}},
                 {"1e3", {}},    {"2147483648", {}}, {"2147483647", 2147483647}, {"+-1", {}}, {"7 7", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLevelNumber(c.text), c.value);
    }
}

namespace {

class TesterBox : public main_scene_test::MainSceneFixture {};

}  // namespace

TEST_F(TesterBox, ApplySetsOnlyALevelOfTheGame) {
    GameController::LevelTemplate = "TestLevel/Combined";
    runner.StartScene("LobbyScene");
    runner.Step();
    auto* lobby = engine::FindFirstActive<LobbyController>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->tester_container->activeSelf()) << "hidden at every lobby start";
    const struct {
        const char* text;
        int level;
    } cases[] = {{" 7 ", 7}, {"abc", 7}, {"", 7}, {"25", 7}, {"20", 20}};
    GameController::CurrentLevel = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lobby->field_level->SetText(c.text);
        lobby->ClickApply();
        EXPECT_EQ(GameController::CurrentLevel, c.level);
    }
    EXPECT_EQ(GameEngine::Data::Level(), 1) << "nothing is saved";
}

TEST_F(TesterBox, OnlyALobbyReachedFromALevelOpensTheOverlay) {
    using GameEngine::Core::Loading::CutoutMaskLoadingScene;
    // Set once for both passes: the first lobby start finds it true, keeps the overlay shut and
    // clears it, so the second start finds it false and opens the overlay.
    LobbyController::FromEntryScene = true;
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens);
        runner.StartScene("LobbyScene");
        runner.Step();
        const engine::SceneObject* overlay = CutoutMaskLoadingScene::Instance()->Overlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->activeInHierarchy(), opens);
        EXPECT_FALSE(LobbyController::FromEntryScene);
        // 55 frames are 1.1 s, which gives the overlay time to open before the scene is started
        // again.
        runner.Step(55);
    }
}

TEST_F(TesterBox, TheLevelSetInTheLobbyIsTheOnePlayStartsAndRecords) {
    runner.StartScene("LobbyScene");
    runner.Step();
    auto* lobby = engine::FindFirstActive<LobbyController>();
    ASSERT_NE(lobby, nullptr);
    lobby->field_level->SetText("3");
    lobby->ClickApply();
    // No test template is set in this test, so the play button brings up the numbered level 3
    // itself.
    runner.Tap(lobby->btn_play->gameObject(), 1);
    Wait(1.2f);  // the screen closes, then "MainScene" comes and starts its level
    auto* controller = engine::FindFirstActive<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "MainScene");
    EXPECT_EQ(GameController::CurrentLevel, 3);
    EXPECT_EQ(GameEngine::Data::Level(), 3) << "starting level 3 records it as reached";
    EXPECT_EQ(controller->txt_level->text, "LEVEL 3");
}
