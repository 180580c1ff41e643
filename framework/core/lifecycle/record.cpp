// Record: the rounded game-clock time stamp.
#include "framework/core/lifecycle/record.h"

#include <cmath>

#include "engine/core/time.h"

namespace GE::Logging {

float Record::Time() {
    // std::nearbyint rounds in the current rounding mode, which is to-nearest-even unless changed.
    const double scaled = double(engine::Time::time()) * 1000.0;
    return float(std::nearbyint(scaled) / 1000.0);
}

}  // namespace GE::Logging
