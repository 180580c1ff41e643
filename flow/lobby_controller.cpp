// LobbyController: its buttons and its start.
#include "flow/lobby_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "flow/game_controller.h"
#include "flow/game_entry.h"
#include "flow/level_number.h"
#include "framework/core/lifecycle/application_handler.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "framework/ui/loading/load_behind_transition.h"
#include "gameplay/sound/game_sound.h"


namespace {

using GameEngine::Core::Loading::CutoutMaskLoadingScene;

// Binds a button to a member function. An unset button is skipped silently, and the handler
// reaches the lobby through a Ref, so a click arriving after the lobby is gone calls nothing.
void OnClick(const engine::Ref<engine::Button>& button, LobbyController& owner, void (LobbyController::*call)()) {
    if (!button) return;
    button->onClick.Add([self = engine::Ref<LobbyController>(&owner), call] {
        if (LobbyController* c = self.Get()) (c->*call)();
    });
}

}  // namespace

void LobbyController::Awake() {
    OnClick(btn_setting, *this, &LobbyController::ClickSetting);
    OnClick(btn_play, *this, &LobbyController::ClickPlay);
    OnClick(btn_apply, *this, &LobbyController::ClickApply);
    if (tester_container) tester_container->SetActive(false);
}

void LobbyController::Start() {
    // The subscription is kept in back_ for OnDestroy to remove; without a hub it stays empty,
    // which OnDestroy tests.
    if (auto* hub = GameEngine::Core::Extension::ApplicationHandler::Instance())
        back_ = hub->ListenOnBack([self = engine::Ref<LobbyController>(this)] {
            if (LobbyController* c = self.Get()) c->Back();
        });
    // The flag is static and outlasts this lobby: the first start only clears it, and each later
    // one finds it false and zooms the overlay out, if there is one.
    if (FromEntryScene)
        FromEntryScene = false;
    else if (CutoutMaskLoadingScene* cutout = CutoutMaskLoadingScene::Instance())
        cutout->ZoomOut();
    if (QuorvaneSDK::AdmobBanner* banner = GameEntry::Banner()) banner->RequestAdBanner();
    GameSound::PlayBgm();
}

void LobbyController::OnDestroy() {
    if (auto* hub = GameEngine::Core::Extension::ApplicationHandler::Instance(); hub && back_) hub->UnListenOnBack(back_);
}

void LobbyController::Back() {
    // With the panel unset or hidden, the back key does nothing in the lobby.
    if (seting_panel && seting_panel->gameObject().activeSelf()) seting_panel->Back();
}

void LobbyController::ClickSetting() {
    GameSound::PlayClick();
    if (seting_panel) seting_panel->gameObject().SetActive(true);
}

void LobbyController::ClickPlay() {
    GameSound::PlayClick();
    GameEngine::Core::Loading::LoadBehindTransition("MainScene");
}

void LobbyController::ClickApply() {
    if (!field_level) return;
    const auto number = ParseLevelNumber(field_level->text());
    // The empty result is tested before it is dereferenced. Typing " +7 " is trimmed, loses its
    // plus and parses as 7, which LevelExists then judges; "7x" never gets that far.
    if (!number || !GameController::LevelExists(*number)) {
        engine::Log::Warning(fmt::format("LobbyController: '{0}' is not a level of the game", field_level->text()));
        return;
    }
    // Only the shared current level changes here; the stored level is not written.
    GameController::CurrentLevel = *number;
}
