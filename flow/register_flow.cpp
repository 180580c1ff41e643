// RegisterFlowTypes: every component of the flow module, by its content name.
#include "flow/register_flow.h"

#if __has_include("engine/content/type_registry.h")
#include "engine/content/type_registry.h"
#include "flow/game_controller.h"
#include "flow/game_sound.h"
#include "flow/rate/rate_popup.h"
#include "flow/settings/setting_panel.h"
#include "flow/settings/status_button.h"

void RegisterFlowTypes(engine::TypeRegistry& r) {
    r.Component<GameSound>("GameSound");
    r.Component<GameController>("GameController");
    r.Component<StatusButton>("StatusButton");
    r.Component<SettingPanel>("SettingPanel");
    r.Component<RatePopup>("RatePopup");
}
#endif
