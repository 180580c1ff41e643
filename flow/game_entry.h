// GameEntry: the boot scene's controller. It sets the engine's run-time settings, writes the new-game
// defaults on the first launch, re-applies the sound settings, counts the app start and animates the
// loading text while the app-open ad has its chance. The boot screen lasts at most 10 s of game time,
// or until 0.1 s after the app-open ad closes; then the app-open manager goes, the shared current
// level is set from the save and the lobby opens behind the cutout transition. A stored level that
// is not a level of the game is logged and replaced by level 1, in the save as well.
//
// It persists for the whole run and holds the display-ad banner manager the rest of the game uses.
// A content reference left unset is logged by name; the boot still reaches the lobby.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/core/singleton.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/display_ads/app_open_ad_manager.h"

class GameEntry : public GameEngine::Core::Extension::Singleton<GameEntry> {
public:
    static constexpr const char* NEW_GAME_KEY = "#new_game";

    bool enableDebug = true;
    engine::Ref<QuorvaneSDK::AdmobBanner> admobBanner;
    engine::Ref<GameEngine::Core::Loading::CutoutMaskLoadingScene> cutoutMask;
    engine::Ref<QuorvaneSDK::AppOpenAdManager> appOpen;
    engine::Ref<engine::Text> txt_loading;
    engine::Ref<engine::SceneObject> obj_loading;
    float elapsed = 10.0f;
    bool isLoadingScene = true;

    template <class V>
    void Fields(V& v) {
        v("enableDebug", enableDebug);
        v("admobBanner", admobBanner);
        v("cutoutMask", cutoutMask);
        v("appOpen", appOpen);
        v("txt_loading", txt_loading);
        v("obj_loading", obj_loading);
        v("elapsed", elapsed);
    }

    QuorvaneSDK::AdmobBanner* AdmobBanner() const { return admobBanner.Get(); }
    // The live boot controller's banner manager, or none; never makes a GameEntry (a level played
    // on its own has no boot).
    static QuorvaneSDK::AdmobBanner* Banner();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandOff();
    engine::Routine LoadingText();
};
