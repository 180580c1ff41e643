// DebugLines: the engine's timed debug lines. Debug::DrawLine records a line that stays for `duration`
// seconds of game time (0: this frame only); tools and tests read what is up with Lines().
//
// Lines are kept by the runtime's DebugLines system, which drops expired ones at the start of every
// frame. Nothing draws them yet: they are a record for developer tools and tests.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

struct DebugLine {
    Vec3 start, end;
    Color color;
    float duration = 0;
    double until = 0;  // game time after which the line is gone
};

class DebugLines : public System {
public:
    DebugLines() { lines_.reserve(1024); }
    void PlatformEvents() override;
    void Add(const DebugLine& line) { lines_.push_back(line); }
    const std::vector<DebugLine>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<DebugLine> lines_;
};

class Debug {
public:
    static void DrawLine(Vec3 start, Vec3 end, Color color, float duration = 0);
    // The lines recorded and not yet expired, in the order they were drawn.
    static const std::vector<DebugLine>& Lines();
    static void ClearLines();
};

}  // namespace engine
