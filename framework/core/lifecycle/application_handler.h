// ApplicationHandler: turns the application's notifications (quit, going to the background and back,
// the back key, logged exceptions) into listener lists any code can join and leave.
//
// Made where scene content places one; it then keeps the application running in the background,
// switches the engine's log on and persists across scene loads. Listeners run in the order they
// joined, joining twice runs twice, and the subscription a Listen call returns names the registration
// to leave. An exception thrown by a listener is not caught here, and the rest of that list is
// skipped; the engine logs it, except from the `exception` list, whose failures the log notification
// reports on stderr so that they cannot loop back into it.
//
// Exceptions reach the `exception` list only while EnableCatchException(true) is in force, always on
// the main thread: one logged on the main thread at once, one logged on another thread when the next
// frame begins (the engine's log hands such lines over then), judged by the switch at that moment.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "framework/core/lifecycle/exception_info.h"

namespace GameEngine::Core::Extension {

class ApplicationHandler : public engine::Component {
public:
    using Action = std::function<void()>;
    using ExceptionAction = std::function<void(const ExceptionInfo&)>;

    bool enableCatchException = false;  // content

    template <class V>
    void Fields(V& v) {
        v("enableCatchException", enableCatchException);
    }

    ApplicationHandler();

    // The live hub: the one made last, or none once any hub was destroyed (even an older one).
    static ApplicationHandler* Instance();

    engine::Subscription ListenOnQuit(Action action) { return onQuit.Add(std::move(action)); }
    void UnListenOnQuit(engine::Subscription s) { onQuit.Remove(s); }
    engine::Subscription ListenOnPause(Action action) { return onPause.Add(std::move(action)); }
    void UnListenOnPause(engine::Subscription s) { onPause.Remove(s); }
    engine::Subscription ListenOnBack(Action action) { return onBack.Add(std::move(action)); }
    void UnListenOnBack(engine::Subscription s) { onBack.Remove(s); }
    // An empty action is ignored (and gets an empty subscription).
    engine::Subscription ListenToResume(Action action);
    void UnlistenToResume(engine::Subscription s) { onResume.Remove(s); }
    engine::Subscription ListenException(ExceptionAction exception) { return this->exception.Add(std::move(exception)); }
    void UnListenException(engine::Subscription s) { exception.Remove(s); }

    void EnableCatchException(bool enable) { enableCatchException = enable; }

    // Each list starts with one entry that does nothing.
    engine::Event<> onQuit, onPause, onBack, onResume;
    engine::Event<const ExceptionInfo&> exception;

protected:
    void Awake() override;
    // Joins the engine's log notification, once for the hub's life.
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);
    engine::Subscription logSubscription_;
};

}  // namespace GameEngine::Core::Extension
