// Game-wide values kept by the Runtime: made from their initial value on first use, kept across frames,
// still there for the teardown's OnDestroy, destroyed with the Runtime, and made afresh by the next.
#include "engine/core/runtime_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

namespace {

engine::RuntimeValue<int> g_level{7};
engine::RuntimeValue<std::string> g_name{std::string("first")};
engine::RuntimeValue<engine::Event<int>> g_changed;

// Counts the destructions of the values it is kept in (a plain static: it outlives every run).
struct Tracked {
    static inline int destroyed = 0;
    int uses = 0;
    ~Tracked() { ++destroyed; }
};
engine::RuntimeValue<Tracked> g_tracked;

// Writes a value from its OnDestroy, as a singleton closing its type does when the run ends.
struct ClosesOnDestroy : engine::Component {
    static inline int seenAtTeardown = 0;
    void OnDestroy() override { seenAtTeardown = ++g_level.get(); }
};

}  // namespace

TEST(RuntimeValues, AValueLivesForItsRunAndTheNextRunStartsFromTheInitialValue) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::HeadlessRunner runner;
        EXPECT_EQ(g_level, 7);
        EXPECT_EQ(g_name.get(), "first");
        EXPECT_EQ(g_changed->Count(), 0u) << "no listener of the last run";
        std::vector<int> heard;
        g_changed->Add([&heard](int v) { heard.push_back(v); });
        g_level = 8;
        ++g_level.get();
        g_name->append(" run");
        runner.Step(3);
        g_changed->Invoke(g_level);
        EXPECT_EQ(g_level, 9);
        EXPECT_EQ(g_name.get(), "first run");
        EXPECT_EQ(heard, std::vector<int>{9});
    }
}

TEST(RuntimeValues, TheTeardownStillReachesTheValuesWhichGoWithTheRuntime) {
    Tracked::destroyed = 0;
    {
        engine::HeadlessRunner runner;
        engine::CreateObject("closer")->AddComponent<ClosesOnDestroy>();
        g_tracked->uses = 3;
        runner.Step(1);
        EXPECT_EQ(Tracked::destroyed, 0);
    }
    EXPECT_EQ(ClosesOnDestroy::seenAtTeardown, 8) << "the run's value, written during the teardown";
    EXPECT_EQ(Tracked::destroyed, 1);
    engine::HeadlessRunner next;
    EXPECT_EQ(g_tracked->uses, 0);
}
