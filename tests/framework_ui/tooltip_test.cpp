// The shipped tooltip host ("UI/TooltipManager") at the game's 0.02 s step: a copy per message under
// the template's parent, its 2.7 s life, the one-per-second limit (strictly greater drops), a dead
// template, the 2.0 s camera check, and the entry point without a host.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/network/game_utils_network.h"
#include "framework/ui/tooltips/game_utils_tooltip.h"
#include "framework/ui/tooltips/tooltip_manager.h"
#include "ui_framework_fixture.h"

using GameEngine::Core::Tooltips::Tooltip;
using GameEngine::Core::Tooltips::TooltipManager;
using ui_framework_test::EndsAfter;

namespace {

class Tooltips : public ui_framework_test::UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        root = testing_support::InstantiateTemplate("UI/TooltipManager");
        ASSERT_NE(root, nullptr);
        runner.Step();
        manager = TooltipManager::Instance();
        ASSERT_NE(manager, nullptr);
        templ = manager->tooltip.Get();
        ASSERT_NE(templ, nullptr);
    }
    // The live copies, in creation order.
    std::vector<Tooltip*> Copies() const {
        std::vector<Tooltip*> all, copies;
        root->GetComponentsInChildren(all, true);
        for (Tooltip* t : all)
            if (t != templ) copies.push_back(t);
        return copies;
    }

    engine::SceneObject* root = nullptr;
    TooltipManager* manager = nullptr;
    Tooltip* templ = nullptr;
};

}  // namespace

TEST_F(Tooltips, AMessageShowsOnACopyThatDestroysItselfAfter2Point7Seconds) {
    const double start = Now();
    GameEngine::GameUtils::ShowTooltip("No ads available");
    const std::vector<Tooltip*> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    Tooltip* copy = copies[0];
    EXPECT_EQ(copy->gameObject().parent(), templ->gameObject().parent());
    EXPECT_TRUE(copy->gameObject().activeInHierarchy());
    EXPECT_EQ(copy->txtTooltip->text, "No ads available") << "set at once";
    EXPECT_NE(copy->txtTooltip.Get(), templ->txtTooltip.Get()) << "the copy's own label";
    const engine::Ref<Tooltip> watch = copy;
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return !watch; }), 2.7, 2)) << "1.8 s, then 0.9 s";
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(templ->gameObject().activeSelf()) << "the template is never shown";
    EXPECT_EQ(manager->tooltip.Get(), templ) << "nor destroyed";
}

// lastTimeShowTooltip is one second after the last accepted request; a request is dropped only while
// it is strictly greater than the game time.
TEST_F(Tooltips, RequestsWithinASecondOfTheLastAcceptedOneAreDropped) {
    GameEngine::GameUtils::ShowTooltip("first");
    GameEngine::GameUtils::ShowTooltip("same frame");
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(manager->lastTimeShowTooltip, engine::Time::time() + 1.0f);

    struct Case {
        float lastTimeOffset;
        bool shown;
    };
    for (const Case c : {Case{0.02f, false}, Case{0.0f, true}, Case{-0.5f, true}}) {
        SCOPED_TRACE(c.lastTimeOffset);
        runner.Step();
        const std::size_t before = Copies().size();
        manager->lastTimeShowTooltip = engine::Time::time() + c.lastTimeOffset;
        manager->Show("next");
        EXPECT_EQ(Copies().size(), before + (c.shown ? 1 : 0));
    }
}

TEST_F(Tooltips, MessagesMoreThanASecondApartShareTheScreen) {
    GameEngine::GameUtils::ShowTooltip("No internet");
    runner.Step(51);
    GameEngine::GameUtils::ShowTooltip("No ads available");
    EXPECT_EQ(Copies().size(), 2u);
    runner.Step(90);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0]->txtTooltip->text, "No ads available");
}

// Tooltip::Show on the template itself runs the popup on it and destroys it: later requests are
// dropped with an error line instead of copying a dead object.
TEST_F(Tooltips, ATemplateThatWasDestroyedIsNotCopied) {
    templ->gameObject().SetActive(true);
    templ->Show("on the template", 0.1f);
    runner.Step(10);
    ASSERT_FALSE(manager->tooltip);
    manager->Show("No internet");
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(runner.log().Contains(engine::LogType::Error,
                                      "TooltipManager: the tooltip template is gone; \"No internet\" is not shown"));
}

// The canvas renders through the main camera; a scene load takes that camera away, and the check every
// 2.0 s of game time (the first 2.0 s after the manager starts) gives the canvas the new one.
TEST_F(Tooltips, TheCanvasGetsTheMainCameraBackEveryTwoSeconds) {
    engine::SceneManager::Register("WithCamera", [](engine::Scene&) {
        engine::SceneObject* o = engine::CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->AddComponent<engine::Camera>();
    });
    const double start = Now();  // the manager started in the set-up's frame
    ASSERT_TRUE(runner.StartScene("WithCamera"));
    EXPECT_FALSE(manager->canvas->worldCamera);
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return bool(manager->canvas->worldCamera); }), 2.0));
    EXPECT_EQ(manager->canvas->worldCamera.Get(), engine::Camera::main());

    ASSERT_TRUE(runner.StartScene("WithCamera"));
    EXPECT_FALSE(manager->canvas->worldCamera) << "the old scene's camera is gone";
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return bool(manager->canvas->worldCamera); }), 4.0, 2));
    EXPECT_EQ(&root->scene(), &engine::SceneManager::PersistentScene());
}

TEST_F(Tooltips, TheConnectivityProbeShowsItsTextAsATooltip) {
    ASSERT_TRUE(GameEngine::GameUtils::ShowTooltipHook);
    GameEngine::GameUtils::ShowTooltipHook("No internet");
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0]->txtTooltip->text, "No internet");
}

TEST(TooltipsWithoutAHost, ShowTooltipLogsAndShowsNothing) {
    engine::HeadlessRunner runner;
    GameEngine::GameUtils::ShowTooltip("No internet");
    EXPECT_TRUE(runner.log().Contains(engine::LogType::Error,
                                      "GameUtils.ShowTooltip: no TooltipManager; \"No internet\" is not shown"));
}
