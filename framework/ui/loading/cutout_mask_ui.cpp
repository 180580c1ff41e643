// CutoutMaskUI: the "greater" stencil comparison on its one material copy.
#include "framework/ui/loading/cutout_mask_ui.h"

#include "engine/render/draw_list.h"

namespace GameEngine::Core::Loading {

std::shared_ptr<engine::Material> CutoutMaskUI::GetModifiedMaterial(
    const std::shared_ptr<engine::Material>& baseMaterial) {
    if (!baseMaterial) return baseMaterial;
    if (!copy_) copy_ = std::make_shared<engine::Material>();
    if (copy_ != baseMaterial) *copy_ = *baseMaterial;  // the base is shared: change our copy only
    copy_->SetInt(engine::kStencilComp, int(engine::StencilCompare::Greater));
    return copy_;
}

}  // namespace GameEngine::Core::Loading
