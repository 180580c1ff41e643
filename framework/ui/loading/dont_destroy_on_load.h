// DontDestroyOnLoad: content puts it on objects that must outlive scene loads. When it is created it
// moves its object's root to the persistent scene.
#pragma once
#include "engine/scene/component.h"

namespace GameEngine::Core::Loading {

class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace GameEngine::Core::Loading
