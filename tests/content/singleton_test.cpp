// Component singletons: lookup, creation and naming, closing for the rest of the run, a next run that
// starts with every type open, and Exists() not searching. Each test uses its own types, so a case
// shows one type's life in one run.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/singleton.h"
#include "framework/core/singleton_qv.h"

using namespace engine;
using GameEngine::Core::Extension::Singleton;
using QuorvaneSDK::QV_Singleton;

namespace Game {
class Entry : public Singleton<Entry> {};
class Found : public Singleton<Found> {};
class Quitter : public Singleton<Quitter> {};
class Closer : public Singleton<Closer> {};
class Reopened : public Singleton<Reopened> {};
// Asks for the instance from its own Awake, while Instance() is making it.
class SelfAsker : public Singleton<SelfAsker> {
public:
    // Stays null if Awake never runs, so the comparison with the made instance also shows that it
    // did.
    SelfAsker* seenInAwake = nullptr;

protected:
    // Runs inside the outer Instance() call, before that call has returned. The inner call has to
    // find the instance under construction; creating another would wake it and ask again without
    // end.
    void Awake() override { seenInAwake = Instance(); }
};
}  // namespace Game
namespace QuorvaneSDK {
class MediationManager : public QV_Singleton<MediationManager> {};
class Closing : public QV_Singleton<Closing> {};
class Reopening : public QV_Singleton<Reopening> {};
// Replaces the base's destruction hook, so its type never closes.
class OwnHook : public QV_Singleton<OwnHook> {
protected:
    // Leaves out the call to the base, and with it the step that marks the type as closed.
    void OnDestroy() override {}
};
}  // namespace QuorvaneSDK

TEST(SingletonTest, CreatesOneNamedPersistentInstanceOnFirstAccess) {
    HeadlessRunner runner;
    Game::Entry* first = Game::Entry::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "Game.Entry (Singleton)");
    EXPECT_EQ(&first->gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(Game::Entry::Instance(), first);
    // Counted after the second access, so a duplicate made by that call would show up here.
    EXPECT_EQ(SceneManager::PersistentScene().roots().size(), 1u);
}

TEST(SingletonTest, AnInstanceAskingForItselfWhileBeingMadeGetsItself) {
    HeadlessRunner runner;
    Game::SelfAsker* made = Game::SelfAsker::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(made->gameObject().name(), "Game.SelfAsker (Singleton)");
    EXPECT_EQ(SceneManager::PersistentScene().roots().size(), 1u) << "one instance, not two";
    EXPECT_EQ(Game::SelfAsker::Instance(), made);
}

TEST(SingletonTest, RemembersAnActivePlacedInstanceAndSkipsInactiveOnes) {
    HeadlessRunner runner;
    SceneObject* hidden = CreateObject("hidden");
    // Switched off before the component is added, so this instance is never on an active object.
    // It is also created first, and the search has to pass over it.
    hidden->SetActive(false);
    hidden->AddComponent<Game::Found>();
    SceneObject* placed = CreateObject("placed");
    auto* mine = placed->AddComponent<Game::Found>();
    // The first access comes after both objects exist, so the result comes from the search and
    // nothing is created.
    EXPECT_EQ(Game::Found::Instance(), mine);
    EXPECT_EQ(placed->name(), "placed");
    EXPECT_EQ(&placed->scene(), &SceneManager::ActiveScene()) << "a found instance is not made persistent";

    SceneObject* o = CreateObject("qv");
    o->SetActive(false);
    o->AddComponent<QuorvaneSDK::MediationManager>();
    EXPECT_FALSE(QuorvaneSDK::MediationManager::Exists()) << "Exists does not search";
    auto* created = QuorvaneSDK::MediationManager::Instance();
    ASSERT_TRUE(created);
    EXPECT_NE(&created->gameObject(), o) << "an inactive one is not found";
    // No namespace and no suffix, unlike the names given by the other base.
    EXPECT_EQ(created->gameObject().name(), "MediationManager");
    EXPECT_EQ(&created->gameObject().scene(), &SceneManager::ActiveScene());
    EXPECT_TRUE(QuorvaneSDK::MediationManager::Exists());
}

TEST(SingletonTest, ApplicationQuitClosesWithAWarningOnEveryAccess) {
    HeadlessRunner runner;
    // Creates the instance first, so that a live component is there to receive the quit message.
    ASSERT_TRUE(Game::Quitter::Instance());
    runner.runtime().SendQuit();
    LogCapture log;
    EXPECT_EQ(Game::Quitter::Instance(), nullptr);
    EXPECT_EQ(Game::Quitter::Instance(), nullptr);
    // The count of 2 matches the two calls above: the warning is repeated on each access, not
    // given once.
    EXPECT_EQ(log.Count(LogType::Warning, "[Singleton] Instance 'Game.Quitter' already destroyed. Returning null."), 2);
}

TEST(SingletonTest, DestroyingAnyInstanceClosesTheTypeForGood) {
    HeadlessRunner runner;
    Game::Closer* remembered = Game::Closer::Instance();
    // Adding the component by hand bypasses Instance(), so a second one can exist beside the
    // remembered one.
    auto* second = CreateObject("second")->AddComponent<Game::Closer>();
    Destroy(second);
    // Destruction hooks run as the frame advances, so the type is checked as closed only after a
    // step.
    runner.Step(1);
    EXPECT_TRUE(Ref<Game::Closer>(remembered)) << "the remembered one still lives";
    EXPECT_EQ(Game::Closer::Instance(), nullptr);

    auto* qv = QuorvaneSDK::Closing::Instance();
    // Reset drops the remembered pointer but leaves the component in the scene and the type open,
    // which is why the search finds the same one again.
    qv->Reset();
    EXPECT_FALSE(QuorvaneSDK::Closing::Exists());
    EXPECT_EQ(QuorvaneSDK::Closing::Instance(), qv) << "after a reset the next access searches again";
    Destroy(qv);
    runner.Step(1);
    LogCapture log;
    EXPECT_EQ(QuorvaneSDK::Closing::Instance(), nullptr);
    // This base closes silently, where the other logs a warning on each access.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(QuorvaneSDK::Closing::Exists());
}

TEST(SingletonTest, AReplacedDestructionHookNeverClosesTheType) {
    HeadlessRunner runner;
    auto* first = QuorvaneSDK::OwnHook::Instance();
    // Destroys the component alone. Its object stays in the scene, which makes two roots once a
    // new instance is created.
    Destroy(first);
    runner.Step(1);
    auto* again = QuorvaneSDK::OwnHook::Instance();
    ASSERT_TRUE(again) << "the type is still open";
    EXPECT_EQ(SceneManager::ActiveScene().roots().size(), 2u) << "a new one was made beside the emptied object";
}

// The remembered instance and the closing belong to the Runtime: a type closed in one run (by the
// quit, and by the teardown that destroys its instance) is open again in the next, which makes a new
// instance rather than reaching into the old run.
TEST(SingletonTest, TheNextRuntimeStartsWithEveryTypeOpenAndNothingRemembered) {
    {
        HeadlessRunner first;
        ASSERT_TRUE(Game::Reopened::Instance());
        ASSERT_TRUE(QuorvaneSDK::Reopening::Instance());
        first.runtime().SendQuit();
        ASSERT_EQ(Game::Reopened::Instance(), nullptr);
    }
    HeadlessRunner next;
    LogCapture log;
    EXPECT_FALSE(QuorvaneSDK::Reopening::Exists()) << "nothing remembered from the last run";
    Game::Reopened* again = Game::Reopened::Instance();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->gameObject().name(), "Game.Reopened (Singleton)");
    EXPECT_TRUE(QuorvaneSDK::Reopening::Instance());
    EXPECT_EQ(SceneManager::PersistentScene().roots().size() + SceneManager::ActiveScene().roots().size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}
