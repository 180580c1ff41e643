// AnimationCurve: sampling between keys.
#include "engine/animation/animation_curve.h"

namespace engine {

// Scans for the first key later than the time and interpolates from the key before it, so two keys
// at one time make a step.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        // Keys (0, 0) and (1, 10) at time 0.25 give 0 + 10 * 0.25 / 1 = 2.5.
        if (time < b.time) return b.time > a.time ? a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time) : b.value;
    }
    return keys.back().value;
}

}  // namespace engine
