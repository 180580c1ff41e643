// The shipped cutout transition ("UI/CutoutMaskLoadingScene") at the game's 0.02 s step: when each
// operation completes, the order of its steps, overlapping transitions, scene loads behind the overlay,
// actions whose caller is gone, presses blocked while the overlay is up, and the stencil material.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "framework/ui/loading/cutout_mask_ui.h"
#include "ui_framework_fixture.h"

using GameEngine::Core::Loading::CallerAction;
using GameEngine::Core::Loading::CutoutMaskLoadingScene;
using GameEngine::Core::Loading::CutoutMaskUI;
using ui_framework_test::EndsAfter;

namespace {

class CutoutTransition : public ui_framework_test::UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        root = testing_support::InstantiateTemplate("UI/CutoutMaskLoadingScene");
        ASSERT_NE(root, nullptr);
        runner.Step();
        cutout = CutoutMaskLoadingScene::Instance();
        ASSERT_NE(cutout, nullptr);
        overlay = cutout->Overlay();
        ASSERT_NE(overlay, nullptr);
    }
    bool OverlayUp() const { return overlay->activeSelf(); }
    std::string State() const { return cutout->animator->currentState(); }

    engine::SceneObject* root = nullptr;
    CutoutMaskLoadingScene* cutout = nullptr;
    engine::SceneObject* overlay = nullptr;
};

}  // namespace

TEST_F(CutoutTransition, TheComponentPersistsOnTheParentAndTheOverlayStartsHidden) {
    EXPECT_EQ(&root->scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(&cutout->gameObject(), root);
    EXPECT_EQ(overlay->parent(), root) << "the animated overlay is a child, switched on and off alone";
    EXPECT_FALSE(OverlayUp());
}

// Closing: the action runs first, then the overlay hides only when forced; either way it all happens on
// the first frame one second of scaled time after the call.
TEST_F(CutoutTransition, ZoomInRunsTheActionThenHidesOnlyWhenForced) {
    for (const bool forceHide : {false, true}) {
        SCOPED_TRACE(forceHide ? "forceHide" : "no forceHide");
        std::vector<std::string> steps;
        const double start = Now();
        cutout->ZoomIn({30, 40}, [&] { steps.push_back(OverlayUp() ? "action, overlay up" : "action, overlay down"); },
                       forceHide);
        EXPECT_TRUE(OverlayUp());
        EXPECT_EQ(State(), "Load_1");
        EXPECT_EQ(overlay->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{30, 40}));
        EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !steps.empty(); }), 1.0));
        EXPECT_EQ(steps, std::vector<std::string>{"action, overlay up"});
        EXPECT_EQ(OverlayUp(), !forceHide);
        runner.Step(100);
        EXPECT_EQ(OverlayUp(), !forceHide) << "without forceHide the screen stays covered";
        overlay->SetActive(false);
    }
}

TEST_F(CutoutTransition, ZoomOutHidesFirstThenRunsTheAction) {
    std::vector<bool> upWhenRun;
    const double start = Now();
    cutout->ZoomOut([&] { upWhenRun.push_back(OverlayUp()); });
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(State(), "Load_2");
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !upWhenRun.empty(); }), 1.0));
    EXPECT_EQ(upWhenRun, std::vector<bool>{false});
}

TEST_F(CutoutTransition, ZoomInWorldPositionAlwaysCentresTheOverlay) {
    cutout->ZoomIn({30, 40});
    cutout->ZoomInWorldPosition({-8, 1.02f});
    EXPECT_EQ(overlay->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{0, 0}));
}

// A ZoomIn with no action and no forceHide leaves the screen covered; the next ZoomOut clears it one
// second later. A second ZoomOut half a second into the first: the first completion hides the overlay
// (cutting the second short), the second still runs its action at its own time. Hiding the overlay
// never stops a pending completion, because the component is not on the overlay.
TEST_F(CutoutTransition, OverlappingTransitionsEachCompleteOnTheirOwnTimer) {
    cutout->ZoomIn({0, 0});
    runner.Step(100);
    ASSERT_TRUE(OverlayUp());
    std::vector<std::string> steps;
    const double start = Now();
    cutout->ZoomOut([&] { steps.push_back("first"); });
    runner.Step(25);
    cutout->ZoomOut([&] { steps.push_back(OverlayUp() ? "second, overlay up" : "second, overlay down"); });
    const double second = Now();
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !steps.empty(); }), 1.0));
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(EndsAfter(ElapsedUntil(second, [&] { return steps.size() == 2; }), 1.0));
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second, overlay down"}));
}

TEST_F(CutoutTransition, NothingCompletesWhileTheTimeScaleIsZero) {
    int runs = 0;
    cutout->ZoomOut([&] { ++runs; });
    engine::Time::SetTimeScale(0);
    runner.Step(200);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(OverlayUp());
    engine::Time::SetTimeScale(1);
    runner.Step(51);
    EXPECT_EQ(runs, 1);
}

// The load callback runs in the frame the load is requested, while the old scene's objects are all
// still there; the overlay stays up, covering, across the load; the new scene comes in the next frame.
TEST_F(CutoutTransition, LoadingSceneCallsBackBeforeTheOldSceneGoes) {
    engine::SceneManager::Register("Old", [](engine::Scene&) { engine::CreateObject("old thing"); });
    engine::SceneManager::Register("New", [](engine::Scene&) { engine::CreateObject("new thing"); });
    ASSERT_TRUE(runner.StartScene("Old"));
    std::vector<std::string> seen;
    const double start = Now();
    cutout->LoadingScene("New", [&] {
        seen.push_back(engine::SceneManager::ActiveScene().name());
        seen.push_back(engine::SceneManager::ActiveScene().Find("old thing") ? "old thing there" : "old thing gone");
    });
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !seen.empty(); }), 1.0));
    EXPECT_EQ(seen, (std::vector<std::string>{"Old", "old thing there"}));
    runner.Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "New");
    EXPECT_EQ(CutoutMaskLoadingScene::Instance(), cutout);
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(State(), "Load_1");
}

TEST_F(CutoutTransition, LoadingSceneAtEntrySceneOpensHidesThenLoads) {
    engine::SceneManager::Register("Lobby", [](engine::Scene&) {});
    std::vector<std::string> seen;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene& s) {
        seen.push_back(s.name() + (OverlayUp() ? ", overlay up" : ", overlay down"));
    });
    const double start = Now();
    cutout->LoadingSceneAtEntryScene("Lobby");
    EXPECT_EQ(State(), "Load_2");
    // The load request comes with the completion; it is applied at the start of the next frame.
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !seen.empty(); }), 1.02));
    EXPECT_EQ(seen, std::vector<std::string>{"Lobby, overlay down"});
}

// The home button during the finish pause: the level's controller is gone when the death transition's
// action falls due, so the action is dropped; the transition's own steps keep their timing.
TEST_F(CutoutTransition, AnActionWhoseCallerIsGoneIsDropped) {
    struct Caller : engine::Component {};
    auto* caller = engine::CreateObject("GameController")->AddComponent<Caller>();
    int runs = 0, unbound = 0;
    cutout->ZoomIn({0, 0}, CallerAction(*caller, [&] { ++runs; }), true);
    cutout->ZoomOut([&] { ++unbound; });
    runner.Step(10);
    engine::Destroy(&caller->gameObject());
    runner.Step(45);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(unbound, 1) << "an action without a caller always runs";
    EXPECT_FALSE(OverlayUp()) << "the forced hide still happened";
}

// While the overlay is up it takes every press, hole or not: a button beneath cannot be pressed
// (twice, or at all) during a transition; once the overlay is gone it can.
TEST_F(CutoutTransition, TheOverlayBlocksPressesWhileItIsUp) {
    auto* canvas = engine::CreateObject("HUD")->AddComponent<engine::Canvas>();
    engine::SceneObject* b = engine::CreateObject("btn_home", &canvas->gameObject());
    auto* rt = b->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {200, 200};
    b->AddComponent<engine::Image>();
    int clicks = 0;
    b->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
    runner.Step();

    cutout->ZoomOut();
    for (int frame = 0; frame < 50; frame += 10) {
        runner.Tap(*b, 0);
        runner.Step(10);
    }
    EXPECT_EQ(clicks, 0) << "the hole is open at the centre by now, and the press is still taken";
    runner.Step(5);
    ASSERT_FALSE(OverlayUp());
    runner.Tap(*b, 0);
    runner.Step();
    EXPECT_EQ(clicks, 1);
}

// The cover draws outside the circle: its material says "greater" (5) against reference 1. One copy is
// made and refreshed in place, so a transition allocates nothing; the shared base is never changed.
TEST_F(CutoutTransition, TheCoverDrawsWithOneMaterialCopyComparingGreater) {
    cutout->ZoomIn({0, 0});
    runner.Step(10);
    auto* cover = overlay->GetComponentInChildren<CutoutMaskUI>();
    ASSERT_NE(cover, nullptr);
    const engine::Material* first = &cover->RenderMaterial(engine::StencilRole::Masked);
    EXPECT_EQ(first->GetInt("_StencilComp"), 5);
    EXPECT_EQ(first->GetInt("_Stencil"), 1);
    EXPECT_EQ(first->Stencil().compare, engine::StencilCompare::Greater);
    cover->SetMaterialDirty();
    EXPECT_EQ(&cover->RenderMaterial(engine::StencilRole::Masked), first) << "the same copy, refreshed";
    EXPECT_FALSE(engine::Material::Default()->HasProperty("_StencilComp"));
}

TEST_F(CutoutTransition, InstanceIsClearedWhenTheOverlayIsDestroyed) {
    engine::Destroy(root);
    runner.Step();
    EXPECT_EQ(CutoutMaskLoadingScene::Instance(), nullptr);
}
