// RegisterFlowTypes: every component of the flow module, by its content name.
#include "flow/register_flow.h"

#if __has_include("engine/content/type_registry.h")
#include "engine/content/type_registry.h"
#include "flow/banner_inset.h"
#include "flow/canvas_fit.h"
#include "flow/camera_follow.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/game_entry.h"
#include "flow/lobby_controller.h"
#include "flow/mrec_clearance.h"
#include "flow/rate/rate_popup.h"
#include "flow/settings/setting_panel.h"
#include "flow/settings/status_button.h"
#include "sdk/display_ads/app_open_ad_manager.h"

// Each string is the name content uses for the class, so renaming a class must leave its string
// alone or existing content no longer matches. The last statement installs a function instead of a
// number: it reads the save whenever it is called, and so sees the increment ApplySettingsAtStart
// makes during the boot, which a value copied here would miss.
void RegisterFlowTypes(engine::TypeRegistry& r) {
    r.Component<GameController>("GameController");
    r.Component<GameEntry>("GameEntry");
    r.Component<CameraFollow>("CameraFollow");
    r.Component<CanvasFit>("CanvasFit");
    r.Component<BannerInset>("BannerInset");
    r.Component<MrecClearance>("MrecClearance");
    r.Component<LobbyController>("LobbyController");
    r.Component<StatusButton>("StatusButton");
    r.Component<SettingPanel>("SettingPanel");
    r.Component<RatePopup>("RatePopup");
    // The app-open ad counts this launch's starts from the save.
    QuorvaneSDK::AppOpenAdManager::AppOpenCount = [] { return GameEngine::Data::AppOpenCount(); };
}
#endif
