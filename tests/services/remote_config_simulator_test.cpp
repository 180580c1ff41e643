// The simulated remote-config service: every fetch outcome, defaults and activation, the cache kept
// between runs, values from a file and from a local HTTP server.
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../framework/local_http_server.h"
#include "engine/net/web_request.h"
#include "engine/services/simulation/remote_config_simulator.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Checks the simulated remote-config service from the caller's side: a run is started on a JSON
// profile, a fetch is asked for, frames are stepped until its callback has run, and the values are
// read back with their source. A fetched value becomes visible only after Activate, so tests that
// expect remote values go through both calls in that order. Values come in turn from the profile,
// the cache of an earlier run, a file and a local HTTP server. Each Start replaces the engine of
// the run before, while the temporary directory lasts until TearDown.
class RemoteConfigTest : public ServiceTest {
protected:
    RemoteConfig& sdk() { return Services::remoteConfig(); }

    // Fetches, activates and returns the fetch's outcome.
    TaskOutcome FetchAndActivate(int maxFrames = 120) {
        std::optional<TaskOutcome> fetched;
        bool activated = false;
        // Activate is asked for inside the fetch's callback, so it can't run before the outcome is
        // known. It follows every outcome, which lets the tests see that a failed fetch gives
        // Activate nothing to show.
        sdk().Fetch(0, [&](TaskOutcome o) {
            fetched = o;
            sdk().Activate([&](TaskOutcome, bool) { activated = true; });
        });
        EXPECT_TRUE(run().StepUntil([&] { return activated; }, maxFrames));
        // The fallback is returned only when the callback never came; the expectation above has
        // then already marked the test as failed.
        return fetched.value_or(TaskOutcome::Cancelled);
    }
};

TEST_F(RemoteConfigTest, EveryFetchOutcome) {
    // The fetches use up the list one entry at a time, so the five cases below must stay in this
    // order. The fixed clock start makes the times checked at the end predictable.
    Start(R"({"clockStart": "2026-03-01T10:00:00Z", "remoteConfig": {
        "fetches": ["failure", "throttled", "pending", "cancelled", "success"], "throttleSeconds": 60,
        "values": {"ads_interval": 45}}})");
    struct Case {
        TaskOutcome task;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // Each row also depends on the one before it: the pending fetch completes its task yet still
    // shows Throttled, left by the second fetch, and only the success sets the reason back to
    // Unknown.
    const Case cases[] = {
        {TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::Throttled},
        {TaskOutcome::Cancelled, LastFetchStatus::Pending, FetchFailureReason::Throttled},  // info unchanged
        {TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TaskOutcomeName(c.task));
        EXPECT_EQ(FetchAndActivate(), c.task);
        const ConfigInfo info = sdk().Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        // No default is set for this key, so until the successful fetch is activated it has
        // neither a remote nor a default value.
        EXPECT_EQ(sdk().GetValue("ads_interval").source(),
                  c.status == LastFetchStatus::Success ? ValueSource::RemoteValue : ValueSource::StaticValue);
    }
    const ConfigInfo info = sdk().Info();
    // Compared up to the minute only, as the frames stepped so far add a little to the clock:
    // 10:00:00 plus those frames plus 60 s falls within 10:01.
    EXPECT_EQ(FormatServiceTime(info.throttledEndTime).substr(0, 16), "2026-03-01T10:01") << "a minute after the throttled fetch";
    EXPECT_EQ(FormatServiceTime(info.fetchTime).substr(0, 13), "2026-03-01T10");
    EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 45);
}

TEST_F(RemoteConfigTest, DefaultsServeKeysTheServerLacksAndActivationSwitchesValues) {
    Start(R"({"remoteConfig": {"values": {"ads_interval": 7.9, "hien_qc": true, "note": "hello"}}})");
    // Of these four keys only ads_interval is also on the server, so it shows the switch from
    // default to remote, and the others show defaults that outlive the activation.
    sdk().SetDefaults({{"ads_interval", std::int64_t(30)}, {"show_banner", true}, {"rate", 0.5}, {"name", std::string("x")}});
    run().Step();
    EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 30);
    EXPECT_EQ(sdk().GetValue("ads_interval").source(), ValueSource::DefaultValue);
    bool fetched = false;
    sdk().Fetch(0, [&](TaskOutcome) { fetched = true; });
    ASSERT_TRUE(run().StepUntil([&] { return fetched; }, 10));
    EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 30) << "fetched values wait for Activate";
    bool activated = false, changed = false;
    sdk().Activate([&](TaskOutcome, bool c) { activated = true, changed = c; });
    ASSERT_TRUE(run().StepUntil([&] { return activated; }, 10));
    EXPECT_TRUE(changed);
    // The same stored 7.9 is read twice: whole as a double, and cut to 7 as an integer. Both
    // replace the default of 30.
    EXPECT_DOUBLE_EQ(sdk().GetValue("ads_interval").DoubleValue(), 7.9);
    EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 7);
    EXPECT_TRUE(sdk().GetValue("hien_qc").BooleanValue());
    EXPECT_EQ(sdk().GetValue("note").StringValue(), "hello");
    EXPECT_TRUE(sdk().GetValue("show_banner").BooleanValue()) << "in-service default for a key the server lacks";
    EXPECT_DOUBLE_EQ(sdk().GetValue("rate").DoubleValue(), 0.5);
    EXPECT_EQ(sdk().GetValue("unknown").StringValue(), "");
    EXPECT_EQ(sdk().GetValue("unknown").source(), ValueSource::StaticValue);
    // Without this reset the wait below would end at once on the old flag, and the result of the
    // first activation would be read again.
    activated = false;
    sdk().Activate([&](TaskOutcome, bool c) { activated = true, changed = c; });
    ASSERT_TRUE(run().StepUntil([&] { return activated; }, 10));
    EXPECT_FALSE(changed) << "nothing new to activate";
}

// Checks that one text can be read as several types. An empty optional in a row means the checked
// read must refuse the text, and the plain read must then give 0 or false.
TEST(ConfigValue, ReadsInTheCallersType) {
    // The checked reads tell a bad text from 0 and false; the plain reads fall back to those.
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<bool> boolean;
    };
    // "1" and "0" are valid as both number and boolean, while "7.9" is a number only. Boolean
    // words count in any of the letter cases tried. Trailing characters ("7x"), "nan" and a number
    // too large for a double ("1e400") are refused, not partly read.
    const Case cases[] = {
        {"7.9", 7.9, {}},    {"-2.5", -2.5, {}}, {"1", 1, true},  {"0", 0, false},   {"TRUE", {}, true},
        {"yes", {}, true},   {"on", {}, true},   {"false", {}, false}, {"Off", {}, false}, {"", {}, {}},
        {"7x", {}, {}},      {"abc", {}, {}},    {"nope", {}, {}}, {"nan", {}, {}},    {"1e400", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(v.AsNumber(), c.number);
        EXPECT_EQ(v.AsBoolean(), c.boolean);
        EXPECT_EQ(v.DoubleValue(), c.number.value_or(0));
        EXPECT_EQ(v.BooleanValue(), c.boolean.value_or(false));
    }
    // Cut toward zero; rounding down would give -3.
    EXPECT_EQ(ConfigValue("-2.5", ValueSource::RemoteValue).LongValue(), -2);
    // Doubles just below 2^63 lie 1024 apart, so the largest one that fits a signed 64-bit integer
    // is 2^63 - 1024, which is INT64_MAX - 1023.
    EXPECT_EQ(ConfigValue("1e300", ValueSource::RemoteValue).LongValue(), INT64_MAX - 1023) << "clamped, not undefined";
}

TEST_F(RemoteConfigTest, ActivatedValuesAreKeptForTheNextRun) {
    // Start takes the set-up by value, so this one serves all three runs and keeps them on the
    // same directory.
    ServiceSetup setup;
    setup.writeFiles = true;
    setup.dataDirectory = TempDir();
    Start(R"({"remoteConfig": {"values": {"ads_interval": 45}}})", true, setup);
    FetchAndActivate();
    EXPECT_TRUE(std::filesystem::exists(TempDir() / "remote_config.json"));
    run().Step();

    // The next run starts from the cache, before any fetch.
    Start(R"({"remoteConfig": {"values": {}}})", true, setup);
    // This run's server has no values and nothing was fetched, so 45 can only come from the cache.
    EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 45);
    EXPECT_EQ(sdk().GetValue("ads_interval").source(), ValueSource::RemoteValue);

    // A corrupt cache is ignored with a warning.
    std::ofstream(TempDir() / "remote_config.json") << "{ not json";
    // The temporary stream above is closed at the end of its statement, so the broken text is on
    // disk before this run starts.
    Start("{}", true, setup);
    EXPECT_EQ(sdk().GetValue("ads_interval").source(), ValueSource::StaticValue);
    EXPECT_EQ(run().log().Count(LogType::Warning, "Remote config (simulated): ignoring the unreadable cache " +
                                                      (TempDir() / "remote_config.json").string()), 1);
}

TEST_F(RemoteConfigTest, ValuesFromAFile) {
    struct Case {
        const char* body;
        TaskOutcome outcome;
    };
    // Only a flat object of plain values is accepted: an array, a nested object and text that is
    // not JSON each fault the fetch.
    const Case cases[] = {
        {R"({"ads_interval": 12})", TaskOutcome::Completed},
        {"[1, 2]", TaskOutcome::Faulted},
        {R"({"nested": {"a": 1}})", TaskOutcome::Faulted},
        {"not json", TaskOutcome::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ServiceSetup setup;
        setup.remoteConfigFile = TempDir() / "values.json";
        std::ofstream(setup.remoteConfigFile) << c.body;
        Start("{}", true, setup);
        EXPECT_EQ(FetchAndActivate(), c.outcome);
        if (c.outcome == TaskOutcome::Completed) {
            EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 12);
        } else {
            EXPECT_EQ(sdk().Info().lastFetchFailureReason, FetchFailureReason::Error);
        }
        // Ends the run and removes the directory, so the next case writes its file in a new one.
        // The framework's own call after the test then finds nothing left to remove.
        TearDown();
    }
}

// An answer of 60,000 keys, under the request's 1 MiB: the keys with an in-service default are all
// kept (here one that sorts after every other), the others only up to the cap, with one warning; the
// cache the next run starts from stays small.
TEST_F(RemoteConfigTest, AnAnswerWithManyKeysKeepsTheDeclaredOnesAndACappedRest) {
    std::string body = "{";
    // The zero-padded numbers make the keys sort in numeric order, which is what lets the checks
    // below name the last key kept and the first one dropped.
    for (int i = 0; i < 60000; ++i) body += fmt::format("\"k{:05}\": {}, ", i, i);
    body += R"("zz_declared": 7})";
    ASSERT_LT(body.size(), WebRequest::kMaxBodyBytes);
    testing_support::LocalHttpServer server;
    server.Answer("/many", body);
    ServiceSetup setup;
    setup.remoteConfigUrl = server.Address() + "/many";
    setup.writeFiles = true;
    setup.dataDirectory = TempDir();
    Start("{}", true, setup);
    // Declared before the fetch, so that the key counts as one with a default when the answer is
    // cut down. Its value of 1 differs from the server's 7, which shows which one is read.
    sdk().SetDefaults({{"zz_declared", std::int64_t{1}}});
    std::optional<TaskOutcome> outcome;
    bool activated = false;
    sdk().Fetch(0, [&](TaskOutcome o) {
        outcome = o;
        sdk().Activate([&](TaskOutcome, bool) { activated = true; });
    });
    // The answer comes over a real connection, so the wait is not FetchAndActivate's fixed number
    // of frames.
    ASSERT_TRUE(testing_support::FramesUntil([&] { return activated; }));
    EXPECT_EQ(outcome, TaskOutcome::Completed);
    EXPECT_EQ(sdk().GetValue("zz_declared").LongValue(), 7);
    EXPECT_EQ(sdk().GetValue("zz_declared").source(), ValueSource::RemoteValue);
    EXPECT_EQ(sdk().GetValue("k00000").LongValue(), 0);
    EXPECT_EQ(sdk().GetValue("k00999").source(), ValueSource::RemoteValue);
    EXPECT_EQ(sdk().GetValue("k01000").source(), ValueSource::StaticValue) << "over the cap";
    // 60,000 undeclared keys less the 1000 kept leaves 59,000; zz_declared is not counted.
    // Comparing the whole list also proves that no other warning was logged.
    EXPECT_EQ(run().log().Messages(LogType::Warning),
              std::vector<std::string>{"Remote config (simulated): the answer holds 59000 keys more than the 1000 "
                                       "kept beside the declared ones; they were dropped"});
    std::ifstream in(TempDir() / "remote_config.json");
    const nlohmann::json cache = nlohmann::json::parse(in);
    // The 1000 undeclared keys and zz_declared: 1001 entries.
    EXPECT_EQ(cache["active"].size(), RemoteConfigSimulator::kMaxOtherKeys + 1);
}

TEST_F(RemoteConfigTest, ValuesFromAnHttpServer) {
    testing_support::LocalHttpServer server;
    server.Answer("/good", R"({"ads_interval": 20, "resume_ads": false})");
    // The body is valid on purpose: the status of 500 alone must fail the fetch, and 99 must not
    // be stored.
    server.Answer("/error", R"({"ads_interval": 99})", 500);
    server.Answer("/garbage", "<html>not json</html>");
    struct Case {
        std::string url;
        TaskOutcome outcome;
    };
    const Case cases[] = {
        {server.Address() + "/good", TaskOutcome::Completed},
        {server.Address() + "/error", TaskOutcome::Faulted},
        {server.Address() + "/garbage", TaskOutcome::Faulted},
        {testing_support::RefusingAddress() + "/good", TaskOutcome::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ServiceSetup setup;
        setup.remoteConfigUrl = c.url;
        Start("{}", true, setup);
        std::optional<TaskOutcome> outcome;
        sdk().Fetch(0, [&](TaskOutcome o) {
            outcome = o;
            sdk().Activate({});
        });
        ASSERT_TRUE(testing_support::FramesUntil([&] { return outcome.has_value(); }));
        // Activate was given no callback to wait for, so one more frame lets it take effect before
        // the values are read.
        run().Step();
        EXPECT_EQ(*outcome, c.outcome);
        if (c.outcome == TaskOutcome::Completed) {
            EXPECT_EQ(sdk().GetValue("ads_interval").LongValue(), 20);
            EXPECT_FALSE(sdk().GetValue("resume_ads").BooleanValue());
        } else {
            EXPECT_EQ(sdk().GetValue("ads_interval").source(), ValueSource::StaticValue) << "nothing stored from a failure";
            EXPECT_EQ(run().log().Messages(LogType::Warning).size(), 1u);
        }
        TearDown();
    }
}

}  // namespace
