// Service profiles: every shipped profile loads; a bad one is an error naming the file and the JSON
// path.
#include <gtest/gtest.h>

#include "engine/services/service_profile.h"

using namespace engine;

namespace {

// Holds the service profiles shipped with the game, the built-in defaults and the error messages
// of the profile reader to one another. Shipped files are loaded from the source tree and checked
// for the setting that sets each apart, then the default file is compared field by field with a
// default-constructed profile. Bad profiles are parsed from text, and the whole message is
// compared, so changing its wording means changing the table here.
const std::filesystem::path kProfiles = GREMBLE_SOURCE_DIR "/content/services";

TEST(ServiceProfile, ShippedProfilesLoad) {
    struct Case {
        const char* file;
        std::function<bool(const ServiceProfile&)> check;
    };
    // Each check looks at what its profile is there to simulate, not at the whole content, so
    // other fields can be tuned freely. For example, slow.json passes with any interstitial
    // latency of 5 s or more.
    const Case cases[] = {
        {"profile.json", [](const ServiceProfile& p) { return p.name == "default" && p.mediation.interstitial.fill; }},
        {"no-fill.json", [](const ServiceProfile& p) {
             return !p.mediation.interstitial.fill && !p.mediation.rewarded.fill && !p.displayAds.appOpen.fill &&
                    !p.displayAds.mrec.fill;
         }},
        {"offline.json", [](const ServiceProfile& p) {
             // The first listed outcome is the one looked at, so the list must not be empty here.
             return p.remoteConfig.fetches.front() == FetchOutcome::Failure && p.consent.updateError.has_value();
         }},
        {"slow.json", [](const ServiceProfile& p) { return p.mediation.interstitial.latency >= 5; }},
        {"consent-required.json", [](const ServiceProfile& p) { return p.consent.formRequired && p.consent.choice == ConsentChoice::Wait; }},
        {"consent-error.json", [](const ServiceProfile& p) { return p.consent.updateError.has_value(); }},
        {"reward-after-close.json", [](const ServiceProfile& p) { return p.mediation.reward == RewardTiming::AfterClose; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared outside the macro, whose statement has a scope of its own, so the loaded
        // profile can still be checked afterwards.
        ServiceProfile p;
        ASSERT_NO_THROW(p = LoadServiceProfile(kProfiles / c.file));
        EXPECT_TRUE(c.check(p));
    }
    EXPECT_EQ(DefaultServiceProfilePath().filename(), "profile.json");
}

// Every profile starts from the built-in defaults, which the shipped default file spells out: a
// profile that only slows the ads down pays what the default profile pays.
TEST(ServiceProfile, TheDefaultFileMatchesTheBuiltInDefaults) {
    const ServiceProfile file = LoadServiceProfile(kProfiles / "profile.json");
    const ServiceProfile slow = LoadServiceProfile(kProfiles / "slow.json");
    // Nothing is read into this one: it holds just the values a profile has before any file is
    // applied.
    const ServiceProfile built;
    // The rows refer to the three profiles above without copying them, so those must outlive the
    // table.
    const struct {
        const char* kind;
        const AdKindProfile& file;
        const AdKindProfile& slow;
        const AdKindProfile& built;
    } kinds[] = {
        {"mediation.interstitial", file.mediation.interstitial, slow.mediation.interstitial, built.mediation.interstitial},
        {"mediation.rewarded", file.mediation.rewarded, slow.mediation.rewarded, built.mediation.rewarded},
        {"mediation.banner", file.mediation.banner, slow.mediation.banner, built.mediation.banner},
        {"displayAds.banner", file.displayAds.banner, slow.displayAds.banner, built.displayAds.banner},
        {"displayAds.mrec", file.displayAds.mrec, slow.displayAds.mrec, built.displayAds.mrec},
        {"displayAds.appOpen", file.displayAds.appOpen, slow.displayAds.appOpen, built.displayAds.appOpen},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(k.file.revenue, k.built.revenue);
        EXPECT_EQ(k.file.revenueMicros, k.built.revenueMicros);
        // The slow profile is compared on revenue alone, as its latencies differ by design. A
        // field its file leaves out must come from the built-in defaults, and this would show if
        // it did not.
        EXPECT_EQ(k.slow.revenue, k.file.revenue);
        EXPECT_EQ(k.slow.revenueMicros, k.file.revenueMicros);
        EXPECT_TRUE(k.file == k.built);
    }
    // The loop covers only the six ad kinds but names the one that differs; this last comparison
    // also takes in the rest of the profile, such as consent and remote config.
    EXPECT_TRUE(file == built) << "profile.json and the built-in defaults differ";
}

TEST(ServiceProfile, BadProfilesNameTheFileAndThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is the file name, the path to the bad field and the reason. Indexes count from
    // 0: in "ok", "fail", "maybe" the bad entry is loads[2]. When the text is not JSON or its top
    // level is not an object, there is no field to name and the path is (root).
    const Case cases[] = {
        {R"({"mediation": {"interstitial": {"latency": "fast"}}})",
         "p.json: mediation.interstitial.latency: expected a number of seconds"},
        {R"({"mediation": {"interstitial": {"loads": ["ok", "fail", "maybe"]}}})",
         "p.json: mediation.interstitial.loads[2]: unknown outcome \"maybe\" (expected one of \"ok\", \"fail\")"},
        {R"({"adNetworkX": {}})", "p.json: adNetworkX: unknown SDK or field"},
        {R"({"mediation": {"fil": true}})", "p.json: mediation.fil: unknown field"},
        {R"({"remoteConfig": {"fetches": ["success", "timeout"]}})",
         "p.json: remoteConfig.fetches[1]: unknown outcome \"timeout\" (expected one of \"success\", \"failure\", "
         "\"throttled\", \"pending\", \"cancelled\")"},
        {R"({"mediation": {"reward": "sometimes"}})",
         "p.json: mediation.reward: unknown outcome \"sometimes\" (expected one of \"beforeClose\", \"afterClose\", \"never\")"},
        {R"({"consent": {"formRequired": "yes"}})", "p.json: consent.formRequired: expected true or false"},
        {R"({"displayAds": {"banner": {"revenueMicros": 1.5}}})",
         "p.json: displayAds.banner.revenueMicros: expected a whole number of micros, 0 or more"},
        {R"({"remoteConfig": {"values": {"a": [1]}}})", "p.json: remoteConfig.values.a: expected a number, true/false or a text"},
        {R"({"clockStart": "yesterday"})", "p.json: clockStart: expected an ISO-8601 UTC time (2026-01-01T00:00:00Z)"},
        {R"({"mediation": {"interstitial": {"length": -1}}})",
         "p.json: mediation.interstitial.length: expected seconds from 0 to 10000000"},
        {R"([1])", "p.json: (root): expected an object"},
        {R"({"mediation": )", "p.json: (root): not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand, since the exact text has to be compared and not only the type of the
        // exception.
        try {
            ParseServiceProfile(c.json, "p.json");
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ProfileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        LoadServiceProfile("/nonexistent/profile.json");
        ADD_FAILURE() << "accepted";
    } catch (const ProfileError& e) {
        // An unreadable file has no JSON path, so the reason follows the file name directly.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/profile.json: cannot read the file");
    }
}

}  // namespace
