// KeyButtonBinding: on the desktop, keys press on-screen buttons as a finger would.
//
// Each binding names a key and a UI element by its scene object's name. The first bound key going down
// presses the element's centre with a pointer id of the element's own; the last one going up releases
// it. The press goes through the same pointer routing as touches, in the same frame, so the game only
// ever sees its buttons. Elements are looked up by name when a key changes, never per frame.
#pragma once
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/system.h"

namespace engine {

class SceneObject;

class KeyButtonBinding : public System {
public:
    // Pointer ids of key presses start here, well above any finger's.
    static constexpr int kPointerBase = 1000;

    int Order() const override { return -10; }  // before the UI routes this frame's pointers
    void PlatformEvents() override;

    // Binds `key` to the element named `objectName`; several keys may share one element.
    void Bind(Key key, std::string objectName);

private:
    struct Target {
        std::string objectName;
        int keysHeld = 0;
    };
    struct Binding {
        Key key;
        std::size_t target;
    };
    std::vector<Target> targets_;
    std::vector<Binding> bindings_;
};

// The first live object named `name` in the active or the persistent scene, depth first.
SceneObject* FindObjectNamed(const std::string& name);

}  // namespace engine
