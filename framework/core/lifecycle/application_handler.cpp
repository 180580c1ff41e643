// ApplicationHandler: platform notifications to listener lists.
#include "framework/core/lifecycle/application_handler.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_values.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/persistent_service.h"

namespace GameEngine::Core::Extension {
namespace {
engine::RuntimeValue<engine::Ref<ApplicationHandler>> g_instance;  // the run's
}  // namespace

ApplicationHandler::ApplicationHandler() {
    auto nothing = [] {};
    onQuit.Add(nothing);
    onPause.Add(nothing);
    onBack.Add(nothing);
    onResume.Add(nothing);
    exception.Add([](const ExceptionInfo&) {});
}

ApplicationHandler* ApplicationHandler::Instance() { return g_instance.get().Get(); }

engine::Subscription ApplicationHandler::ListenToResume(Action action) {
    if (!action) return {};
    return onResume.Add(std::move(action));
}

void ApplicationHandler::Awake() {
    if (!KeepOneCopy(*this)) return;
    g_instance = this;
    engine::Application::SetRunInBackground(true);
    engine::Log::SetEnabled(true);
}

void ApplicationHandler::OnEnable() {
    // Once only: joining on every enable would deliver each exception once per enable. The hub keeps
    // listening while disabled and leaves when it is destroyed, so the static notification never
    // calls a destroyed hub.
    if (logSubscription_) return;
    logSubscription_ = engine::Log::Listen(
        [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            OnLogMessage(message, stackTrace, type);
        });
}

void ApplicationHandler::OnLogMessage(const std::string& message, const std::string& stackTrace,
                                      engine::LogType type) {
    if (type != engine::LogType::Exception || !enableCatchException) return;
    exception.Invoke(ExceptionInfo(message, stackTrace));
}

void ApplicationHandler::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) onBack.Invoke();
}

void ApplicationHandler::OnApplicationPause(bool paused) {
    if (paused)
        onPause.Invoke();
    else
        onResume.Invoke();
}

void ApplicationHandler::OnApplicationQuit() { onQuit.Invoke(); }

void ApplicationHandler::OnDestroy() {
    engine::Log::Unlisten(logSubscription_);
    if (g_instance.get().Get() == this) g_instance = nullptr;  // a copy that stood down leaves the hub alone
}

}  // namespace GameEngine::Core::Extension
