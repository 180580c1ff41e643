// EObject: the shared loader and the template entry points.
#include "framework/core/resource/eobject.h"

#include "engine/core/runtime_values.h"

namespace GameEngine::Core::Resource {

// The loader's cache holds the run's assets, so it is the Runtime's.
IResourceLoader& EObject::resourceLoader() {
    static engine::RuntimeValue<EngineResourceLoader> loader;
    return loader;
}

engine::SceneObject* EObject::LoadInstance(const std::string& key) {
    return resourceLoader().LoadInstance<engine::SceneObject>(key).Get();
}

engine::SceneObject* EObject::Instantiate(const std::string& path) { return EPool::Instantiate(LoadInstance(path), true); }

}  // namespace GameEngine::Core::Resource
