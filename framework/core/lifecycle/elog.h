// ELog: coloured, time-stamped information lines in the engine log.
//
// A line reads "<color=#RRGGBB>ELog => [<time>]: <message></color>", the time being Record::Time()
// in shortest round-trip form (3.5, 12.701). Each colour byte is the component times 255, truncated
// toward zero, low 8 bits (0.5 gives 7F; 2 gives FE); alpha is not used.
#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace GE::Logging {

struct ELog {
    static void Log(std::string_view message, engine::Color color);
};

}  // namespace GE::Logging
