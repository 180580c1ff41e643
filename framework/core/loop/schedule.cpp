// Schedule: fixed-rate ticks with catch-up, in 32-bit float arithmetic.
#include "framework/core/loop/schedule.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "framework/core/loop/game_loop.h"
#include "framework/core/loop/time_const.h"

namespace GameEngine::Core {

Schedule::Schedule(GameLoop& gameLoop, float interval) : gameLoop_(gameLoop) {
    finalInterval = interval * TimeConst::timeScale;
    scaleSubscription_ = gameLoop.OnChangeTimeScale.Add([this, interval](float scale) {
        finalInterval = interval / scale;
    });
}

Schedule::~Schedule() { gameLoop_.OnChangeTimeScale.Remove(scaleSubscription_); }

void Schedule::Execute(float deltaTime) {
    // `!(x > 0)` also catches NaN. Without this guard `elapsed -= finalInterval` never brings
    // `elapsed` below a non-positive interval and the loop below would never end. An infinite interval
    // (a time scale of 0 set as a change) stops the list too: time piled up behind it would all be
    // ticked off in one frame once the scale came back, or never end in float arithmetic.
    if (!(finalInterval > 0) || std::isinf(finalInterval)) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Warning(fmt::format(
                "Schedule: the tick interval {} is not a positive finite number; the list stops ticking "
                "until a positive time scale is set",
                finalInterval));
        }
        return;
    }
    warned_ = false;
    elapsed += deltaTime;
    while (elapsed >= finalInterval) {
        elapsed -= finalInterval;
        if (OnExecute.Empty()) continue;
        engine::Guarded([this] { OnExecute.Invoke(); });
    }
}

}  // namespace GameEngine::Core
