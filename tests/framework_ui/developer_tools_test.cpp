// The developer tools: the tap rule (first touch, first frame, a collider under it), world units to
// screen pixels (192 per unit for a size-5 camera on a 1920-pixel screen), the clipped crop and the
// end-of-frame capture, the scroll-focus formulas and the eased scroll in unscaled time, and the debug
// line sequences of the gizmo shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/extension/gizmos_extensions.h"
#include "framework/ui/guis/screenshot_capture.h"
#include "framework/ui/guis/scroll_view_focus_functions.h"
#include "framework/ui/guis/tap.h"
#include "ui_framework_fixture.h"

using namespace GameEngine::Core::GUIs;
using GameEngine::Core::Extension::GizmosExtensions;
using engine::Vec2;
using engine::Vec3;

namespace {

// Shared base of the tests here. The fixture supplies `runner`, and a pointer change or a new
// component is followed by a Step before its effect is checked.
class DeveloperTools : public ui_framework_test::UiFrameworkFixture {
protected:
    // The camera's x and y stay 0, so world (0, 0) falls on the middle of the screen; on 1080 ×
    // 1920 that is pixel (540, 960), the origin the pixel rectangles below count from. It is set
    // back on z so that the objects at z = 0 lie before it. Tests that change the view keep the
    // returned pointer.
    engine::Camera* MakeCamera(float orthographicSize) {
        engine::SceneObject* o = engine::CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({0, 0, -10});
        auto* c = o->AddComponent<engine::Camera>();
        c->orthographicSize = orthographicSize;
        return c;
    }
};

}  // namespace

// ------------------------------------------------------------------------------------------- Tap

TEST_F(DeveloperTools, ATapReportsTheColliderUnderANewFirstTouchOnce) {
    MakeCamera(5);
    engine::SceneObject* box = engine::CreateObject("crate");
    box->transform().SetPosition({1, 1, 0});
    box->AddComponent<engine::BoxCollider>();
    auto* tap = engine::CreateObject("Tap")->AddComponent<Tap>();
    std::vector<std::pair<engine::SceneObject*, Vec2>> taps;
    tap->OnTap.Add([&](engine::SceneObject* o, Vec2 p) { taps.push_back({o, p}); });
    runner.Step();
    ASSERT_EQ(Tap::Instance(), tap);
    // The point is inside the crate but off its centre (1, 1), so the check on the reported
    // position tells the touched world point from the object's own position.
    const Vec2 onBox = engine::Camera::main()->WorldToScreen({1.2f, 0.8f});
    const Vec2 empty = engine::Camera::main()->WorldToScreen({-3, -3});

    runner.PointerDown(0, empty);
    runner.Step();
    // The missed touch has to be up before the next press, or the press on the crate would be a
    // second touch and not be looked at.
    runner.PointerUp(0, empty);
    runner.Step();
    EXPECT_TRUE(taps.empty()) << "no collider there";

    runner.PointerDown(0, onBox);
    runner.Step(5);  // held: only its first frame counts
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, box);
    EXPECT_NEAR(taps[0].second.x, 1.2f, 1e-3f);
    EXPECT_NEAR(taps[0].second.y, 0.8f, 1e-3f);
    // Pointer 0 is still down from the press above, so this press on the same crate must add
    // nothing.
    runner.PointerDown(1, onBox);  // a second touch while the first is held
    runner.Step();
    EXPECT_EQ(taps.size(), 1u) << "only the first touch is looked at";
    runner.PointerUp(0, onBox);
    runner.PointerUp(1, onBox);
    runner.Step();
    // A fresh pointer id with no other touch down counts again: being first depends on what is
    // held at that moment, not on the id being 0.
    runner.PointerDown(2, onBox);
    runner.Step();
    EXPECT_EQ(taps.size(), 2u);
}

// A touch released while the component was disabled is not left standing as the first touch.
TEST_F(DeveloperTools, ATouchReleasedWhileTapIsDisabledDoesNotBlockLaterTaps) {
    MakeCamera(5);
    engine::SceneObject* box = engine::CreateObject("crate");
    box->AddComponent<engine::BoxCollider>();
    auto* tap = engine::CreateObject("Tap")->AddComponent<Tap>();
    int taps = 0;
    tap->OnTap.Add([&](engine::SceneObject*, Vec2) { ++taps; });
    runner.Step();
    const Vec2 onBox = engine::Camera::main()->WorldToScreen({0, 0});

    runner.PointerDown(0, onBox);
    runner.Step();
    ASSERT_EQ(taps, 1);
    // Disabling comes before the release, so pointer 0 goes up in a frame in which the component
    // is off.
    tap->SetEnabled(false);
    runner.PointerUp(0, onBox);
    runner.Step();
    // One enabled frame passes with no touch down before pointer 1 presses. If pointer 0 were
    // still remembered as held, pointer 1 would rank second and the count would stay at 1.
    tap->SetEnabled(true);
    runner.Step();
    runner.PointerDown(1, onBox);
    runner.Step();
    EXPECT_EQ(taps, 2) << "the later touch is the first one down";
}

// ------------------------------------------------------------------------------ ScreenshotCapture

TEST_F(DeveloperTools, WorldUnitsBecomeScreenPixelsThroughTheCamera) {
    engine::Application::SetScreen(1080, 1920, 160);
    MakeCamera(5);
    auto* capture = engine::CreateObject("ScreenshotCapture")->AddComponent<ScreenshotCapture>();
    runner.Step();
    // A camera of size 5 shows 10 units of height, and 1920 ÷ 10 = 192.
    EXPECT_EQ(capture->pixelEachCell, 192.0f);
    // `size` and `position` are in world units, with `position` the centre of the area; `rect` is
    // in pixels, with x and y its lower-left corner.
    struct Case {
        Vec2 size, position;
        engine::Rect rect;
    };
    // Each corner is the screen's middle plus 192 × position, less half the pixel size. Second
    // row: x = 540 + 192 − 192 = 540 and y = 960 − 384 − 96 = 480. The third row ends at 1440 +
    // 576 = 2016, above the 1920-pixel screen: the conversion does not clip, which is left to
    // Crop.
    const Case cases[] = {
        {{1, 1}, {0, 0}, {444, 864, 192, 192}},
        {{2, 1}, {1, -2}, {540, 480, 384, 192}},
        {{0.5f, 3}, {-2, 4}, {108, 1440, 96, 576}},
    };
    for (const Case& c : cases) {
        capture->size = c.size;
        capture->position = c.position;
        EXPECT_EQ(capture->ConvertToPixelRect(), c.rect);
    }
}

// Pixel (j, i) of the crop is pixel (x + j, y + i) of the source, coordinates truncated; the part of
// the rectangle off the source is left out; a negative size gives an empty texture.
TEST(ScreenshotCrop, CopiesTheRectangleClippedToTheSource) {
    // Each pixel's red and green hold its own column and row, (3, 2) being (0.3, 0.2), so a crop
    // shifted by even one pixel fails the comparison.
    engine::Texture2D source(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) source.SetPixel(x, y, {x / 10.0f, y / 10.0f, 0, 1});
    // `firstX` and `firstY` name the source pixel expected at (0, 0) of the crop.
    struct Case {
        engine::Rect rect;
        int width, height, firstX, firstY;
    };
    // Position and size are truncated separately: in the second row 2.7 and 3.9 become 2 and 3,
    // whereas truncating the right edge, 6.6, would give a width of 4. Clipping on the low side
    // shortens the crop as well as moving its start: from −2 with width 4 only columns 0 and 1
    // remain.
    const Case cases[] = {
        {{2, 1, 3, 4}, 3, 4, 2, 1},
        {{2.7f, 1.2f, 3.9f, 2.5f}, 3, 2, 2, 1},   // truncated to whole pixels
        {{6, 4, 5, 5}, 2, 2, 6, 4},                // runs off the top-right corner: clipped
        {{-2, -1, 4, 3}, 2, 2, 0, 0},              // starts left of and below the source
        {{20, 20, 4, 4}, 0, 0, 0, 0},              // wholly off the source
        {{2, 2, -3, 2}, 0, 0, 0, 0},               // negative size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << ", " << c.rect.height);
        const auto crop = ScreenshotCapture::Crop(source, c.rect);
        // Fatal checks, because the loop below takes its bounds from the crop; a wrong size would
        // send the source reads to pixels the case never meant. For the two empty rows the loop
        // does nothing and the size is the whole test.
        ASSERT_EQ(crop->width, c.width);
        ASSERT_EQ(crop->height, c.height);
        for (int i = 0; i < crop->height; ++i)
            for (int j = 0; j < crop->width; ++j)
                EXPECT_EQ(crop->GetPixel(j, i), source.GetPixel(c.firstX + j, c.firstY + i));
    }
}

// Headless, the screen is a blank picture of its size; the crop arrives after the frame's drawing. A
// camera of orthographic size 0 shows no height: nothing is captured and the callback gets none.
TEST_F(DeveloperTools, ShootCallsBackAtTheEndOfTheFrame) {
    engine::Application::SetScreen(1080, 1920, 160);
    engine::Camera* camera = MakeCamera(5);
    auto* capture = engine::CreateObject("ScreenshotCapture")->AddComponent<ScreenshotCapture>();
    runner.Step();
    std::vector<std::shared_ptr<engine::Texture2D>> shots;
    // Shoot only asks for the picture; the callback runs during the next Step. `shots` is captured
    // by reference and so has to outlive that frame.
    capture->Shoot([&](std::shared_ptr<engine::Texture2D> t) { shots.push_back(t); });
    EXPECT_TRUE(shots.empty()) << "not before the frame is drawn";
    runner.Step();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_NE(shots[0], nullptr);
    // `size` was left at its default, which comes out as one unit each way at 192 pixels a unit.
    EXPECT_EQ(shots[0]->width, 192);
    EXPECT_EQ(shots[0]->height, 192);
    // The component and the callback share one texture, not two copies.
    EXPECT_EQ(capture->texture2D, shots[0]);

    // The size is zeroed before `flat` is created, so its very first frame already meets a camera
    // without height.
    camera->orthographicSize = 0;
    auto* flat = engine::CreateObject("flat")->AddComponent<ScreenshotCapture>();
    runner.Step();
    flat->Shoot([&](std::shared_ptr<engine::Texture2D> t) { shots.push_back(t); });
    runner.Step();
    // The callback still runs once when nothing can be captured, so a caller waiting for it is
    // answered, with a null texture it has to check for.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1], nullptr);
}

// ------------------------------------------------------------------------ ScrollViewFocusFunctions

namespace {

// A 200 × 100 viewport holding 1000 × 400 content at its lower-left corner, in a canvas of one pixel
// per unit.
struct ScrollRig {
    // Plain pointers into the scene: the rig has no destructor and owns none of these objects.
    engine::ScrollView* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* item = nullptr;

    ScrollRig() {
        engine::SceneObject* canvas = engine::CreateObject("canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* viewport = engine::CreateObject("viewport", canvas);
        auto* vr = viewport->AddComponent<engine::RectTransform>();
        // With both anchors in one point, `sizeDelta` is the size itself. The zero pivot used on
        // all three rectangles makes positions count from the lower-left corner, which the
        // formulas checked below assume.
        vr->anchorMin = vr->anchorMax = vr->pivot = {0, 0};
        vr->anchoredPosition = {50, 50};
        vr->sizeDelta = {200, 100};
        view = viewport->AddComponent<engine::ScrollView>();
        engine::SceneObject* c = engine::CreateObject("content", viewport);
        content = c->AddComponent<engine::RectTransform>();
        content->anchorMin = content->anchorMax = content->pivot = {0, 0};
        content->sizeDelta = {1000, 400};
        c->AddComponent<engine::Image>();
        view->content = content;
        engine::SceneObject* i = engine::CreateObject("item", c);
        item = i->AddComponent<engine::RectTransform>();
        item->anchorMin = item->anchorMax = item->pivot = {0, 0};
        item->anchoredPosition = {560, 260};
        item->sizeDelta = {80, 80};  // centre (600, 300)
    }
};

}  // namespace

TEST_F(DeveloperTools, FocusFormulasCentreAPointOrAnItemPerAxis) {
    ScrollRig rig;
    struct Case {
        const char* what;
        bool horizontal, vertical;
        Vec3 contentScale;
        Vec2 point;
        Vec2 expected;
    };
    // x = (point.x × scale − 100) ÷ (1000 × scale − 200); y = (point.y × scale − 50) ÷ (400 × scale − 100).
    const Case cases[] = {
        {"middle", true, true, {1, 1, 1}, {500, 200}, {0.5f, 0.5f}},
        {"clamped at both ends", true, true, {1, 1, 1}, {20, 1000}, {0, 1}},
        {"scaled content", true, true, {2, 2, 1}, {500, 200}, {0.9f / 1.8f, 0.35f / 0.7f}},
        {"a switched-off axis keeps its value", false, true, {1, 1, 1}, {900, 300}, {0, 250.0f / 300}},
        {"content that fits keeps its value", true, true, {0.1f, 0.2f, 1}, {900, 300}, {0, 0}},
    };
    // Working out a position does not scroll the view, so it stays at (0, 0) through all the
    // cases; that is the 0 expected wherever an axis keeps its value. In the clamped row x is (20
    // − 100) ÷ 800 = −0.1, raised to 0, and y is (1000 − 50) ÷ 300, about 3.2, cut to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.view->horizontal = c.horizontal;
        rig.view->vertical = c.vertical;
        rig.content->transform().SetLocalScale(c.contentScale);
        const Vec2 got = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*rig.view, c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
    // The last case left the content scaled to 0.1 by 0.2, small enough to fit the viewport;
    // without this reset the item below would not move the view at all.
    rig.view->horizontal = rig.view->vertical = true;
    rig.content->transform().SetLocalScale({1, 1, 1});
    const Vec2 onItem = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*rig.view, *rig.item);
    EXPECT_NEAR(onItem.x, 500.0f / 800, 1e-5f) << "the item's centre, (600, 300)";
    EXPECT_NEAR(onItem.y, 250.0f / 300, 1e-5f);
    // Unlike the calculation above, this call moves the view: x = (600 − 100) ÷ 800 = 0.625.
    ScrollViewFocusFunctions::FocusOnItem(*rig.view, *rig.item);
    EXPECT_NEAR(rig.view->normalizedPosition().x, 0.625f, 1e-4f);
    EXPECT_NEAR(rig.view->normalizedPosition().y, 250.0f / 300, 1e-4f);
}

// Quadratic ease-out from the start position, in unscaled time: speed 2 ends at 0.5 s even with the
// game paused. A speed of 0 or less jumps to the target.
TEST_F(DeveloperTools, TheEasedScrollReachesItsTargetInUnscaledTime) {
    ScrollRig rig;
    // An empty component, there only to have something to start routines on.
    struct Owner : engine::Component {};
    auto* owner = engine::CreateObject("owner")->AddComponent<Owner>();
    engine::Time::SetTimeScale(0);
    owner->StartRoutine(ScrollViewFocusFunctions::LerpToScrollPositionRoutine(*rig.view, {1, 1}, 2));
    std::vector<float> xs;
    // The scroll needs 25 frames of 0.02 s; the loop runs 30, so the end value is reached inside
    // it. After 12 frames t = 12 × 0.04 = 0.48 and x = 1 − 0.52² = 0.7296.
    for (int i = 0; i < 30; ++i) {
        runner.Step();
        xs.push_back(rig.view->normalizedPosition().x);
    }
    EXPECT_NEAR(xs[0], 1 - (1 - 0.04f) * (1 - 0.04f), 1e-4f) << "t = 2 × 0.02 after the first frame";
    EXPECT_NEAR(xs[11], 1 - (1 - 0.48f) * (1 - 0.48f), 1e-4f);
    EXPECT_LT(xs[23], 1.0f);
    EXPECT_NEAR(xs[24], 1.0f, 1e-6f) << "t reaches 1 after 0.5 s";
    for (const float speed : {0.0f, -3.0f}) {
        // Point (100, 50) is the viewport's own half size, so its target is (0, 0). No Step
        // follows: the jump has to happen inside StartRoutine.
        owner->StartRoutine(ScrollViewFocusFunctions::FocusAtPointRoutine(*rig.view, {100, 50}, speed));
        EXPECT_EQ(rig.view->normalizedPosition(), (Vec2{0, 0})) << "at once";
        // Moves the view away again so that the second speed also has a jump to show; the first
        // one starts from (1, 1), where the eased scroll ended.
        rig.view->SetNormalizedPosition({1, 1});
    }
}

// ---------------------------------------------------------------------------------- Gizmos

namespace {
// Takes the lines drawn since the last call and empties the list, so each shape is checked on its
// own. The copy has to come before the clearing.
std::vector<std::pair<Vec3, Vec3>> Segments() {
    std::vector<std::pair<Vec3, Vec3>> out;
    for (const engine::DebugLine& l : engine::Debug::Lines()) out.push_back({l.start, l.end});
    engine::Debug::ClearLines();
    return out;
}
// `points` is the path the lines should follow, so n points stand for n − 1 lines and a closed
// shape repeats its first point at the end. It needs at least one point, as the subtraction is
// unsigned. The fatal check keeps the indexing in range but leaves only this helper; the calling
// test goes on.
void ExpectSegments(const std::vector<std::pair<Vec3, Vec3>>& got, const std::vector<Vec3>& points) {
    ASSERT_EQ(got.size(), points.size() - 1);
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Both ends are compared in order, so a line drawn backwards fails too.
        for (const auto& [a, b] : {std::pair{got[i].first, points[i]}, std::pair{got[i].second, points[i + 1]}}) {
            EXPECT_NEAR(a.x, b.x, 1e-4f) << "line " << i;
            EXPECT_NEAR(a.y, b.y, 1e-4f) << "line " << i;
            EXPECT_NEAR(a.z, b.z, 1e-4f) << "line " << i;
        }
    }
}
}  // namespace

TEST_F(DeveloperTools, GizmoShapesDrawTheirLineSequences) {
    const engine::Color red{1, 0, 0, 1};
    // The rectangle's x and y are taken as its centre and its y is laid along z: x runs 4 ± 1 and
    // z runs 2 ± 3, at height 0.
    GizmosExtensions::DrawRect({4, 2, 2, 6}, red, 1.5f);
    ExpectSegments(Segments(), {{3, 0, 5}, {5, 0, 5}, {5, 0, -1}, {3, 0, -1}, {3, 0, 5}});

    // The size's y, 99, plays no part: the shape lies flat at the centre's height, 7.
    GizmosExtensions::DrawRectangle({1, 7, 1}, {2, 99, 4}, engine::Quaternion::Identity(), red, 1);
    ExpectSegments(Segments(), {{0, 7, -1}, {2, 7, -1}, {2, 7, 3}, {0, 7, 3}, {0, 7, -1}});
    // The quarter turn about y takes (x, z) to (z, −x), so the first corner (−1, −2) lands on (−2,
    // 1).
    GizmosExtensions::DrawRectangle({0, 0, 0}, {2, 0, 4}, engine::Quaternion::AngleAxis(90, {0, 1, 0}), red, 1);
    ExpectSegments(Segments(), {{-2, 0, 1}, {-2, 0, -1}, {2, 0, -1}, {2, 0, 1}, {-2, 0, 1}});

    // The circle is drawn 0.1 above its centre, hence 2.1, starting on +x and turning towards +z.
    GizmosExtensions::DrawWireCircle({1, 2, 3}, 2, red, 1, 4);
    ExpectSegments(Segments(), {{3, 2.1f, 3}, {1, 2.1f, 5}, {-1, 2.1f, 3}, {1, 2.1f, 1}, {3, 2.1f, 3}});

    // The arc measures its angles differently from the circle: 0 degrees is +z and 90 is +x, and
    // it is not raised. Its middle point, at 45 degrees, is 2 × √0.5 ≈ 1.414 on both axes.
    GizmosExtensions::DrawWireArc({0, 0, 0}, 2, 0, 90, red, 1, 2);
    const float h = 2 * std::sqrt(0.5f);
    ExpectSegments(Segments(), {{0, 0, 2}, {h, 0, h}, {2, 0, 0}});

    // A segment count of 0 or less draws nothing. The Segments call above emptied the list, so
    // anything found in it would come from these calls.
    for (const int segments : {0, -4}) {
        GizmosExtensions::DrawWireCircle({0, 0, 0}, 1, red, 1, segments);
        GizmosExtensions::DrawWireArc({0, 0, 0}, 1, 0, 90, red, 1, segments);
    }
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(DeveloperTools, DebugLinesLastTheirDuration) {
    engine::Debug::DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0.1f);
    engine::Debug::DrawLine({0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1}, 0);
    runner.Step();
    EXPECT_EQ(engine::Debug::Lines().size(), 1u) << "a line of duration 0 lasts its frame";
    // Six frames of 0.02 s make 0.12 s in all, past the first line's 0.1 s.
    runner.Step(5);
    EXPECT_TRUE(engine::Debug::Lines().empty());
}
