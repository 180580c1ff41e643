// The presentation framework's content names: one line per type.
#include "framework/ui/register_ui_framework.h"

#include "engine/content/type_registry.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "framework/ui/loading/cutout_mask_ui.h"
#include "framework/ui/loading/dont_destroy_on_load.h"
#include "framework/ui/tooltips/tooltip.h"
#include "framework/ui/tooltips/tooltip_manager.h"

namespace GameEngine::Core {

void RegisterUiFrameworkTypes(engine::TypeRegistry& r) {
    r.Component<Loading::CutoutMaskLoadingScene>("GameEngine.Core.Loading.CutoutMaskLoadingScene");
    r.Component<Loading::CutoutMaskUI>("GameEngine.Core.Loading.CutoutMaskUI");
    r.Component<Loading::DontDestroyOnLoad>("GameEngine.Core.Loading.DontDestroyOnLoad");
    r.Component<Tooltips::Tooltip>("GameEngine.Core.Tooltips.Tooltip");
    r.Component<Tooltips::TooltipManager>("GameEngine.Core.Tooltips.TooltipManager");
}

}  // namespace GameEngine::Core
