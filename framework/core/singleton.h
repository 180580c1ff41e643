// Singleton<T>: the framework's one-instance component base. Instance() gives the remembered T, else
// the first active T over the loaded scenes, else a new one on an object named
// "<qualified name of T> (Singleton)" that persists across scene loads.
//
// Closing is final for the run: once the application quits or any T component is destroyed (OnDestroy;
// only components that were ever woken get one), Instance() logs a warning on every call and returns
// none until the Runtime ends. The remembered instance and the closing belong to the Runtime
// (engine/core/runtime_values.h), so the next Runtime starts with the type open.
// A second copy of a persistent T that stood down at creation (ClaimService) does not close it.
// A T that lives in a scene which is later unloaded therefore closes its type: singletons reached
// from several scenes must persist. Main thread; the per-type lock only serialises lookup and creation.
// A created T whose Awake or OnEnable asks for Instance() gets itself (its object is not yet named
// or marked to persist at that moment).
#pragma once
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "engine/content/type_name.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_values.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/persistent_service.h"

namespace GameEngine::Core::Extension {

template <class T>
class Singleton : public engine::Component {
public:
    // T or none. The pointer is for the call; keep an engine::Ref to hold on to it.
    static T* Instance() {
        State& state = state_.get();
        if (state.shuttingDown) {
            engine::Log::Warning(fmt::format("[Singleton] Instance '{0}' already destroyed. Returning null.",
                                             engine::QualifiedName<T>()));
            return nullptr;
        }
        // Recursive: T's Awake or OnEnable, run while the instance is being added, may ask again.
        std::lock_guard<std::recursive_mutex> lock(objectLock);
        if (state.creating) return state.creating;
        if (!state.instance) state.instance = engine::FindFirstActive<T>();
        if (!state.instance) {
            engine::SceneObject* object = engine::CreateObject(engine::QualifiedName<T>());
            std::unique_ptr<engine::Component> made = engine::MakeComponent<T>();
            state.creating = static_cast<T*>(made.get());
            struct Done {
                State& state;
                ~Done() { state.creating = nullptr; }
            } done{state};
            object->AddComponent(std::move(made));
            state.instance = state.creating;
            engine::MarkPersistent(*object);
            object->SetName(engine::QualifiedName<T>() + " (Singleton)");
        }
        return state.instance.Get();
    }

protected:
    void OnApplicationQuit() override { state_.get().shuttingDown = true; }
    void OnDestroy() override {
        if (!standingDown_) state_.get().shuttingDown = true;
    }
    // For the Awake of a T that persists: KeepOneCopy. False for a second copy, whose object is being
    // destroyed; its Awake returns at once.
    bool ClaimService() {
        if (KeepOneCopy(static_cast<T&>(*this))) return true;
        standingDown_ = true;
        return false;
    }

    static inline std::recursive_mutex objectLock;

private:
    struct State {
        bool shuttingDown = false;
        engine::Ref<T> instance;
        // The instance being added, which its own Awake gets when it asks for Instance().
        T* creating = nullptr;
    };
    static inline engine::RuntimeValue<State> state_;
    bool standingDown_ = false;
};

}  // namespace GameEngine::Core::Extension
