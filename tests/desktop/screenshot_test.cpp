// Screenshots with no display: the demo level through the real command line, the cutout overlay's
// stencil hole, text runs, stencil-tested UI quads and the world's drawing order (sprites, then
// particles, then the UI), each checked with pixel probes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/desktop/demo_controller.h"
#include "engine/platform/desktop/demo_scene.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "offscreen_session.h"
#include "pixel_probe.h"

using namespace engine;
using namespace engine::desktop;
using testing_support::LoadPng;
using testing_support::Near;

namespace {

constexpr Color kSky{0.49f, 0.78f, 0.95f, 1};
constexpr Color kGrass{0x5c / 255.0f, 0xcf / 255.0f, 0x4a / 255.0f, 1};
constexpr Color kOverlay{0.06f, 0.05f, 0.12f, 1};

// Opens an offscreen session showing `scene` and draws `frames` frames.
struct SceneShot {
    DesktopSession session;
    art::Image image;
    explicit SceneShot(const char* scene, int frames = 3) {
        EXPECT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
        RegisterDemoScenes(session.art());
        session.renderSystem().SetDrawListSource([] { return DemoController::ActiveDrawList(); });
        SceneManager::LoadScene(scene);
        for (int i = 0; i < frames; ++i) session.Frame(1.0f / 60);
        session.Capture(image);
    }
    Vec2 Screen(Vec2 world) const { return Camera::main()->WorldToScreen(world); }
};

}  // namespace

// The command line's screenshot mode: 540 × 960, the sky, the grass, the character where the level puts
// it and the right-hand hold button.
TEST(Screenshot, DemoLevelThroughTheCommandLine) {
    const std::string path = (std::filesystem::temp_directory_path() / "gremble_demo_shot.png").string();
    std::filesystem::remove(path);
    unsetenv("DISPLAY");
    const std::string cmd = std::string(GREMBLE_BINARY) + " --scene demo --screenshot " + path + " --frames 3";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const art::Image img = LoadPng(path);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // Camera: 16 units tall centred on 0 → 60 px a unit, world (0, 0) at (270, 480).
    EXPECT_TRUE(Near(img, 270, 700, kSky));
    EXPECT_TRUE(Near(img, 20, int(480 - 4.1f * 60), kGrass));   // the ground row's grass, x = -4.2
    EXPECT_TRUE(Near(img, int(270 - 3.1f * 60), int(480 - 3.5f * 60), testing_support::kCharacterBody));  // the character
    const Rect right = DemoButtonRect(DemoButton::Right, 540);
    EXPECT_FALSE(Near(img, int(right.x + right.width * 0.2f), int(right.y + right.height * 0.5f), {0xc2 / 255.0f, 0x7c / 255.0f, 0x43 / 255.0f, 1}))
        << "the right button covers the dirt";
    std::filesystem::remove(path);
}

// The stencil hole: the level shows inside the circle around the character, the overlay's colour
// everywhere else.
TEST(Screenshot, MaskedOverlayHasAHole) {
    SceneShot shot("overlay");
    ASSERT_EQ(shot.session.window().stencilBits(), 8);
    const Vec2 c = shot.Screen({-3, -3.5f});
    EXPECT_TRUE(Near(shot.image, int(c.x), int(c.y), testing_support::kCharacterBody)) << "hole centre";
    EXPECT_TRUE(Near(shot.image, int(c.x), int(c.y + 110), kSky)) << "inside the hole, above the character";
    EXPECT_TRUE(Near(shot.image, int(c.x), int(c.y + 190), kOverlay)) << "just outside the hole";
    EXPECT_TRUE(Near(shot.image, 500, 900, kOverlay)) << "far corner";
    EXPECT_TRUE(Near(shot.image, 500, 40, kOverlay)) << "the jump button is under the overlay";
}

TEST(Screenshot, CaptionTextIsDrawnCentredInItsRect) {
    SceneShot shot("text");
    const art::Image& img = shot.image;
    // Caption rect: the full width, y from 86% to 96% of the height.
    const int y0 = int(960 * 0.86f), y1 = int(960 * 0.96f);
    int minX = img.width, maxX = -1, bright = 0, strayBright = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Color p = testing_support::PixelAt(img, x, y);
            if (p.r < 0.9f || p.g < 0.9f || p.b < 0.9f) continue;
            if (y < y0 || y > y1) {
                ++strayBright;
                continue;
            }
            ++bright;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    EXPECT_GT(bright, 1500) << "white glyph pixels in the caption's rect";
    EXPECT_EQ(strayBright, 0);
    EXPECT_NEAR((minX + maxX) / 2.0, 270, 6) << "centred";
    EXPECT_GT(maxX - minX, 300) << "\"Gremble Trap\" at 9% of the width per em is wide";
    EXPECT_TRUE(Near(img, 10, 10, {0.16f, 0.14f, 0.3f, 1})) << "background";
}

// Hand-made draw lists: a square mask that writes the stencil only, a quad tested "equal" (visible
// inside the mask) and one tested "not equal" (outside), tinted text, and the batching that follows.
TEST(Screenshot, HandMadeDrawListHonoursStencilStatesAndTints) {
    DesktopSession session;
    ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
    static DrawList list;
    auto quad = [](Rect r, Color c, StencilState s) {
        list.items.push_back({DrawItem::Kind::Quad, std::uint32_t(list.quads.size())});
        DrawQuad& q = list.quads.emplace_back();
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x + r.width, r.y};
        q.corners[2] = {r.x + r.width, r.y + r.height};
        q.corners[3] = {r.x, r.y + r.height};
        q.color = c;
        q.stencil = s;
    };
    quad({100, 100, 200, 200}, {1, 1, 1, 1}, {StencilCompare::Always, 3, true, false});
    quad({0, 0, 540, 480}, {1, 0, 0, 1}, {StencilCompare::Equal, 3, false, true});
    quad({0, 480, 540, 480}, {0, 0, 1, 1}, {StencilCompare::NotEqual, 3, false, true});
    list.texts.push_back({"Hi", {0, 600, 540, 200}, 120, {0, 1, 0, 1}, TextAlign::Left, {}});
    list.textCount = 1;
    list.items.push_back({DrawItem::Kind::Text, 0});
    session.renderSystem().SetDrawListSource([] { return &list; });
    session.Frame(1.0f / 60);
    art::Image img;
    session.Capture(img);

    EXPECT_TRUE(Near(img, 200, 200, {1, 0, 0, 1})) << "equal: inside the mask";
    EXPECT_TRUE(Near(img, 400, 200, {0, 0, 0, 1})) << "equal: outside the mask, the clear colour";
    EXPECT_TRUE(Near(img, 400, 900, {0, 0, 1, 1})) << "not equal: no mask up there";
    EXPECT_TRUE(Near(img, 150, 250, {1, 0, 0, 1})) << "the mask itself wrote no colour";
    int green = 0;
    for (int y = 600; y < 800; ++y)
        for (int x = 0; x < 200; ++x)
            if (const Color p = testing_support::PixelAt(img, x, y); p.g > 0.9f && p.r < 0.1f) ++green;
    EXPECT_GT(green, 500) << "the text is tinted green and left-aligned";
    // mask, equal quad, not-equal quad, text: the stencil state or texture changes each time.
    EXPECT_EQ(session.renderer().drawCallsLastFrame(), 4);
}

// World sprites: a higher sortingOrder draws on top whatever the creation order; equal orders draw in
// creation order; a disabled renderer draws nothing.
TEST(Screenshot, WorldSpritesFollowSortingOrderThenCreation) {
    DesktopSession session;
    ASSERT_TRUE(session.Open(testing_support::OffscreenOptions())) << session.error();
    CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 8;
    auto sprite = session.art().Get("ground_fill");
    auto make = [&](Vec2 at, Color c, int order) {
        SceneObject* o = CreateObject("s");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->size = {2, 2};
        r->color = c;
        r->sortingOrder = order;
        return r;
    };
    make({-2, 0}, {1, 0, 0, 1}, 5);  // red, above green at the left
    make({-2, 0}, {0, 1, 0, 1}, 0);
    make({2, 0}, {0, 0, 1, 1}, 0);   // blue, then yellow on top (same order, made later)
    make({2, 0}, {1, 1, 0, 1}, 0);
    make({0, 4}, {1, 1, 1, 1}, 9)->SetEnabled(false);
    session.Frame(1.0f / 60);
    art::Image img;
    session.Capture(img);
    const Color dirt{0xc2 / 255.0f, 0x7c / 255.0f, 0x43 / 255.0f, 1};
    auto tinted = [&](Color tint) { return Color{dirt.r * tint.r, dirt.g * tint.g, dirt.b * tint.b, 1}; };
    EXPECT_TRUE(Near(img, 270 - 120 + 10, 480 - 40, tinted({1, 0, 0, 1})));
    EXPECT_TRUE(Near(img, 270 + 120 + 10, 480 - 40, tinted({1, 1, 0, 1})));
    EXPECT_TRUE(Near(img, 270, 480 + 240, Camera::main()->backgroundColor)) << "the disabled renderer";
    EXPECT_EQ(session.renderer().drawCallsLastFrame(), 1) << "every world sprite in one draw";
}

// Particles: above every world sprite whatever its sortingOrder, under the UI (the cutout overlay);
// effects by their own sortingOrder; a flat square without a sprite, the sprite's shape with one.
TEST(Screenshot, ParticlesDrawBetweenTheWorldAndTheUi) {
    SceneShot shot("overlay");
    // One still particle that lives on, `size` world units across.
    auto still = [&](Vec2 at, Color c, float size, int order, const char* sprite = nullptr) {
        SceneObject* o = CreateObject("vfx");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* e = o->AddComponent<ParticleEffect>();
        e->rate = 0;
        e->burst = 1;
        e->speed = 0;
        e->lifetime = 100;
        e->startColor = e->endColor = c;
        e->startSize = e->endSize = size;
        e->sortingOrder = order;
        if (sprite) e->sprite = shot.session.art().Get(sprite);
        e->Play();
    };
    const Vec2 character{-3, -3.5f};                // sortingOrder 10, in the overlay's hole
    still(character, {0, 0, 1, 1}, 0.4f, 0);        // blue over the character
    still({-3, -2}, {1, 0, 0, 1}, 0.5f, 1);         // red over green, which is made later but ordered lower
    still({-3, -2}, {0, 1, 0, 1}, 0.5f, 0);
    still({-2, -2.6f}, {1, 1, 0, 1}, 0.6f, 0, "particle_dot");  // a round dot over the sky
    still({3, 3}, {1, 1, 1, 1}, 1, 0);              // outside the hole: the overlay covers it
    shot.session.Frame(1.0f / 60);
    shot.session.Capture(shot.image);
    const art::Image& img = shot.image;
    auto at = [&](Vec2 world, Vec2 offset = {}) {
        const Vec2 p = shot.Screen(world + offset);
        return std::pair{int(p.x), int(p.y)};
    };
    struct Probe {
        const char* what;
        Vec2 world, offset;  // offset in world units
        Color want;
    };
    for (const Probe& p : {Probe{"over the character", character, {}, {0, 0, 1, 1}},
                           Probe{"a flat square to its corner", character, {0.17f, 0.17f}, {0, 0, 1, 1}},
                           Probe{"beside the square, the character", character, {-0.3f, 0}, testing_support::kCharacterBody},
                           Probe{"the higher sortingOrder on top", {-3, -2}, {}, {1, 0, 0, 1}},
                           Probe{"the dot's middle", {-2, -2.6f}, {}, {1, 1, 0, 1}},
                           Probe{"the dot's corner is clear", {-2, -2.6f}, {0.27f, 0.27f}, kSky},
                           Probe{"under the overlay", {3, 3}, {}, kOverlay}}) {
        const auto [x, y] = at(p.world, p.offset);
        EXPECT_TRUE(Near(img, x, y, p.want)) << p.what;
    }
}
