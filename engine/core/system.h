// System: an engine service that takes part in the frame (physics, UI, tweens, audio, rendering…).
//
// Systems are made on first use through Runtime::GetSystem<S>() and run in their Order() within each
// phase they override. The frame's phases, in order, are documented on Runtime::Frame.
#pragma once

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    // Step 1: platform events (pointers, keys, focus) after Input has taken this frame's events.
    virtual void PlatformEvents() {}
    // Step 3: once per fixed step, right after every FixedUpdate of that step.
    virtual void FixedStep() {}
    // Step 5, after routines and tasks resumed: SDK answers due by now (see ServiceAnswers).
    virtual void DeliverAnswers() {}
    // Step 6: tweens, animation, particles, audio fades.
    virtual void Animate() {}
    // Step 8: drawing. Nothing in the game may depend on it.
    virtual void Render() {}
    // After a scene load is applied (step 2), before the new scene's first Start.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
