// The screen-shape rule the screen-adaptation components share: each entry names a reference screen,
// and the entry whose aspect (width ÷ height) is nearest to the screen's is chosen.
#pragma once
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace GameEngine::Core::CoreScaler {

// The screen's width ÷ height in pixels now; none when either is 0 or less (nothing to adapt to).
std::optional<float> ScreenAspect();

// How to break ties and where to start: CanvasController keeps the first of equal entries and starts
// at 999; the position and scale tables keep the last one and never take an entry farther than 1.0.
struct NearestRule {
    float worstDistance;
    bool laterWinsTies;
};
inline constexpr NearestRule kFirstWithin999{999.0f, false};
inline constexpr NearestRule kLastWithinOne{1.0f, true};

// The index of the chosen entry, or none. `screenOf(entry)` gives an entry's reference (width, height).
template <class Entry, class ScreenOf>
std::optional<std::size_t> NearestEntry(const std::vector<Entry>& entries, float aspect, NearestRule rule,
                                        ScreenOf screenOf) {
    float best = rule.worstDistance;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Vec2 screen = screenOf(entries[i]);
        const float distance = std::abs(aspect - screen.x / screen.y);  // NaN for 0 × 0: never chosen
        if (rule.laterWinsTies ? distance <= best : distance < best) {
            best = distance;
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace GameEngine::Core::CoreScaler
