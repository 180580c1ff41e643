// TriggerOnStay's forwarding.
#include "gameplay/core/trigger_on_stay.h"

namespace Core {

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
