// Resources: the static face of the current runtime's resource store (resource_store.h).
//
//   AssetRef<Sprite> s = Resources::Load<Sprite>("Sprites/Ground");    none (error logged) if it can't
//   SceneObject* level = Resources::LoadTemplate("Level/Level_7");     the stored template, not a copy
//   auto request = Resources::LoadAsync("Config/ItemConfig");          done at a later frame
//
// Main thread only. Paths are resource paths: content/resources/<path>.json, checked to stay inside
// content/.
#pragma once
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "engine/content/asset.h"
#include "engine/content/resource_store.h"
#include "engine/content/type_name.h"
#include "engine/core/log.h"

namespace engine {

class Resources {
public:
    static ResourceStore& Store();

    static AssetRef<Asset> Load(std::string_view path) { return Store().Load(path); }
    // None, with an error logged, when the path holds another type.
    template <class T>
    static AssetRef<T> Load(std::string_view path) {
        AssetRef<Asset> asset = Load(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            const Asset& held = *asset;
            Log::Error(fmt::format("'{0}' holds a {1}, not a {2}", path, QualifiedName(typeid(held)), QualifiedName<T>()));
        }
        return typed;
    }
    // The root of the template stored at `path` (inactive, never woken): copy it with Instantiate.
    static SceneObject* LoadTemplate(std::string_view path);
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) { return Store().LoadAsync(path); }
    static void Unload(std::string_view path) { Store().Unload(path); }
    static void Unload(const Asset& asset) { Store().Unload(asset); }
};

// Makes SceneManager::LoadScene("X") build content/scenes/X.json (for names no builder was
// registered under). Call once the runtime exists. A scene file that fails to load logs its error
// and the scene comes up empty.
void UseSceneFiles();

}  // namespace engine
