// Screen adaptation: which reference screen each component picks for a screen's shape (nearest aspect;
// canvas ties to the earlier entry, position and scale ties to the later and nothing beyond 1.0), when
// each acts, and the screens and tables that leave things as the content set them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/core_scaler/canvas_controller.h"
#include "framework/ui/core_scaler/position_controller.h"
#include "framework/ui/core_scaler/safe_area_handler.h"
#include "framework/ui/core_scaler/scale_controller.h"
#include "app/game_setup.h"
#include "engine/headless/headless_runner.h"

using namespace GameEngine::Core::CoreScaler;
using engine::Vec2;
using engine::Vec3;

namespace {

// The default tables' positions are all (0, 0); these give every entry its own.
const std::vector<PositionController::Config> kPositions{{{1080, 1920}, {1, 1}}, {{1080, 2400}, {2, 2}}, {{2048, 2732}, {3, 3}}};

}  // namespace

TEST(ScreenAdaptationRules, EachScreenShapePicksItsReferenceScreen) {
    struct Case {
        const char* what;
        int width, height;
        float blend;     // default canvas table, content blend 0.25
        Vec2 position;   // kPositions, content position (9, 9)
        Vec3 scale;      // default scale table
    };
    const Case cases[] = {
        {"1080 × 2340 phone: nearest 1440 × 2960 and 1080 × 2400", 1080, 2340, 0.0f, {2, 2}, {1, 1, 1}},
        {"2048 × 2732 tablet", 2048, 2732, 0.0f, {3, 3}, {0.9f, 0.9f, 1}},
        {"1080 × 1920 phone", 1080, 1920, 0.0f, {1, 1}, {1, 1, 1}},
        {"4:3 tablet, portrait", 1536, 2048, 0.0f, {3, 3}, {0.9f, 0.9f, 1}},
        {"landscape 2:1: every position entry farther than 1.0", 2000, 1000, 1.0f, {9, 9}, {1, 1, 1}},
        {"landscape 16:9 window", 1280, 720, 1.0f, {9, 9}, {1, 1, 1}},
        {"no height: nothing adapts", 1080, 0, 0.25f, {9, 9}, {1, 1, 1}},
        {"no width: nothing adapts", 0, 1920, 0.25f, {9, 9}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::HeadlessRunner runner;
        GameSetup::Prepare();
        engine::Application::SetScreen(c.width, c.height, 160);
        engine::SceneObject* canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.25f;
        canvas->AddComponent<CanvasController>();
        engine::SceneObject* element = engine::CreateObject("element", canvas);
        auto* rect = element->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {9, 9};
        element->AddComponent<PositionController>()->configs = kPositions;
        auto* scale = element->AddComponent<ScaleController>();
        runner.Step();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.blend);
        EXPECT_EQ(rect->anchoredPosition, c.position);
        EXPECT_EQ(element->transform().localScale(), c.scale);
        EXPECT_EQ(scale->GetScale(), c.scale);
    }
}

// Equal aspects (1080 × 1920 and 720 × 1280): position and scale take the later entry, the canvas the
// earlier one. An empty canvas table leaves the content's blend.
TEST(ScreenAdaptationRules, TiesAndEmptyTables) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    engine::Application::SetScreen(1080, 1920, 160);
    struct Made {
        engine::CanvasScaler* scaler;
        engine::RectTransform* rect;
        ScaleController* scale;
    };
    auto make = [](std::vector<Vec3> canvasTable) {
        engine::SceneObject* canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.25f;
        engine::AwakeBatch fieldsFirst;
        canvas->AddComponent<CanvasController>()->configs = std::move(canvasTable);
        engine::SceneObject* element = engine::CreateObject("element", canvas);
        auto* rect = element->AddComponent<engine::RectTransform>();
        element->AddComponent<PositionController>()->configs = {{{1080, 1920}, {1, 1}}, {{720, 1280}, {2, 2}}};
        auto* scale = element->AddComponent<ScaleController>();
        scale->configs = {{{1080, 1920}, {0.5f, 0.5f}}, {{720, 1280}, {0.7f, 0.7f}}};
        return Made{scaler, rect, scale};
    };
    const Made tie = make({{1080, 1920, 0.6f}, {720, 1280, 0.8f}});
    const Made empty = make({});
    runner.Step();
    EXPECT_FLOAT_EQ(tie.scaler->matchWidthOrHeight, 0.6f);
    EXPECT_EQ(tie.rect->anchoredPosition, (Vec2{2, 2}));
    EXPECT_EQ(tie.scale->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_FLOAT_EQ(empty.scaler->matchWidthOrHeight, 0.25f);
}

// The canvas and the scale act when created, the position when it starts (so a position set in
// between is replaced); none of them follows a later change of the screen. An element without a
// RectTransform gets a local position.
TEST(ScreenAdaptationRules, EachActsOnceAtItsOwnMoment) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    engine::Application::SetScreen(2048, 2732, 160);
    engine::SceneObject* element = engine::CreateObject("element");
    element->AddComponent<PositionController>()->configs = kPositions;
    auto* scale = element->AddComponent<ScaleController>();
    EXPECT_EQ(element->transform().localScale(), (Vec3{0.9f, 0.9f, 1})) << "at creation";
    EXPECT_EQ(element->transform().localPosition(), (Vec3{0, 0, 0})) << "not before Start";
    runner.Step();
    EXPECT_EQ(element->transform().localPosition(), (Vec3{3, 3, 0}));
    engine::Application::SetScreen(1080, 1920, 160);
    runner.Step(5);
    EXPECT_EQ(element->transform().localPosition(), (Vec3{3, 3, 0}));
    EXPECT_EQ(element->transform().localScale(), (Vec3{0.9f, 0.9f, 1}));
    EXPECT_EQ(scale->GetScale(), (Vec3{1, 1, 1})) << "GetScale reads the screen now";
}

TEST(ScreenAdaptationRules, TheSafeAreaHandlerRemembersItsPanelAndChangesNothing) {
    engine::HeadlessRunner runner;
    engine::SceneObject* panel = engine::CreateObject("panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.1f, 0.1f};
    auto* handler = panel->AddComponent<SafeAreaHandler>();
    runner.Step();
    EXPECT_EQ(handler->panelRectTransform.Get(), rect);
    handler->ApplySafeArea();
    EXPECT_EQ(rect->anchorMin, (Vec2{0.1f, 0.1f}));
}
