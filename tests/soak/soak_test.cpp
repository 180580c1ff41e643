// Random play from the boot for a long span: no exception, the objects that outlive scene loads stay
// bounded, and the figures (objects, the services' event log, heap and resident memory) are printed
// for reading. CI plays a short span (20,000 frames: 5.5 minutes of play, well under a second here);
// the long one is the same test with a longer span:
//
//   GREMBLE_SOAK_FRAMES=200000 GREMBLE_SOAK_SEED=7 build/release/tests_soak --gtest_filter='Soak.*Bounded*'
//
// GREMBLE_SOAK_EVERY sets the frames between two lines of figures (a tenth of the span unless set).
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/soak/soak_run.h"

namespace {

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// The highest floor of persistent objects over figures [from, to).
std::size_t HighestFloor(const soak::SoakResult& r, std::size_t from, std::size_t to) {
    std::size_t highest = 0;
    for (std::size_t i = from; i < to; ++i) highest = std::max(highest, r.samples[i].persistentFloor);
    return highest;
}

// Plays `frames` frames with `seed` in a child process; what it did ("digest taps holds screen-taps
// back-keys persistent-objects"), or empty when the child failed.
std::string PlayInChild(std::uint64_t seed, std::int64_t frames) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const soak::SoakResult r = soak::RunSoak(seed, frames, frames);
        const std::string text =
            r.setupError.empty()
                ? fmt::format("{0} {1} {2} {3} {4} {5}", r.digest, r.presses.taps, r.presses.holds,
                              r.presses.screenTaps, r.presses.backKeys, r.samples.back().persistentObjects)
                : std::string();
        const bool written = ::write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return text;
}

}  // namespace

TEST(Soak, RandomPlayFromTheBootLogsNoExceptionAndKeepsPersistentObjectsBounded) {
    const std::int64_t frames = FromEnvironment("GREMBLE_SOAK_FRAMES", 20000);
    const auto seed = std::uint64_t(FromEnvironment("GREMBLE_SOAK_SEED", 1));
    const std::int64_t every = std::max<std::int64_t>(1, FromEnvironment("GREMBLE_SOAK_EVERY", frames / 10));
    const soak::SoakResult r = soak::RunSoak(seed, frames, every);
    ASSERT_EQ(r.setupError, "");

    std::printf("seed %llu, %lld frames: %lld taps, %lld holds, %lld taps on the screen, %lld back keys; "
                "highest level %d, level reached at the end %d; %lld errors logged\n%s\n",
                (unsigned long long)seed, (long long)frames, (long long)r.presses.taps, (long long)r.presses.holds,
                (long long)r.presses.screenTaps, (long long)r.presses.backKeys, r.highestLevel, r.levelReached,
                (long long)r.errorCount, soak::FiguresHeader().c_str());
    for (const soak::SoakFigures& f : r.samples) std::printf("%s\n", soak::FiguresLine(f).c_str());

    EXPECT_EQ(r.exceptionCount, 0) << ::testing::PrintToString(r.exceptions);
    EXPECT_TRUE(r.scenes.contains("LobbyScene") && r.scenes.contains("MainScene"))
        << "the player got past the boot into a level: " << ::testing::PrintToString(r.scenes);
    // What stays in the never-unloaded scene once passing screens and ads have gone settles in the
    // first half of the run (the services, the overlay, the sound object); a copy left behind at every
    // scene load would lift the last figures' floor above all of those.
    ASSERT_GE(r.samples.size(), 4u);
    EXPECT_LE(r.samples.back().persistentFloor, HighestFloor(r, 0, r.samples.size() / 2))
        << "the objects that outlive scene loads grew; at the end: " << ::testing::PrintToString(r.persistentAtEnd);
}

// The seed alone decides the game played: the same seed makes the same presses, another seed others.
// Each play runs in a process of its own, as every test does, so that it starts from a fresh launch.
TEST(Soak, TheSeedDecidesThePlay) {
    const std::string first = PlayInChild(3, 1500), again = PlayInChild(3, 1500), other = PlayInChild(4, 1500);
    ASSERT_FALSE(first.empty()) << "the play did not finish";
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}
