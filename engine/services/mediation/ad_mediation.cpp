// Text form of the mediation SDK's errors.
#include "engine/services/mediation/ad_mediation.h"

#include <fmt/format.h>

namespace engine {

std::string MediationError::ToString() const { return fmt::format("{} (code {})", description, code); }

}  // namespace engine
