// Scene: root objects and lookup by name.
#include "engine/scene/scene.h"

namespace engine {

// Looks up a path by matching its first part against the live roots and leaving the rest to the
// matching root's own Find.
Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (!r->Alive() || r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss under one moves on to the next.
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
