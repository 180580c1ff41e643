// A headless engine with the simulated SDKs on a profile given as JSON text, and helpers that step
// frames until the event log shows something.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"

namespace services_test {

class ServiceTest : public ::testing::Test {
protected:
    // Every latency 0: answers come in the frame after the call.
    static constexpr const char* kInstant = R"({
        "mediation": {"initLatency": 0, "interstitial": {"latency": 0}, "rewarded": {"latency": 0}, "banner": {"latency": 0}},
        "displayAds": {"initLatency": 0, "banner": {"latency": 0}, "mrec": {"latency": 0}, "appOpen": {"latency": 0}},
        "analytics": {"latency": 0}, "remoteConfig": {"latency": 0}, "consent": {"latency": 0}})";

    // Starts the engine on `profile` (JSON text, merged over kInstant's latencies when `instant`).
    void Start(const std::string& profile = "{}", bool instant = true, engine::ServiceSetup setup = {}) {
        runner_.reset();  // one engine at a time: a second Start is the next run
        nlohmann::json j = instant ? nlohmann::json::parse(kInstant) : nlohmann::json::object();
        Merge(j, nlohmann::json::parse(profile));
        setup.profile = engine::ParseServiceProfile(j.dump(), "test-profile.json");
        engine::Services::Configure(std::move(setup));
        engine::HeadlessRunner::Options options;
        runner_ = std::make_unique<engine::HeadlessRunner>(options);
    }
    // `patch` over `base`, objects merged member by member; unlike a JSON merge patch, null stays null.
    static void Merge(nlohmann::json& base, const nlohmann::json& patch) {
        if (!patch.is_object() || !base.is_object()) {
            base = patch;
            return;
        }
        for (auto it = patch.begin(); it != patch.end(); ++it) Merge(base[it.key()], it.value());
    }
    void TearDown() override {
        runner_.reset();
        engine::Services::Configure({});
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        dir_.clear();
    }

    // A fresh temporary directory for files the run writes.
    const std::filesystem::path& TempDir() {
        if (dir_.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "gremble-services-XXXXXX").string();
            EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
            dir_ = pattern;
        }
        return dir_;
    }

    engine::HeadlessRunner& run() { return *runner_; }
    engine::ServiceEventLog& log() { return engine::Services::eventLog(); }
    engine::ServiceSimulators& sims() { return engine::Services::simulators(); }

    // Steps until `sdk` has raised an event named `name` (counting only events after `from` entries),
    // at most `seconds` of frames.
    bool StepUntilEvent(const char* sdk, const std::string& name, double seconds = 30, std::size_t from = 0) {
        return run().StepUntil([&] { return HasEvent(sdk, name, from); }, int(seconds * 60));
    }
    bool HasEvent(const char* sdk, const std::string& name, std::size_t from = 0) {
        const auto& e = log().entries();
        for (std::size_t i = from; i < e.size(); ++i)
            if (e[i].sdk == sdk && e[i].direction == engine::ServiceDirection::Event && e[i].name == name) return true;
        return false;
    }
    // The names of `sdk`'s events whose names start with one of `prefixes`, in order.
    std::vector<std::string> Events(const char* sdk, std::vector<std::string> prefixes = {""}) {
        std::vector<std::string> out;
        for (auto& e : log().entries()) {
            if (e.sdk != sdk || e.direction != engine::ServiceDirection::Event) continue;
            for (auto& p : prefixes)
                if (e.name.rfind(p, 0) == 0) {
                    out.push_back(e.name == "ApplicationFocus" ? e.name + (e.params["focused"].get<bool>() ? "(true)" : "(false)")
                                                               : e.name);
                    break;
                }
        }
        return out;
    }

private:
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::filesystem::path dir_;
};

}  // namespace services_test
