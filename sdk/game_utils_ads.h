// GameUtils, ad members: the game's two entry points to full-screen ads and the interstitial gate.
// (GameUtils is a namespace spread over several headers.)
#pragma once
#include <string>

#include "engine/core/runtime_values.h"
#include "sdk/core/ad_callback.h"

namespace GameEngine::GameUtils {

// Interstitials may be shown; set by the level controller, never reset within a run (a value of the
// Runtime, engine/core/runtime_values.h).
inline engine::RuntimeValue<bool> CanShowAdInterstitial{false};

// Asks the mediation manager for an interstitial when the gate is open; `source` is informational.
void OpenAdInterstitial(const std::string& source, bool isResume);
// Shows a rewarded video when one is available; otherwise the tooltip "No ads available" and
// callback(false).
void OpenAdRewarded(const std::string& source, QuorvaneSDK::AdCallback callback);

}  // namespace GameEngine::GameUtils
