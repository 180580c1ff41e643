// The hold buttons of "MainScene" on every window shape the game meets, and after a resize: their
// canvas is fitted both ways, so the three buttons sit in the window's lower corners with equal gaps
// to the side and to the bottom, take their portrait share of the window in its limiting direction and
// never more in either, and keep to a band under 18% of the height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "tests/flow/main_scene_fixture.h"

using engine::Rect;
using main_scene_test::MainSceneFixture;

namespace {

struct WindowShape {
    const char* name;
    int width, height;
};

void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.name; }

// The buttons' layout in the 540 × 960 reference: 120 wide and high, 27 from the edges.
constexpr float kButtonSide = 120, kButtonGap = 27;

class ButtonCanvasFitShapes : public MainSceneFixture, public testing::WithParamInterface<WindowShape> {
protected:
    // Every property of the fit, on the window as it is now (screen rectangles have y up from the
    // bottom edge).
    void ExpectFitted(const GameController& g) {
        const float w = float(engine::Application::screenWidth()), h = float(engine::Application::screenHeight());
        const float share = std::min(w / 540, h / 960);  // the limiting direction's share of the reference
        const Rect left = RectOf(*g.btn_left), right = RectOf(*g.btn_right), jump = RectOf(*g.btn_jump);
        for (const Rect& r : {left, right, jump}) {
            EXPECT_NEAR(r.width, r.height, 0.01f) << "square";
            EXPECT_NEAR(r.width, kButtonSide * share, 0.5f) << "the portrait share of the limiting direction";
            EXPECT_LE(r.width, kButtonSide * w / 540 + 0.5f) << "never more than the width's share";
            EXPECT_LE(r.height, kButtonSide * h / 960 + 0.5f) << "never more than the height's share";
            EXPECT_LT(r.y + r.height, 0.18f * h) << "within the band at the bottom";
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, w + 0.5f);
        }
        const float gap = kButtonGap * share;
        EXPECT_NEAR(left.x, gap, 0.5f) << "left in the lower-left corner";
        EXPECT_NEAR(left.y, gap, 0.5f);
        EXPECT_NEAR(w - (jump.x + jump.width), gap, 0.5f) << "jump in the lower-right corner";
        EXPECT_NEAR(jump.y, gap, 0.5f);
        EXPECT_LT(left.x + left.width, right.x) << "left and right apart";
        EXPECT_LT(right.x + right.width, jump.x) << "right and jump apart";
    }
    static Rect RectOf(const ActionButton& b) { return b.gameObject().GetComponent<engine::RectTransform>()->ScreenRect(); }
};

}  // namespace

TEST_P(ButtonCanvasFitShapes, TheHoldButtonsFitTheWindowAndFollowItsResize) {
    const WindowShape& s = GetParam();
    engine::Application::SetScreen(s.width, s.height, 160);
    GameController& g = Play(3);
    Wait(0.1f);
    {
        SCOPED_TRACE("opened on the shape");
        ExpectFitted(g);
    }
    // Resized to the shipped window and back: laid out anew in the first frame that sees each size.
    for (const WindowShape& to : {WindowShape{"shipped window", 540, 960}, s}) {
        SCOPED_TRACE(std::string("resized to ") + to.name);
        engine::Application::SetScreen(to.width, to.height, 160);
        runner.Step();
        ExpectFitted(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ButtonCanvasFitShapes,
                         testing::Values(WindowShape{"Window540x960", 540, 960}, WindowShape{"TallPhone540x1170", 540, 1170},
                                         WindowShape{"Phone1080x2400", 1080, 2400}, WindowShape{"Tablet768x1024", 768, 1024},
                                         WindowShape{"LandscapeWindow960x540", 960, 540},
                                         WindowShape{"WideWindow1920x1080", 1920, 1080}, WindowShape{"Narrow360x960", 360, 960}),
                         [](const testing::TestParamInfo<WindowShape>& i) { return std::string(i.param.name); });
