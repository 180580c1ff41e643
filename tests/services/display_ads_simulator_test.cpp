// The simulated display-ad SDK through its interface: banner and MREC views, paid amounts, app-open
// ads, expiry, app-state notifications.
#include <gtest/gtest.h>

#include "engine/services/simulation/display_ads_simulator.h"
#include "engine/ui/rect_transform.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Drives the simulated display SDK with JSON profiles and judges it by the events it logs, what
// the handlers receive and what views and ads report about themselves. A test starts the services,
// makes a view or loads an app-open ad, adds its handlers and then steps frames; answers arrive
// during those steps, so a handler has to be in place before them. Waiting for an event name
// covers what must happen, and stepping a set number of frames covers what must not. Tests that
// loop over profiles tear the services down at the end of each round.
constexpr const char* kDisplay = ServiceEventLog::kDisplayAds;

class DisplayAdsTest : public ServiceTest {
protected:
    DisplayAds& sdk() { return Services::displayAds(); }
};

TEST_F(DisplayAdsTest, BannerShowsItselfOnLoadAndPays) {
    Start(R"({"displayAds": {"banner": {"revenueMicros": 2500, "currency": "EUR"}}})");
    auto view = sdk().CreateBannerView("banner-unit", AdSize::LandscapeAnchoredAdaptive(256), 0, 0);
    std::optional<AdValue> paid;
    view->OnAdPaid.Add([&](const std::optional<AdValue>& v) { paid = v; });
    view->LoadAd({});
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdPaid"));
    // With no name filter this takes in the display events of every name, so an extra or repeated
    // event fails as well as a wrong order.
    EXPECT_EQ(Events(kDisplay), (std::vector<std::string>{"OnBannerAdLoaded", "OnAdImpressionRecorded", "OnAdPaid"}));
    EXPECT_TRUE(view->isVisible());
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->valueMicros, 2500);
    EXPECT_EQ(paid->currencyCode, "EUR");
    ASSERT_TRUE(view->GetResponseInfo());
    EXPECT_EQ(view->GetResponseInfo()->loadedAdapterResponseInfo.adSourceName, "TestSource");
    EXPECT_EQ(view->size(), (AdSize{256, 50, true}));
}

TEST_F(DisplayAdsTest, MrecPlaceholderSitsAtItsDpPosition) {
    Start();
    Application::SetScreen(1080, 1920, 320);  // 2 px a dp
    auto view = sdk().CreateBannerView("mrec-unit", AdSize::MediumRectangle(), 0, 80);
    view->LoadAd({});
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnBannerAdLoaded"));
    const auto shown = sims().overlay().visiblePlaceholders();
    ASSERT_EQ(shown.size(), 1u);
    // The offset of 80 dp is 160 px measured down from the top, and 300 x 250 dp is 600 x 500 px.
    // ScreenRect counts y from the bottom, which puts the lower edge at 1920 - 160 - 500 = 1260.
    EXPECT_EQ(shown[0]->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 1920 - 160 - 500, 600, 500}));
}

TEST_F(DisplayAdsTest, AViewHiddenInItsLoadedHandlerStaysHiddenAndPaysWhenShown) {
    Start();
    auto view = sdk().CreateBannerView("mrec-unit", AdSize::MediumRectangle(), 0, 0);
    view->Hide();
    view->OnBannerAdLoaded.Add([&] { view->Hide(); });
    view->LoadAd({});
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnBannerAdLoaded"));
    run().Step(5);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(HasEvent(kDisplay, "OnAdPaid")) << "no impression while hidden";
    // The impression was held back, not lost: showing the loaded view raises it with no new load.
    view->Show();
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdPaid", 0.1));
    EXPECT_TRUE(view->isVisible());
}

TEST_F(DisplayAdsTest, PaidAmountsWithAndWithoutCurrency) {
    struct Case {
        const char* banner;
        bool hasValue;
        std::optional<std::string> currency;
    };
    const Case cases[] = {
        {R"({"currency": "USD"})", true, "USD"},
        {R"({"currency": null})", true, std::nullopt},
        {R"({"paid": false})", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        Start(std::string(R"({"displayAds": {"banner": )") + c.banner + "}}");
        auto view = sdk().CreateBannerView("u", AdSize::Banner(), 0, 0);
        // The outer optional tells whether the event came, the inner one whether it carried an
        // amount. With "paid": false the event still comes, so the outer is set and the inner is
        // empty.
        std::optional<std::optional<AdValue>> paid;
        view->OnAdPaid.Add([&](const std::optional<AdValue>& v) { paid = v; });
        view->LoadAd({});
        ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdPaid"));
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->has_value(), c.hasValue);
        if (c.hasValue) {
            EXPECT_EQ((*paid)->currencyCode, c.currency);
        }
        // The next round starts from the same fixture, so the services go down here. The test
        // framework calls TearDown once more after the last round, so a second call in a row has
        // to work.
        TearDown();
    }
}

TEST_F(DisplayAdsTest, LoadFailuresAndAnEmptyUnit) {
    Start(R"({"displayAds": {"banner": {"loads": ["fail"]}}})");
    auto view = sdk().CreateBannerView("u", AdSize::Banner(), 0, 0);
    std::vector<int> codes;
    view->OnBannerAdLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    view->LoadAd({});
    run().Step(2);
    auto empty = sdk().CreateBannerView("", AdSize::Banner(), 0, 0);
    empty->OnBannerAdLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    empty->LoadAd({});
    run().Step(2);
    EXPECT_EQ(codes, (std::vector<int>{3, 1}));  // no fill, invalid unit
    EXPECT_FALSE(view->isVisible());
}

TEST_F(DisplayAdsTest, AViewMayBeDestroyedAndDroppedInsideItsOwnHandler) {
    Start();
    auto view = sdk().CreateBannerView("u", AdSize::Banner(), 0, 0);
    int loaded = 0;
    // The handler runs inside the view's own event and drops the test's pointer to it, so the
    // simulator has to keep the view alive until the handler returns.
    view->OnBannerAdLoaded.Add([&] {
        ++loaded;
        view->Destroy();
        view.reset();
    });
    view->LoadAd({});
    run().Step(5);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(HasEvent(kDisplay, "OnAdPaid")) << "a destroyed view raises nothing more";
    EXPECT_TRUE(static_cast<DisplayAdsSimulator&>(sdk()).liveViews().empty());
}

TEST_F(DisplayAdsTest, AppOpenAdLoadsShowsAndCloses) {
    Start(R"({"displayAds": {"appOpen": {"length": 2}}})");
    std::shared_ptr<AppOpenAd> ad;
    sdk().LoadAppOpenAd(DisplayAds::kTestAppOpenUnitId, {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>& e) {
        EXPECT_FALSE(e);
        ad = std::move(a);
    });
    ASSERT_TRUE(run().StepUntil([&] { return ad != nullptr; }, 10));
    EXPECT_TRUE(ad->CanShowAd());
    int closes = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closes; });
    ad->Show();
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdFullScreenContentOpened", 0.1));
    // The press counts as a click and leaves the ad up; the ad closes by itself once its 2 seconds
    // are over, within the 3 allowed below.
    run().Tap(*sims().overlay().fullScreenBody(), 1);
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdFullScreenContentClosed", 3));
    EXPECT_EQ(Events(kDisplay, {"OnAd", "ApplicationFocus"}),
              (std::vector<std::string>{"ApplicationFocus(false)", "OnAdFullScreenContentOpened", "OnAdImpressionRecorded",
                                        "OnAdPaid", "OnAdClicked", "OnAdFullScreenContentClosed", "ApplicationFocus(true)"}));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ad->CanShowAd()) << "shown once";
    ad->Show();
    ASSERT_TRUE(StepUntilEvent(kDisplay, "OnAdFullScreenContentFailed", 0.1));
}

TEST_F(DisplayAdsTest, AppOpenAdExpiresOnUnscaledTime) {
    Start(R"({"displayAds": {"appOpen": {"expiry": 2}}})");
    std::shared_ptr<AppOpenAd> ad;
    sdk().LoadAppOpenAd("u", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) { ad = std::move(a); });
    run().Step(2);
    ASSERT_TRUE(ad);
    Time::SetTimeScale(0);
    // At 60 frames a second the expiry of 2 seconds is 120 frames. After 110 the ad can still be
    // shown, after 130 it cannot, although the time scale is zero and game time stands still.
    run().Step(110);
    EXPECT_TRUE(ad->CanShowAd());
    run().Step(20);
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(DisplayAdsTest, AppOpenAdDestroyedWhileOnScreenRaisesNothingMore) {
    Start(R"({"displayAds": {"appOpen": {"length": 1}}})");
    std::shared_ptr<AppOpenAd> ad;
    sdk().LoadAppOpenAd("u", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) { ad = std::move(a); });
    run().Step(2);
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentOpened.Add([&] {
        ad->Destroy();
        ad.reset();
    });
    ad->Show();  // the opened handler destroys the ad and drops the game's pointer
    // These 2 seconds are twice the ad's length, enough for its end to come and be seen to raise
    // no close event.
    run().Step(120);
    EXPECT_FALSE(HasEvent(kDisplay, "OnAdFullScreenContentClosed"));
    EXPECT_FALSE(sims().fullScreen().showing()) << "the test ad still ends after its length";
}

TEST_F(DisplayAdsTest, AppStateIsReportedOnceAfterSubscribingThenOnChange) {
    struct Case {
        const char* atSubscription;
        std::vector<AppState> first;
    };
    const Case cases[] = {
        {R"("Foreground")", {AppState::Foreground}},
        {R"("Background")", {AppState::Background}},
        {"null", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atSubscription);
        Start(std::string(R"({"displayAds": {"appStateAtSubscription": )") + c.atSubscription + "}}");
        std::vector<AppState> seen;
        const Subscription s = sdk().SubscribeAppStateChanged([&](AppState a) { seen.push_back(a); });
        // Nothing is delivered inside the subscribe call; the first state comes with the next
        // frame.
        EXPECT_TRUE(seen.empty());
        run().Step();
        EXPECT_EQ(seen, c.first);
        // A report is passed on even when it repeats the last state: in the Background case seen
        // goes from one entry to two, in the null case from none to one.
        static_cast<DisplayAdsSimulator&>(sdk()).ReportAppState(AppState::Background);
        run().Step();
        EXPECT_EQ(seen.size(), c.first.size() + 1);
        sdk().UnsubscribeAppStateChanged(s);
        static_cast<DisplayAdsSimulator&>(sdk()).ReportAppState(AppState::Foreground);
        run().Step();
        EXPECT_EQ(seen.size(), c.first.size() + 1) << "nothing after unsubscribing";
        TearDown();
    }
}

}  // namespace
