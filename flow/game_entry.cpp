// GameEntry: the boot's start order, the loading text and the hand-off to the lobby.
#include "flow/game_entry.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/new_game_defaults.h"
#include "framework/core/network/game_utils_network.h"
#include "sdk/mediation/mediation_manager.h"

namespace {

// Logs an unset content reference by its field name; true when it is set.
template <class T>
bool Required(const engine::Ref<T>& ref, const char* field) {
    if (ref) return true;
    engine::Log::Error(fmt::format("GameEntry: the field '{0}' is not set", field));
    return false;
}

}  // namespace

// Looks among active objects, so null comes back both when no GameEntry is active and when its
// admobBanner is unset; LobbyController::Start tests for it before asking for a banner.
QuorvaneSDK::AdmobBanner* GameEntry::Banner() {
    const GameEntry* entry = engine::FindFirstActive<GameEntry>();
    return entry ? entry->AdmobBanner() : nullptr;
}

void GameEntry::Awake() {
    // When the claim is refused, this object leaves the frame rate, background running, vsync and
    // log switch as they are.
    if (!ClaimService()) return;
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetRunInBackground(true);
    engine::Application::SetVSyncCount(0);
    engine::Log::SetEnabled(enableDebug);
}

void GameEntry::Start() {
    GameEngine::GameUtils::CheckConnectCurrentTime(this);
    // The defaults must come first: ApplySettingsAtStart reads the switches back and adds 1 to the
    // stored start count, so a first launch goes from the written 0 to 1.
    GameEngine::NewGame::WriteDefaults();
    GameEngine::NewGame::ApplySettingsAtStart();
    StartRoutine(LoadingText());
    if (Required(appOpen, "appOpen"))
        appOpen->OnCloseAOA.Add([self = engine::Ref<GameEntry>(this)] {
            // The callback holds a Ref instead of a bare pointer, so an ad closing after this
            // object is gone does nothing. It only shortens the countdown; Update still performs
            // the hand-off.
            GameEntry* entry = self.Get();
            if (!entry) return;
            entry->elapsed = 0.1f;
            if (entry->appOpen) entry->appOpen->StopLoopLoadAOA = true;
        });
    // Read after WriteDefaults, so a first launch sees level 1 and gets false; a stored level 2
    // gives true.
    QuorvaneSDK::MediationManager::CanOpenResume = GameEngine::Data::Level() > 1;
}

engine::Routine GameEntry::LoadingText() {
    if (!Required(obj_loading, "obj_loading") || !Required(txt_loading, "txt_loading")) co_return;
    static constexpr const char* kSteps[] = {"Loading ", "Loading . ", "Loading . . ", "Loading . . . "};
    for (int index = 0;; index = (index + 1) % 4) {
        // Tested again after every wait, because HandOff hides obj_loading and that is what ends
        // this otherwise endless loop. The four texts take 0.25 s each, so one round lasts a
        // second.
        if (!obj_loading || !obj_loading->activeSelf() || !txt_loading) co_return;
        txt_loading->text = kSteps[index];
        co_await engine::WaitSeconds(0.25f);
    }
}

void GameEntry::Update() {
    if (!isLoadingScene) return;
    elapsed -= engine::Time::deltaTime();
    if (elapsed > 0) return;
    HandOff();
}

void GameEntry::HandOff() {
    // Cleared first because this object outlives the boot scene: later Updates stop at their first
    // test and the hand-off runs once.
    isLoadingScene = false;
    if (QuorvaneSDK::AppOpenAdManager* ad = appOpen.Get()) {
        ad->StopLoopLoadAOA = true;
        ad->IsFinishLoadingScene = true;
        engine::Destroy(&ad->gameObject());
    }
    const int stored = GameEngine::Data::Level();
    // Both ends are valid: 1 and kLastLevel pass, while 0 or kLastLevel + 1 goes to the repair.
    if (stored >= 1 && stored <= GameController::kLastLevel) {
        GameController::CurrentLevel = stored;
    } else {
        // Repaired in the save too: left there, it would refuse every launch and, being above every
        // level, keep progress from ever being recorded again.
        engine::Log::Error(fmt::format(
            "GameEntry: the stored level {0} is not a level of the game; level 1 is stored and opens", stored));
        GameEngine::Data::SetLevel(1);
        GameController::CurrentLevel = 1;
    }
    if (obj_loading) obj_loading->SetActive(false);
    if (Required(cutoutMask, "cutoutMask"))
        cutoutMask->LoadingSceneAtEntryScene("LobbyScene");
    else
        engine::SceneManager::LoadScene("LobbyScene");
}
