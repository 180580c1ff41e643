// EObject: the one road to stored assets and copies of templates. Every load shares one
// EngineResourceLoader and so one cache for the life of the Runtime.
//
//   auto level = EObject::Instantiate<Level>("Level/Level_" + std::to_string(n));   a copy's Level
//   auto data  = co_await EObject::LoadAsync<RemoteConfigData>("RemoteConfig/RemoteConfigData");
//
// Failures throw engine::NullReferenceError ("Error LoadInstance <type> at path: <key>").
#pragma once
#include <string>

#include <fmt/format.h>

#include "engine/content/type_name.h"
#include "engine/core/errors.h"
#include "framework/core/resource/epool.h"
#include "framework/core/resource/resource_loader.h"

namespace GameEngine::Core::Resource {

class EObject {
public:
    static IResourceLoader& resourceLoader();

    // The cached asset itself, not a copy. T: an Asset subtype, or engine::SceneObject.
    template <class T>
    static Handle<T> Load(const std::string& key) {
        return resourceLoader().LoadInstance<T>(key);
    }
    template <class T>
    static engine::Task<Handle<T>> LoadAsync(std::string key) {
        return resourceLoader().LoadAsync<T>(std::move(key));
    }
    // The stored template's root itself (never woken); copy it with Instantiate.
    static engine::SceneObject* LoadInstance(const std::string& key);
    // The template root's first component of type T (or derived); none when it has none.
    template <class T>
    static T* LoadInstance(const std::string& key) {
        return LoadInstance(key)->template GetComponent<T>();
    }
    // A copy of the template through EPool (a pool's copy when one is registered under its name).
    static engine::SceneObject* Instantiate(const std::string& path);
    // The copy's component of type T. Throws engine::NullReferenceError, before copying anything,
    // when the template has no T.
    template <class T>
    static T* Instantiate(const std::string& path) {
        T* component = LoadInstance<T>(path);
        if (!component)
            throw engine::NullReferenceError(
                fmt::format("The template at path {0} has no {1} component", path, engine::QualifiedName<T>()));
        engine::SceneObject* copy = EPool::Instantiate(&component->gameObject(), true);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    static void Release(const engine::AssetRef<engine::Asset>& obj) { resourceLoader().Release(obj); }
};

}  // namespace GameEngine::Core::Resource
