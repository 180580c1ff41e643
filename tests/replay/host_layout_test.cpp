// The host scene's layout at window sizes and aspects: the character and the level around it in view,
// the three buttons in the lower corners, none of them over the character.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/game_setup.h"
#include "app/replay/level_run.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 and
// width 10 against x 10, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(HostLayout, TheCharacterStaysInViewAndClearOfTheButtonsAtEverySize) {
    const struct {
        int w, h;
    } sizes[] = {{540, 960}, {960, 540}, {1280, 1024}, {1080, 1920}, {400, 1600}, {1920, 480}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.w, size.h));
        engine::HeadlessRunner::Options options;
        options.screenWidth = size.w;
        options.screenHeight = size.h;
        // Each size gets its own runner. The level run is declared after it and so is destroyed
        // first, while the runner still exists.
        engine::HeadlessRunner runner(options);
        GameSetup::Prepare();
        std::string error;
        // Starting the level may need frames to pass, so it is handed a callback that steps this
        // runner by one.
        auto run = Replay::StartLevelRun(Replay::ParseLevel("TestLevel/Combined"), error, [&] { runner.Step(1); });
        ASSERT_TRUE(run) << error;
        runner.Step(30);

        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Rect view = camera->WorldView();
        // Both minimums must hold at once. At 540x960 a height of 10 gives a width of 5.625, but
        // at 400x1600 it would give only 2.5, so there the view has to grow to about 22.4 high.
        EXPECT_GE(view.width, 5.6f) << "at least the portrait view's width of level";
        EXPECT_GE(view.height, 10.0f);
        // The character's body: about a unit square around its position.
        const engine::Vec3 p = run->host.input().transform().position();
        // Screen y grows upwards here, as world y does, so the lower left corner of the body gives
        // the rectangle's origin and its size comes out positive.
        const engine::Vec2 lo = camera->WorldToScreen({p.x - 0.5f, p.y - 0.5f});
        const engine::Vec2 hi = camera->WorldToScreen({p.x + 0.5f, p.y + 0.5f});
        const engine::Rect body{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        EXPECT_GE(body.x, 0);
        EXPECT_GE(body.y, 0);
        EXPECT_LE(body.x + body.width, size.w);
        EXPECT_LE(body.y + body.height, size.h);

        for (Replay::Button b : {Replay::Button::Left, Replay::Button::Right, Replay::Button::Jump}) {
            SCOPED_TRACE(Replay::ButtonName(b));
            const engine::Rect r = run->host.button(b).GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, body)) << "the button covers the character";
            EXPECT_GT(r.y, 0);
            // The limits scale with the window: at 540x960 a button's top must stay below 172.8
            // pixels and its height must reach 27, which is 5% of the shorter side.
            EXPECT_LT(r.y + r.height, 0.18f * float(size.h)) << "in the band at the lower edge";
            EXPECT_GE(r.height, 0.05f * float(std::min(size.w, size.h))) << "big enough to press";
            // At a width of 540 the jump button must reach past 486, while left and right, which
            // sit side by side, must both end before 324.
            if (b == Replay::Button::Jump)
                EXPECT_GT(r.x + r.width, 0.9f * float(size.w)) << "in the lower right corner";
            else
                EXPECT_LT(r.x + r.width, 0.6f * float(size.w)) << "in the lower left corner";
        }
    }
}
