// ActiveDeActiveAction: enter shows the target, exit hides it.
#include "gameplay/core/active_deactive_action.h"

#include "gameplay/core/required.h"

namespace Core {

void ActiveDeActiveAction::Awake() {
    if (!target) WarnUnset(*this, "Core.ActiveDeActiveAction", "target", "the zone shows nothing");
}

void ActiveDeActiveAction::InvokeEnter() {
    if (target) target->SetActive(true);
}

void ActiveDeActiveAction::InvokeExit() {
    if (target) target->SetActive(false);
}

}  // namespace Core
