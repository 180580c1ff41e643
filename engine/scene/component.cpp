// Component: enabling and routines; the lifecycle itself is driven by the Runtime.
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Checks what a component asks for itself, then passes it on to the Runtime, its scheduler or
// StartRun.
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    Runtime::Get().SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // After Release this function must see to the coroutine: it either goes on to StartRun or is
    // destroyed here, since a bare handle frees nothing when it goes out of scope.
    auto h = routine.Release();
    if (!h) return {};
    if (!Alive() || !owner_->activeInHierarchy()) {
        Log::Warning(fmt::format("Routine couldn't be started because the scene object '{0}' is inactive!", name()));
        h.destroy();
        return {};
    }
    return detail::StartRun(h, h.promise(), this, true, true);
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Get().scheduler().Cancel(handle); }

void Component::StopAllRoutines() { Runtime::Get().scheduler().CancelOwnedBy(this, true); }

}  // namespace engine
