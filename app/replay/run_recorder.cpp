// RunRecorder: the log, the SDKs' event log read as ad steps and analytics events, the transitions.
#include "app/replay/run_recorder.h"

#include <algorithm>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/services/service_event_log.h"
#include "engine/services/simulation/service_simulators.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace Replay {
namespace {

using engine::ServiceDirection;
using engine::ServiceEventLog;
using Cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene;

// Entries each list can take before it has to grow, which keeps early frames from allocating for
// the lists themselves.
constexpr std::size_t kReserved = 256;

// Which SDK entries are steps of an ad. A rule without an ad is a banner view's: the view says
// whether it is a banner or an MREC.
struct AdRule {
    const char* sdk;
    ServiceDirection direction;
    const char* name;
    const char* ad;
    // AdStep stores this pointer and `ad` without copying the text, so both must be literals or
    // otherwise outlive the record.
    const char* step;
};

constexpr ServiceDirection kCall = ServiceDirection::Call;
constexpr ServiceDirection kEvent = ServiceDirection::Event;
constexpr const char* kMediation = ServiceEventLog::kMediation;
constexpr const char* kDisplay = ServiceEventLog::kDisplayAds;

// An entry must match direction, SDK and name together, and the first matching row wins. Several
// rows may give the same step: a failed load and a failed show both read "failed".
constexpr AdRule kAdRules[] = {
    {kMediation, kCall, "LoadInterstitial", "interstitial", "load"},
    {kMediation, kCall, "ShowInterstitial", "interstitial", "requested"},
    {kMediation, kEvent, "OnInterstitialOpened", "interstitial", "shown"},
    {kMediation, kEvent, "OnInterstitialClosed", "interstitial", "closed"},
    {kMediation, kEvent, "OnInterstitialLoadFailed", "interstitial", "failed"},
    {kMediation, kEvent, "OnInterstitialShowFailed", "interstitial", "failed"},
    {kMediation, kCall, "ShowRewardedVideo", "rewarded", "requested"},
    {kMediation, kEvent, "OnRewardedVideoOpened", "rewarded", "shown"},
    {kMediation, kEvent, "OnRewardedVideoRewarded", "rewarded", "rewarded"},
    {kMediation, kEvent, "OnRewardedVideoClosed", "rewarded", "closed"},
    {kMediation, kEvent, "OnRewardedVideoShowFailed", "rewarded", "failed"},
    {kMediation, kCall, "LoadBanner", "banner", "load"},
    {kMediation, kCall, "DisplayBanner", "banner", "requested"},
    // The mediation's banner is on screen once it has loaded.
    {kMediation, kEvent, "OnBannerLoaded", "banner", "shown"},
    {kMediation, kEvent, "OnBannerLoadFailed", "banner", "failed"},
    {kDisplay, kCall, "BannerView.LoadAd", nullptr, "load"},
    {kDisplay, kCall, "BannerView.Show", nullptr, "requested"},
    // A view records its impression the first time a load of it is on screen.
    {kDisplay, kEvent, "OnAdImpressionRecorded", nullptr, "shown"},
    {kDisplay, kEvent, "OnBannerAdLoadFailed", nullptr, "failed"},
    {kDisplay, kCall, "LoadAppOpenAd", "app_open", "load"},
    {kDisplay, kCall, "AppOpenAd.Show", "app_open", "requested"},
    {kDisplay, kEvent, "OnAdFullScreenContentOpened", "app_open", "shown"},
    {kDisplay, kEvent, "OnAdFullScreenContentClosed", "app_open", "closed"},
    {kDisplay, kEvent, "OnAppOpenAdLoadFailed", "app_open", "failed"},
    {kDisplay, kEvent, "OnAdFullScreenContentFailed", "app_open", "failed"},
};

// The events the game sends to its analytics: the entry's name parameter.
struct AnalyticsRule {
    const char* sdk;
    const char* call;
};
constexpr AnalyticsRule kAnalyticsRules[] = {{ServiceEventLog::kAnalytics, "LogEvent"},
                                             {ServiceEventLog::kAttribution, "SendEvent"}};

// A missing key or a value of another type gives an empty string, which the report then leaves out
// for a placement.
std::string StringParam(const engine::ServiceLogEntry& entry, const char* key) {
    const auto it = entry.params.find(key);
    return it != entry.params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives 0 for a missing or non-integer value; CollectService relies on that to mean "no view".
int IntParam(const engine::ServiceLogEntry& entry, const char* key) {
    const auto it = entry.params.find(key);
    return it != entry.params.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Null without a runtime or without the simulators. Collect asks again each time, so the log is
// picked up once it exists.
const engine::ServiceEventLog* ServiceLog() {
    if (!engine::Runtime::Exists()) return nullptr;
    auto* hub = engine::Runtime::Get().FindSystem<engine::ServiceSimulators>();
    return hub ? &hub->log() : nullptr;
}

}  // namespace

RunRecorder::RunRecorder() {
    record_.log.reserve(kReserved);
    record_.ads.reserve(kReserved);
    record_.analytics.reserve(kReserved);
    record_.transitions.reserve(kReserved);
    record_.texts.reserve(kReserved);
    record_.panels.reserve(kReserved);
    // The callback does not know the frame, so it stores 0 and the next Collect fills it in. It
    // holds `this`, so the recorder must not be copied or moved.
    transitions_ = Cutout::onTransition->Add([this](Cutout::Transition t, const std::string& scene) {
        record_.transitions.push_back({0, t == Cutout::Transition::Close ? "close" : "open", scene});
    });
}

// Without this the event would go on calling into a destroyed recorder.
RunRecorder::~RunRecorder() { Cutout::onTransition->Remove(transitions_); }

// Each source has a counter of what was already taken, so a call handles only the newer entries
// and stamps them with `frame`.
void RunRecorder::Collect(long long frame) {
    const auto& lines = log_->Lines();
    for (; linesSeen_ < lines.size(); ++linesSeen_)
        record_.log.push_back({frame, engine::LogTypeName(lines[linesSeen_].type), lines[linesSeen_].message});
    // The counters run over everything ever recorded, while entries() holds only what was not
    // dropped. With 90 seen, 100 dropped and 130 recorded, reading resumes at 100, which is
    // entries()[0], and ends at entries()[29]; the ten lost entries are skipped.
    if (const engine::ServiceEventLog* services = ServiceLog())
        for (entriesSeen_ = std::max(entriesSeen_, services->dropped()); entriesSeen_ < services->recorded(); ++entriesSeen_)
            CollectService(services->entries()[entriesSeen_ - services->dropped()], frame);
    // The callback has already added these steps, so only their frame is missing: with 3 seen and
    // 5 stored, entries 3 and 4 get it.
    for (; transitionsSeen_ < record_.transitions.size(); ++transitionsSeen_)
        record_.transitions[transitionsSeen_].frame = frame;
    screen_.Collect(frame, record_);
}

void RunRecorder::CollectService(const engine::ServiceLogEntry& entry, long long frame) {
    // Creating a view is no ad step, but its id and kind must be remembered here, before the
    // entries that name the view only by id.
    if (entry.sdk == kDisplay && entry.name == "CreateBannerView") {
        // 300 by 250 is the standard medium rectangle size; any other size counts as a banner.
        const bool mrec = IntParam(entry, "width") == 300 && IntParam(entry, "height") == 250;
        views_.emplace_back(IntParam(entry, "view"), mrec);
        return;
    }
    // An entry is taken as an analytics event or as an ad step, never both, because a match
    // returns.
    for (const AnalyticsRule& rule : kAnalyticsRules)
        if (entry.direction == kCall && entry.sdk == rule.sdk && entry.name == rule.call) {
            record_.analytics.push_back({frame, rule.sdk, StringParam(entry, "name")});
            return;
        }
    for (const AdRule& rule : kAdRules) {
        if (entry.direction != rule.direction || entry.sdk != rule.sdk || entry.name != rule.name) continue;
        const char* ad = rule.ad;
        // A row without an ad gets its name from the view. If view 7 was created at 300 by 250,
        // its BannerView.LoadAd is recorded as "mrec" with step "load".
        if (!ad) {
            // Only a banner view's entries name one (an app-open ad's impression names its ad instead).
            const int view = IntParam(entry, "view");
            for (const auto& [id, mrec] : views_)
                if (view != 0 && id == view) ad = mrec ? "mrec" : "banner";
            // A missing or unknown view id leaves no name, and the entry is dropped rather than
            // reported under the wrong ad.
            if (!ad) return;
        }
        record_.ads.push_back({frame, ad, rule.step, StringParam(entry, "placement")});
        return;
    }
}

}  // namespace Replay
