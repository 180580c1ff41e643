// When SDK answers arrive: never inside the call, in due-time order, in the phase after routines, and
// a frame later when posted from inside a delivery.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/service_answers.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Checks delivery timing from two sides: through the public interfaces, where a flag must stay
// false until one frame has been stepped, and through the answer queue itself, where a shared
// vector records who ran in which order. Queue tests post work by due time and then step frames by
// hand, so nothing is delivered between the posts and the first Step.
class AnswerPhaseTest : public ServiceTest {};

TEST_F(AnswerPhaseTest, NoSdkAnswersInsideTheCallThatCausedIt) {
    Start();
    struct Case {
        const char* call;
        // Makes the call and arranges for its answer to set the flag. The flag belongs to the loop
        // below, not to the lambda, so it is still there when the answer comes a frame after
        // `make` has returned.
        std::function<void(bool&)> make;
    };
    auto& mediation = Services::mediation();
    auto& display = Services::displayAds();
    // Held outside the lambdas so that the banner view made in one of them keeps an owner here
    // while the frame that brings its answer is stepped.
    std::shared_ptr<BannerView> view;
    const Case cases[] = {
        {"mediation Init", [&](bool& got) {
             mediation.OnInitializationCompleted.Add([&got] { got = true; });
             mediation.Init("k");
         }},
        {"mediation LoadInterstitial", [&](bool& got) {
             mediation.OnInterstitialReady.Add([&got](const MediationAdInfo&) { got = true; });
             mediation.LoadInterstitial();
         }},
        {"mediation ShowRewardedVideo", [&](bool& got) {
             // Either outcome counts as an answer, so both the failure and the opened event set
             // the flag.
             mediation.OnRewardedVideoShowFailed.Add([&got](const MediationError&, const MediationAdInfo&) { got = true; });
             mediation.OnRewardedVideoOpened.Add([&got](const MediationAdInfo&) { got = true; });
             mediation.ShowRewardedVideo();
         }},
        {"mediation LoadBanner", [&](bool& got) {
             mediation.OnBannerLoaded.Add([&got](const MediationAdInfo&) { got = true; });
             mediation.LoadBanner({}, MediationBannerPosition::Bottom);
         }},
        {"display Initialize", [&](bool& got) { display.Initialize([&got](const InitializationStatus&) { got = true; }); }},
        {"display LoadAd", [&](bool& got) {
             view = display.CreateBannerView("unit", AdSize::Banner(), 0, 0);
             view->OnBannerAdLoaded.Add([&got] { got = true; });
             view->LoadAd({});
         }},
        {"display LoadAppOpenAd", [&](bool& got) {
             display.LoadAppOpenAd("unit", {}, [&got](std::shared_ptr<AppOpenAd>, const std::optional<AdError>&) { got = true; });
         }},
        {"display SubscribeAppStateChanged", [&](bool& got) { display.SubscribeAppStateChanged([&got](AppState) { got = true; }); }},
        {"analytics CheckAndFixDependencies", [&](bool& got) {
             Services::analytics().CheckAndFixDependencies([&got](DependencyStatus) { got = true; });
         }},
        {"remote config Fetch", [&](bool& got) { Services::remoteConfig().Fetch(0, [&got](TaskOutcome) { got = true; }); }},
        {"remote config Activate", [&](bool& got) { Services::remoteConfig().Activate([&got](TaskOutcome, bool) { got = true; }); }},
        {"remote config SetDefaults", [&](bool& got) {
             Services::remoteConfig().SetDefaults({{"a", std::int64_t(1)}}, [&got](TaskOutcome) { got = true; });
         }},
        {"consent Update", [&](bool& got) {
             Services::consent().Update({}, [&got](const std::optional<FormError>&) { got = true; });
         }},
        {"consent LoadAndShowConsentFormIfRequired", [&](bool& got) {
             Services::consent().LoadAndShowConsentFormIfRequired([&got](const std::optional<FormError>&) { got = true; });
         }},
    };
    // The cases share one Start and run in table order, so what an earlier one set up, such as the
    // mediation Init, is still in place for the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        bool got = false;
        c.make(got);
        EXPECT_FALSE(got) << "answered inside the call";
        run().Step();
        EXPECT_TRUE(got) << "a zero latency answers in the next answer phase";
    }
}

TEST_F(AnswerPhaseTest, AnswersComeInDueTimeOrderAfterRoutinesResumeAndBeforeLateUpdate) {
    Start();
    std::vector<std::string> order;
    // A local class cannot use the test's local variables, hence the pointer. It is null until set
    // below, which has to happen before the first Step calls Update.
    struct Waiter : Component {
        std::vector<std::string>* out = nullptr;
        void Update() override { out->push_back("update"); }
        void LateUpdate() override { out->push_back("late"); }
    };
    auto* owner = CreateObject("owner")->AddComponent<Waiter>();
    owner->out = &order;
    // The vector comes in as a parameter, not a capture: a coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object and are lost with it.
    auto routine = [](std::vector<std::string>* out) -> Routine {
        co_await WaitFrames(1);
        out->push_back("routine");
    };
    owner->StartRoutine(routine(&order));
    ServiceAnswers& answers = sims().answers();
    const double now = ServiceAnswers::Now();
    // Posted first but due last of the three. One millisecond is well within a frame, so all three
    // arrive in the same step, sorted by due time; a1 and a2 tie and keep their posting order.
    answers.PostAt(now + 0.001, [&] { order.push_back("b"); });
    answers.PostAt(now, [&] { order.push_back("a1"); });
    answers.PostAt(now, [&] {
        order.push_back("a2");
        // Due at once, yet it has to wait for the next frame, so an answer that posts another
        // cannot keep one delivery phase going for ever.
        answers.PostAfter(0, [&] { order.push_back("posted during delivery"); });
    });
    answers.PostAt(now + 10, [&] { order.push_back("later"); });
    run().Step();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "a1", "a2", "b", "late"}));
    order.clear();
    run().Step();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "posted during delivery", "late"}));
    // Only the answer due in ten seconds is left; the other four have been delivered and removed.
    EXPECT_EQ(answers.pending(), 1u);
}

TEST_F(AnswerPhaseTest, TheClockIsUnscaled) {
    Start();
    Time::SetTimeScale(0);
    bool got = false;
    sims().answers().PostAfter(1.0, [&] { got = true; });
    // 59 frames stay just under the second and 61 pass it; on scaled time the clock would stand
    // still and the answer would never come.
    run().Step(59);
    EXPECT_FALSE(got);
    run().Step(2);
    EXPECT_TRUE(got) << "a second of unscaled time at time scale 0";
}

}  // namespace
