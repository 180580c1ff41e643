// BM_ServicesIdleFrame: one headless frame with every simulated SDK set up (a banner and an MREC on
// screen, an interstitial and a rewarded video loaded) and nothing due; BM_ServicesAdOnScreenFrame:
// the same while a full-screen test ad counts down. Both report allocs_per_frame (the target is 0
// while nothing changes; the countdown's text changes once a second).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"

namespace {

constexpr const char* kProfile = R"({"mediation": {"close": "button", "initLatency": 0,
    "interstitial": {"latency": 0, "length": 1e6}, "rewarded": {"latency": 0}},
    "displayAds": {"banner": {"latency": 0}, "mrec": {"latency": 0}}})";

struct ServicesScene {
    engine::HeadlessRunner runner;
    std::shared_ptr<engine::BannerView> banner, mrec;
    ServicesScene() {
        engine::ServiceSetup setup;
        setup.profile = engine::ParseServiceProfile(kProfile, "bench");
        engine::Services::Configure(std::move(setup));
        auto& mediation = engine::Services::mediation();
        mediation.Init("bench");
        runner.Step(2);
        mediation.LoadInterstitial();
        banner = engine::Services::displayAds().CreateBannerView("b", engine::AdSize::LandscapeAnchoredAdaptive(256), 0, 0);
        mrec = engine::Services::displayAds().CreateBannerView("m", engine::AdSize::MediumRectangle(), 0, 355);
        banner->LoadAd({});
        mrec->LoadAd({});
        runner.Step(10);
    }
};

void BM_ServicesIdleFrame(benchmark::State& state) {
    ServicesScene scene;
    bench_support::RunFrames(state, [&] { scene.runner.Step(1); });
    state.counters["pending_answers"] = double(engine::Services::simulators().answers().pending());
}
BENCHMARK(BM_ServicesIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_ServicesAdOnScreenFrame(benchmark::State& state) {
    ServicesScene scene;
    engine::Services::mediation().ShowInterstitial();
    scene.runner.Step(2);
    bench_support::RunFrames(state, [&] { scene.runner.Step(1); });
}
BENCHMARK(BM_ServicesAdOnScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
