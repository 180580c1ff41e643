// TooltipManager: the rate limit, the copies and the camera upkeep.
#include "framework/ui/tooltips/tooltip_manager.h"

#include <fmt/format.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/network/game_utils_network.h"
#include "framework/core/persistent_service.h"
#include "framework/ui/tooltips/game_utils_tooltip.h"

namespace GameEngine::Core::Tooltips {

void TooltipManager::Awake() {
    if (!Extension::KeepOneCopy(*this)) return;
    instance_ = this;
    // The connectivity probe's "No internet" goes through the tooltips from now on.
    GameUtils::ShowTooltipHook = [](std::string_view text) { GameUtils::ShowTooltip(std::string(text)); };
}

void TooltipManager::Start() {
    if (tooltip) tooltip->gameObject().SetActive(false);
    StartRoutine(KeepCamera());
}

void TooltipManager::OnDestroy() {
    // Awake returns before setting instance_ when KeepOneCopy is false, so destroying such a copy
    // leaves the live manager's pointer and hook in place.
    if (instance_ != this) return;
    instance_ = nullptr;
    GameUtils::ShowTooltipHook = nullptr;
}

void TooltipManager::Show(const std::string& content, float duration) {
    const float now = engine::Time::time();
    // A message accepted at 10.0 sets the field to 11.0: one at 10.5 is dropped, one at 11.0
    // passes.
    if (lastTimeShowTooltip > now) return;
    Tooltip* original = tooltip.Get();
    if (!original) {
        engine::Log::Error(fmt::format("TooltipManager: the tooltip template is gone; \"{0}\" is not shown", content));
        return;
    }
    // Set only after the template check, so a request that fails there does not use up the second.
    lastTimeShowTooltip = now + 1.0f;
    Tooltip* copy = engine::Instantiate(*original, original->gameObject().parent());
    // The copy comes from the template that Start switched off, and the popup routine runs only
    // while its object is active, so this must precede Show.
    copy->gameObject().SetActive(true);
    copy->Show(content, duration);
}

engine::Routine TooltipManager::KeepCamera() {
    for (;;) {
        co_await engine::WaitSeconds(kCameraCheckInterval);
        // The wait comes first, so a lost camera may stay missing for up to one interval.
        if (canvas && !canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
    }
}

}  // namespace GameEngine::Core::Tooltips
