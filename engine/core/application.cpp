// Application: the platform services' state, kept by the runtime.
#include "engine/core/application.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
// Reads and writes the State held by the current Runtime, so settings and reports start afresh
// with each runtime. The setters only store values, and Quit likewise just raises a flag for
// others to read. OpenURL is the exception: it calls out through the stored opener.
Application::State& AppState() { return Runtime::Get().application(); }
}  // namespace

int Application::targetFrameRate() { return AppState().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { AppState().targetFrameRate = fps; }
int Application::vSyncCount() { return AppState().vSyncCount; }
void Application::SetVSyncCount(int count) { AppState().vSyncCount = count; }
bool Application::runInBackground() { return AppState().runInBackground; }
void Application::SetRunInBackground(bool run) { AppState().runInBackground = run; }

int Application::screenWidth() { return AppState().width; }
int Application::screenHeight() { return AppState().height; }
float Application::dpi() { return AppState().dpi; }
// Until SetSafeArea is called the area follows the screen: after SetScreen(1080, 1920, dpi) it is
// 0, 0, 1080, 1920. From then on the stored rectangle is returned, whatever size SetScreen gives.
Rect Application::safeArea() {
    const State& s = AppState();
    return s.safeAreaSet ? s.safeArea : Rect{0, 0, float(s.width), float(s.height)};
}

bool Application::isFocused() { return AppState().focused; }
bool Application::isPaused() { return AppState().paused; }

void Application::Quit() { AppState().quit = true; }
bool Application::quitRequested() { return AppState().quit; }

bool Application::OpenURL(std::string_view url) {
    // An empty std::function tests false, so a removed opener falls through to the warning.
    if (const UrlOpener& open = AppState().urlOpener) return open(url);
    Log::Warning(fmt::format("Cannot open URL: this platform has no opener: {}", url));
    return false;
}
void Application::SetUrlOpener(UrlOpener opener) { AppState().urlOpener = std::move(opener); }

void Application::SetScreen(int width, int height, float dpi) {
    AppState().width = width;
    AppState().height = height;
    AppState().dpi = dpi;
}
void Application::SetSafeArea(Rect area) {
    AppState().safeArea = area;
    AppState().safeAreaSet = true;
}
// The flag isFocused() reads is left alone here; several reports before a delivery all stay
// queued, in order.
void Application::ReportFocus(bool focused) { AppState().pending.emplace_back(true, focused); }
void Application::ReportPause(bool paused) { AppState().pending.emplace_back(false, paused); }

}  // namespace engine
