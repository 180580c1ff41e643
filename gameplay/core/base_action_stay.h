// BaseActionStay: the base of actions that follow a stay zone (TriggerOnStay): called when a collider
// enters the zone, on every physics step while it stays, and when it leaves. Each collider entering or
// leaving makes its own call; there is no delay and no once-only state.
#pragma once
#include "engine/scene/component.h"

namespace Core {

class BaseActionStay : public engine::Component {
public:
    virtual void InvokeEnter() = 0;
    virtual void InvokeStay() = 0;
    virtual void InvokeExit() = 0;
};

}  // namespace Core
