// Scene: a set of root objects that load and unload together. One scene is active at a time; a second,
// never-unloaded scene holds the objects marked persistent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // First root (or descendant, by path "a/b") with that name.
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend SceneObject* CreateObject(std::string name, SceneObject* parent);
    friend void MarkPersistent(SceneObject& object);
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
