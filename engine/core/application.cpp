// Application: the platform services' state, kept by the runtime.
#include "engine/core/application.h"

#include "engine/core/runtime.h"
#include "engine/platform/url_opener.h"

namespace engine {
namespace {
Application::State& S() { return Runtime::Get().application(); }
}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::vSyncCount() { return S().vSyncCount; }
void Application::SetVSyncCount(int count) { S().vSyncCount = count; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }

int Application::screenWidth() { return S().width; }
int Application::screenHeight() { return S().height; }
float Application::dpi() { return S().dpi; }
Rect Application::safeArea() {
    const State& s = S();
    return s.safeAreaSet ? s.safeArea : Rect{0, 0, float(s.width), float(s.height)};
}

bool Application::isFocused() { return S().focused; }
bool Application::isPaused() { return S().paused; }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }

bool Application::OpenURL(std::string_view url) { return OpenUrl(url); }

void Application::SetScreen(int width, int height, float dpi) {
    S().width = width;
    S().height = height;
    S().dpi = dpi;
}
void Application::SetSafeArea(Rect area) {
    S().safeArea = area;
    S().safeAreaSet = true;
}
void Application::ReportFocus(bool focused) { S().pending.emplace_back(true, focused); }
void Application::ReportPause(bool paused) { S().pending.emplace_back(false, paused); }

}  // namespace engine
