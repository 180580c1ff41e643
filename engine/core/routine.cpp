// Routines and tasks: the scheduler's runs, waits and cancellation.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {

// Drives coroutines as runs, each a reusable Fiber that holds the root coroutine, its owner and
// its state. Start resumes the root at once; a wait parks its handle in a list, and
// ResumeFrameWaits or ResumeEndOfFrame resumes it later. A coroutine that ends hands control to
// the one awaiting it, and a root without one marks its fiber finished. Cancelling only sets a
// mark: Reap alone destroys a run, once it is off the stack, and raises the generation so that old
// handles and parked entries no longer match.
std::coroutine_handle<> PromiseBase::OnFinal() noexcept {
    if (continuation) return continuation;
    if (fiber) fiber->finished = true;
    return std::noop_coroutine();
}

void Park(std::coroutine_handle<> h, Fiber* fiber, WaitCondition condition) {
    Runtime::Get().scheduler().Park(h, fiber, std::move(condition));
}

RoutineHandle StartRun(std::coroutine_handle<> root, PromiseBase& promise, Component* owner, bool bound,
                       bool stopOnDeactivate) {
    return Runtime::Get().scheduler().Start(root, promise, owner, bound, stopOnDeactivate);
}

}  // namespace detail

using detail::Fiber;
using detail::WaitKind;
using detail::WaitCondition;

detail::WaitAwaiter WaitSeconds(float seconds) {
    // The deadline is fixed when WaitSeconds is called, not when its result is awaited.
    return {WaitCondition{WaitKind::ScaledTime, double(Time::time()) + double(seconds), 0, {}}};
}
detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {WaitCondition{WaitKind::RealTime, double(Time::unscaledTime()) + double(seconds), 0, {}}};
}
detail::WaitAwaiter WaitFrames(int frames) {
    // Waits at least one frame: called in frame 10, both 0 and 1 give frame 11.
    return {WaitCondition{WaitKind::Frames, 0, Time::frameCount() + std::max(frames, 1), {}}};
}
detail::WaitAwaiter WaitEndOfFrame() { return {WaitCondition{WaitKind::EndOfFrame, 0, 0, {}}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitCondition{WaitKind::Predicate, 0, 0, std::move(predicate)}};
}

RoutineHandle Spawn(Task<> task, Component& owner) {
    auto h = task.Release();
    if (!h) return {};
    // Bound, but not stopped on deactivation: the run ends when its owner is destroyed and goes on
    // while the owner is inactive.
    return detail::StartRun(h, h.promise(), &owner, true, false);
}

RoutineHandle Spawn(Task<> task) {
    auto h = task.Release();
    if (!h) return {};
    // With no owner and both flags false, Valid never cancels this run on an owner's account.
    return detail::StartRun(h, h.promise(), nullptr, false, false);
}

void StopTask(RoutineHandle handle) { Runtime::Get().scheduler().Cancel(handle); }

// ---------------------------------------------------------------------------------------- Scheduler

Scheduler::Scheduler() {
    waits_.reserve(256);
    waitsSpare_.reserve(256);
    endOfFrame_.reserve(32);
    endOfFrameSpare_.reserve(32);
}

Scheduler::~Scheduler() { CancelAll(); }

Fiber& Scheduler::NewFiber() {
    if (!free_.empty()) {
        Fiber& f = fibers_[free_.back()];
        free_.pop_back();
        return f;
    }
    // Promises and parked entries keep pointers to fibers, so the container must not move its
    // elements when it grows.
    fibers_.emplace_back();
    fibers_.back().index = std::uint32_t(fibers_.size() - 1);
    return fibers_.back();
}

RoutineHandle Scheduler::Start(std::coroutine_handle<> root, detail::PromiseBase& promise, Component* owner,
                               bool bound, bool stopOnDeactivate) {
    Fiber& f = NewFiber();
    f.root = root;
    f.promise = &promise;
    f.owner = Ref<Component>(owner);
    f.ownerRaw = owner;
    f.bound = bound;
    f.stopOnDeactivate = stopOnDeactivate;
    f.inUse = true;
    f.finished = f.cancelled = false;
    f.running = 0;
    promise.fiber = &f;
    // Taken before the first resume, because the run may end inside it. Reap then raises the
    // generation, and the caller gets a handle that already tests as not running.
    RoutineHandle handle{f.index, f.generation};
    Resume(f, root);
    return handle;
}

void Scheduler::Resume(Fiber& f, std::coroutine_handle<> h) {
    // Holds off Reap while the coroutine is on the stack: one that cancels itself is only marked,
    // then destroyed below once resume() has returned.
    ++f.running;
    h.resume();
    --f.running;
    Reap(f);
}

// Frees a run that ended or was cancelled, unless it is on the stack right now.
void Scheduler::Reap(Fiber& f) {
    if (!f.inUse || f.running > 0 || !(f.finished || f.cancelled)) return;
    if (f.finished && !f.cancelled && f.promise->exception) {
        try {
            std::rethrow_exception(f.promise->exception);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception in a routine");
        }
    }
    // The slot is released in full before the frames are destroyed, since destructors of their
    // locals may call the scheduler again. They then find the old handle stale and may even start
    // a run in this slot.
    auto root = f.root;
    f.inUse = false;
    f.root = {};
    f.promise = nullptr;
    f.owner.Reset();
    f.ownerRaw = nullptr;
    ++f.generation;
    free_.push_back(f.index);
    root.destroy();  // frees the whole chain: each frame owns the task it awaits
}

void Scheduler::Park(std::coroutine_handle<> h, Fiber* fiber, WaitCondition condition) {
    auto& list = condition.kind == WaitKind::EndOfFrame ? endOfFrame_ : waits_;
    // The generation is stored so that an entry whose run has ended is skipped, even if its fiber
    // already serves another run.
    list.push_back({h, fiber, fiber->generation, std::move(condition)});
}

bool Scheduler::Valid(const Parked& p) {
    Fiber& f = *p.fiber;
    if (!f.inUse || f.generation != p.generation || f.cancelled) return false;
    // The Ref tests false as soon as the owner's destruction is requested, so the run does not
    // resume during the rest of that frame.
    const bool ownerGone = (f.bound || f.stopOnDeactivate) && !f.owner;
    // Deactivation ends the run for good rather than pausing it. It is noticed only when a parked
    // wait is looked at, so an owner switched off and on again in between loses nothing.
    const bool ownerAsleep = f.stopOnDeactivate && f.owner && !f.owner->gameObject().activeInHierarchy();
    if (ownerGone || ownerAsleep) {
        f.cancelled = true;
        Reap(f);
        return false;
    }
    return true;
}

bool Scheduler::Ready(const Parked& p) const {
    const TimeState& t = Runtime::Get().time();
    switch (p.condition.kind) {
        case WaitKind::ScaledTime: return t.time >= p.condition.until;
        case WaitKind::RealTime: return t.unscaledTime >= p.condition.until;
        case WaitKind::Frames: return t.frameCount >= p.condition.frame;
        case WaitKind::EndOfFrame: return true;
        case WaitKind::Predicate: return p.condition.predicate();
    }
    return true;
}

// Resumes what is due in `list`. Waits parked while this runs go to the fresh list and are looked
// at next time, so a zero wait always lasts until the next frame.
void Scheduler::RunList(std::vector<Parked>& list, std::vector<Parked>& spare, bool endOfFrame) {
    spare.clear();
    list.swap(spare);
    for (std::size_t i = 0; i < spare.size(); ++i) {
        Parked& p = spare[i];
        if (!Valid(p)) continue;
        if (!endOfFrame && !Ready(p)) {
            list.push_back(std::move(p));
            continue;
        }
        // Waits parked in here are pushed onto `list` or the other kind's list, not `spare`, so
        // `p` and the loop stay valid.
        Resume(*p.fiber, p.handle);
    }
    spare.clear();
}

void Scheduler::ResumeFrameWaits() { RunList(waits_, waitsSpare_, false); }
// Passing true skips Ready: an end-of-frame wait is due whenever this runs.
void Scheduler::ResumeEndOfFrame() { RunList(endOfFrame_, endOfFrameSpare_, true); }

void Scheduler::Cancel(RoutineHandle handle) {
    if (handle.fiber >= fibers_.size()) return;
    Fiber& f = fibers_[handle.fiber];
    // A handle to a run that has ended does nothing, even when its fiber is in use again.
    if (!f.inUse || f.generation != handle.generation) return;
    f.cancelled = true;
    Reap(f);
}

void Scheduler::CancelOwnedBy(const Component* owner, bool routinesOnly) {
    for (Fiber& f : fibers_) {
        // Compares the raw address because the Ref already reads as null once the owner's
        // destruction was requested.
        if (!f.inUse || f.ownerRaw != owner || (routinesOnly && !f.stopOnDeactivate)) continue;
        f.cancelled = true;
        Reap(f);
    }
}

void Scheduler::CancelAll() {
    for (Fiber& f : fibers_) {
        if (!f.inUse) continue;
        f.cancelled = true;
        // A run that is on the stack is only marked here; Resume frees it when control returns.
        Reap(f);
    }
    // The remaining entries may hold handles of destroyed coroutines, so they are dropped, not
    // resumed.
    waits_.clear();
    endOfFrame_.clear();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (handle.fiber >= fibers_.size()) return false;
    const Fiber& f = fibers_[handle.fiber];
    // A cancelled run that is still on the stack counts as stopped here, while LiveRuns includes
    // it until it is reaped.
    return f.inUse && f.generation == handle.generation && !f.cancelled && !f.finished;
}

std::size_t Scheduler::LiveRuns() const {
    std::size_t n = 0;
    for (const Fiber& f : fibers_) n += f.inUse ? 1 : 0;
    return n;
}

}  // namespace engine
