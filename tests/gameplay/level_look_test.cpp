// The levels' looks in content and on a made level: every look stands in sprites of the same shape for
// the meadow's, a level wears its own look, and a level that names none wears the meadow again
// whatever look the level before it wore.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/core/level_look.h"
#include "tests/support/content_setup.h"
#include "tests/support/prefs_fixture.h"

namespace {

class LevelLook : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();
    }
    engine::HeadlessRunner runner;

    // The names of the sprites the renderers under `root` draw.
    static std::multiset<std::string> Drawn(const engine::SceneObject& root) {
        std::vector<engine::SpriteRenderer*> renderers;
        root.GetComponentsInChildren(renderers, true);
        std::multiset<std::string> names;
        for (const auto* r : renderers)
            if (r->sprite) names.insert(r->sprite->name);
        return names;
    }

    // The shipped looks, by resource path.
    static std::vector<std::string> ShippedLooks() {
        std::vector<std::string> paths;
        for (const auto& f : std::filesystem::directory_iterator(GREMBLE_SOURCE_DIR "/content/resources/Looks"))
            paths.push_back("Looks/" + f.path().stem().string());
        return paths;
    }
};

}  // namespace

TEST_F(LevelLook, EveryLookStandsInSpritesOfTheSameShape) {
    // A stand-in drawn at another pivot or size would move or stretch the scenery against the colliders.
    const std::vector<std::string> looks = ShippedLooks();
    ASSERT_GE(looks.size(), 4u);
    for (const std::string& path : looks) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        const auto look = engine::Resources::Load<Look>(path);
        ASSERT_TRUE(look);
        for (const Look::Swap& s : look->sprites) {
            SCOPED_TRACE(s.from + " -> " + s.to);
            const auto from = engine::Resources::Load<engine::Sprite>("Sprites/" + s.from);
            const auto to = engine::Resources::Load<engine::Sprite>("Sprites/" + s.to);
            ASSERT_TRUE(from && to);
            EXPECT_NE(from, to);
            EXPECT_EQ(from->worldSize(), to->worldSize());
            EXPECT_EQ(from->pivot, to->pivot);
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    }
}

TEST_F(LevelLook, ALevelWearsItsLookAndOneNamingNoneWearsTheMeadow) {
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    const engine::Color meadowSky = Look::Meadow().sky;

    const auto cave = engine::Resources::Load<Look>("Looks/Cave");
    ASSERT_TRUE(cave);
    const std::multiset<std::string> stored = Drawn(*engine::Resources::LoadTemplate("Level/Level_13"));
    engine::SceneObject* level = testing_support::InstantiateTemplate("Level/Level_13");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(camera->backgroundColor, cave->sky);
    // Each meadow piece now draws its stand-in; every other sprite (traps, goal, character) is as stored.
    std::multiset<std::string> want = stored;
    for (const Look::Swap& s : cave->sprites) {
        const auto n = want.count(s.from);
        want.erase(s.from);
        for (std::size_t i = 0; i < n; ++i) want.insert(s.to);
    }
    EXPECT_EQ(Drawn(*level), want);
    EXPECT_GT(want.count("cave_ground"), 0u);
    EXPECT_GT(want.count("spike_row"), 0u);
    engine::Destroy(level);

    engine::SceneObject* plain = testing_support::InstantiateTemplate("TestLevel/Spike");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(camera->backgroundColor, meadowSky);
    EXPECT_EQ(Drawn(*plain), Drawn(*engine::Resources::LoadTemplate("TestLevel/Spike")));
}
