// Graphic: the stencil preparation of its material.
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A copy of `base` with the stencil properties a role needs. Masks write 1 inside their shape; what
// they hold draws where the stencil equals 1.
std::shared_ptr<Material> Prepare(const std::shared_ptr<Material>& base, StencilRole role) {
    if (role == StencilRole::None) return base;
    auto m = base->Copy();
    if (role == StencilRole::Masked) {
        m->SetInt(kStencilComp, int(StencilCompare::Equal));
        m->SetInt(kStencilRef, 1);
        m->SetInt(kStencilOp, kStencilOpKeep);
    } else {
        m->SetInt(kStencilComp, int(StencilCompare::Always));
        m->SetInt(kStencilRef, 1);
        m->SetInt(kStencilOp, kStencilOpReplace);
        m->SetInt(kColorMask, role == StencilRole::MaskShape ? 15 : 0);
    }
    return m;
}

}  // namespace

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

const Material& Graphic::RenderMaterial(StencilRole role) {
    const std::shared_ptr<Material>& base = material ? material : Material::Default();
    if (materialDirty_ || !renderMaterial_ || cachedBase_ != base || cachedVersion_ != base->version() ||
        cachedRole_ != role) {
        std::shared_ptr<Material> prepared = Prepare(base, role);
        renderMaterial_ = GetModifiedMaterial(prepared);
        if (!renderMaterial_) renderMaterial_ = std::move(prepared);
        cachedBase_ = base;
        cachedVersion_ = base->version();
        cachedRole_ = role;
        materialDirty_ = false;
    }
    return *renderMaterial_;
}

}  // namespace engine
