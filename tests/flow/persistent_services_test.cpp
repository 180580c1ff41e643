// Persistent services made twice, as a scene that places one does when it loads again: the second
// copy's object is gone at once, the first keeps serving from the persistent scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "flow/game_entry.h"
#include "framework/core/lifecycle/application_handler.h"
#include "framework/ui/tooltips/tooltip_manager.h"
#include "gameplay/sound/game_sound.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/sdk_manager.h"
#include "tests/support/prefs_fixture.h"

namespace {

class PersistentServices : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();
    }
    engine::HeadlessRunner runner;
};

template <class T>
int LiveCopies() {
    int n = 0;
    for (engine::Component* c : engine::AllComponents()) n += c && c->isActiveAndEnabled() && dynamic_cast<T*>(c);
    return n;
}

// Makes two copies of T on objects of their own and checks that the first alone stays.
template <class T>
void OnlyTheFirstCopyStays(engine::HeadlessRunner& runner) {
    SCOPED_TRACE(engine::QualifiedName<T>());
    engine::Ref<T> first = engine::CreateObject("first")->AddComponent<T>();
    engine::SceneObject* secondObject = engine::CreateObject("second");
    engine::Ref<T> second = secondObject->AddComponent<T>();
    EXPECT_FALSE(second);
    runner.Step(2);
    ASSERT_TRUE(first);
    EXPECT_EQ(&first->gameObject().scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Find("second"), nullptr);
    EXPECT_EQ(LiveCopies<T>(), 1);
}

}  // namespace

TEST_F(PersistentServices, ASecondCopyOfEachStandsDown) {
    OnlyTheFirstCopyStays<GameSound>(runner);
    OnlyTheFirstCopyStays<QuorvaneSDK::FirebaseManager>(runner);
    OnlyTheFirstCopyStays<QuorvaneSDK::SDKManager>(runner);
    OnlyTheFirstCopyStays<GameEntry>(runner);
    OnlyTheFirstCopyStays<GameEngine::Core::Extension::ApplicationHandler>(runner);
    OnlyTheFirstCopyStays<GameEngine::Core::Tooltips::TooltipManager>(runner);
    EXPECT_NE(GameSound::Instance(), nullptr);
    EXPECT_NE(QuorvaneSDK::FirebaseManager::Instance(), nullptr) << "a copy that stood down does not close the type";
    EXPECT_NE(GameEngine::Core::Extension::ApplicationHandler::Instance(), nullptr);
    EXPECT_NE(GameEngine::Core::Tooltips::TooltipManager::Instance(), nullptr);
}
