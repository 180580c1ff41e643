// gremble: the game's command line. `gremble --headless` runs the deterministic headless loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/headless/headless_runner.h"

namespace {

int RunHeadless(int frames) {
    engine::HeadlessRunner runner;
    runner.Step(frames);
    std::printf("headless: scene '%s', %lld frames stepped\n", engine::SceneManager::ActiveScene().name().c_str(),
                static_cast<long long>(runner.frames()));
    return 0;
}

void Usage() { std::fprintf(stderr, "usage: gremble [--headless [--demo] [--frames N]]\n"); }

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--demo") {
            // the demo scene comes with the game's content; until then the demo is the empty scene
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 0) {
                Usage();
                return 3;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 3;
        }
    }
    (void)headless;  // the window comes with the desktop front-end; until then every run is headless
    return RunHeadless(frames);
}
