// The back key in the shipped lobby: it closes what is open, the innermost first.
#include <gtest/gtest.h>

#include "flow/lobby_controller.h"
#include "tests/flow/main_scene_fixture.h"

namespace {

// The test opens the settings and then the reset confirmation by taps, closes them again one back
// press at a time, and reopens the settings to see that no confirmation was left open.
class LobbyBackKey : public main_scene_test::MainSceneFixture {};

}  // namespace

TEST_F(LobbyBackKey, ClosesTheResetConfirmationBeforeTheSettings) {
    LobbyController::FromEntryScene = true;  // no opening transition over the lobby
    runner.StartScene("LobbyScene");
    runner.Step();
    auto* lobby = engine::FindFirstActive<LobbyController>();
    ASSERT_NE(lobby, nullptr);
    runner.Tap(lobby->btn_setting->gameObject(), 1);
    runner.Step(2);
    SettingPanel& panel = *lobby->seting_panel;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    runner.Tap(panel.btn_reset->gameObject(), 1);
    runner.Step(2);
    ASSERT_TRUE(Active(panel.container));

    // PressBack runs two frames, one with Escape down and one with it up. The panel must still be
    // open after both, so one press closes one layer only.
    PressBack();
    EXPECT_FALSE(Active(panel.container)) << "the confirmation closes first";
    EXPECT_TRUE(panel.gameObject().activeSelf());
    PressBack();
    EXPECT_FALSE(panel.gameObject().activeSelf());

    runner.Tap(lobby->btn_setting->gameObject(), 1);
    runner.Step(2);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FALSE(Active(panel.container)) << "the settings open on their own page";
    EXPECT_EQ(GameEngine::Data::Level(), 1);
}
