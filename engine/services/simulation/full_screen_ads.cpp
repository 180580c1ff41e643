// The full-screen test ad: open, countdown, watched, close, and the focus reports around them.
#include "engine/services/simulation/full_screen_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/services/simulation/service_simulators.h"

namespace engine {

void FullScreenAds::ReportFocus(const std::string& sdk, bool focused) {
    hub_.log().Event(sdk, "ApplicationFocus", {{"focused", focused}});
    Application::ReportFocus(focused);
}

void FullScreenAds::Open(FullScreenAd ad) {
    ad_ = std::move(ad);
    showing_ = true;
    watched_ = false;
    // The posted Watched carries this number, and Close raises generation_ as well, so the
    // countdown of an ad closed early finds a mismatch and cannot mark the next ad as watched.
    const std::uint64_t generation = ++generation_;
    endsAt_ = ServiceAnswers::Now() + ad_.length;
    if (ad_.focus != FocusTiming::None) ReportFocus(ad_.sdk, false);
    hub_.overlay().ShowFullScreen(ad_.kind, ad_.network, [this] { PressClose(); }, [this] { PressAd(); });
    // Rounded up, so an ad of 4.2 seconds starts its countdown at 5; Watched later sets it to 0.
    hub_.overlay().SetCountdown(int(std::ceil(ad_.length)));
    if (ad_.opened) ad_.opened();
    hub_.answers().PostAt(endsAt_, [this, generation] { Watched(generation); });
}

double FullScreenAds::remaining() const {
    return showing_ && !watched_ ? std::max(0.0, endsAt_ - ServiceAnswers::Now()) : 0.0;
}

void FullScreenAds::Watched(std::uint64_t generation) {
    if (!showing_ || generation != generation_) return;
    watched_ = true;
    hub_.overlay().SetCountdown(0);
    // This grant runs ahead of the Close below, so a timer ad raises its reward before `closed`.
    if (ad_.rewarded && ad_.reward == RewardTiming::BeforeClose) {
        hub_.overlay().ShowRewardNotice();
        if (ad_.rewardGranted) ad_.rewardGranted();
    }
    if (ad_.close == CloseMode::Timer) Close();
}

void FullScreenAds::PressClose() {
    if (!showing_) return;
    const std::uint64_t generation = generation_;
    // Two quick presses post two answers with the same number; the Close of the first raises
    // generation_, so the second does nothing.
    hub_.answers().PostAfter(0, [this, generation] {
        if (generation == generation_) Close();
    });
}

void FullScreenAds::PressAd() {
    if (!showing_) return;
    const std::uint64_t generation = generation_;
    hub_.answers().PostAfter(0, [this, generation] {
        if (generation == generation_ && ad_.clicked) ad_.clicked();
    });
}

void FullScreenAds::Close() {
    if (!showing_) return;
    showing_ = false;
    ++generation_;
    hub_.overlay().HideFullScreen();
    // The ad's callbacks are moved out: the next ad may open from inside `closed`.
    FullScreenAd ad = std::move(ad_);
    ad_ = FullScreenAd{};
    // Worked out before the callbacks run, because an ad opened from inside `closed` resets
    // watched_. A button ad closed 3 seconds into its 5 gives false here, so no reward follows.
    const bool rewardAfter = ad.rewarded && ad.reward == RewardTiming::AfterClose && watched_;
    auto reward = [this, rewardAfter, granted = ad.rewardGranted] {
        if (rewardAfter && granted) hub_.answers().PostAfter(0, granted);
    };
    switch (ad.focus) {
        case FocusTiming::BeforeClose:
            ReportFocus(ad.sdk, true);
            // reward() is called inside this answer and posts one of its own, so the grant comes a
            // step after `closed`.
            hub_.answers().PostAfter(0, [closed = ad.closed, reward] {
                if (closed) closed();
                reward();
            });
            break;
        case FocusTiming::AfterClose:
            if (ad.closed) ad.closed();
            ReportFocus(ad.sdk, true);
            reward();
            break;
        case FocusTiming::None:
            if (ad.closed) ad.closed();
            reward();
            break;
    }
}

}  // namespace engine
