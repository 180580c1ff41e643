// Application: services of the platform the game runs on. Frame rate and vertical sync wishes, running
// in the background, the screen, focus and pause, quitting and opening a URL.
//
// Focus and pause changes are reported by the platform and delivered to components
// (OnApplicationFocus, OnApplicationPause) at step 1 of the next frame. Quit() asks the loop to stop;
// OnApplicationQuit runs on every component before the runtime shuts down.
//
// OpenURL goes through the opener the platform installs (SetUrlOpener), so the core knows no
// platform: the desktop session and the headless runner install engine::OpenUrl.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: the platform's default
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    static int screenWidth();
    static int screenHeight();
    static float dpi();
    // The part of the screen free of notches and rounded corners, in pixels (desktop: all of it).
    static Rect safeArea();

    static bool isFocused();
    static bool isPaused();

    static void Quit();
    static bool quitRequested();

    // Hands `url` to the platform's opener and returns its answer (engine::OpenUrl: http:, https: and
    // market: only, never through a shell). With no opener installed the URL is refused with a
    // warning and the result is false.
    static bool OpenURL(std::string_view url);

    // Platform side.
    using UrlOpener = std::function<bool(std::string_view url)>;
    // The opener OpenURL uses for the rest of this runtime; an empty one removes it.
    static void SetUrlOpener(UrlOpener opener);
    static void SetScreen(int width, int height, float dpi);
    static void SetSafeArea(Rect area);
    static void ReportFocus(bool focused);
    static void ReportPause(bool paused);

    struct State {
        int targetFrameRate = -1, vSyncCount = 1;
        bool runInBackground = false;
        int width = 540, height = 960;
        float dpi = 160;
        Rect safeArea{0, 0, 540, 960};
        bool safeAreaSet = false;
        bool focused = true, paused = false, quit = false;
        UrlOpener urlOpener;
        // (is-focus-event, value) in the order reported, delivered at the next frame.
        std::vector<std::pair<bool, bool>> pending;
    };
};

}  // namespace engine
