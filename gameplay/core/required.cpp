// Reporting missing parts: the warning and the Awake check.
#include "gameplay/core/required.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Core {

// Reports the parts a component lacks, either as a logged warning or as one error that Check
// builds from the names Missing has gathered.
void WarnUnset(const engine::Component& self, std::string_view type, std::string_view field, std::string_view effect) {
    engine::Log::Warning(
        fmt::format("{0} on '{1}': the field {2} is not set; {3}", type, self.gameObject().name(), field, effect));
}

void Collaborators::Missing(std::string_view name, bool needed) {
    // Missing "body" and then "ground" gives "body, ground".
    if (!missing_.empty()) missing_ += ", ";
    missing_ += name;
    // Once a needed part is missing, a later optional one cannot clear the flag.
    disable_ = disable_ || needed;
}

void Collaborators::Check() {
    if (missing_.empty()) return;
    // Has to precede the throw, which leaves the function.
    if (disable_) self_.SetEnabled(false);
    throw engine::NullReferenceError(
        fmt::format("{0} on '{1}' is missing {2}", type_, self_.gameObject().name(), missing_));
}

}  // namespace Core
