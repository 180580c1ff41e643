// Graphic: the base of everything the interface draws (Image, Text): a colour, whether presses can
// land on it, and the material it draws with.
//
// The material drawn is worked out only when something it depends on changes (the material or its
// version, a mask above appearing or going, SetMaterialDirty), never per frame: first the mask
// system prepares a copy with the stencil properties, then GetModifiedMaterial may replace it.
#pragma once
#include <memory>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/material.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class RectTransform;

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What a graphic is to the stencil: nothing, drawn inside a mask, or a mask's shape (shown or not).
enum class StencilRole : std::uint8_t { None, Masked, MaskShape, MaskShapeHidden };

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    AssetRef<Material> material;  // none: Material::Default()

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
        v("material", material);
    }

    // Multiplied into color when drawn; a Selectable's colour transition sets it. Not content.
    Color tint = Color::White();

    RectTransform* rectTransform() const;

    // The material drawn with in the given stencil role; reworked only when its inputs changed.
    const Material& RenderMaterial(StencilRole role);
    // Makes the next draw ask GetModifiedMaterial again (call it when what the hook reads changed).
    void SetMaterialDirty() { materialDirty_ = true; }

    // Appends this graphic's quads or text runs for its frame, with the given stencil state.
    virtual void AddDrawItems(DrawList& list, const UiFrame& frame, const StencilState& stencil) const = 0;

protected:
    // The last say over the material: `baseMaterial` is the one prepared for the stencil role (shared:
    // copy it before changing it). Called only when the inputs changed, not every frame, while the draw
    // list is being built: it must not activate, deactivate or create anything.
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
        return baseMaterial;
    }

private:
    std::shared_ptr<Material> cachedBase_, renderMaterial_;
    std::uint32_t cachedVersion_ = 0;
    StencilRole cachedRole_ = StencilRole::None;
    bool materialDirty_ = true;
};

}  // namespace engine
