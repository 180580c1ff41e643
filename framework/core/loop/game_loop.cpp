// GameLoop: the live instance, the static operations and the per-frame work.
#include "framework/core/loop/game_loop.h"

#include <utility>

#include "engine/core/ref.h"
#include "engine/core/runtime_values.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/loop/time_const.h"

namespace GameEngine::Core {
namespace {
// A Ref, so a loop whose destruction was requested is no longer "live" from that moment on.
engine::RuntimeValue<engine::Ref<GameLoop>> g_instance;  // the run's
}  // namespace

GameLoop* GameLoop::Instance() { return g_instance.get().Get(); }

float GameLoop::TimeScale() { return TimeConst::timeScale; }

void GameLoop::SetTimeScale(float value) {
    // Stored before the event is raised, so a listener that calls TimeScale() sees the new value.
    // With no live loop it stays stored, and the next loop builds its schedules from it.
    TimeConst::timeScale = value;
    if (GameLoop* loop = Instance()) loop->OnChangeTimeScale.Invoke(value);
}

float GameLoop::Time() {
    GameLoop* loop = Instance();
    return loop ? loop->time : 0.0f;
}

void GameLoop::Pause() {
    if (GameLoop* loop = Instance()) {
        loop->isRunning = false;
        loop->OnGamePause.Invoke(true);
    }
}

void GameLoop::UnPause() {
    if (GameLoop* loop = Instance()) {
        loop->isRunning = true;
        loop->OnGamePause.Invoke(false);
    }
}

Schedule* GameLoop::ScheduleOf(PlayerLoop playerLoop) const {
    switch (playerLoop) {
        case PlayerLoop::Frame: return scheduleFrame.get();
        case PlayerLoop::FixedStep: return scheduleFixedStep.get();
        case PlayerLoop::LateFrame: return scheduleLateFrame.get();
    }
    // A PlayerLoop is stored as an int in content, so a value such as 3 can end up here; null
    // makes Register return an empty subscription and UnRegister do nothing.
    return nullptr;
}

engine::Subscription GameLoop::Register(PlayerLoop playerLoop, std::function<void()> action) {
    GameLoop* loop = Instance();
    Schedule* schedule = loop ? loop->ScheduleOf(playerLoop) : nullptr;
    return schedule ? schedule->OnExecute.Add(std::move(action)) : engine::Subscription{};
}

void GameLoop::UnRegister(PlayerLoop playerLoop, engine::Subscription subscription) {
    GameLoop* loop = Instance();
    if (Schedule* schedule = loop ? loop->ScheduleOf(playerLoop) : nullptr) schedule->OnExecute.Remove(subscription);
}

void GameLoop::SetAction(float timer, std::function<void()> onFinish) {
    if (GameLoop* loop = Instance()) loop->safeTimer->Add(timer, std::move(onFinish));
}

void GameLoop::Dispose() {
    if (GameLoop* loop = Instance()) {
        // Destruction is carried out at the end of the frame, so clearing the flag first stops the
        // callbacks still to come from ticking.
        loop->isRunning = false;
        engine::Destroy(&loop->gameObject());
    }
}

void GameLoop::Awake() {
    g_instance = this;
    // A Schedule subscribes to this loop's OnChangeTimeScale and unsubscribes in its destructor.
    // The event must stay declared ahead of the schedules in the class, because members are
    // destroyed in reverse order.
    scheduleFrame = std::make_unique<Schedule>(*this, TimeConst::DeltaTime());
    scheduleLateFrame = std::make_unique<Schedule>(*this, TimeConst::DeltaTime());
    scheduleFixedStep = std::make_unique<Schedule>(*this, TimeConst::FixedDeltaTime());
    safeTimer = std::make_unique<SafeTimer>();
}

void GameLoop::Update() {
    // Read once on entry: a Pause from a frame callback still lets this Update finish its ticks
    // and timers, and that frame's LateUpdate is skipped.
    if (!isRunning) return;
    deltaTime = engine::Time::deltaTime();
    time += deltaTime;
    scheduleFrame->Execute(deltaTime);
    // Runs after the frame list, so a timer set by a frame callback already loses this frame's
    // delta: with a delta of 0.02, SetAction(0.02) there fires in the same Update.
    safeTimer->Update(deltaTime);
}

void GameLoop::FixedUpdate() {
    if (!isRunning) return;
    scheduleFixedStep->Execute(engine::Time::fixedDeltaTime());
}

void GameLoop::LateUpdate() {
    if (!isRunning) return;
    scheduleLateFrame->Execute(deltaTime);
}

void GameLoop::OnDestroy() { g_instance = nullptr; }

}  // namespace GameEngine::Core
