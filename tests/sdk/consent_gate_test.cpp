// The consent flow and the ad start-up gate on the simulated services: every answer of the consent
// SDK, the first remote-config outcome, the order in which the gate starts the ad SDKs, the time scale
// while the form step runs, the first-launch seed of "hien_qc", and a gate that opens after the boot
// hand-off.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/services/simulation/service_simulators.h"
#include "sdk/consent/check_qc.h"
#include "sdk/consent/ump_manager.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/display_ads/app_open_ad_manager.h"
#include "sdk/remote_config/qv_remote_config.h"
#include "tests/sdk/mediation_fixture.h"
#include "tests/sdk/service_calls.h"

using QuorvaneSDK::AdmobBanner;
using QuorvaneSDK::AppOpenAdManager;
using QuorvaneSDK::CheckQC;
using QuorvaneSDK::UMPManager;

namespace {

constexpr const char* kOpen = "Check QC Done, value t";
constexpr const char* kShut = "Check QC Done, value f";

class GateRun : public sdk_test::MediationFixture {
protected:
    // The boot's objects as content places them, all made before the remote-config outcome: the
    // analytics manager, the mediation object, the consent manager, the gate (seeding from
    // `enableQC`), the app-open manager and the boot object with its banner.
    void Start(std::string_view profile = "{}", bool enableQC = true) {
        Boot(profile);
        AddManager();
        AddMediation();
        ump = engine::CreateObject("UMPManager")->AddComponent<UMPManager>();
        {
            engine::AwakeBatch batch;
            gate = engine::CreateObject("CheckQC")->AddComponent<CheckQC>();
            gate->_isEnableQC = enableQC;
        }
        appOpen = engine::CreateObject("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
        admob = engine::CreateObject("GameEntry")->AddComponent<AdmobBanner>();
        admob->banner_unit = "banner-unit";
    }
    // Runs `seconds`, noting whether the time scale was 0 at the end of any frame.
    void Watch(float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            runner->Step(1);
            pausedSeen = pausedSeen || engine::Time::timeScale() == 0;
        }
    }
    std::vector<std::string> GateLines() const {
        std::vector<std::string> out;
        for (const std::string& l : PlainLines())
            if (l.rfind("Check QC", 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> ConsentSdk() const {
        std::vector<std::string> out;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            if (e.sdk == engine::ServiceEventLog::kConsent) out.push_back(e.name);
        return out;
    }
    // Whether the gate started the ad SDKs: the mediation SDK and the display-ad SDK.
    bool AdsStarted() const {
        return !sdk_test::Entries(engine::ServiceEventLog::kMediation, "Init").empty() ||
               !sdk_test::Entries(engine::ServiceEventLog::kDisplayAds, "Initialize").empty();
    }
    template <class T>
    static int Instances() {
        int n = 0;
        for (engine::Component* c : engine::AllComponents()) n += c && c->Alive() && dynamic_cast<T*>(c);
        return n;
    }

    UMPManager* ump = nullptr;
    CheckQC* gate = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    AdmobBanner* admob = nullptr;
    bool pausedSeen = false;
};

// One answer of the consent SDK, pressed through its dialog where it shows one.
enum class Press { None, Accept, Decline };

struct Branch {
    const char* name;
    const char* profile;
    Press press;
    std::vector<std::string> consent;  // the consent SDK's calls and events, in order
    bool paused, gateRuns;
};

void PrintTo(const Branch& b, std::ostream* os) { *os << b.name; }

class ConsentBranch : public GateRun, public ::testing::WithParamInterface<Branch> {};

}  // namespace

// The update's error opens the way at once; otherwise the game is paused only while a form is on
// screen, and the gate runs when the form failed or ads may be requested. (The mediation start-up asks
// CanRequestAds once more.)
TEST_P(ConsentBranch, CallsTheGateOnlyWhenAdsMayStart) {
    const Branch& b = GetParam();
    Start(b.profile);
    Watch(4);
    if (b.press != Press::None) {
        engine::SceneObject* button = b.press == Press::Accept ? engine::Services::simulators().AcceptButton()
                                                               : engine::Services::simulators().DeclineButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits under the form";
        runner->Tap(*button, 0);
    }
    Watch(4);
    EXPECT_EQ(ConsentSdk(), b.consent);
    EXPECT_EQ(pausedSeen, b.paused);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GateLines(), b.gateRuns ? (std::vector<std::string>{"Check QC remote config fetched: true", kOpen})
                                      : (std::vector<std::string>{"Check QC remote config fetched: true"}));
    EXPECT_EQ(AdsStarted(), b.gateRuns);
    EXPECT_EQ(admob->isInit, b.gateRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentBranch,
    ::testing::Values(
        Branch{"UpdateError", R"({"consent": {"updateError": "offline", "formRequired": true}})", Press::None,
               {"Update", "UpdateDone", "CanRequestAds"}, false, true},
        Branch{"NoFormNeeded", "{}", Press::None,
               {"Update", "UpdateDone", "LoadAndShowConsentFormIfRequired", "FormDone", "CanRequestAds", "CanRequestAds"},
               false, true},
        Branch{"NoFormAdsRefused", R"({"consent": {"canRequestAds": false}})", Press::None,
               {"Update", "UpdateDone", "LoadAndShowConsentFormIfRequired", "FormDone", "CanRequestAds"}, false, false},
        Branch{"FormAccepted", R"({"consent": {"formRequired": true}})", Press::Accept,
               {"Update", "UpdateDone", "LoadAndShowConsentFormIfRequired", "FormShown", "FormDone", "CanRequestAds",
                "CanRequestAds"},
               true, true},
        Branch{"FormDeclined", R"({"consent": {"formRequired": true}})", Press::Decline,
               {"Update", "UpdateDone", "LoadAndShowConsentFormIfRequired", "FormShown", "FormDone", "CanRequestAds"},
               true, false},
        Branch{"FormError", R"({"consent": {"formRequired": true, "formError": "no form"}})", Press::None,
               {"Update", "UpdateDone", "LoadAndShowConsentFormIfRequired", "FormDone", "CanRequestAds"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Mediation first, then the app-open ads, then the banners (a banner the lobby asked for earlier is
// requested now), then the line.
TEST_F(GateRun, OpensTheAdSdksInOrder) {
    Start();
    admob->RequestAdBanner();
    Seconds(4);
    const auto& entries = engine::Services::eventLog().entries();
    auto at = [&](const char* sdk, const char* name) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.sdk == sdk && e.name == name; }) -
               entries.begin();
    };
    const auto mediation = at(engine::ServiceEventLog::kMediation, "Init");
    const auto displayAds = at(engine::ServiceEventLog::kDisplayAds, "Initialize");
    const auto bannerView = at(engine::ServiceEventLog::kDisplayAds, "CreateBannerView");
    EXPECT_LT(mediation, displayAds);
    EXPECT_LT(displayAds, bannerView);
    EXPECT_LT(bannerView, std::ptrdiff_t(entries.size()));

    auto line = [&](const std::string& text) {
        const auto& lines = log.Lines();
        return std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.message == text; }) -
               lines.begin();
    };
    EXPECT_LT(line("====> Quorvane SDK: Initialize Mediation"), line("====> Quorvane SDK:  AOA: Initializing"));
    EXPECT_LT(line("====> Quorvane SDK:  AOA: Initializing"), line(kOpen));
    EXPECT_LT(line(kOpen), std::ptrdiff_t(log.Lines().size()));
    EXPECT_TRUE(admob->isInit);
}

// "hien_qc" off: the gate logs f and starts nothing. Off the Android platform the switch is not read.
TEST_F(GateRun, ARemoteSwitchOffKeepsTheAdsOff) {
    Start(R"({"remoteConfig": {"values": {"hien_qc": false}}})", true);
    Seconds(4);
    EXPECT_EQ(GateLines(), (std::vector<std::string>{"Check QC remote config fetched: true", kShut}));
    EXPECT_FALSE(AdsStarted());
    EXPECT_FALSE(admob->isInit);
    EXPECT_FALSE(gate->CheckCondition());
    gate->_isAndroidPlatform = false;
    EXPECT_TRUE(gate->CheckCondition());
}

// The switch must be declared in the remote-config asset: undeclared, it reads false.
TEST_F(GateRun, AnUndeclaredSwitchKeepsTheAdsOff) {
    Start();
    QuorvaneSDK::FirebaseManager* analytics = QuorvaneSDK::FirebaseManager::Instance();
    std::vector<QuorvaneSDK::RemoteConfigData> declared;
    for (const QuorvaneSDK::RemoteConfigData& e : analytics->_remoteConfigData->Data())
        if (e.VariableName != "hien_qc") declared.push_back(e);
    analytics->_remoteConfigData = std::make_shared<QuorvaneSDK::QV_RemoteConfig>(std::move(declared));
    Seconds(4);
    EXPECT_EQ(GateLines().back(), kShut);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "====> Quorvane SDK: Fetching Remote Config Data Key hien_qc not found!"));
    EXPECT_FALSE(AdsStarted());
}

// A failed first fetch runs the gate on the seed when the consent flow ends before the values are
// stored; the later success does not run it again, so the server's value waits for the next launch.
class FirstOutcome : public GateRun, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstOutcome, OnlyTheFirstOutcomeCounts) {
    const bool enableQC = GetParam();
    // The consent flow answers before the second fetch has stored anything.
    Start(R"({"remoteConfig": {"fetches": ["failure"], "latency": 1, "values": {"hien_qc": true}},
              "consent": {"latency": 0.25}})",
          enableQC);
    Seconds(30);
    EXPECT_EQ(GateLines(), (std::vector<std::string>{"Check QC remote config fetched: false", enableQC ? kOpen : kShut}));
    EXPECT_EQ(AdsStarted(), enableQC);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstOutcome, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SeedOn" : "SeedOff"; });

// The form step holds the game at time scale 0 and gives back the scale it had before.
TEST_F(GateRun, TheFormRestoresTheTimeScaleFromBefore) {
    Start(R"({"consent": {"formRequired": true}})");
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(runner->StepUntil([] { return engine::Services::simulators().AcceptButton() != nullptr; }, 40));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Seconds(5);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "still waiting for the player";
    runner->Tap(*engine::Services::simulators().AcceptButton(), 0);
    Seconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(GateLines().back(), kOpen);
}

// The seed is written on the first launch only; a later launch keeps what was stored since.
TEST_F(GateRun, TheFirstLaunchSeedIsWrittenOnce) {
    Start("{}", false);
    engine::PreferencesStore& store = engine::PreferencesStore::Default();
    EXPECT_EQ(store.GetInt("remote_check_qc", 0), 1);
    EXPECT_EQ(store.GetInt("hien_qc", -1), 0);
    store.SetInt("hien_qc", 1);
    store.Save();
    engine::Destroy(&gate->gameObject());
    Seconds(kFrame);
    Relaunch();
    {
        engine::AwakeBatch batch;
        engine::CreateObject("CheckQC")->AddComponent<CheckQC>()->_isEnableQC = false;
    }
    EXPECT_EQ(engine::PreferencesStore::Default().GetInt("hien_qc", -1), 1);
}

// After the hand-off destroyed the app-open manager: that part is skipped with a line, the display-ad
// SDK still starts, the boot's banner opens, and no manager is made bare.
TEST_F(GateRun, AGateAfterTheBootHandOffSkipsTheAppOpenAds) {
    Start(R"({"consent": {"formRequired": true}})");
    admob->RequestAdBanner();
    ASSERT_TRUE(runner->StepUntil([] { return engine::Services::simulators().AcceptButton() != nullptr; }, 40));
    engine::Destroy(&appOpen->gameObject());
    runner->Tap(*engine::Services::simulators().AcceptButton(), 0);
    Seconds(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "Check QC: the boot is over, no app-open ad; starting the display ads alone"));
    EXPECT_EQ(GateLines().back(), kOpen);
    EXPECT_EQ(sdk_test::Entries(engine::ServiceEventLog::kDisplayAds, "Initialize").size(), 1u);
    EXPECT_TRUE(sdk_test::Entries(engine::ServiceEventLog::kDisplayAds, "LoadAppOpenAd").empty());
    EXPECT_TRUE(admob->isInit);
    EXPECT_EQ(Instances<AppOpenAdManager>(), 0);
    EXPECT_EQ(Instances<AdmobBanner>(), 1);
    EXPECT_EQ(Instances<QuorvaneSDK::MediationManager>(), 1);
    EXPECT_EQ(sdk_test::Entries(engine::ServiceEventLog::kDisplayAds, "CreateBannerView").size(), 1u);
}

// Debug consent: the European geography with the content's test devices, an empty list when there are
// none; no debug settings otherwise.
TEST_F(GateRun, DebugConsentPassesTheTestDevices) {
    struct Case {
        bool debug;
        std::vector<std::string> ids;
    };
    Start();
    for (const Case& c : {Case{false, {"abc"}}, Case{true, {}}, Case{true, {"abc", "def"}}}) {
        ump->_isDebug = c.debug;
        ump->_testDeviceIds = c.ids;
        ump->InitUMP(nullptr, nullptr, nullptr);
    }
    const auto updates = sdk_test::Entries(engine::ServiceEventLog::kConsent, "Update");
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_FALSE(updates[0].params.contains("debugGeography"));
    for (int i : {1, 2}) {
        EXPECT_EQ(updates[i].params.value("debugGeography", std::string()), "EEA");
        EXPECT_FALSE(updates[i].params.value("tagForUnderAgeOfConsent", true));
    }
    EXPECT_EQ(updates[1].params["testDeviceHashedIds"], nlohmann::ordered_json::array());
    EXPECT_EQ(updates[2].params["testDeviceHashedIds"], (nlohmann::ordered_json{"abc", "def"}));
}

TEST_F(GateRun, WithoutAConsentManagerTheGateStaysShut) {
    Start();
    engine::Destroy(&ump->gameObject());
    Seconds(4);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CheckQC: no UMPManager in the scene; the gate stays shut"));
    EXPECT_FALSE(AdsStarted());
}
