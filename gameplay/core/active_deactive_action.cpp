// ActiveDeActiveAction: enter shows the target, exit hides it.
#include "gameplay/core/active_deactive_action.h"

namespace Core {

void ActiveDeActiveAction::InvokeEnter() {
    if (target) target->SetActive(true);
}

void ActiveDeActiveAction::InvokeExit() {
    if (target) target->SetActive(false);
}

}  // namespace Core
