// Fuzz target: input scripts, parsed and, when they parse, formatted and parsed again, which must
// give the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/replay/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = Replay::ParseInputScript(text, "fuzz.txt", error);
    if (!script) return 0;
    const auto again = Replay::ParseInputScript(Replay::FormatInputScript(*script), "again.txt", error);
    if (!again || again->events != script->events) std::abort();
    return 0;
}
