// TriggerOnStay's forwarding.
#include "gameplay/core/trigger_on_stay.h"

#include <string>

#include <fmt/format.h>

#include "gameplay/core/required.h"

namespace Core {

// Passes the zone's physics callbacks on to the listed actions. Each callback tests the references
// again, because an entry that was set at Awake may be destroyed later.
void TriggerOnStay::Awake() {
    std::string empty;
    // With entries 0 and 2 unset the text becomes "actions[0], actions[2]", so one warning covers
    // both.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (!actions[i]) empty += fmt::format("{0}actions[{1}]", empty.empty() ? "" : ", ", i);
    if (!empty.empty()) WarnUnset(*this, "Core.TriggerOnStay", empty, "those entries are skipped");
}

void TriggerOnStay::OnTriggerEnter(engine::Collider& /*other*/) {
    for (auto& a : actions)
        if (a) a->InvokeEnter();
}

void TriggerOnStay::OnTriggerStay(engine::Collider& /*other*/) {
    for (auto& a : actions)
        if (a) a->InvokeStay();
}

void TriggerOnStay::OnTriggerExit(engine::Collider& /*other*/) {
    for (auto& a : actions)
        if (a) a->InvokeExit();
}

}  // namespace Core
