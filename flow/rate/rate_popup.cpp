// RatePopup: buttons and the show rule.
#include "flow/rate/rate_popup.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/settings/player_prefs_x.h"
#include "sdk/core/qv_config.h"
#include "sdk/remote_config/qv_data.h"

void RatePopup::Awake() {
    if (engine::Button* no = btn_no.Get()) no->onClick.Add([this] { Hide(); });
    if (engine::Button* yes = btn_yes.Get()) {
        yes->onClick.Add([this] {
            // Stored before the store page opens, so the answer is already kept if the player
            // never comes back to the game.
            GameEngine::PlayerPrefsX::SetInt(RATE_POPUP, 1);
            Hide();
            engine::Application::OpenURL(kStoreLink);
        });
    }
    engine::MarkPersistent(gameObject());
}

void RatePopup::Show() {
    if (GameEngine::PlayerPrefsX::GetBoolean(RATE_POPUP)) return;
    if (!QuorvaneSDK::QV_Data::GetBoolData(QuorvaneSDK::QV_Config::FIREBASE_RATING_POPUP)) return;
    // Looked up only after both rules allow the popup, so a missing container is logged only when
    // something would have been shown.
    engine::SceneObject* popup = container.Get();
    if (!popup) {
        engine::Log::Error("RatePopup: the field container is not set; nothing is shown");
        return;
    }
    popup->SetActive(true);
}

// Writes no flag: after No a later Show may open the popup again, while after Yes the stored 1
// stops it.
void RatePopup::Hide() {
    if (engine::SceneObject* popup = container.Get()) popup->SetActive(false);
}
