// Activation, deferred destruction, handles, finding and persistence across scene loads.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Quiet : public Recorder {
public:
    // With update logging off, the journal holds just the lifecycle hooks, so tests can step
    // frames and still compare the whole list exactly.
    Quiet() { logUpdates = false; }
};

Quiet* Make(const std::string& tag, SceneObject* parent = nullptr) {
    // The tag is set after AddComponent, so an object woken at creation logs Awake and OnEnable
    // before it has its own tag. Tests that compare entries clear the journal after this call.
    // Inside a scene builder the waking comes later, which is why the scene-load test can expect
    // "inB.Awake".
    auto* q = CreateObject(tag, parent)->AddComponent<Quiet>();
    q->tag = tag;
    return q;
}

}  // namespace

TEST(Lifecycle, ActivationCallsEnableAndDisableOnEveryChange) {
    HeadlessRunner runner;
    Quiet* parent = Make("p");
    Quiet* child = Make("c", &parent->gameObject());
    runner.Step(1);
    Journal().clear();

    // Deactivating the parent changes the child's state in the hierarchy but not its own flag.
    // While the parent is off, toggling that flag leaves the child inactive in the hierarchy, so
    // nothing is journaled.
    parent->gameObject().SetActive(false);
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    child->gameObject().SetActive(false);  // no change in the hierarchy: no callback
    child->gameObject().SetActive(true);
    parent->gameObject().SetActive(true);
    child->SetEnabled(false);
    // The repeated call changes nothing, so the expected list ends with a single "c.OnDisable".
    child->SetEnabled(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable",
                                                   "c.OnDisable"}));
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
    HeadlessRunner runner;
    SceneObject* o = CreateObject("o");
    // The object must be inactive before the component is added, since adding to an active object
    // wakes the component at once. The delay also lets the tag be set before Awake, hence
    // "q.Awake".
    o->SetActive(false);
    Journal().clear();
    o->AddComponent<Quiet>()->tag = "q";
    runner.Step(2);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    runner.Step(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"q.Awake", "q.OnEnable", "q.Start"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
    HeadlessRunner runner;
    Quiet* parent = Make("p");
    Quiet* child = Make("c", &parent->gameObject());
    // These handles are what the test asks after the step. The raw pointers `parent` and `child`
    // must not be used by then, because their objects have been destroyed.
    Ref<Quiet> parentRef = parent;
    Ref<SceneObject> childObject = &child->gameObject();
    runner.Step(1);
    Journal().clear();

    class Killer : public Component {
    public:
        Ref<SceneObject> target;
        bool sawAbsentAtOnce = false;
        void Update() override {
            if (!target) return;
            SceneObject* t = target.Get();
            Destroy(t);
            // The handle reads as empty straight after Destroy, although the hooks have not run
            // yet: "destroy requested" is journaled ahead of every OnDisable and OnDestroy.
            sawAbsentAtOnce = !target;
            Journal().push_back("destroy requested");
        }
    };
    auto* killer = CreateObject("killer")->AddComponent<Killer>();
    killer->target = &parent->gameObject();
    runner.Step(1);

    EXPECT_TRUE(killer->sawAbsentAtOnce);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childObject);
    // Destroying the parent takes the child with it. The child gets both of its hooks before the
    // parent gets its first, so a child's OnDestroy can still count on a parent that has not been
    // torn down.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroy requested", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
                                                   "p.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().Find("p"), nullptr);
}

TEST(Lifecycle, ADestroyedComponentGetsNoFurtherUpdate) {
    HeadlessRunner runner;
    auto* r = CreateObject("r")->AddComponent<Recorder>();
    runner.Step(1);
    // A plain Recorder logs its updates, so a stray Update in the next frame would show up between
    // or after the two expected entries. The second step checks that the hooks do not run again.
    Destroy(r);
    Journal().clear();
    runner.Step(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    runner.Step(1);
    EXPECT_EQ(Journal().size(), 2u);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    HeadlessRunner runner;
    SceneObject* o = CreateObject("o");
    auto* a = o->AddComponent<Quiet>();
    o->AddComponent<Recorder>();
    Destroy(a);
    // Lookup stops finding the component at once, but the size of the component list is checked
    // only after a step, when the deferred destruction has been carried out.
    EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
    runner.Step(1);
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_NE(o->GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, FindFirstActiveFollowsCreationOrderAndSkipsInactive) {
    HeadlessRunner runner;
    Quiet* first = Make("first");
    Quiet* second = Make("second");
    EXPECT_EQ(FindFirstActive<Quiet>(), first);
    EXPECT_EQ(FindFirstActive<Recorder>(), first) << "derived types count";
    first->gameObject().SetActive(false);
    EXPECT_EQ(FindFirstActive<Quiet>(), second);
    // Destroy hides the second object from the search without a step in between. The first is
    // still inactive, so the active search has nothing left, while FindFirst ignores activity and
    // returns it.
    Destroy(&second->gameObject());
    EXPECT_EQ(FindFirstActive<Quiet>(), nullptr);
    EXPECT_EQ(FindFirst<Quiet>(), first);
}

TEST(Lifecycle, PersistentObjectsSurviveASceneLoad) {
    HeadlessRunner runner;
    SceneManager::Register("A", [](Scene&) { Make("inA"); });
    SceneManager::Register("B", [](Scene&) { Make("inB"); });
    ASSERT_TRUE(runner.StartScene("A"));
    Quiet* keeper = Make("keeper");
    MarkPersistent(keeper->gameObject());
    runner.Step(1);
    // The search follows creation order, and StartScene built "inA" before "keeper" was made, so
    // this handle refers to the object that the load must destroy. A handle to the keeper would
    // stay valid and fail the later check.
    Ref<Quiet> inA = FindFirstActive<Quiet>();
    ASSERT_TRUE(inA);
    Journal().clear();

    SceneManager::LoadScene("B");
    EXPECT_TRUE(inA) << "a load is applied at the start of the next frame";
    runner.Step(1);
    EXPECT_FALSE(inA);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "B");
    // The old scene is torn down before the new one wakes, and the new object also gets its Start
    // within the same step. No "keeper" entry appears: persistence spares it even a disable and
    // enable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inA.OnDisable", "inA.OnDestroy", "inB.Awake", "inB.OnEnable",
                                                   "inB.Start"}));
    EXPECT_TRUE(keeper->Alive());
    EXPECT_EQ(&keeper->gameObject().scene(), &SceneManager::PersistentScene());
}

TEST(Lifecycle, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    HeadlessRunner runner;
    SceneManager::Register("Next", [](Scene&) { Make("next"); });
    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Permission is withheld before the first step, because stepping is what advances the load.
    // Three frames then give it time to run past 0.9 if it wrongly could.
    op->allowSceneActivation = false;
    runner.Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneManager::ActiveScene().name(), "Next");
    op->allowSceneActivation = true;
    runner.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Next");
}

TEST(Lifecycle, AnUnknownSceneIsAnErrorAndChangesNothing) {
    HeadlessRunner runner;
    EXPECT_FALSE(runner.StartScene("Nowhere"));
    // Checked before the asynchronous call, so this line can only come from StartScene. The two
    // ways to load report failure differently: StartScene returns false, LoadSceneAsync a null
    // operation.
    EXPECT_TRUE(runner.log().Contains(LogType::Error, "Scene 'Nowhere' couldn't be loaded: no scene has that name."));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST(Lifecycle, AwakeBatchWakesEverythingOnceAllIsInPlace) {
    HeadlessRunner runner;
    class Sibling : public Component {
    public:
        bool sawPeer = false;
        void Awake() override { sawPeer = gameObject().GetComponent<Quiet>() != nullptr; }
    };
    Sibling* s;
    {
        // Without the batch, AddComponent would wake the Sibling at once, before the Quiet exists,
        // and sawPeer would stay false. Waking is held back until the batch leaves its scope, so
        // `s` may be read only after the block.
        AwakeBatch batch;
        SceneObject* o = CreateObject("o");
        s = o->AddComponent<Sibling>();
        o->AddComponent<Quiet>();
    }
    EXPECT_TRUE(s->sawPeer);
}

TEST(Lifecycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    HeadlessRunner runner;
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    CreateObject("t")->AddComponent<Thrower>();
    auto* r = CreateObject("r")->AddComponent<Recorder>();
    Journal().clear();
    runner.Step(1);
    EXPECT_TRUE(runner.log().Contains(LogType::Exception, "boom"));
    // "r.Update" has to come from the same single step in which the other object's Update threw.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "r.Update"), Journal().end());
    (void)r;
}

TEST(Transform, WorldValuesFollowTheParent) {
    HeadlessRunner runner;
    SceneObject* p = CreateObject("p");
    SceneObject* c = CreateObject("c", p);
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotationZ(90);
    p->transform().SetLocalScale({2, 2, 1});
    c->transform().SetLocalPosition({1, 0, 0});
    // The child's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees to (0, 2, 0),
    // then moved by the parent's (10, 0, 0) to (10, 2, 0).
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(c->transform().rotationZ(), 90, 1e-5);
    // The version must rise when only an ancestor moves, so that code comparing versions notices
    // that the child's world values changed.
    const std::uint32_t before = c->transform().Version();
    p->transform().SetLocalPosition({0, 0, 0});
    EXPECT_GT(c->transform().Version(), before);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-5);
    // Detaching rewrites the local values to keep the world ones: the parent's scale of 2 times
    // the child's own 1 becomes a local scale of 2.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-5) << "world position kept";
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}
