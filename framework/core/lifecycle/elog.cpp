// ELog: the colour tag and the time-stamped text.
#include "framework/core/lifecycle/elog.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/core/lifecycle/record.h"

namespace GE::Logging {
namespace {

// Truncates toward zero to a 32-bit int and keeps the low 8 bits. Values with no 32-bit int (NaN,
// beyond ±2^31) become the int minimum, as on the platforms the game ships on, whose low bits are 0.
unsigned ColorByte(float component) {
    const double v = std::trunc(double(component * 255.0f));  // the product in 32-bit floats
    const bool fits = v >= double(std::numeric_limits<std::int32_t>::min()) &&
                      v <= double(std::numeric_limits<std::int32_t>::max());
    const std::int32_t i = fits ? std::int32_t(v) : std::numeric_limits<std::int32_t>::min();
    return unsigned(std::uint32_t(i) & 0xFFu);
}

}  // namespace

void ELog::Log(std::string_view message, engine::Color color) {
    const std::string text = fmt::format("ELog => [{}]: {}", Record::Time(), message);
    engine::Log::Info(fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ColorByte(color.r), ColorByte(color.g),
                                  ColorByte(color.b), text));
}

}  // namespace GE::Logging
