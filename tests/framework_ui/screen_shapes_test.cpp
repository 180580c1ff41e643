// The shipped control buttons ("UI/ControlButtons": canvas, position and scale tables) over the
// combined test level, drawn by the desktop renderer on three screen shapes: a tall phone, a 4:3
// tablet held upright and a landscape desktop window. In each, the character and the three buttons are
// on screen, none overlaps another, and the buttons' faces are drawn where their rectangles say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/art/sprite_catalog.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/core/level.h"
#include "tests/desktop/offscreen_session.h"
#include "tests/desktop/pixel_probe.h"
#include "tests/support/content_setup.h"

using testing_support::PixelAt;

namespace {

// A shape gives the window size for one run: the level and the button template are instantiated in
// a desktop session, a camera follows the character for thirty frames, and the last frame is
// captured. The image shows whether the button faces are drawn, while the buttons' rectangles and
// the camera's projection of the character feed the two geometry helpers. All of these must be in
// the same screen pixels, with the shape's size as the bounds.
struct Shape {
    const char* name;
    int width, height;
};

// Edges count as inside: on a width of 540, a rectangle with x 440 and width 100 still fits.
bool Inside(const engine::Rect& r, int w, int h) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h; }
// The comparisons are strict, so rectangles that merely share an edge, such as x 0 to 100 and x
// 100 to 200, do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(ScreenShapes, TheCharacterAndTheThreeButtonsStayVisibleAndApart) {
    const Shape shape = GetParam();
    engine::desktop::DesktopSession session;
    auto options = testing_support::OffscreenOptions();
    options.window.width = shape.width;
    options.window.height = shape.height;
    ASSERT_TRUE(session.Open(options)) << session.error();
    GameSetup::Prepare();
    engine::art::UseArtLibrary(session.art());
    engine::SceneObject* level = testing_support::InstantiateTemplate("TestLevel/Combined");
    ASSERT_NE(level, nullptr);
    const engine::SceneObject& character = level->GetComponent<Level>()->Input()->gameObject();
    engine::SceneObject* cam = engine::CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    engine::SceneObject* hud = testing_support::InstantiateTemplate("UI/ControlButtons");
    ASSERT_NE(hud, nullptr);
    // The camera is placed from the character's position before the step, so it can trail by one
    // step's movement. Thirty steps of 0.02 s make 0.6 s of play.
    for (int i = 0; i < 30; ++i) {
        const engine::Vec3 p = character.transform().position();
        cam->transform().SetPosition({p.x, p.y + 2, -10});
        session.Frame(0.02f);
    }
    engine::art::Image img;
    session.Capture(img);
    ASSERT_EQ(img.width, shape.width);
    // Written before the button checks, so a shape that fails them still leaves its picture to
    // look at.
    engine::desktop::WritePng(
        (std::filesystem::temp_directory_path() / (std::string("gremble_screen_") + shape.name + ".png")).string(), img);

    std::vector<engine::Rect> rects;
    for (const char* name : {"btn_left", "btn_right", "btn_jump"}) {
        const engine::SceneObject* b = hud->Find(name);
        ASSERT_NE(b, nullptr) << name;
        rects.push_back(b->GetComponent<engine::RectTransform>()->ScreenRect());
        const engine::Rect& r = rects.back();
        // Left of the arrow, mid-height: the button's light face.
        const engine::Color face = PixelAt(img, int(r.x + r.width * 0.2f), int(r.y + r.height * 0.5f));
        // The darkest channel must pass, so a bright but coloured pixel fails: (1, 1, 0.2) counts
        // as 0.2.
        EXPECT_GT(std::min({face.r, face.g, face.b}), 0.7f) << name << " is drawn";
    }
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 p = character.transform().position();
    // The character is taken as a box one unit wide and high around its position. The width and
    // height come out positive because screen y is expected to grow upwards, as world y does.
    const engine::Vec2 lo = camera->WorldToScreen({p.x - 0.5f, p.y - 0.5f});
    const engine::Vec2 hi = camera->WorldToScreen({p.x + 0.5f, p.y + 0.5f});
    rects.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    // The order must match the pushes into rects: three buttons, then the character at index 3.
    const char* names[] = {"btn_left", "btn_right", "btn_jump", "the character"};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Inside(rects[i], shape.width, shape.height)) << names[i] << " is on screen";
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " and " << names[j];
    }
}

// The shape's name becomes the test's suffix, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"tall_phone", 540, 1170}, Shape{"tablet_4_3", 768, 1024},
                                           Shape{"landscape_window", 960, 540}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
