// The network clock against a local world-time service: answers good and bad, failing services, the
// extrapolated clock, the time-zone cases of the seconds to the next day, and the connectivity probe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/network/game_utils_network.h"
#include "framework/core/network/network_settings.h"
#include "local_http_server.h"

namespace gu = GameEngine::GameUtils;
using GameEngine::DateTime;
using GameEngine::DateTimeKind;
using testing_support::FramesUntil;
using testing_support::LocalHttpServer;

namespace {

// Drives the game's clock check and its connectivity probe against a loopback HTTP server inside a
// headless runtime. The fixture points the world-time address at that server; a case registers an
// answer, steps frames to reach a chosen game time, then runs Check, which waits with zero-length
// frames so that the time stays put. The results are read from the clock's shared fields in gu and
// from the captured log. Addresses, time zone and tooltip hook outlive a single case, so they are
// set anew or put back around each use. The probe cases spawn a coroutine instead and wait for its
// result.
struct BootController : engine::Component {};

// The final 1 lets setenv replace a zone that is already set, and tzset makes the C library read
// the variable again. Both act on the whole process, not on one case.
void SetTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

// Tenth-second frames turn step counts into game time: 127 steps make 12.7 s.
engine::HeadlessRunner::Options TenthFrames() {
    engine::HeadlessRunner::Options o;
    o.frameDelta = 0.1f;
    return o;
}

// A booted game whose world-time service is a local server answering "/api/ip".
class NetworkClock : public testing::Test {
protected:
    // The zone comes first because an earlier case may have left another one. The boot object is
    // needed too: without a BootController in the scene the clock check starts nothing.
    void SetUp() override {
        SetTimeZone("UTC0");
        engine::CreateObject("boot")->AddComponent<BootController>();
        GameEngine::NetworkSettings::SetWorldTimeAddress(server.Address());
    }
    // The addresses outlive the run: the next case must not meet this case's server.
    void TearDown() override { GameEngine::NetworkSettings::ResetToDefaults(); }

    // Runs the clock check to its end without letting game time move.
    void Check() {
        gu::CheckConnectCurrentTime<BootController>();
        // No live runs means that the check has ended, whether it took a time, gave up quietly or
        // threw, so the same wait serves good and bad answers.
        ASSERT_TRUE(FramesUntil([&] { return runner.runtime().scheduler().LiveRuns() == 0; }));
    }

    // Members are destroyed in reverse order, so the server stops and joins its thread while the
    // runner still exists.
    engine::HeadlessRunner runner{TenthFrames()};
    LocalHttpServer server;
};

}  // namespace

TEST_F(NetworkClock, AnAnswerAt12_7sGives1008At20_2s) {
    server.Answer("/api/ip", R"({"abbreviation":"UTC","unixtime":1000,"utc_offset":"+00:00"})");
    runner.Step(127);
    ASSERT_FLOAT_EQ(engine::Time::time(), 12.7f);
    Check();
    // The stored engine time is the whole second, 12, not 12.7. The later reading depends on it:
    // 20.2 - 12 gives 8.2 and so 1008, while 20.2 - 12.7 would give 7.5 and 1007.
    EXPECT_EQ(gu::TimeEngineCurrent, 12);
    EXPECT_EQ(gu::DateTimeCurrent, DateTime::FromUnixSecondsLocal(1000));
    EXPECT_EQ(gu::DateTimeCurrent->kind, DateTimeKind::Local);
    // 1000 s is 16 min 40 s after the epoch, shown as such because SetUp chose UTC. The bracketed
    // number is the game time of the answer.
    EXPECT_TRUE(runner.log().Contains(engine::LogType::Info,
                                      "<color=#00FF00>ELog => [12.7]: Server: 1970-01-01 00:16:40</color>"));

    runner.Step(75);
    ASSERT_FLOAT_EQ(engine::Time::time(), 20.2f);
    EXPECT_EQ(gu::GetCurrentTime(), 1008);  // 1000 + 8.2, fraction dropped

    // At normal scale the 30 frames would add 3 s and the clock would read 1011.
    engine::Time::SetTimeScale(0);  // game time stands still, and so does the clock
    runner.Step(30);
    EXPECT_EQ(gu::GetCurrentTime(), 1008);
}

// One answer of the service and its effect. There are three outcomes: a time is taken, the routine
// throws on a body it cannot use, or the request itself fails and the routine ends without an
// exception.
struct AnswerCase {
    const char* name;
    std::string body;
    int status;
    std::optional<std::int64_t> unixTime;  // the server time taken, if any
    bool routineFails;                     // ends with an exception in the log; neither field moves
};

// NetworkClock is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NetworkClockAnswer : public NetworkClock, public testing::WithParamInterface<AnswerCase> {};

TEST_P(NetworkClockAnswer, TakesOnlyAWellFormedSuccessfulAnswer) {
    const AnswerCase& c = GetParam();
    server.Answer("/api/ip", c.body, c.status);
    runner.Step(127);
    Check();
    const auto exceptions = runner.log().Messages(engine::LogType::Exception);
    EXPECT_EQ(exceptions.size(), c.routineFails ? 1u : 0u);
    // A failed request still moves the engine time to 12 although no date is stored, as Status500
    // and OversizedBody show. Only an exception leaves it at 0.
    EXPECT_EQ(gu::TimeEngineCurrent, c.routineFails ? 0 : 12);
    if (c.unixTime) {
        EXPECT_EQ(gu::DateTimeCurrent, DateTime::FromUnixSecondsLocal(*c.unixTime));
    } else {
        EXPECT_TRUE(gu::DateTimeCurrent->IsZero());
        EXPECT_TRUE(runner.log().Messages(engine::LogType::Info).empty()) << "no line from the game";
        // The kind tells the two sources apart: a server time is stored as Local, the device
        // fallback is Utc.
        EXPECT_EQ(gu::GetCurrentDateTime().kind, DateTimeKind::Utc) << "still on the device's UTC clock";
    }
}

// The year limits are tested one second to either side: 253402300799 is taken, 253402300800
// throws. OversizedBody is one byte over the limit and counts as a failed request, so its blank
// text is never reported as bad JSON.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkClockAnswer,
    testing::Values(AnswerCase{"IntegerMember", R"({"unixtime":1000})", 200, 1000, false},
                    AnswerCase{"MemberTextHoldsAnInteger", R"({"unixtime":"1700000000"})", 200, 1700000000, false},
                    AnswerCase{"NotJson", "<html>hello</html>", 200, std::nullopt, true},
                    AnswerCase{"NotAnObject", "[1000]", 200, std::nullopt, true},
                    AnswerCase{"MissingMember", R"({"datetime":"1970-01-01T00:16:40"})", 200, std::nullopt, true},
                    AnswerCase{"FractionalValue", R"({"unixtime":1000.5})", 200, std::nullopt, true},
                    AnswerCase{"TextThatIsNoInteger", R"({"unixtime":"10a0"})", 200, std::nullopt, true},
                    AnswerCase{"LastSecondOfYear9999", R"({"unixtime":253402300799})", 200, 253402300799, false},
                    AnswerCase{"Year10000", R"({"unixtime":253402300800})", 200, std::nullopt, true},
                    AnswerCase{"FarBeyondTheTickRange", R"({"unixtime":1000000000000000})", 200, std::nullopt, true},
                    AnswerCase{"BeforeYear1", R"({"unixtime":"-62135596801"})", 200, std::nullopt, true},
                    AnswerCase{"Status500", R"({"unixtime":1000})", 500, std::nullopt, false},
                    AnswerCase{"OversizedBody", std::string(engine::WebRequest::kMaxBodyBytes + 1, ' '), 200,
                               std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkClock, ARefusedConnectionLeavesTheClockOnTheDeviceClock) {
    // Replaces the address from SetUp; the fixture's server keeps running but is not asked.
    GameEngine::NetworkSettings::SetWorldTimeAddress(testing_support::RefusingAddress());
    runner.Step(127);
    Check();
    EXPECT_TRUE(gu::DateTimeCurrent->IsZero());
    // Same outcome as a 500 answer: the engine time moves, the date stays zero and nothing is
    // logged.
    EXPECT_EQ(gu::TimeEngineCurrent, 12);
    EXPECT_TRUE(runner.log().Lines().empty());
}

TEST_F(NetworkClock, NoBootControllerMeansNoCheck) {
    server.Answer("/api/ip", R"({"unixtime":1000})");
    engine::Destroy(engine::FindFirst<BootController>());
    runner.Step(1);
    gu::CheckConnectCurrentTime<BootController>();
    // Read straight after the call, with no frame in between, so a run that had been started would
    // still be counted here.
    EXPECT_EQ(runner.runtime().scheduler().LiveRuns(), 0u);
    EXPECT_TRUE(gu::DateTimeCurrent->IsZero());
}

TEST_F(NetworkClock, BeforeAnyAnswerTheClockIsTheDevicesUtcClock) {
    SetTimeZone("UTC-7");  // the device seven hours east of UTC must not matter
    // The two device readings enclose the calls under test, so the bounds hold however long those
    // calls take.
    const DateTime before = DateTime::UtcNow();
    const DateTime now = gu::GetCurrentDateTime();
    const double toNewDay = gu::WaitSecondForNewDay();
    const DateTime after = DateTime::UtcNow();
    EXPECT_EQ(now.kind, DateTimeKind::Utc);
    EXPECT_GE(now.ticks, before.ticks);
    EXPECT_LE(now.ticks, after.ticks);
    // The tolerance of one second covers a second boundary passed between the two readings.
    EXPECT_NEAR(gu::GetCurrentTime(), before.ToUnixSeconds(), 1);
    // The time left shrinks as the clock runs, so the later reading gives the lower bound and the
    // elapsed time is added for the upper. With `after` at 22:00:00 and 0.01 s elapsed, the value
    // must lie between 7200 and 7200.01; counting to local midnight would give about 19 hours.
    const double toUtcMidnight = GameEngine::SecondsBetween(after, after.Date().AddDays(1));
    EXPECT_GE(toNewDay, toUtcMidnight);
    EXPECT_LE(toNewDay, toUtcMidnight + GameEngine::SecondsBetween(before, after));
}

// A server time, the device zone it is read in, and the seconds from there to the next midnight of
// that zone.
struct ZoneCase {
    const char* name;
    const char* tz;  // POSIX: "UTC-7" is seven hours east of UTC
    std::int64_t unixTime;
    double secondsToNewDay;
};

class NetworkClockZone : public NetworkClock, public testing::WithParamInterface<ZoneCase> {};

TEST_P(NetworkClockZone, CountsToTheNextLocalMidnight) {
    const ZoneCase& c = GetParam();
    // Must come after SetUp, which selects UTC, and before the check, which turns the answer into
    // local time.
    SetTimeZone(c.tz);
    server.Answer("/api/ip", "{\"unixtime\":" + std::to_string(c.unixTime) + "}");
    Check();  // at game time 0, so no time has gone by since the answer
    EXPECT_DOUBLE_EQ(gu::WaitSecondForNewDay(), c.secondsToNewDay);
    EXPECT_EQ(gu::GetCurrentTime(), c.unixTime) << "Unix seconds do not depend on the zone";
}

// 1000 s after UTC midnight leaves 85400 s in UTC, 60200 s seven hours east and 17000 s five hours
// west. Unix time 61200 is 17:00 UTC, which is midnight in the eastern zone: a full day of 86400
// is expected there, not 0, and one second earlier gives 1.
INSTANTIATE_TEST_SUITE_P(
    Zones, NetworkClockZone,
    testing::Values(ZoneCase{"Utc", "UTC0", 1000, 86400 - 1000},
                    // 07:16:40 local: 7 hours before the next UTC midnight
                    ZoneCase{"SevenHoursEast", "UTC-7", 1000, 86400 - 1000 - 7 * 3600},
                    // 19:16:40 of the previous day, local
                    ZoneCase{"FiveHoursWest", "UTC+5", 1000, 5 * 3600 - 1000},
                    ZoneCase{"ExactlyLocalMidnight", "UTC-7", 86400 - 7 * 3600, 86400},
                    ZoneCase{"OneSecondBeforeLocalMidnight", "UTC-7", 86400 - 7 * 3600 - 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameUtilsClock, ParseDateTimeGivesUtc) {
    const DateTime epoch = gu::ParseDateTime(0);
    EXPECT_EQ(epoch.kind, DateTimeKind::Utc);
    EXPECT_EQ(epoch.ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(gu::ParseDateTime(1700000000).ToString(), "2023-11-14 22:13:20");
    EXPECT_EQ(gu::ParseDateTime(-1).ToString(), "1969-12-31 23:59:59");
    EXPECT_EQ(gu::ParseDateTime(253402300799).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(gu::ParseDateTime(-62135596800).ToString(), "0001-01-01 00:00:00");
    // The first two values lie one second outside the years 1 to 9999. The two extremes would
    // overflow if they were scaled to a finer unit before the range is checked.
    for (std::int64_t outside : {std::int64_t(253402300800), std::int64_t(-62135596801), INT64_MAX, INT64_MIN})
        EXPECT_THROW(gu::ParseDateTime(outside), engine::ArgumentError) << outside;
}

// --------------------------------------------------------------------------- connectivity probe

struct ProbeCase {
    // The two results are separate: a probe can report no connection without showing the player
    // anything, as NotAWebAddress does.
    const char* name;
    enum class Page { Answers, Fails, Refused, NotAWebAddress } page;
    bool connected;
    bool noInternetShown;
};

class ConnectivityProbe : public testing::TestWithParam<ProbeCase> {};

TEST_P(ConnectivityProbe, ReportsTheOutcome) {
    const ProbeCase& c = GetParam();
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    server.Answer("/", "<html></html>", c.page == ProbeCase::Page::Fails ? 503 : 200);
    switch (c.page) {
        case ProbeCase::Page::Answers:
        // Both cases ask the same page; they differ in the status registered above, 200 or 503.
        case ProbeCase::Page::Fails: GameEngine::NetworkSettings::SetProbeAddress(server.Address() + "/"); break;
        case ProbeCase::Page::Refused: GameEngine::NetworkSettings::SetProbeAddress(testing_support::RefusingAddress()); break;
        case ProbeCase::Page::NotAWebAddress: GameEngine::NetworkSettings::SetProbeAddress("ftp://127.0.0.1/"); break;
    }
    std::vector<std::string> tooltips;
    gu::ShowTooltipHook = [&](std::string_view text) { tooltips.emplace_back(text); };

    // Empty until the coroutine finishes, which keeps "no result yet" apart from a result of
    // false.
    std::optional<bool> connected;
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda is kept
    // in a named variable that outlives the wait below.
    auto probe = [&]() -> engine::Task<> { connected = co_await gu::CheckConnectInternet(); };
    engine::Spawn(probe());
    ASSERT_TRUE(FramesUntil([&] { return connected.has_value(); }));
    EXPECT_EQ(*connected, c.connected);
    EXPECT_EQ(tooltips, c.noInternetShown ? std::vector<std::string>{"No internet"} : std::vector<std::string>{});
    // The hook refers to the local tooltips vector, so it is removed before that vector goes. The
    // log case below also needs it to be null.
    gu::ShowTooltipHook = nullptr;
}

// A page that answers 503 counts as no internet, just like a refused connection, although the
// server was reached.
INSTANTIATE_TEST_SUITE_P(Outcomes, ConnectivityProbe,
                         testing::Values(ProbeCase{"PageAnswers", ProbeCase::Page::Answers, true, false},
                                         ProbeCase{"PageFails", ProbeCase::Page::Fails, false, true},
                                         ProbeCase{"ConnectionRefused", ProbeCase::Page::Refused, false, true},
                                         // the request refuses to send: an error, reported silently
                                         ProbeCase{"NotAWebAddress", ProbeCase::Page::NotAWebAddress, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs with no hook set, so the same text that would be a tooltip arrives as an info line.
TEST(ConnectivityProbe, WithoutATooltipHostNoInternetGoesToTheLog) {
    engine::HeadlessRunner runner;
    GameEngine::NetworkSettings::SetProbeAddress(testing_support::RefusingAddress());
    std::optional<bool> connected;
    auto probe = [&]() -> engine::Task<> { connected = co_await gu::CheckConnectInternet(); };
    engine::Spawn(probe());
    ASSERT_TRUE(FramesUntil([&] { return connected.has_value(); }));
    EXPECT_TRUE(runner.log().Contains(engine::LogType::Info, "No internet"));
}
