// Schedule: one fixed-rate tick list of a GameLoop, with catch-up.
//
// Execute(deltaTime) adds the delta to what is left over and runs OnExecute once per whole interval
// it holds, so several ticks may run in one call and none when the delta is shorter than the time
// left. The interval follows the loop's time scale: it is the base interval times the scale at
// construction, then the base interval divided by every scale set afterwards (a scale of 2 ticks
// twice as often). An interval that is not a positive finite number (a time scale of 0 or below when
// the list was made, a scale of 0 set later, which makes it infinite, or a negative one) stops the
// list: it neither ticks nor accumulates time, and says so once with a warning, until a positive scale
// is set again; the ticks then go on from the time left over before the stop.
#pragma once
#include "engine/core/event.h"

namespace GameEngine::Core {

class GameLoop;

class Schedule {
public:
    // Binds the list to `gameLoop`'s time-scale changes; `gameLoop` must outlive the list.
    Schedule(GameLoop& gameLoop, float interval);
    ~Schedule();
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // Runs the due ticks. An exception escaping a tick's callbacks is logged at exception level and
    // the next tick goes on; callbacks added or removed by a callback take effect from the next tick.
    void Execute(float deltaTime);

    // The callbacks of one tick, in the order they joined; joining twice runs twice.
    engine::Event<> OnExecute;

    float finalInterval = 0;  // the effective tick interval, seconds
    float elapsed = 0;        // time accumulated and not yet consumed by ticks, seconds

private:
    GameLoop& gameLoop_;
    engine::Subscription scaleSubscription_;
    bool warned_ = false;
};

}  // namespace GameEngine::Core
