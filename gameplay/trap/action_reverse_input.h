// ActionReverseInput: swaps left and right for the rest of the level, or until the next such trap
// swaps them back; with a vibration pulse (when vibration is on) and a 0.25 s camera shake, which
// restarts a shake already running. Does nothing to the controls when no active character exists.
#pragma once
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionReverseInput : public Core::BaseAction {
protected:
    void OnInvokeLogic() override;
};

}  // namespace Trap
