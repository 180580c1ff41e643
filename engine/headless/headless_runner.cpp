// HeadlessRunner: fixed-delta frames and queued pointer events.
#include "engine/headless/headless_runner.h"

#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/input.h"
#include "engine/net/web_hand_off.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Reads the layout at the moment of the call, so a Press and a Release queued in different frames
// can land on different points if the element moved between them.
Vec2 CentreOf(const SceneObject& element) {
    const Rect r = FrameOf(element, ScreenSize()).ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

HeadlessRunner::HeadlessRunner() : HeadlessRunner(Options{}) {}

HeadlessRunner::HeadlessRunner(Options options) : options_(options) {
    log_ = std::make_unique<LogCapture>();
    Log::SetEcho(options_.echoLog);
    runtime_ = std::make_unique<Runtime>();
    // Records the address (no window, nobody to see a browser) unless a test or a window allows more.
    Application::SetUrlOpener(OpenUrl);
    Application::SetScreen(options_.screenWidth, options_.screenHeight, 160);
    // Each web transfer copies this flag when it is sent, so it has to be set before a scene can
    // send one.
    runtime_->GetSystem<WebHandOff>().fixedFrames = options_.fixedWebFrames;
    if (options_.recordAudio) AudioManager::Get().UseBackend(std::make_unique<RecordingAudioBackend>());
}

// Quit goes out while the components are still alive to hear it. The explicit reset then runs the
// whole teardown before the echo setting changes and while log_ still exists.
HeadlessRunner::~HeadlessRunner() {
    if (runtime_) runtime_->SendQuit();
    runtime_.reset();
    Log::SetEcho(true);
}

bool HeadlessRunner::StartScene(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        SceneManager::LoadScene(name);  // logs the error
        return false;
    }
    SceneManager::LoadScene(name);
    // The load is only a request until a frame applies it. That same frame goes on to Start and
    // Update, so the new scene has already run once on return.
    Step(1);
    return true;
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Frame(options_.frameDelta);
        ++frames_;
    }
}

// The condition is first checked after a frame, so one that already holds still costs a step, and
// a maxFrames of 0 returns false without asking it.
bool HeadlessRunner::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step(1);
        if (condition()) return true;
    }
    return false;
}

void HeadlessRunner::PointerDown(int pointerId, Vec2 screen) {
    Input::QueuePointer({pointerId, PointerPhase::Down, screen});
}
void HeadlessRunner::PointerMove(int pointerId, Vec2 screen) {
    Input::QueuePointer({pointerId, PointerPhase::Move, screen});
}
void HeadlessRunner::PointerUp(int pointerId, Vec2 screen) {
    Input::QueuePointer({pointerId, PointerPhase::Up, screen});
}

void HeadlessRunner::Press(const SceneObject& element, int pointerId) { PointerDown(pointerId, CentreOf(element)); }
void HeadlessRunner::Release(const SceneObject& element, int pointerId) { PointerUp(pointerId, CentreOf(element)); }
void HeadlessRunner::Tap(const SceneObject& element, int pointerId) {
    Press(element, pointerId);
    Release(element, pointerId);
}

}  // namespace engine
