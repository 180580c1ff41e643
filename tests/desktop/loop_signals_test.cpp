// Signals that reach a desktop run before its loop starts: the window shows while the game still
// loads, and a tool that sees it may ask for the state, or for a quit, at once.
#include <signal.h>
#include <string.h>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "offscreen_session.h"

using namespace engine;
using namespace engine::desktop;

TEST(LoopSignals, ASignalSentWhileTheGameLoadsIsAnsweredByTheLoop) {
    struct Case {
        int signal;
        int frames;           // the loop's own limit
        std::int64_t ran;     // frames it runs
    };
    const Case cases[] = {
        {SIGUSR1, 3, 3},      // the state is written and the game runs on
        {SIGTERM, 600, 1},    // the first frame, then the quit; not lost to the loop's start
        {SIGINT, 600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        DesktopSession session;
        ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
        raise(c.signal);  // the process lives on: the session caught it
        int states = 0;
        LoopOptions loop;
        loop.frames = c.frames;
        loop.onStateRequest = [&states] { ++states; };
        EXPECT_EQ(RunLoop(session, loop), 0);
        EXPECT_EQ(Time::frameCount(), c.ran);
        EXPECT_GE(states, 1) << "a state after the first frame";
    }
}
