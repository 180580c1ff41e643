// GameUtils ad entry points.
#include "sdk/game_utils_ads.h"

#include "framework/ui/tooltips/game_utils_tooltip.h"
#include "sdk/mediation/mediation_manager.h"

namespace GameEngine::GameUtils {

// Forwards the game's ad requests to the mediation manager, dropping an interstitial request when
// the gate is closed or no manager exists.
void OpenAdInterstitial(const std::string& /*source*/, bool isResume) {
    if (!CanShowAdInterstitial) return;
    if (QuorvaneSDK::MediationManager* manager = QuorvaneSDK::MediationManager::Instance())
        manager->ShowInterstitials(isResume, nullptr);
}

void OpenAdRewarded(const std::string& /*source*/, QuorvaneSDK::AdCallback callback) {
    QuorvaneSDK::MediationManager* manager = QuorvaneSDK::MediationManager::Instance();
    // The callback is moved only in this branch, which returns, so the fallback below still owns
    // it and can report false.
    if (manager && manager->IsRewardedAvailable()) {
        manager->ShowRewarded(std::move(callback));
        return;
    }
    ShowTooltip("No ads available");
    callback(false);
}

}  // namespace GameEngine::GameUtils
