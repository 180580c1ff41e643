// Asynchronous scene loads: progress rises in equal parts over the load's frames to 0.9 and stops
// there until activation is allowed; the scene comes in at the first frame that has both; permission
// given before the data is in waits for it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

TEST(AsyncSceneLoad, ProgressRisesToNinetyPercentThenWaitsForPermission) {
    struct Case {
        int frames;
        bool allowFromTheStart;
        std::vector<float> progress;  // after each frame
    };
    const Case cases[] = {
        {1, true, {1.0f}},
        {1, false, {0.9f, 0.9f, 0.9f}},
        {3, true, {0.3f, 0.6f, 1.0f}},
        {3, false, {0.3f, 0.6f, 0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames, allowed " << c.allowFromTheStart);
        HeadlessRunner runner;
        SceneManager::Register("Next", [](Scene&) { CreateObject("next"); });
        SceneManager::SetAsyncLoadFrames(c.frames);
        auto op = SceneManager::LoadSceneAsync("Next");
        ASSERT_TRUE(op);
        op->allowSceneActivation = c.allowFromTheStart;
        int completions = 0;
        op->completed.Add([&] { ++completions; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.progress.size(); ++i) {
            runner.Step();
            seen.push_back(op->progress());
            EXPECT_EQ(SceneManager::ActiveScene().name() == "Next", op->isDone());
        }
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.progress[i], 1e-6f) << "frame " << i;
        if (!c.allowFromTheStart) {
            EXPECT_FALSE(op->isDone());
            op->allowSceneActivation = true;
            runner.Step();
        }
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(SceneManager::ActiveScene().name(), "Next");
        SceneManager::SetAsyncLoadFrames(1);
    }
}
