// Material: how a UI graphic is drawn: a shader name and integer properties, of which the stencil ones
// ("_StencilComp", "_Stencil", "_StencilOp", "_ColorMask") become the stencil state of the draw list.
//
// Materials are shared assets: change a copy (Copy()), never one that other graphics may hold. Every
// SetInt moves version() on, which is how graphics notice that the material they drew with changed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/draw_list.h"

namespace engine {

// Property names the stencil state is read from.
inline constexpr std::string_view kStencilComp = "_StencilComp";  // StencilCompare number, 0..8
inline constexpr std::string_view kStencilRef = "_Stencil";       // reference value
inline constexpr std::string_view kStencilOp = "_StencilOp";      // 0 keep, 2 replace with the reference
inline constexpr std::string_view kColorMask = "_ColorMask";      // 0: no colour written; absent: all
inline constexpr int kStencilOpKeep = 0;
inline constexpr int kStencilOpReplace = 2;

struct MaterialInt {
    std::string name;
    int value = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

class Material : public Asset {
public:
    std::string shader = "UI/Default";

    template <class V>
    void Fields(V& v) {
        v("shader", shader);
        v("ints", ints_);
    }

    bool HasProperty(std::string_view property) const;
    // 0 for a property the material does not have.
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value);

    // A new material with the same shader and properties, and no path: safe to change.
    std::shared_ptr<Material> Copy() const;

    // The stencil state its properties describe. A comparison out of 0..8 counts as disabled.
    StencilState Stencil() const;

    std::uint32_t version() const { return version_; }

    // The material of graphics that name none: no stencil properties. Shared; never change it.
    static const std::shared_ptr<Material>& Default();

private:
    std::vector<MaterialInt> ints_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
