// Remote values through the analytics manager on the simulated service: the start-up and fetch
// sequences with their log lines, typed reads over declared defaults, and values served over HTTP.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "engine/scene/scene_object.h"
#include "sdk/remote_config/qv_data.h"
#include "sdk/sdk_manager.h"
#include "tests/framework/local_http_server.h"
#include "tests/sdk/sdk_fixture.h"

using QuorvaneSDK::FirebaseManager;
using QuorvaneSDK::RemoteConfigData;
namespace QV_Data = QuorvaneSDK::QV_Data;
using Type = RemoteConfigData::DATA_TYPE;

namespace {

class RemoteConfigRun : public sdk_test::SdkFixture {
protected:
    // The fetch event is the run's: listen once the engine is up.
    template <class... Args>
    void Boot(Args&&... args) {
        SdkFixture::Boot(std::forward<Args>(args)...);
        sub_ = FirebaseManager::OnRemoteConfigFetched->Add([this](bool ok) { fetched.push_back(ok); });
    }
    void TearDown() override {
        if (runner) FirebaseManager::OnRemoteConfigFetched->Remove(sub_);
        SdkFixture::TearDown();
    }
    // Every line but the per-variable store lines, which are counted apart.
    std::vector<std::string> SequenceLines() const {
        std::vector<std::string> out;
        for (const engine::LogLine& l : log.Lines())
            if (l.message.rfind("Remote Config fetch success!", 0) != 0) out.push_back(l.message);
        return out;
    }
    int StoreLines() const {
        int n = 0;
        for (const engine::LogLine& l : log.Lines()) n += l.message.rfind("Remote Config fetch success!", 0) == 0;
        return n;
    }
    // A manager whose asset declares `entries` instead of the shipped ones.
    FirebaseManager* ManagerDeclaring(std::vector<RemoteConfigData> entries) {
        FirebaseManager* m = AddManager();
        m->_remoteConfigData = std::make_shared<QuorvaneSDK::QV_RemoteConfig>(std::move(entries));
        return m;
    }

    std::vector<bool> fetched;
    engine::Subscription sub_;
};

constexpr const char* kSetUp = "====> Quorvane SDK: Remote Config setup success";
constexpr int kDeclared = 10;  // variables in the shipped asset

}  // namespace

// One service situation, from the manager's start to the stored values. Each runs in its own process
// (the start-up runs once per process).
struct Situation {
    const char* name;
    const char* profile;
    std::vector<std::string> lines;
    std::vector<bool> outcomes;
    int stored;
};

void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

class StartUpSequence : public RemoteConfigRun, public ::testing::WithParamInterface<Situation> {};

TEST_P(StartUpSequence, LogsItsStepsInOrder) {
    const Situation& c = GetParam();
    Boot(c.profile);
    AddManager();
    Seconds(10);
    EXPECT_EQ(SequenceLines(), c.lines);
    EXPECT_EQ(fetched, c.outcomes);
    EXPECT_EQ(StoreLines(), c.stored);
    EXPECT_EQ(FirebaseManager::IsReady(), c.stored > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, StartUpSequence,
    ::testing::Values(
        Situation{"Success", "{}",
                  {kSetUp, "Fetching data...", "==========> Get Remote Config",
                   "Remote data loaded and ready (last fetch time 2026-01-01T00:00:01.000Z)."},
                  {true}, kDeclared},
        Situation{"DependenciesMissing", R"({"analytics": {"dependencyStatus": "UnavailableMissing"}})",
                  {kSetUp, "====> Quorvane SDK: Could not resolve all analytics dependencies: UnavailableMissing"},
                  {}, 0},
        Situation{"FirstFetchFails", R"({"remoteConfig": {"fetches": ["failure"]}})",
                  {kSetUp, "Fetching data...", "Fetch failed for unknown reason", "==========> Get Remote Config"},
                  {false, true}, kDeclared},
        Situation{"Throttled", R"({"remoteConfig": {"fetches": ["throttled"], "throttleSeconds": 60}})",
                  {kSetUp, "Fetching data...", "Fetch throttled until 2026-01-01T00:01:01.000Z",
                   "==========> Get Remote Config"},
                  {false, true}, kDeclared},
        Situation{"Pending", R"({"remoteConfig": {"fetches": ["pending"]}})",
                  {kSetUp, "Fetching data...", "Latest Fetch call still pending.", "==========> Get Remote Config"},
                  {true}, kDeclared}),
    [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

// With the declared defaults handed to the service first, an offline first launch stores them: the
// master switch stays on, pacing keeps its interval.
TEST_F(RemoteConfigRun, AnOfflineFirstLaunchStoresTheDeclaredDefaults) {
    Boot(R"({"remoteConfig": {"fetches": ["failure", "failure"]}})");
    AddManager();
    Seconds(10);
    EXPECT_EQ(fetched, (std::vector<bool>{false, true}));
    EXPECT_TRUE(QV_Data::GetBoolData("hien_qc"));
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 30);
    EXPECT_EQ(QV_Data::GetIntData("level_show_ad_win"), 5);
    EXPECT_EQ(engine::PreferencesStore::Default().GetInt("hien_qc", -1), 1);
    EXPECT_EQ(engine::PreferencesStore::Default().GetInt("ads_interval", -1), 30);
}

TEST_F(RemoteConfigRun, ServerValuesAreStoredInTheirDeclaredTypes) {
    Boot(R"({"remoteConfig": {"values": {"n_pos": 7.9, "n_neg": -2.5, "n_big": 1e20, "flag": "TRUE", "text": "hi"}}})");
    ManagerDeclaring({{"n_pos", Type::NUMBER, "0"},
                      {"n_neg", Type::NUMBER, "0"},
                      {"n_big", Type::NUMBER, "0"},
                      {"flag", Type::BOOLEAN, "false"},
                      {"text", Type::STRING, ""}});
    Seconds(10);
    EXPECT_EQ(QV_Data::GetIntData("n_pos"), 7);
    EXPECT_EQ(QV_Data::GetIntData("n_neg"), -2);
    EXPECT_EQ(QV_Data::GetIntData("n_big"), std::numeric_limits<int>::max());
    EXPECT_TRUE(QV_Data::GetBoolData("flag"));
    EXPECT_EQ(QV_Data::GetStringData("text"), "hi");
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Remote Config fetch success! variable: n_pos, value: 7, type Number"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Remote Config fetch success! variable: text, value: hi, type String"));
}

// A value the server sends in the wrong type keeps the declared default, with one warning naming the
// key, rather than reading as 0 (pacing off) or false (the banner off); good values beside it store.
TEST_F(RemoteConfigRun, AServerValueOfTheWrongTypeKeepsTheDeclaredDefault) {
    Boot(R"({"remoteConfig": {"values": {"ads_interval": "abc", "show_banner": "nope", "level_show_ad_win": true,
                                         "show_mrec_retry": 2.5, "level_show_rating": "12", "resume_ads": "off"}}})");
    AddManager();
    Seconds(10);
    ASSERT_EQ(fetched, (std::vector<bool>{true}));
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 30);
    EXPECT_TRUE(QV_Data::GetBoolData("show_banner"));
    EXPECT_EQ(QV_Data::GetIntData("level_show_ad_win"), 5);
    EXPECT_TRUE(QV_Data::GetBoolData("show_mrec_retry"));
    EXPECT_EQ(QV_Data::GetIntData("level_show_rating"), 12);
    EXPECT_FALSE(QV_Data::GetBoolData("resume_ads"));
    EXPECT_EQ(engine::PreferencesStore::Default().GetInt("ads_interval", -1), 30);
    for (const char* key : {"ads_interval", "show_banner", "level_show_ad_win", "show_mrec_retry"}) {
        int warnings = 0;
        for (const std::string& m : log.Messages(engine::LogType::Warning))
            warnings += m.find(std::string("Remote Config value of ") + key + " ") != std::string::npos;
        EXPECT_EQ(warnings, 1) << key;
    }
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 4u);
}

TEST(RemoteNumbers, ConvertToIntByTruncationWithNaNAsZeroAndClamping) {
    const struct {
        double in;
        int out;
    } cases[] = {{7.9, 7},
                 {-2.5, -2},
                 {std::nan(""), 0},
                 {1e20, std::numeric_limits<int>::max()},
                 {-1e20, std::numeric_limits<int>::min()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()}};
    for (const auto& c : cases) EXPECT_EQ(FirebaseManager::ToInt(c.in), c.out) << c.in;
}

// Defaults are read anew on every call, before any fetch: the boolean rule, the strict integer rule
// with its warning, and undeclared keys warning on every read whatever the store holds.
TEST_F(RemoteConfigRun, ReadsFallBackToTheDeclaredDefaults) {
    Boot();
    ManagerDeclaring({{"upper", Type::BOOLEAN, "TRUE"},
                      {"one", Type::BOOLEAN, "1"},
                      {"yes", Type::BOOLEAN, "yes"},
                      {"spaced", Type::NUMBER, " 7 "},
                      {"bad", Type::NUMBER, "12abc"},
                      {"name", Type::STRING, "plain"}});
    EXPECT_TRUE(QV_Data::GetBoolData("upper"));
    EXPECT_FALSE(QV_Data::GetBoolData("one"));
    EXPECT_FALSE(QV_Data::GetBoolData("yes"));
    EXPECT_EQ(QV_Data::GetIntData("spaced"), 7);
    EXPECT_EQ(QV_Data::GetStringData("name"), "plain");

    log.Clear();
    EXPECT_EQ(QV_Data::GetIntData("bad"), 0);
    EXPECT_EQ(QV_Data::GetIntData("bad"), 0);
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 2u);

    engine::PreferencesStore::Default().SetInt("undeclared", 1);
    log.Clear();
    EXPECT_EQ(QV_Data::GetIntData("undeclared"), 0);
    EXPECT_FALSE(QV_Data::GetBoolData("undeclared"));
    EXPECT_EQ(QV_Data::GetStringData("undeclared"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "====> Quorvane SDK: Fetching Remote Config Data Key undeclared not found!"),
              3);
}

// A read before the content's manager starts makes a bare one; the start-up still runs once, and the
// manager outlives a scene load.
TEST_F(RemoteConfigRun, TheStartUpRunsOncePerRunAndTheManagerPersists) {
    Boot();
    EXPECT_TRUE(QV_Data::GetBoolData("hien_qc"));  // the asset is read at creation
    AddManager();
    Seconds(10);
    EXPECT_EQ(log.Count(engine::LogType::Info, "Fetching data..."), 1);
    engine::Ref<FirebaseManager> manager = FirebaseManager::Instance();
    engine::SceneManager::LoadScene("LoadingScene");
    Seconds(1);
    EXPECT_TRUE(manager);
}

// A second manager (a scene that places one loaded again) destroys its object at creation; the first
// keeps serving, and the type does not close.
TEST_F(RemoteConfigRun, ASecondManagerStandsDownAndTheFirstKeepsServing) {
    Boot();
    FirebaseManager* first = AddManager();
    Seconds(10);
    engine::Ref<FirebaseManager> second = AddManager();
    EXPECT_FALSE(second);
    Seconds(1);
    EXPECT_EQ(FirebaseManager::Instance(), first);
    EXPECT_EQ(log.Count(engine::LogType::Info, "Fetching data..."), 1);
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 30);
    QuorvaneSDK::SDKManager::AddTrackingEvent("start_level_1");
    EXPECT_EQ(AnalyticsEvents().back(), "start_level_1");
}

// Once the manager's type has closed, events are dropped with a warning and reads find nothing.
TEST_F(RemoteConfigRun, EventsThroughAClosedManagerAreDroppedWithAWarning) {
    Boot();
    FirebaseManager* manager = AddManager();
    Seconds(1);
    engine::Destroy(&manager->gameObject());
    Seconds(1);
    QuorvaneSDK::SDKManager::AddTrackingEvent("start_level_1");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "====> Quorvane SDK: AddTrackingEvent start_level_1 dropped: the analytics manager is gone"));
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 0);
}

// Values served by an HTTP address: typed reads of what it serves, and a failing server counted as a
// failed first fetch.
class ServedValues : public RemoteConfigRun {
protected:
    void BootServed(const std::string& path) {
        Boot("{}", kFrame, server.Address() + path);
        AddManager();
    }
    // Frames go by while the server answers on its own thread.
    bool StepUntilFetched(std::size_t outcomes) {
        return runner->StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return fetched.size() >= outcomes;
            },
            5000);
    }
    testing_support::LocalHttpServer server;
};

TEST_F(ServedValues, AreFetchedAndStoredInTheirTypes) {
    server.Answer("/values", R"({"ads_interval": 45, "hien_qc": false, "rating_popup": "true"})");
    BootServed("/values");
    ASSERT_TRUE(StepUntilFetched(1));
    EXPECT_EQ(fetched, (std::vector<bool>{true}));
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 45);
    EXPECT_FALSE(QV_Data::GetBoolData("hien_qc"));
    EXPECT_TRUE(QV_Data::GetBoolData("rating_popup"));
    EXPECT_EQ(QV_Data::GetIntData("level_show_ad_win"), 5);  // not served: the declared default
    EXPECT_EQ(QV_Data::GetIntData("draw_theme"), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "====> Quorvane SDK: Fetching Remote Config Data Key draw_theme not found!"));
}

TEST_F(ServedValues, AServerErrorIsAFailedFirstFetch) {
    server.Answer("/values", "oops", 500);
    BootServed("/values");
    ASSERT_TRUE(StepUntilFetched(2));
    EXPECT_EQ(fetched, (std::vector<bool>{false, true}));
    EXPECT_EQ(QV_Data::GetIntData("ads_interval"), 30);
}
