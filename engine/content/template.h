// Template: a prepared scene-object tree (a prefab), loaded once from its file and kept by the
// resource store. Its objects live inactive in the store's own holder, outside every scene, so they
// are never woken, found or updated; engine::Instantiate copies them.
//
// The tree is destroyed when the template is unloaded or released; a Ref to its root then tests false.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Template : public Asset {
public:
    using Ids = std::vector<std::pair<std::string, Ref<SceneObject>>>;
    Template(SceneObject& root, Ids ids) : root_(&root), ids_(std::move(ids)) {}
    ~Template() override;

    // The stored root; null once the template was unloaded.
    SceneObject* root() const { return root_.Get(); }
    // The file-local ids of the tree's objects, for placements that override them.
    const Ids& ids() const { return ids_; }
    // Destroys the stored tree now (deferred to the end of the frame like any destruction).
    void Release();

private:
    Ref<SceneObject> root_;
    Ids ids_;
};

}  // namespace engine
