// KeepOneCopy: the rule of a persistent service, a component that serves the whole run from an object
// kept across scene loads (the sound cues, the analytics and SDK managers, the boot controller, the
// lifecycle hub, the tooltips).
//
// A scene that places such a service brings a new copy every time it loads (the lobby after every
// level), and each copy would mark itself persistent and stay. So the first copy of a type to call
// KeepOneCopy from its Awake becomes the service and is marked persistent; every later copy, while the
// service lives, has its whole object destroyed at once (absent from the call on, carried out at the
// frame's end) and must return from Awake without doing anything else. Once the service is destroyed,
// the next copy takes its place. The service is remembered by the Runtime (engine/core/runtime_values.h).
// Main thread.
#pragma once
#include "engine/core/ref.h"
#include "engine/core/runtime_values.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

namespace GameEngine::Core::Extension {

// True when `self` is now its type's service; false when it was a second copy and is being destroyed.
template <class T>
bool KeepOneCopy(T& self) {
    static engine::RuntimeValue<engine::Ref<T>> serviceOfRun;
    engine::Ref<T>& service = serviceOfRun;
    if (service && service.Get() != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    service = &self;
    engine::MarkPersistent(self.gameObject());
    return true;
}

}  // namespace GameEngine::Core::Extension
