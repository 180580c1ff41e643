// HeadlessRunner: a deterministic engine loop with no window, for tests, tools and CI.
//
// Every frame lasts exactly `frameDelta` (1/60 s unless told otherwise) and the fixed physics step
// runs as in the desktop loop, so the same inputs give the same run, bit for bit. Pointer presses go
// through the platform queue and the UI's routing, exactly as a finger's would.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

class HeadlessRunner {
public:
    struct Options {
        float frameDelta = 1.0f / 60.0f;
        int screenWidth = 540, screenHeight = 960;
        bool echoLog = false;  // print log lines to stderr as well
        // Sound goes to the recording back-end (silent, inspectable) instead of the sound device.
        bool recordAudio = true;
        // Web answers are taken at frames fixed by their requests, waiting for the network when it is
        // late (engine/net/web_hand_off.h), so runs against real servers repeat too. Off: as they come.
        bool fixedWebFrames = false;
    };
    HeadlessRunner();
    explicit HeadlessRunner(Options options);
    ~HeadlessRunner();

    Runtime& runtime() { return *runtime_; }
    const Options& options() const { return options_; }

    // Requests the scene and steps one frame, so it is loaded and woken when this returns.
    // Returns false (with the error in the log) for an unknown name.
    bool StartScene(const std::string& name);
    void Step(int frames = 1);
    // Steps until `condition` holds (checked after each frame) or `maxFrames` went by.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    std::int64_t frames() const { return frames_; }

    // Pointer events at screen pixels (origin lower left), delivered at the next frame.
    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // The same at the centre of an interface element's rectangle, laid out for the current screen
    // (the object's own rectangle with a RectTransform, else its parent's). Tap queues a press and its
    // release for the same next frame, which makes a click.
    void Press(const SceneObject& element, int pointerId);
    void Release(const SceneObject& element, int pointerId);
    void Tap(const SceneObject& element, int pointerId);

    // Every log line of the run (a long run may Clear it once it has looked at the lines).
    const LogCapture& log() const { return *log_; }
    LogCapture& log() { return *log_; }

private:
    Options options_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Runtime> runtime_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
