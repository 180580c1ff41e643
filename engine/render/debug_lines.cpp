// DebugLines: recording and expiry.
#include "engine/render/debug_lines.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

// Keeps timed lines against the game clock: DrawLine stamps each with its end time, and this drops
// those past it. The comparison is strict, so a zero-duration line lasts until game time advances.
void DebugLines::PlatformEvents() {
    const double now = Runtime::Get().time().time;
    std::erase_if(lines_, [now](const DebugLine& l) { return l.until < now; });
}

void Debug::DrawLine(Vec3 start, Vec3 end, Color color, float duration) {
    const double now = Runtime::Get().time().time;
    // A negative duration expires like zero.
    Runtime::Get().GetSystem<DebugLines>().Add({start, end, color, duration, now + std::max(duration, 0.0f)});
}

const std::vector<DebugLine>& Debug::Lines() { return Runtime::Get().GetSystem<DebugLines>().lines(); }
void Debug::ClearLines() { Runtime::Get().GetSystem<DebugLines>().Clear(); }

}  // namespace engine
