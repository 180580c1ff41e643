// ActionDie: kills the character: the death cue, then the end of the attempt as a death. The level
// controller ignores every end after the first, so lethal traps firing together cost one try.
#pragma once
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionDie : public Core::BaseAction {
protected:
    void OnInvokeLogic() override;
};

}  // namespace Trap
