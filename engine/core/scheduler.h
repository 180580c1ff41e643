// Scheduler: keeps the runs of routines and tasks, parks them on their waits and resumes them.
//
// A run ("fiber") is one outermost coroutine and everything it awaits. Runs are cancelled by their
// owner's deactivation (routines) or destruction (routines and tasks); a cancelled run's frames are
// freed without resuming, never while it is itself running. Steady-state resumption allocates nothing.
#pragma once
#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

namespace detail {
struct Fiber {
    std::coroutine_handle<> root;
    PromiseBase* promise = nullptr;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;  // to match cancellations by owner; never dereferenced
    bool bound = false;
    bool stopOnDeactivate = false;
    bool inUse = false;
    bool finished = false;
    bool cancelled = false;
    int running = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
};
}  // namespace detail

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    RoutineHandle Start(std::coroutine_handle<> root, detail::PromiseBase& promise, Component* owner, bool bound,
                        bool stopOnDeactivate);
    void Park(std::coroutine_handle<> h, detail::Fiber* fiber, detail::WaitCondition condition);
    // Step 5: every wait on time, frames or a predicate that is over.
    void ResumeFrameWaits();
    // Step 9.
    void ResumeEndOfFrame();

    void Cancel(RoutineHandle handle);
    // Cancels the runs owned by `owner`: only routines (deactivation) or all of them (destruction).
    void CancelOwnedBy(const Component* owner, bool routinesOnly);
    void CancelAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t LiveRuns() const;

private:
    struct Parked {
        std::coroutine_handle<> handle;
        detail::Fiber* fiber;
        std::uint32_t generation;
        detail::WaitCondition condition;
    };
    detail::Fiber& NewFiber();
    void Resume(detail::Fiber& f, std::coroutine_handle<> h);
    void Reap(detail::Fiber& f);
    bool Ready(const Parked& p) const;
    bool Valid(const Parked& p);
    void RunList(std::vector<Parked>& list, std::vector<Parked>& spare, bool endOfFrame);

    std::deque<detail::Fiber> fibers_;
    std::vector<std::uint32_t> free_;
    std::vector<Parked> waits_, waitsSpare_, endOfFrame_, endOfFrameSpare_;
};

}  // namespace engine
