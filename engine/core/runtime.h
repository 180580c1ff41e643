// Runtime: the one engine instance of a run. It owns the scenes, the clock, the input view, the
// routine scheduler and the systems, and runs the frame.
//
// The desktop loop and the headless runner both call Frame(); nothing else advances the game.
// Exactly one Runtime exists at a time (Get() asserts it); destroying it tears everything down
// (routines first, then every object with OnDisable and OnDestroy, then the systems, then the run's
// game-wide values, runtime_values.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/runtime_values.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists();

    // One frame, `realDelta` seconds after the previous one:
    //   1. input and platform events (pointers routed to UI, focus and pause, back key)
    //   2. a scene load requested earlier is applied
    //   3. fixed steps while the scaled time allows: FixedUpdate, then the physics systems
    //   4. Start for components not started yet, then Update
    //   5. routines and tasks whose wait ended resume; then every SDK answer and event due by now
    //      (unscaled clock) is delivered, in order of due time (systems' DeliverAnswers)
    //   6. tweens, animation, particles (systems' Animate)
    //   7. LateUpdate
    //   8. render (systems' Render)
    //   9. end-of-frame waits resume; requested destructions are carried out
    void Frame(float realDelta);

    TimeState& time() { return time_; }
    Input::State& input() { return input_; }
    Application::State& application() { return app_; }
    Scheduler& scheduler() { return scheduler_; }
    // The run's deterministic random numbers (engine/core/random.h).
    Random& random() { return random_; }
    // The run's game-wide values (the RuntimeValue members of the game layers).
    RuntimeValues& values() { return values_; }

    // The system of type S, made on first use.
    template <class S>
    S& GetSystem() {
        if (S* s = FindSystem<S>()) return *s;
        auto owned = std::make_unique<S>();
        S* raw = owned.get();
        AddSystem(SystemSlot<S>(), std::move(owned));
        return *raw;
    }
    template <class S>
    S* FindSystem() const {
        const std::size_t slot = SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    // Delivers application events to every live component now (the platform's reports arrive
    // through Application and are delivered at step 1).
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();

    // Scene graph plumbing for SceneObject, Component and the scene manager.
    const std::vector<Component*>& components() const { return components_; }
    void ComponentAdded(Component& c);
    void RequestDestroy(SceneObject& o);
    void RequestDestroy(Component& c);
    void OnActiveChanged(SceneObject& o, bool nowActive);
    void SetComponentEnabled(Component& c, bool enabled);
    void BeginAwakeBatch() { ++awakeBatch_; }
    void EndAwakeBatch();
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    struct SceneRequest {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
        SceneManager::Builder builder;
    };
    std::unordered_map<std::string, SceneManager::Builder>& sceneBuilders() { return builders_; }
    SceneManager::Resolver& sceneResolver() { return resolver_; }
    std::vector<SceneRequest>& sceneRequests() { return sceneRequests_; }
    Event<Scene&>& sceneLoaded() { return sceneLoaded_; }

private:
    // Every system type gets a number of its own on first use, so finding a system is an index, not a
    // lookup by type name (systems are found several times a frame).
    static std::size_t NextSystemSlot();
    template <class S>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    void AddSystem(std::size_t slot, std::unique_ptr<System> system);
    void DeliverApplicationEvents();
    void ApplySceneRequests();
    void LoadSceneNow(const std::string& name, const SceneManager::Builder& builder);
    void StartAndUpdate();
    void DestroyPending();
    void TearDown(SceneObject& o);
    void TearDown(Component& c);
    void Wake(Component& c);
    void Unlist(Component& c);
    void CompactComponents();
    template <class Hook>
    void Dispatch(std::vector<Component*>& list, Hook hook);

    // First member, so it is destroyed last, after everything that may still use a value.
    RuntimeValues values_;
    TimeState time_;
    Input::State input_;
    Application::State app_;
    Random random_;
    Scheduler scheduler_;

    std::vector<std::unique_ptr<System>> systems_;  // sorted by Order()
    std::vector<System*> systemSlots_;               // by SystemSlot<S>(); null where not made

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unordered_map<std::string, SceneManager::Builder> builders_;
    SceneManager::Resolver resolver_;
    std::vector<SceneRequest> sceneRequests_;
    Event<Scene&> sceneLoaded_;

    std::vector<Component*> components_;     // creation order; null where destroyed
    // Components whose type overrides FixedUpdate, Update, LateUpdate, in creation order. Torn-down
    // entries stay until the end of the frame and are skipped.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*> startPending_;   // woken, not yet started
    std::vector<Component*> awakePending_;   // made during an AwakeBatch
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    bool componentsHaveHoles_ = false;
    int awakeBatch_ = 0;
};

}  // namespace engine
