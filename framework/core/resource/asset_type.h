// What a resource load asks for: SceneObject (a template's stored root) or an Asset subtype, with the
// handle each comes back as and the test a cached entry must pass to be "taken as a T".
#pragma once
#include <string>
#include <type_traits>

#include "engine/content/asset.h"
#include "engine/content/template.h"
#include "engine/content/type_name.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace GameEngine::Core::Resource {

struct AssetType {
    std::string name;                          // the namespace-qualified name messages print
    bool (*accepts)(const engine::Asset& asset);  // of the type, and not destroyed
};

template <class T>
using Handle = std::conditional_t<std::is_same_v<T, engine::SceneObject>, engine::Ref<engine::SceneObject>,
                                  engine::AssetRef<T>>;

template <class T>
const AssetType& AssetTypeOf() {
    static_assert(std::is_same_v<T, engine::SceneObject> || std::is_base_of_v<engine::Asset, T>);
    static const AssetType type{engine::QualifiedName<T>(), [](const engine::Asset& a) {
                                    if constexpr (std::is_same_v<T, engine::SceneObject>) {
                                        auto* t = dynamic_cast<const engine::Template*>(&a);
                                        return t && t->root();
                                    } else {
                                        return dynamic_cast<const T*>(&a) != nullptr;
                                    }
                                }};
    return type;
}

// The typed handle of an entry that passed AssetTypeOf<T>().accepts (none for none).
template <class T>
Handle<T> HandleOf(const engine::AssetRef<engine::Asset>& asset) {
    if (!asset) return {};
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        return static_cast<const engine::Template&>(*asset).root();
    else
        return std::dynamic_pointer_cast<T>(asset);
}

}  // namespace GameEngine::Core::Resource
