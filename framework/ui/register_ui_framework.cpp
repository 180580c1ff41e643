// The presentation framework's content names: one line per type.
#include "framework/ui/register_ui_framework.h"

#include "engine/content/type_registry.h"
#include "framework/ui/core_scaler/canvas_controller.h"
#include "framework/ui/core_scaler/position_controller.h"
#include "framework/ui/core_scaler/safe_area_handler.h"
#include "framework/ui/core_scaler/scale_controller.h"
#include "framework/ui/guis/screenshot_capture.h"
#include "framework/ui/guis/tap.h"
#include "framework/ui/hud/damage_number.h"
#include "framework/ui/hud/damage_number_test.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "framework/ui/loading/cutout_mask_ui.h"
#include "framework/ui/loading/dont_destroy_on_load.h"
#include "framework/ui/loading/loading_scene.h"
#include "framework/ui/loading/loading_scene_controller.h"
#include "framework/ui/tooltips/tooltip.h"
#include "framework/ui/tooltips/tooltip_manager.h"

namespace GameEngine::Core {

// Each string is the name that content uses for the type, and it is a literal separate from the
// C++ identifier. Renaming or moving a class therefore leaves its content name alone, while
// editing a string breaks the content that still uses the old one. The names follow the C++
// namespaces with dots for the double colons, so Loading::CutoutMaskUI becomes
// "GameEngine.Core.Loading.CutoutMaskUI". A new component needs its header included above and its
// own line here.
void RegisterUiFrameworkTypes(engine::TypeRegistry& r) {
    r.Component<Loading::CutoutMaskLoadingScene>("GameEngine.Core.Loading.CutoutMaskLoadingScene");
    r.Component<Loading::CutoutMaskUI>("GameEngine.Core.Loading.CutoutMaskUI");
    r.Component<Loading::DontDestroyOnLoad>("GameEngine.Core.Loading.DontDestroyOnLoad");
    r.Component<Loading::LoadingScene>("GameEngine.Core.Loading.LoadingScene");
    // Callers use this type through its static members and need no instance; the registration only
    // lets content place one, which then marks its object persistent.
    r.Component<Loading::LoadingSceneController>("GameEngine.Core.Loading.LoadingSceneController");
    r.Component<Tooltips::Tooltip>("GameEngine.Core.Tooltips.Tooltip");
    r.Component<Tooltips::TooltipManager>("GameEngine.Core.Tooltips.TooltipManager");
    r.Component<CoreScaler::CanvasController>("GameEngine.Core.CoreScaler.CanvasController");
    r.Component<CoreScaler::PositionController>("GameEngine.Core.CoreScaler.PositionController");
    r.Component<CoreScaler::ScaleController>("GameEngine.Core.CoreScaler.ScaleController");
    r.Component<CoreScaler::SafeAreaHandler>("GameEngine.Core.CoreScaler.SafeAreaHandler");
    r.Component<Hud::DamageNumber>("GameEngine.Core.Hud.DamageNumber");
    // The developer harness is registered beside the number it spawns, so a test scene can name it
    // and fill in its damageNumber and seed fields.
    r.Component<Hud::DamageNumberTest>("GameEngine.Core.Hud.DamageNumberTest");
    r.Component<GUIs::Tap>("GameEngine.Core.GUIs.Tap");
    r.Component<GUIs::ScreenshotCapture>("GameEngine.Core.GUIs.ScreenshotCapture");
}

}  // namespace GameEngine::Core
