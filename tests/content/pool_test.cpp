// Resource loading through EObject and the pools of EPool.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/resources.h"
#include "framework/core/resource/eobject.h"
#include "framework/core/resource/epool.h"

using namespace engine;
using namespace content_test;
using GameEngine::Core::Resource::EObject;
using GameEngine::Core::Resource::EPool;

// Tests of pooled copies and of loading content by path, both run in the fixture's scene and
// resource folder. A test registers a template with a capacity and a mode, takes copies with
// Instantiate, gives them back with Destroy and compares how many sit inactive. A pool is found by
// the object's name, so copies must keep their template's name to return to it. Tests that
// register a pool also unregister it. The last test needs no pool: it writes files, then checks
// that the typed, untyped and asynchronous loads share one store.
class Pools : public ContentTest {
protected:
    // Only inactive live roots of the active scene count. The template stays active and so is left
    // out, but a copy handed out inactive is counted too.
    int Idle(const std::string& name) {
        int n = 0;
        for (auto& root : SceneManager::ActiveScene().roots())
            if (root->Alive() && root->name() == name && !root->activeSelf()) ++n;
        return n;
    }
};

// Follows one pool of capacity 3 through growth, return, loss by renaming, and release. The steps
// build on each other's idle counts, so their order matters.
TEST_F(Pools, GrowByCapacityWhenOneOrNoIdleCopyIsLeft) {
    SceneObject* model = CreateObject("Coin");
    model->AddComponent<Marker>();
    EPool::Register(model, 3, false);
    EPool::Register(model, 10, true);  // ignored: the first registration stays

    std::vector<SceneObject*> out;
    // Capacity 3: the first call makes 3 and hands out 1, leaving 2. The second leaves 1. The
    // third finds a single idle copy, adds 3 to make 4, and hands out 1, leaving 3.
    const int idleAfter[] = {2, 1, 3};
    for (int expected : idleAfter) {
        out.push_back(EPool::Instantiate(model, true));
        EXPECT_EQ(Idle("Coin"), expected);
        EXPECT_TRUE(out.back()->activeSelf());
        EXPECT_EQ(out.back()->name(), "Coin");
        EXPECT_TRUE(out.back()->GetComponent<Marker>());
    }

    // The three idle copies plus this one make 4.
    EPool::Destroy(out[0]);
    EPool::Destroy(out[0]);
    EXPECT_EQ(Idle("Coin"), 4) << "given back twice, queued once";
    EXPECT_FALSE(out[0]->activeSelf());

    out[1]->SetName("Coin (renamed)");
    // Taken before Destroy, because a raw pointer could not tell afterwards whether the object is
    // still there.
    Ref<SceneObject> renamed = out[1];
    EPool::Destroy(out[1]);
    EXPECT_FALSE(renamed) << "a renamed copy finds no pool and is destroyed";

    // Four copies are idle here, so this call takes one without growing the pool. The flag false
    // leaves it inactive at the given position.
    SceneObject* placed = EPool::Instantiate(model, Vec3(5, 6, 0), false);
    EXPECT_EQ(placed->transform().position(), Vec3(5, 6, 0));
    EXPECT_FALSE(placed->activeSelf());

    EPool::Release();
    // Measured after Release and compared by difference, since the copy placed above is inactive
    // and counts as well.
    const int before = Idle("Coin");
    // The registration outlives Release: with no new Register call the pool makes 3 and hands out
    // 1, which adds 2 inactive copies.
    EPool::Instantiate(model, true);
    EXPECT_EQ(Idle("Coin"), before + 2) << "after Release the pool grows anew; old idle copies stay put away";
    EPool::UnRegister(model);
}

TEST_F(Pools, ActiveModePoolsPutCopiesFarAwayAndUnpooledCopiesAreDestroyed) {
    SceneObject* model = CreateObject("Spark");
    EPool::Register(model, 2, true);
    SceneObject* a = EPool::Instantiate(model, true);
    EXPECT_TRUE(a->activeSelf());
    // Instantiate without a position leaves the copy where the pool parked it, so a caller that
    // forgets to move it gets an active object far out of the level.
    EXPECT_EQ(a->transform().position(), Vec3(99999, 99999, 99999)) << "the caller positions it";
    EPool::UnRegister(model);

    // The flag false has no effect here: with the pool unregistered, the active template alone
    // decides.
    SceneObject* plain = EPool::Instantiate(model, false);
    EXPECT_TRUE(plain->activeSelf()) << "without a pool the copy is as active as the template";
    Ref<SceneObject> ref = plain;
    // No pool carries this name any more, so Destroy really destroys the copy instead of putting
    // it away.
    EPool::Destroy(plain);
    EXPECT_FALSE(ref);
}

// Three ways to get nullptr from Instantiate: a capacity of 0, a dead copy at the head of the
// queue, and a template that is gone. Callers have to check the result.
TEST_F(Pools, HandOutNoneWhenNoLiveCopyCanBeHad) {
    SceneObject* empty = CreateObject("Empty");
    EPool::Register(empty, 0, false);
    EXPECT_EQ(EPool::Instantiate(empty, true), nullptr) << "capacity 0 never grows";
    EXPECT_EQ(EPool::Instantiate(empty, Vec3(1, 2, 0), true), nullptr);
    EPool::UnRegister(empty);

    // An idle copy destroyed behind the pool's back stays queued and comes out as none.
    SceneObject* gem = CreateObject("Gem");
    EPool::Register(gem, 2, false);
    SceneObject* first = EPool::Instantiate(gem, true);  // grows by 2, hands out 1
    ASSERT_TRUE(first);
    ASSERT_EQ(Idle("Gem"), 1);
    // The template and the first copy are both active, so the test on activeSelf picks out just
    // the one idle copy.
    for (auto& root : SceneManager::ActiveScene().roots())
        if (root->name() == "Gem" && !root->activeSelf()) Destroy(root.get());
    runner.Step(1);
    // One entry is queued, the dead one, so the pool first grows by 2. The queue is then dead,
    // live, live, and the oldest entry comes out.
    EXPECT_EQ(EPool::Instantiate(gem, true), nullptr) << "the dead idle copy is the oldest";
    EXPECT_TRUE(EPool::Instantiate(gem, true)) << "then the live ones";
    EPool::UnRegister(gem);

    // A copy finds its pool by name even after the template is gone; the pool makes no copy of it.
    SceneObject* ghost = CreateObject("Ghost");
    EPool::Register(ghost, 1, false);
    // Capacity 1: one copy is made and handed out at once, so the queue is empty and the next call
    // has to grow.
    SceneObject* copy = EPool::Instantiate(ghost, true);
    ASSERT_TRUE(copy);
    Destroy(ghost);
    runner.Step(1);
    LogCapture log;
    // The copy's name leads to the pool, whose queue is empty. Growing needs the registered
    // template, and the object passed in does not stand in for it.
    EXPECT_EQ(EPool::Instantiate(copy, true), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Pool of 'Ghost': its template was destroyed; no copy is made"), 1);
    // Unregistering goes by name as well, so the copy can be used once the template is destroyed.
    EPool::UnRegister(copy);
}

TEST_F(Pools, EObjectLoadsThroughOneCacheAndCopiesLevelTemplates) {
    Write("resources/Level/Level_7.json", R"({"objects": [{"name": "Level_7", "components": [{"type": "Test.Gadget",
        "speed": 4}]}]})");
    Write("resources/Palettes/Warm.json", R"({"type": "Test.Palette"})");
    const std::string path = "Level/Level_" + std::to_string(7);

    // The type argument picks a component on the copied root, so the caller gets the Gadget and
    // reaches its object through gameObject().
    Gadget* level = EObject::Instantiate<Gadget>(path);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->gameObject().name(), "Level_7");
    EXPECT_EQ(level->speed, 4);
    EXPECT_TRUE(level->gameObject().activeInHierarchy());
    EXPECT_NE(level, EObject::LoadInstance<Gadget>(path)) << "a copy, not the stored template";
    EXPECT_EQ(EObject::LoadInstance(path), EObject::LoadInstance(path));
    // A missing component is reported in two ways: LoadInstance returns nullptr, while Instantiate
    // throws.
    EXPECT_EQ(EObject::LoadInstance<Marker>(path), nullptr);
    EXPECT_THROW(EObject::Instantiate<Marker>(path), NullReferenceError);

    auto palette = EObject::Load<Palette>("Palettes/Warm");
    EXPECT_EQ(EObject::Load<Palette>("Palettes/Warm"), palette);
    // Two files, Level_7 and Warm, are read once each, however many typed and untyped calls came
    // before.
    EXPECT_EQ(Resources::Store().fileReads(), 2) << "every path hits the store once";

    try {
        // The path is cached and valid, yet the wrong type raises the same error text as a path
        // with no file.
        EObject::Load<SceneObject>("Palettes/Warm");
        ADD_FAILURE() << "a path cached as another type must fail";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Error LoadInstance engine.SceneObject at path: Palettes/Warm");
    }
    try {
        EObject::Load<Palette>("Level/Level_99");
        ADD_FAILURE();
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Error LoadInstance Test.Palette at path: Level/Level_99");
    }

    // The asynchronous road: a type mismatch on a cached path gives none, a missing path fails.
    struct Outcome {
        // Set on success and on failure alike, which separates a load that ended with no asset
        // from one still waiting.
        bool done = false;
        AssetRef<Palette> asset;
        std::string error;
    } mismatch, missing, fresh;
    // The key is taken by value so that it lives in the coroutine across the suspension. The
    // outcome is held by reference and must outlive the task; the locals above last until the test
    // ends.
    auto run = [](std::string key, Outcome& out) -> Task<> {
        try {
            out.asset = co_await EObject::LoadAsync<Palette>(key);
        } catch (const NullReferenceError& e) {
            out.error = e.what();
        }
        out.done = true;
    };
    // This path is already cached, as a level template, so the task ends inside Spawn without a
    // frame step.
    Spawn(run(path, mismatch));
    EXPECT_TRUE(mismatch.done);
    EXPECT_FALSE(mismatch.asset);
    EXPECT_TRUE(mismatch.error.empty());
    Write("resources/Palettes/Cold.json", R"({"type": "Test.Palette"})");
    Spawn(run("Palettes/None", missing));
    Spawn(run("Palettes/Cold", fresh));
    runner.Step(2);
    EXPECT_EQ(missing.error, "Error LoadAsync Test.Palette at path: Palettes/None");
    ASSERT_TRUE(fresh.asset);
    // The asynchronous load filled the same cache, so the direct load returns the identical asset.
    EXPECT_EQ(EObject::Load<Palette>("Palettes/Cold"), fresh.asset);
}
