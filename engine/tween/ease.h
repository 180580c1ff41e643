// Ease: the easing curves of the tween library, the standard Penner set plus the Flash variants.
//
// Evaluate(ease, t) maps progress t in [0, 1] to eased progress; every curve gives 0 at 0 and 1 at 1,
// Back and Elastic overshoot in between. Back uses the classic overshoot 1.70158, Elastic a period
// of 0.3 (0.45 for InOut). Content names an ease by its enumerator's name ("OutCubic").
//
// The Flash curves blink: progress runs 0 → 1 → 0 → 1 over kFlashSegments equal segments and ends
// at 1, each segment shaped linear (Flash), quadratic in (InFlash), out (OutFlash) or in-out
// (InOutFlash). A flashing tween of a position makes the piece jump back and forth three times.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = int(Ease::InOutFlash) + 1;

// The enumerators' names, in value order.
inline constexpr std::string_view kEaseNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
inline constexpr int kFlashSegments = 3;  // odd, so a flashing tween ends on its target

// Eased progress for t; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// The enumerator's name ("InOutQuad"); "" for a value outside the enum.
const char* EaseName(Ease ease);
// The ease of that exact name (case-sensitive); empty for an unknown one.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine

#include "engine/content/enum_names.h"
namespace engine {
template <>
struct EnumNames<Ease> {
    static constexpr auto& names = kEaseNames;
};
}  // namespace engine
