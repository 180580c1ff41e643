// The services' command-line flags: through the real binary, a bad profile stops the game with the
// file and the JSON path; the flags reach the service set-up.
#include <fstream>

#include <gtest/gtest.h>

#include "../replay/run_gremble.h"
#include "app/service_options.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

class ServiceOptionsTest : public ServiceTest {};

TEST_F(ServiceOptionsTest, ABadProfileStopsTheGame) {
    const auto profile = TempDir() / "bad.json";
    std::ofstream(profile) << R"({"mediation": {"interstitial": {"loads": ["ok", "flop"]}}})";
    const auto o = replay_test::RunGremble("--headless --frames 1 --services-profile " + profile.string(), TempDir());
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find(profile.string() + ": mediation.interstitial.loads[1]: unknown outcome \"flop\""), std::string::npos)
        << o.err;
    EXPECT_EQ(o.out.find("frames stepped"), std::string::npos) << "the game did not start";
}

TEST_F(ServiceOptionsTest, AShippedProfileStartsTheGame) {
    const auto o = replay_test::RunGremble(
        "--headless --frames 1 --services-log --services-profile " GREMBLE_SOURCE_DIR "/content/services/no-fill.json",
        TempDir());
    EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(ServiceOptionsTest, FlagsReachTheSetup) {
    const char* argv[] = {"gremble", "--services-profile", GREMBLE_SOURCE_DIR "/content/services/slow.json",
                          "--remote-config-url", "http://127.0.0.1:1/values", "--analytics-url", "https://collector.test/in",
                          "--services-log", "--headless", "--remote-config-file"};
    const int argc = int(std::size(argv));
    ServiceOptions::Options options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
        if (!ServiceOptions::Take(argc, const_cast<char**>(argv), i, options)) rest.push_back(argv[i]);
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--remote-config-file"})) << "a flag without its value is left";
    std::string error;
    ASSERT_TRUE(ServiceOptions::Apply(options, error)) << error;
    const ServiceSetup& setup = Services::setup();
    EXPECT_EQ(setup.profile.name, "slow");
    EXPECT_EQ(setup.remoteConfigUrl, "http://127.0.0.1:1/values");
    EXPECT_EQ(setup.analyticsUrl, "https://collector.test/in");
    EXPECT_TRUE(setup.echoLog);
    EXPECT_TRUE(setup.writeFiles);
}

TEST_F(ServiceOptionsTest, BadAddressesAreRefused) {
    struct Case {
        ServiceOptions::Options options;
        const char* error;
    };
    ServiceOptions::Options ftp, both;
    ftp.analyticsUrl = "ftp://x/y";
    both.remoteConfigUrl = "http://a/b";
    both.remoteConfigFile = "values.json";
    const Case cases[] = {
        {ftp, "\"ftp://x/y\": only http:// and https:// addresses are allowed"},
        {both, "--remote-config-url and --remote-config-file cannot both be given"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ServiceOptions::Apply(c.options, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
