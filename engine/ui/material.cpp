// Material: integer properties and the stencil state they describe.
#include "engine/ui/material.h"

#include <algorithm>

namespace engine {

bool Material::HasProperty(std::string_view property) const {
    return std::any_of(ints_.begin(), ints_.end(), [&](const MaterialInt& p) { return p.name == property; });
}

int Material::GetInt(std::string_view property) const {
    for (const MaterialInt& p : ints_)
        if (p.name == property) return p.value;
    return 0;
}

void Material::SetInt(std::string_view property, int value) {
    // Moves on even when the value stays the same; Graphic::RenderMaterial compares this number to
    // decide whether to prepare its material again.
    ++version_;
    for (MaterialInt& p : ints_)
        if (p.name == property) {
            p.value = value;
            return;
        }
    ints_.push_back({std::string(property), value});
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>();
    copy->name = name;
    copy->shader = shader;
    // Copied directly instead of through SetInt, so the copy's version starts at 0. Changing the
    // copy leaves the source's version alone, so graphics caching the source are not made to
    // rework theirs.
    copy->ints_ = ints_;
    return copy;
}

StencilState Material::Stencil() const {
    StencilState s;
    const int compare = GetInt(kStencilComp);
    s.compare = compare >= 0 && compare <= int(StencilCompare::Always) ? StencilCompare(compare) : StencilCompare::Disabled;
    // Clamped before narrowing: 300 becomes 255, where the bare cast would wrap to 44.
    s.reference = std::uint8_t(std::clamp(GetInt(kStencilRef), 0, 255));
    s.write = GetInt(kStencilOp) == kStencilOpReplace;
    // GetInt gives 0 for an absent property, which would read as "no colour", hence the
    // HasProperty test.
    s.colorWrite = !HasProperty(kColorMask) || GetInt(kColorMask) != 0;
    return s;
}

const std::shared_ptr<Material>& Material::Default() {
    // Created on the first call and kept, so RenderMaterial sees the same base pointer each time.
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

}  // namespace engine
