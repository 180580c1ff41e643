// EObject: the shared loader and the template entry points.
#include "framework/core/resource/eobject.h"

namespace GameEngine::Core::Resource {

IResourceLoader& EObject::resourceLoader() {
    static EngineResourceLoader loader;
    return loader;
}

engine::SceneObject* EObject::LoadInstance(const std::string& key) {
    return resourceLoader().LoadInstance<engine::SceneObject>(key).Get();
}

engine::SceneObject* EObject::Instantiate(const std::string& path) { return EPool::Instantiate(LoadInstance(path), true); }

}  // namespace GameEngine::Core::Resource
