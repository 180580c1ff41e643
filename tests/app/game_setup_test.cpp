// The game's set-up: content types by name and generated sprites as resources.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/sprite.h"

// Checks that registration makes component and asset types findable by name, and that preparing
// the game lets sprites load under a headless runner.
TEST(GameSetup, NamesEveryModulesTypes) {
    GameSetup::RegisterTypes();
    GameSetup::RegisterTypes();  // twice is harmless
    for (const char* name : {"BoxCollider", "PhysicsBody", "SpriteRenderer", "Camera", "Image", "Button",
                             "AnimationPlayer", "ParticleEffect", "AudioClip", "Core.Move", "Trap.ActionMoveX"})
        EXPECT_NE(engine::TypeRegistry::Global().Find(name), nullptr) << name;
}

TEST(GameSetup, SpritesResolveFromTheArtDefinitionsWithoutAWindow) {
    engine::HeadlessRunner runner;
    // Comes before the first load, which depends on the sprites set up here.
    GameSetup::Prepare();
    auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/player_idle");
    ASSERT_TRUE(sprite);
    EXPECT_GT(sprite->pixelSize.x, 0);
    EXPECT_EQ(sprite->path, "Sprites/player_idle");
    // Compares references, so the second load must return the same object and not an equal copy.
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Sprites/player_idle"), sprite) << "cached";
    // A missing sprite gives an empty reference and an error in the runner's log.
    EXPECT_FALSE(engine::Resources::Load("Sprites/no_such_sprite"));
    EXPECT_TRUE(runner.log().Contains(engine::LogType::Error, "Sprites/no_such_sprite: no such asset"));
}
