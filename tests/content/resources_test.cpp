// The resource store: every field kind read from content, the cache, asynchronous loads, unloading.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"

using namespace engine;
using namespace content_test;

// Tests of the store that turns JSON files into templates and assets. Each test writes its files
// first, then loads them by a path relative to the resources folder and without the extension.
// Loading a template also loads the assets and templates it names. Results stay cached until
// unloaded, and fileReads() shows whether a call went to the file or to the cache. Asynchronous
// loads go through a shared request that completes when the runner steps a frame.
class ResourceStoreTest : public ContentTest {};

TEST_F(ResourceStoreTest, ReadsEveryFieldKind) {
    // The colour is read as red, green, blue, alpha: ff gives 1, 80 gives 128/255, 00 gives 0, and
    // the last 80 gives an alpha of 128/255.
    Write("resources/Palettes/Warm.json", R"({"type": "Test.Palette", "main": "#ff800080", "levels": [1, 2]})");
    // The two Gadgets spell the same kinds of field differently: vectors as objects or arrays,
    // colours as arrays or objects, and the curve by name or by number. A reference starting with
    // @ stays inside the file; one without it is a resource path.
    Write("resources/Prefabs/All.json", R"({"objects": [
      { "id": "a", "components": [ { "type": "Test.Gadget", "on": true, "count": -3, "speed": 0.25, "label": "hi",
          "size": {"x": 1, "y": 2}, "offset": [1, 2], "tint": [0.5, 0.25, 1], "curve": "OutQuad", "plain": 1,
          "palette": "Palettes/Warm", "home": {"at": [3, 4], "wait": 0.5},
          "route": [ {"wait": 1}, {"wait": 2} ] } ] },
      { "id": "b", "parent": "@a", "components": [ { "type": "Test.Gadget", "curve": 2, "tint": {"r": 0, "g": 0, "b": 0},
          "buddy": "Prefabs/Other", "palette": null } ] }
    ]})");
    Write("resources/Prefabs/Other.json", R"({"objects": [{"components": [{"type": "Test.Gadget", "count": 8}]}]})");
    // This one call also brings in Palettes/Warm and Prefabs/Other, because fields of the template
    // name them.
    SceneObject* t = Resources::LoadTemplate("Prefabs/All");
    ASSERT_TRUE(t);
    const Gadget& g = *t->GetComponent<Gadget>();
    EXPECT_TRUE(g.on);
    EXPECT_EQ(g.count, -3);
    EXPECT_EQ(g.speed, 0.25f);
    EXPECT_EQ(g.label, "hi");
    EXPECT_EQ(g.size, Vec2(1, 2));
    // Two numbers are enough for a three-part vector; z becomes 0. In the same way a colour
    // without a fourth value gets alpha 1.
    EXPECT_EQ(g.offset, Vec3(1, 2, 0));
    EXPECT_EQ(g.tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(g.curve, Curve::OutQuad);
    EXPECT_EQ(g.plain, Plain::One);
    ASSERT_TRUE(g.palette);
    EXPECT_EQ(g.palette->main, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(g.palette->levels, (std::vector<int>{1, 2}));
    // The name is the last part of the path, since the file gives none.
    EXPECT_EQ(g.palette->name, "Warm");
    EXPECT_EQ(g.palette->path, "Palettes/Warm");
    EXPECT_EQ(g.palette->loadedCalls, 1);
    EXPECT_EQ(g.home.at, Vec2(3, 4));
    ASSERT_EQ(g.route.size(), 2u);
    EXPECT_EQ(g.route[1].wait, 2);
    // Object b names @a as its parent, so it is the first child of the template's root.
    const Gadget& b = *t->child(0)->GetComponent<Gadget>();
    // The file gives the number 2 here, and it reads as the same value as the name OutQuad above.
    EXPECT_EQ(b.curve, Curve::OutQuad);
    EXPECT_EQ(b.tint, (Color{0, 0, 0, 1}));
    ASSERT_TRUE(b.buddy) << "a path names a template's root component";
    EXPECT_EQ(b.buddy->count, 8);

    // A copy keeps a reference to another template as it is: the stored one.
    SceneObject* copy = Instantiate(*t);
    // Remapping covers only references into the copied tree. Prefabs/Other is a tree of its own,
    // so original and copy share its stored Gadget.
    EXPECT_EQ(copy->child(0)->GetComponent<Gadget>()->buddy.Get(), b.buddy.Get());
    EXPECT_EQ(copy->GetComponent<Gadget>()->palette, g.palette) << "assets are shared, not copied";
}

// Follows the read count: Warm is the first read, Spike the second, and Warm again after its
// unloading the third. Repeated loads and the load with a wrong type add none.
TEST_F(ResourceStoreTest, CachesUntilUnloaded) {
    Write("resources/Palettes/Warm.json", R"({"type": "Test.Palette"})");
    Write("resources/Prefabs/Spike.json", R"({"objects": [{"components": [{"type": "Test.Marker"}]}]})");
    auto first = Resources::Load<Palette>("Palettes/Warm");
    auto second = Resources::Load<Palette>("Palettes/Warm");
    EXPECT_EQ(first, second);
    EXPECT_EQ(Resources::Store().fileReads(), 1);

    {
        LogCapture log;
        // Asking for the wrong type gives an empty result and logs one error, but the cached
        // palette stays in place, as the later read count confirms.
        EXPECT_FALSE(Resources::Load<Template>("Palettes/Warm"));
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"'Palettes/Warm' holds a Test.Palette, not a engine.Template"});
    }

    // Held through a Ref because the object is about to be destroyed; a raw pointer would dangle.
    Ref<SceneObject> spike = Resources::LoadTemplate("Prefabs/Spike");
    ASSERT_TRUE(spike);
    Resources::Unload("Prefabs/Spike");
    EXPECT_FALSE(spike) << "unloading a template destroys its stored tree";
    Resources::Unload(*first);
    EXPECT_TRUE(first) << "an unloaded asset lives on while it is held";
    // The old asset is still held by first, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(Resources::Load<Palette>("Palettes/Warm"), first);
    EXPECT_EQ(Resources::Store().fileReads(), 3);
}

TEST_F(ResourceStoreTest, AsyncLoadsCompleteAtALaterFrameOnTheMainThread) {
    Write("resources/Prefabs/Spike.json", R"({"objects": [{"name": "Spike", "components": [{"type": "Test.Gadget",
        "palette": "Palettes/Warm"}]}]})");
    Write("resources/Palettes/Warm.json", R"({"type": "Test.Palette"})");
    auto request = Resources::LoadAsync("Prefabs/Spike");
    EXPECT_FALSE(request->isDone());
    // A second request for a path still loading returns the same request object, so callers share
    // one result.
    EXPECT_EQ(Resources::LoadAsync("Prefabs/Spike"), request) << "a path in flight is read once";
    runner.Step(1);
    ASSERT_TRUE(request->isDone()) << "always done one frame later";
    // The request holds the asset as its base type, so the caller casts it and must check for
    // null.
    auto t = std::dynamic_pointer_cast<Template>(request->asset());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->root()->name(), "Spike");
    EXPECT_TRUE(Resources::Store().IsLoaded("Palettes/Warm")) << "what it names is loaded with it";
    EXPECT_TRUE(Resources::LoadAsync("Prefabs/Spike")->isDone()) << "a cached path is done at once";

    auto missing = Resources::LoadAsync("Prefabs/Missing");
    // Set up after the request but before the step: the error is logged when the load completes,
    // not when it is asked for.
    LogCapture log;
    runner.Step(1);
    ASSERT_TRUE(missing->isDone());
    // A failed load is also done. Callers tell it from a success by the empty asset and read the
    // reason from error().
    EXPECT_FALSE(missing->asset());
    EXPECT_EQ(missing->error(), "content/resources/Prefabs/Missing.json: no such file");
    EXPECT_TRUE(log.Contains(LogType::Error, missing->error()));
}
