// A headless run at the game's fixed step with the game's content types, and the shipped templates of
// the presentation framework placed as the boot scene places them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "tests/support/content_setup.h"

namespace ui_framework_test {

inline engine::HeadlessRunner::Options GameStep() {
    engine::HeadlessRunner::Options o;
    o.frameDelta = 0.02f;
    return o;
}

class UiFrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override { GameSetup::Prepare(); }

    // Steps one frame at a time until `done` holds (at most `maxFrames`); returns the scaled game time
    // that had gone by since `since` at that frame, or -1 if it never held.
    double ElapsedUntil(double since, const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            runner.Step();
            if (done()) return runner.runtime().time().time - since;
        }
        return -1;
    }
    double Now() { return runner.runtime().time().time; }

    engine::HeadlessRunner runner{GameStep()};
};

// A wait of `seconds` ends at the first frame at which that much float game time has passed: never
// earlier, and at most a frame after the decimal count (0.02 s frames sum a hair short in floats, so
// a one-second wait ends on frame 51). Waits run one after another each end at a frame, so a chain
// of `waits` of them may end up to that many frames late.
inline ::testing::AssertionResult EndsAfter(double elapsed, double seconds, int waits = 1, double step = 0.02) {
    if (elapsed >= seconds - 1e-6 && elapsed <= seconds + waits * step + 1e-6) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ended after " << elapsed << " s, expected the first frame at or past "
                                         << seconds << " s";
}

}  // namespace ui_framework_test
