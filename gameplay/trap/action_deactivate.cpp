// ActionDeactivate's logic.
#include "gameplay/trap/action_deactivate.h"

#include "gameplay/core/required.h"

namespace Trap {

// Required throws on an unset or destroyed target before SetActive is reached.
void ActionDeactivate::OnInvokeLogic() { Core::Required(target, "target").SetActive(false); }

}  // namespace Trap
