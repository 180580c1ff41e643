// Network settings: defaults, the settings file and single settings, and refused addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "framework/core/network/network_settings.h"
#include "tests/support/param_names.h"

namespace ns = GameEngine::NetworkSettings;

namespace {
// Checks how the two service addresses are read from a settings file, set one by one through
// Apply, and put back to their defaults. The file cases write a temporary file named after the
// random seed and the running test, load it, and compare both the resulting addresses and the
// number of warnings. The addresses are shared by the whole process, so both fixtures reset them
// when a case ends.
std::filesystem::path WriteFile(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("network_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone loads it.
    std::ofstream(path) << text;
    return path;
}

// The addresses are the process's settings: each case starts from and leaves the defaults.
struct NetworkSettings : ::testing::Test {
    NetworkSettings() { ns::ResetToDefaults(); }
    ~NetworkSettings() override { ns::ResetToDefaults(); }
};
}  // namespace

TEST_F(NetworkSettings, DefaultsArePlainWebAddresses) {
    EXPECT_EQ(ns::WorldTimeAddress(), "http://worldtimeapi.org");
    EXPECT_EQ(ns::ProbeAddress(), "http://www.google.com");
}

TEST_F(NetworkSettings, AFileOverridesBothAddressesAndSkipsBadLinesWithWarnings) {
    engine::LogCapture log;
    const auto path = WriteFile(
        "# local services for a test run\n"
        "\n"
        "  world_time_address =  http://127.0.0.1:8080/  \n"
        "connectivity_probe_address=https://probe.test/page\n"
        "no equals sign here\n"
        "colour = blue\n"
        "world_time_address = file:///etc/passwd\n");
    // Bad lines do not make the load fail; each is skipped and the rest still counts.
    EXPECT_TRUE(ns::LoadFile(path));
    std::filesystem::remove(path);
    EXPECT_EQ(ns::WorldTimeAddress(), "http://127.0.0.1:8080") << "the trailing slash goes, the refused line is skipped";
    EXPECT_EQ(ns::ProbeAddress(), "https://probe.test/page");
    const auto warnings = log.Messages(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 5u);  // the bad line; unknown key + skipped; refused value + skipped
    // Line numbers start at 1 and include comments and blank lines, which makes the line without
    // an equals sign number 5.
    EXPECT_NE(warnings[0].find(":5: expected \"key = value\""), std::string::npos) << warnings[0];
}

TEST_F(NetworkSettings, AnUnreadableFileChangesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(ns::LoadFile("/nonexistent/network.txt"));
    EXPECT_EQ(ns::WorldTimeAddress(), "http://worldtimeapi.org");
    // A file that cannot be opened gives one warning for the whole load.
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
}

// One key and value given straight to Apply. `taken` decides both the return value and the
// warnings: none if taken, exactly one if refused.
struct ApplyCase {
    const char* key;
    const char* value;
    bool taken;
};

class NetworkSettingsApply : public testing::TestWithParam<ApplyCase> {
protected:
    // Resets only afterwards, so that a taken address does not reach the next case.
    ~NetworkSettingsApply() override { ns::ResetToDefaults(); }
};

TEST_P(NetworkSettingsApply, TakesOnlyKnownKeysWithWebAddresses) {
    engine::LogCapture log;
    const ApplyCase& c = GetParam();
    EXPECT_EQ(ns::Apply(c.key, c.value), c.taken);
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), c.taken ? 0u : 1u);
    if (c.taken) {
        const bool probe = std::string(c.key) == "connectivity_probe_address";
        // Taken values come back unchanged. The world-time case has no trailing slash, since that
        // would be cut off as in the file case above.
        EXPECT_EQ(probe ? ns::ProbeAddress() : ns::WorldTimeAddress(), c.value);
    }
}

// Refusals cover a wrong scheme, a space inside the address, an empty value, and an unknown key
// whose address would be fine by itself.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkSettingsApply,
                         testing::Values(ApplyCase{"world_time_address", "http://127.0.0.1:9", true},
                                         ApplyCase{"connectivity_probe_address", "https://a.test/x?y=1", true},
                                         ApplyCase{"world_time_address", "ftp://a.test", false},
                                         ApplyCase{"world_time_address", "http://a.test/ x", false},
                                         ApplyCase{"connectivity_probe_address", "", false},
                                         ApplyCase{"probe", "http://a.test", false}),
                         testing_support::NameFrom<&ApplyCase::value>());
