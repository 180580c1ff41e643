// The desktop loop: timing, the state request signal and the screenshot.
#include "engine/platform/desktop/desktop_loop.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/loop_signals.h"
#include "engine/platform/desktop/screenshot.h"

namespace engine::desktop {

int RunLoop(DesktopSession& session, const LoopOptions& o) {
    const bool screenshot = !o.screenshotPath.empty();
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int vsync = Application::vSyncCount();
    for (int frame = 1; !Application::quitRequested(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = o.frameDelta > 0 ? o.frameDelta : screenshot ? 1.0f / 60.0f : float(double(now - last) / freq);
        last = now;
        session.Frame(dt);
        if (TakeQuitRequest()) Application::Quit();
        if (const bool asked = TakeStateRequest(); (asked || frame == 1) && o.onStateRequest) o.onStateRequest();
        // A game that ends before the frame asked for (a level run closes after its finish) is
        // pictured at its last frame, and told, rather than leaving no picture at all.
        if (screenshot && (frame >= o.frames || Application::quitRequested())) {
            if (frame < o.frames)
                Log::Alert(LogType::Warning, fmt::format("the game ended at frame {0}, before frame {1}: the "
                                                         "screenshot '{2}' shows frame {0}",
                                                         frame, o.frames, o.screenshotPath));
            art::Image image;
            session.Capture(image);
            return WritePng(o.screenshotPath, image) ? 0 : 1;
        }
        if (o.frames > 0 && frame >= o.frames) break;
        if (Application::vSyncCount() != vsync) {
            vsync = Application::vSyncCount();
            SDL_GL_SetSwapInterval(vsync > 0 ? 1 : 0);
        }
        session.Present();
        // Without vertical sync (or faster than the target), sleep off the rest of the frame; 60 frames
        // a second when the game set no target, so a driver without vsync never spins a core.
        if (const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60; !screenshot) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        }
    }
    return 0;
}

}  // namespace engine::desktop
