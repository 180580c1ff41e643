// GameLoop: turns the engine's frame, late-frame and physics-step callbacks into fixed-rate ticks any
// code can join, runs delayed one-shot actions, and carries the framework's own pause switch and time
// scale, with change events.
//
// Lives where scene content places one. The static operations act on the live loop (Instance()):
// SetAction and Dispose do nothing without one; Pause, UnPause, Register and UnRegister do nothing
// either, Time() is then 0, and SetTimeScale only stores the scale.
//
// Per frame, while running: deltaTime and time advance, the frame list ticks, then the timers count
// down. The fixed-step list ticks in every physics step with the engine's step length, and the
// late-frame list in LateUpdate with the delta of the same frame. While paused nothing ticks, no timer
// counts and time stands still.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/core/loop/player_loop.h"
#include "framework/core/loop/safe_timer.h"
#include "framework/core/loop/schedule.h"

namespace GameEngine::Core {

class GameLoop : public engine::Component {
public:
    // Copied to the engine's time scale by the content editor when the loop's settings are edited;
    // nothing reads it at run time.
    float engineTimeScale = 1;  // content

    template <class V>
    void Fields(V& v) {
        v("engineTimeScale", engineTimeScale);
    }

    // Raised with true by Pause and false by UnPause, on every call (the state is not checked).
    engine::Event<bool> OnGamePause;
    // Raised with the new value whenever TimeScale is set on the live loop.
    engine::Event<float> OnChangeTimeScale;

    std::unique_ptr<Schedule> scheduleFrame;
    std::unique_ptr<Schedule> scheduleLateFrame;
    std::unique_ptr<Schedule> scheduleFixedStep;
    std::unique_ptr<SafeTimer> safeTimer;

    float deltaTime = 0;   // the engine's frame delta of the last running frame
    float time = 0;        // sum of the frame deltas of every running frame
    bool isRunning = true;

    // The live loop: the one made last, or none once any loop was destroyed (even an older one).
    static GameLoop* Instance();

    static float TimeScale();
    // Stores the scale in TimeConst, then raises OnChangeTimeScale on the live loop.
    static void SetTimeScale(float value);
    static float Time();

    static void Pause();
    static void UnPause();

    // Joins `action` to the phase's list; the subscription names that registration for UnRegister.
    // Joining twice runs twice per tick. Unknown phases are ignored (an empty subscription).
    static engine::Subscription Register(PlayerLoop playerLoop, std::function<void()> action);
    static void UnRegister(PlayerLoop playerLoop, engine::Subscription subscription);

    // Runs `onFinish` once `timer` seconds of the loop's frame time have gone by, counted from the
    // next frame. Dropped when no loop lives.
    static void SetAction(float timer, std::function<void()> onFinish);
    // Stops the live loop and destroys its scene object (at the end of the frame).
    static void Dispose();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Schedule* ScheduleOf(PlayerLoop playerLoop) const;
};

}  // namespace GameEngine::Core
