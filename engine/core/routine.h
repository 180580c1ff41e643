// Routines and tasks: game waits written as C++20 coroutines.
//
//   Routine  owned by a component (Component::StartRoutine). It stops silently, wherever it waits,
//            when its object is deactivated or destroyed.
//   Task<T>  an awaitable asynchronous task. Spawn(task, owner) binds it to a component's lifetime:
//            once the owner is destroyed the task is dropped, never resumed, so code after a wait
//            never touches a destroyed level. Spawn(task) runs it unbound.
//
// Both start running at once, up to their first wait, and resume at a frame update (waits on time,
// frames and predicates at step 5 of the frame, end-of-frame waits at step 9). Either may co_await a
// Task or a Routine, which then runs as part of the same run. An exception that escapes is logged at
// exception level and ends only that run. Waits:
//   co_await WaitSeconds(s)      scaled game time; stands still at time scale 0
//   co_await WaitRealSeconds(s)  unscaled time
//   co_await WaitFrames(n)       n frame updates (NextFrame() is one)
//   co_await WaitEndOfFrame()    the end of this frame, after rendering
//   co_await WaitUntil(pred)     the first frame update at which pred() holds
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/frame_pool.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

// Names one started routine or task, to stop it early. An empty handle names nothing.
struct RoutineHandle {
    std::uint32_t fiber = 0;
    std::uint32_t generation = 0;
};

namespace detail {

struct Fiber;

// What every coroutine of ours carries: the run it belongs to and who awaits it.
struct PromiseBase {
    Fiber* fiber = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    // Frames come from the frame pool, so runs started during play allocate nothing in steady state.
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return h.promise().OnFinal();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
    std::coroutine_handle<> OnFinal() noexcept;
};

enum class WaitKind : std::uint8_t { ScaledTime, RealTime, Frames, EndOfFrame, Predicate };

struct WaitCondition {
    WaitKind kind;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
};

// Parks the coroutine `h` of run `fiber` until the wait is over.
void Park(std::coroutine_handle<> h, Fiber* fiber, WaitCondition condition);
// Starts a new run with `root` (whose promise is `promise`) as its outermost coroutine, and runs it up
// to its first wait. The run owns the frame from here on.
RoutineHandle StartRun(std::coroutine_handle<> root, PromiseBase& promise, Component* owner, bool bound,
                       bool stopOnDeactivate);

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Park(h, h.promise().fiber, std::move(condition));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

detail::WaitAwaiter WaitSeconds(float seconds);
detail::WaitAwaiter WaitRealSeconds(float seconds);
detail::WaitAwaiter WaitFrames(int frames);
inline detail::WaitAwaiter NextFrame() { return WaitFrames(1); }
detail::WaitAwaiter WaitEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T Take() {
        if (exception) std::rethrow_exception(exception);
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() {
        if (exception) std::rethrow_exception(exception);
    }
};

// The awaiter used when one of our coroutines awaits another: the child joins the parent's run and
// hands control back to it when it ends.
template <class Promise>
struct ChildAwaiter {
    std::coroutine_handle<Promise> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        child.promise().fiber = parent.promise().fiber;
        child.promise().continuation = parent;
        return child;
    }
    decltype(auto) await_resume() { return child.promise().Take(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    auto operator co_await() && noexcept { return detail::ChildAwaiter<promise_type>{h_}; }
    auto operator co_await() & noexcept { return detail::ChildAwaiter<promise_type>{h_}; }

    // Hands the coroutine over to a run; the Task no longer owns it.
    std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// A coroutine owned by a component; start it with Component::StartRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::TaskPromise<void> {
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    auto operator co_await() && noexcept { return detail::ChildAwaiter<promise_type>{h_}; }
    std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }

private:
    std::coroutine_handle<promise_type> h_;
};

// Runs `task` at once up to its first wait. Bound to `owner`: dropped, not resumed, once the owner is
// destroyed. Returns a handle that StopTask ends early.
RoutineHandle Spawn(Task<> task, Component& owner);
// Runs `task` unbound: it lives until it ends or the runtime shuts down.
RoutineHandle Spawn(Task<> task);
// Ends a run early; its coroutine frames are freed without resuming.
void StopTask(RoutineHandle handle);

}  // namespace engine
