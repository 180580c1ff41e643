// The services' command-line flags: through the real binary, a bad profile stops the game with the
// file and the JSON path; the flags reach the service set-up.
#include <fstream>

#include <gtest/gtest.h>

#include "../support/run_gremble.h"
#include "app/command_line.h"
#include "app/service_options.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Follows the service flags from the command line to the engine's service set-up. Two tests run
// the real binary and judge it by exit status and output; the others call the parser and then
// ServiceOptions::Apply in this process and read the result from Services::setup(). That set-up is
// shared by the whole process, so the fixture's TearDown, which configures an empty one, keeps a
// test's flags from reaching the next.
class ServiceOptionsTest : public ServiceTest {};

TEST_F(ServiceOptionsTest, ABadProfileStopsTheGame) {
    const auto profile = TempDir() / "bad.json";
    std::ofstream(profile) << R"({"mediation": {"interstitial": {"loads": ["ok", "flop"]}}})";
    const auto o = replay_test::RunGremble("--headless --frames 1 --services-profile " + profile.string(), TempDir());
    EXPECT_EQ(o.status, 3);
    // The index counts from 0, so loads[1] is the second entry, "flop".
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
    // The list starts with the first flag; there is no program name in front.
    const char* argv[] = {"--services-profile", GREMBLE_SOURCE_DIR "/content/services/slow.json", "--remote-config-url",
                          "http://127.0.0.1:1/values", "--analytics-url", "https://collector.test/in", "--services-log",
                          "--headless"};
    std::string error;
    const auto args = App::ParseCommandLine(argv, error);
    ASSERT_TRUE(args) << error;
    ASSERT_TRUE(ServiceOptions::Apply(*args, error)) << error;
    const ServiceSetup& setup = Services::setup();
    EXPECT_EQ(setup.profile.name, "slow");
    EXPECT_EQ(setup.remoteConfigUrl, "http://127.0.0.1:1/values");
    EXPECT_EQ(setup.analyticsUrl, "https://collector.test/in");
    EXPECT_TRUE(setup.echoLog);
    // No flag above names this setting; it is switched on while the options are applied.
    EXPECT_TRUE(setup.writeFiles);
}

// A scheme is the same in any letter case: the addresses reach the set-up as written.
TEST_F(ServiceOptionsTest, AddressesAreTakenWhateverTheSchemesLetterCase) {
    for (const char* url : {"HTTP://127.0.0.1:1/values", "Http://127.0.0.1:1/values", "hTTpS://collector.test/in"}) {
        SCOPED_TRACE(url);
        const char* argv[] = {"--headless", "--remote-config-url", url, "--analytics-url", url};
        std::string error;
        const auto args = App::ParseCommandLine(argv, error);
        ASSERT_TRUE(args) << error;
        ASSERT_TRUE(ServiceOptions::Apply(*args, error)) << error;
        EXPECT_EQ(Services::setup().remoteConfigUrl, url);
        EXPECT_EQ(Services::setup().analyticsUrl, url);
    }
}

TEST_F(ServiceOptionsTest, BadAddressesAndCombinationsAreRefused) {
    struct Case {
        std::vector<const char*> argv;
        const char* error;
    };
    // The first two rows fail on the scheme. In the last one each flag is fine alone and only the
    // pair is refused.
    const Case cases[] = {
        {{"--headless", "--analytics-url", "ftp://x/y"}, "'ftp://x/y': only http:// and https:// addresses are allowed"},
        {{"--headless", "--remote-config-url", "file:///etc/passwd"},
         "'file:///etc/passwd': only http:// and https:// addresses are allowed"},
        {{"--remote-config-url", "http://a/b", "--remote-config-file", "values.json"},
         "--remote-config-url and --remote-config-file do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        const auto args = App::ParseCommandLine(c.argv, error);
        // A refusal may come from either step. If parsing already failed, its message is in error
        // and Apply is skipped; otherwise Apply must refuse. Both ways end at the same comparison
        // of the text.
        if (args) {
            EXPECT_FALSE(ServiceOptions::Apply(*args, error));
        }
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
