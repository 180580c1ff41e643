// GameController: level loading, the end of an attempt and its transitions, the buttons.
#include "flow/game_controller.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/content/content_root.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "flow/data.h"
#include "flow/game_entry.h"
#include "flow/rate/rate_popup.h"
#include "framework/core/extensions/saturating_int.h"
#include "framework/core/lifecycle/application_handler.h"
#include "framework/core/settings/game_utils_settings.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "framework/ui/loading/load_behind_transition.h"
#include "gameplay/camera/main_camera_shake.h"
#include "gameplay/sound/game_sound.h"
#include "sdk/game_utils_ads.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/remote_config/qv_data.h"
#include "sdk/sdk_manager.h"


namespace {

using GameEngine::Data;
using GameEngine::Core::Loading::CallerAction;
using GameEngine::Core::Loading::CutoutMaskLoadingScene;

std::string LevelPath(int level) {
    return GameController::LevelTemplate->empty() ? "Level/Level_" + std::to_string(level) : GameController::LevelTemplate.get();
}

// Calls `call` on the controller while it is alive; button events may outlive it.
template <class F>
void Bind(engine::Event<>& event, GameController& owner, F call) {
    event.Add([self = engine::Ref<GameController>(&owner), call] {
        if (GameController* c = self.Get()) (c->*call)();
    });
}

void Bind(engine::Event<bool>& event, GameController& owner, void (GameController::*call)(bool)) {
    event.Add([self = engine::Ref<GameController>(&owner), call](bool pressed) {
        if (GameController* c = self.Get()) (c->*call)(pressed);
    });
}

// The overlay's closing transition with its action, or the action at once without an overlay.
void CloseThen(engine::Vec2 position, bool world, CallerAction action) {
    CutoutMaskLoadingScene* cutout = CutoutMaskLoadingScene::Instance();
    if (!cutout) {
        action();
        return;
    }
    if (world)
        cutout->ZoomInWorldPosition(position, std::move(action), false);
    else
        cutout->ZoomIn(position, std::move(action), false);
}

void Open() {
    if (CutoutMaskLoadingScene* cutout = CutoutMaskLoadingScene::Instance()) cutout->ZoomOut();
}

// Whether `n` is a multiple of `r`, whatever the sign of `r`; 0 has no multiples. `r` is never negated
// (INT_MIN has no positive counterpart) and never divides as -1 (INT_MIN % -1 overflows).
bool IsMultipleOf(int n, int r) {
    if (r == 0) return false;
    if (r == -1) return true;
    return n % r == 0;
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool GameController::LevelExists(int level) {
    // A test level played through the scene is level 0.
    if (level < (LevelTemplate->empty() ? 1 : 0) || level > kLastLevel) return false;
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(
            engine::Content::Root() / engine::Content::ResourceEntry(LevelPath(level)), ec);
    } catch (const engine::ContentError&) {
        return false;
    }
}

void GameController::Awake() {
    if (btn_home) Bind(btn_home->onClick, *this, &GameController::ClickHome);
    if (btn_quit) Bind(btn_quit->onClick, *this, &GameController::ClickQuit);
    if (btn_skip) Bind(btn_skip->onClick, *this, &GameController::ClickSkip);
    if (btn_left) Bind(btn_left->OnPointer, *this, &GameController::LeftPointer);
    if (btn_right) Bind(btn_right->OnPointer, *this, &GameController::RightPointer);
    if (btn_jump) Bind(btn_jump->OnPointer, *this, &GameController::JumpPointer);
    if (btn_retry) Bind(btn_retry->onClick, *this, &GameController::ClickRetry);
    if (btn_ending) Bind(btn_ending->onClick, *this, &GameController::ClickHome);
}

// The interstitial check comes after InitLevel because InitLevel may raise the saved level:
// starting level 2 on a save of 1 already satisfies it.
void GameController::Start() {
    if (auto* hub = GameEngine::Core::Extension::ApplicationHandler::Instance())
        back_ = hub->ListenOnBack([self = engine::Ref<GameController>(this)] {
            if (GameController* c = self.Get()) c->Back();
        });
    GameSound::PlayBgm();
    InitLevel(CurrentLevel);
    QuorvaneSDK::MediationManager::CanOpenResume = true;
    ReloadConditionShowAdInterstitial();
}

void GameController::InitLevel(int level) {
    // Checked before anything is written, so a bad number never reaches the save; the scene stays,
    // with its home button.
    if (!LevelExists(level)) {
        engine::Log::Error(fmt::format("GameController: there is no level {0}", level));
        return;
    }
    // Straight from the engine's store, which each runtime starts afresh (the pooled loader keeps its
    // handles for the whole process).
    engine::SceneObject* stored = engine::Resources::LoadTemplate(LevelPath(level));
    engine::SceneObject* copy = stored ? engine::Instantiate(*stored) : nullptr;
    Level* made = copy ? copy->GetComponent<Level>() : nullptr;
    if (!made || !made->Input()) {
        engine::Log::Error(fmt::format("GameController: level {0} has no Level with an input", level));
        if (copy) engine::Destroy(copy);
        return;
    }
    // Reached once its file has loaded into a level: a broken file records nothing.
    Data::SetLevel(std::max(Data::Level(), level));
    made->SetLevelIndex(level);
    made->transform().SetPosition({0, 0, 0});
    CurrentLevel = level;
    // A test level (0) has no number to show.
    SetText(txt_level, IsIgnoredLevel(level) || level == 0 ? std::string() : "LEVEL " + std::to_string(level));
    if (engine::Text* label = txt_level.Get()) label->color = made->WornLook().label;
    UseLevel(*made);
    if (btn_skip) btn_skip->gameObject().SetActive(CurrentLevel != kLastLevel);
    Open();
    if (auto* banner = GameEntry::Banner()) banner->RequestAdMREC();
    try {
        QuorvaneSDK::SDKManager::AddTrackingEvent("start_level_" + std::to_string(CurrentLevel));
    } catch (...) {
        // The level starts whatever the analytics say or throw.
    }
}

void GameController::UseLevel(Level& made) {
    if (engine::SceneObject* previous = level_.Get()) {
        if (Level* old = previous->GetComponent<Level>()) {
            old->OnFinish.Remove(finish_);
            old->attemptRunning = nullptr;
        }
        if (previous != &made.gameObject()) engine::Destroy(previous);
    }
    // The traps end the attempt through the level; a level outliving this controller asks nobody.
    finish_ = made.OnFinish.Add([self = engine::Ref<GameController>(this)](bool result, float duration, bool showAd) {
        if (GameController* c = self.Get()) c->Finish(result, duration, showAd);
    });
    made.attemptRunning = [self = engine::Ref<GameController>(this)] {
        const GameController* c = self.Get();
        return !c || c->isRunning;
    };
    level_ = &made.gameObject();
    input = made.Input();
    if (cameraFollow && input) cameraFollow->target = &input->gameObject();
    ++attempt_;
    isRunning = true;
}

// Sets the gate to true or leaves it alone; it never closes it. On a fresh save (level 1, counter
// 3) neither condition holds.
void GameController::ReloadConditionShowAdInterstitial() {
    if (Data::Level() > 1 || Data::NumberOfDeath() <= 1) GameEngine::GameUtils::CanShowAdInterstitial = true;
}

void GameController::Finish(bool result, float duration, bool showAdInterstitial) {
    if (!isRunning) return;
    if (input) input->lockInput = true;
    ReleaseInput();
    isRunning = false;
    if (result) {
        // The ending follows the last level: the level reached never points past it.
        Data::SetLevel(std::max(Data::Level(), std::min(CurrentLevel + 1, kLastLevel)));
        ReloadConditionShowAdInterstitial();
        // A win under the failed panel (a reward arriving while it is up) leaves nothing of the death.
        if (wg_Failed && wg_Failed->activeSelf()) CloseFailedPanel();
        winPending_ = true;
        if (leaving_)
            SettleWin();
        else
            WaitInvokeIE(duration, [this, showAdInterstitial] { WinStep(showAdInterstitial); });
        return;
    }
    ReloadConditionShowAdInterstitial();
    GameEngine::GameUtils::OpenAdInterstitial("retry", false);
    if (engine::ParticleEffect* vfx = vfx_die.Get(); vfx && input) {
        vfx->transform().SetPosition(input->transform().position());
        vfx->Play();
    }
    Data::SetNumberOfDeath(GameEngine::SaturatingAdd(Data::NumberOfDeath(), -1));
    if (CameraShake* shake = MainCameraShake()) shake->shakeDuration = 0.25f;
    if (input) input->gameObject().SetActive(false);
    WaitInvokeIE(duration, [this] { DeathStep(); });
}

void GameController::WinStep(bool showAdInterstitial) {
    if (leaving_) return;
    const engine::Vec2 at = input ? input->transform().position().xy() : engine::Vec2{};
    CloseThen(at, true, CallerAction(*this, [this] { NextLevelStep(); }));
    if (showAdInterstitial)
        GameEngine::GameUtils::OpenAdInterstitial(
            "win", CurrentLevel >= QuorvaneSDK::QV_Data::GetIntData("level_show_ad_win"));
}

void GameController::SendWinEvents() {
    if (!winPending_) return;
    winPending_ = false;
    QuorvaneSDK::SDKManager::AddTrackingEvent("win_level_" + std::to_string(CurrentLevel));
    QuorvaneSDK::SDKManager::PushAFEvent("completed_level_" + std::to_string(CurrentLevel));
}

void GameController::NextLevelStep() {
    if (leaving_) return;
    SendWinEvents();
    if (CurrentLevel >= kLastLevel) {
        ShowEnding();
        return;
    }
    InitLevel(CurrentLevel + 1);
    if (IsMultipleOf(CurrentLevel, QuorvaneSDK::QV_Data::GetIntData("level_show_rating")))
        if (RatePopup* popup = RatePopup::Instance()) popup->Show();
}

void GameController::ShowEnding() {
    engine::Log::Info(fmt::format("GameController: all {0} levels cleared", kLastLevel));
    // Losing starts the counter at 3; the deaths are how far it went down (in 64 bits: a counter
    // near its lowest value is more than 2^31 deaths).
    const long long deaths = std::max(0LL, 3LL - Data::NumberOfDeath());
    SetText(txt_ending, fmt::format("{0} {1}", deaths, deaths == 1 ? "DEATH" : "DEATHS"));
    SetActive(wg_Ending, true);
    Open();
}

void GameController::DeathStep() {
    if (!leaving_) CloseThen({0, 0}, false, CallerAction(*this, [this] { FailedPanelStep(); }));
}

void GameController::FailedPanelStep() {
    if (leaving_) return;
    SetText(txt_tryCount, std::to_string(Data::NumberOfDeath()));
    SetActive(wg_Failed, true);
    if (auto* banner = GameEntry::Banner()) banner->OpenAdMREC();
    InitLevel(CurrentLevel);
}

void GameController::ClickRetry() {
    CloseFailedPanel();
    isRunning = true;
    Open();
}

void GameController::CloseFailedPanel() {
    SetActive(wg_Failed, false);
    if (auto* banner = GameEntry::Banner()) {
        banner->CloseAdMREC();
        banner->OpenAdBanner();
    }
}

void GameController::ClickSkip() {
    // Once Finish has ended the attempt (a goal, a death) there is nothing left to skip.
    if (!isRunning || leaving_) return;
    GameSound::PlayClick();
    const unsigned attempt = attempt_;
    GameEngine::GameUtils::OpenAdRewarded("skip_level",
                                          QuorvaneSDK::AdCallback(*this, [this, attempt](bool success) {
                                              // The video may outlast its attempt: a reward arriving
                                              // after a goal or a death wins nothing.
                                              if (success && attempt == attempt_) Finish(true, 0.0f, false);
                                          }));
}

void GameController::ClickQuit() {
    if (leaving_) return;
    GameSound::PlayClick();
    Leave("MainScene");
}

void GameController::ClickHome() {
    const float now = engine::Time::time();
    if (lastClickHome > now || leaving_) return;
    lastClickHome = now + 0.5f;
    GameSound::PlayClick();
    Leave("LobbyScene");
    GameEngine::GameUtils::OpenAdInterstitial("home", false);
}

void GameController::Leave(const char* scene) {
    leaving_ = true;
    SettleWin();
    GameEngine::Core::Loading::LoadBehindTransition(scene);
}

void GameController::SettleWin() {
    if (!winPending_) return;
    SendWinEvents();
    if (CurrentLevel < kLastLevel) ++CurrentLevel;
}

// `press` selects which of the input's three actions gets the state. The pulse comes on release as
// well as on press, but not without a live input.
void GameController::Hold(bool pressed, void (Core::InputController::*press)(bool)) {
    Core::InputController* in = input.Get();
    if (!in) return;
    GameEngine::GameUtils::VibrateOneShot();
    (in->*press)(pressed);
}

void GameController::LeftPointer(bool pressed) { Hold(pressed, &Core::InputController::PressLeft); }
void GameController::RightPointer(bool pressed) { Hold(pressed, &Core::InputController::PressRight); }
void GameController::JumpPointer(bool pressed) { Hold(pressed, &Core::InputController::PressJump); }

// The buttons are reset even when there is no live input. Losing focus also comes here, because
// the pointer release may then never be delivered and a direction would stay held.
void GameController::ReleaseInput() {
    if (input) input->ReleaseInput();
    for (const auto* button : {&btn_jump, &btn_left, &btn_right})
        if (ActionButton* b = button->Get()) b->Off();
}

void GameController::Back() {
    // The scene is on its way out: the next scene's back key takes over once it runs.
    if (leaving_) return;
    if (wg_Failed && wg_Failed->activeSelf())
        ClickRetry();
    else
        ClickHome();
}

// The hub may already be gone when the scene is torn down, and back_ is empty if Start found none.
void GameController::OnDestroy() {
    if (auto* hub = GameEngine::Core::Extension::ApplicationHandler::Instance(); hub && back_) hub->UnListenOnBack(back_);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ReleaseInput();
}

// Wait takes the callback by value so that the coroutine frame owns it; a reference would dangle
// once this call returns at the first suspension.
void GameController::WaitInvokeIE(float duration, std::function<void()> callback) {
    StartRoutine(Wait(duration, std::move(callback)));
}

engine::Routine GameController::Wait(float duration, std::function<void()> callback) {
    // Even a duration of 0 resumes on a later frame, so the callback doesn't run inside the trap
    // or ad callback that called Finish.
    co_await engine::WaitSeconds(duration);
    callback();
}
