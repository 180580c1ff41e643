// Templates: preparing once, copying with references remapped, placing templates inside templates
// with overrides, and scenes built from their files.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/scene/scene_manager.h"

using namespace engine;
using namespace content_test;

namespace {

// A trap with a moving blade: the root's Gadget points at the blade object and the blade's Gadget;
// the blade's Gadget points back at the root's object. A route marker points inside too.
constexpr const char* kTrap = R"({ "objects": [
  { "id": "root", "name": "Trap", "position": [1, 2],
    "components": [ { "type": "Test.Gadget", "speed": 3, "target": "@blade", "buddy": "@blade/Test.Gadget",
                      "group": ["@root", "@blade"], "route": [ { "at": [1, 1], "marker": "@blade" } ] } ] },
  { "id": "blade", "name": "Blade", "parent": "@root", "position": [0, 1], "active": false,
    "components": [ { "type": "Test.Gadget", "speed": 5, "target": "@root" }, { "type": "Test.Marker" } ] }
] })";

}  // namespace

// Tests of how stored object trees become live ones. A file is loaded once into a stored tree that
// is never active, and Instantiate copies that tree, points inner references at the copied objects
// and wakes the result once its fields are set. Overrides change a template placed inside another
// file without touching the stored one. Scene files go through the same format, but are loaded by
// name through the scene manager and become live directly.
class Templates : public ContentTest {};

TEST_F(Templates, CopyReferencesPointIntoTheCopyAndOutsideReferencesStay) {
    Write("resources/Prefabs/Trap.json", kTrap);
    SceneObject* stored = Resources::LoadTemplate("Prefabs/Trap");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->activeInHierarchy()) << "the stored template is never live";

    SceneObject* outside = CreateObject("Outside");
    // Changes the stored template itself, so the copy made next has three group entries: two from
    // the file and this empty one.
    stored->GetComponent<Gadget>()->group.push_back(nullptr);  // an empty entry copies as empty
    SceneObject* copy = Instantiate(*stored);
    Gadget* top = copy->GetComponent<Gadget>();
    SceneObject* blade = copy->child(0);
    Gadget* bladeGadget = blade->GetComponent<Gadget>();

    EXPECT_EQ(copy->name(), "Trap");
    EXPECT_EQ(blade->name(), "Blade");
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(top->speed, 3);
    EXPECT_EQ(top->target.Get(), blade);
    EXPECT_EQ(top->buddy.Get(), bladeGadget);
    ASSERT_EQ(top->group.size(), 3u);
    // The file says @root, which names an object, but the group holds Gadgets, so the reference
    // resolves to the Gadget on that object.
    EXPECT_EQ(top->group[0].Get(), top);
    EXPECT_EQ(top->group[1].Get(), bladeGadget);
    EXPECT_FALSE(top->group[2]);
    // References inside nested structs in a list are remapped too, not just the component's direct
    // fields.
    EXPECT_EQ(top->route.at(0).marker.Get(), blade);
    EXPECT_EQ(bladeGadget->target.Get(), copy);
    EXPECT_TRUE(blade->GetComponent<Marker>());

    // A live object copied: a reference to something outside the copied tree is kept as it is.
    top->target = outside;
    SceneObject* second = Instantiate(*copy);
    // The target lies outside the copied tree and is kept, while buddy on the next line lies
    // inside it and moves to the new blade.
    EXPECT_EQ(second->GetComponent<Gadget>()->target.Get(), outside);
    EXPECT_EQ(second->GetComponent<Gadget>()->buddy.Get(), second->child(0)->GetComponent<Gadget>());
}

TEST_F(Templates, CopiesAwakeWithEveryFieldSetAndKeepOnlyContentFields) {
    Write("resources/Prefabs/Trap.json", kTrap);
    SceneObject* stored = Resources::LoadTemplate("Prefabs/Trap");
    // Set on the stored template to show that it does not travel: this field is not part of the
    // content, so the copy has its own default of 7.
    stored->GetComponent<Gadget>()->notContent = 99;
    EXPECT_EQ(stored->GetComponent<Gadget>()->speedSeenInAwake, -1) << "templates are never woken";
    // Passing a component copies its whole object and returns the matching component of the copy.
    Gadget* copy = Instantiate(*stored->GetComponent<Gadget>());
    // Awake already saw the 3 from the file. If waking came before the fields were filled, it
    // would see a default instead.
    EXPECT_EQ(copy->speedSeenInAwake, 3);
    EXPECT_EQ(copy->notContent, 7);
    // The copy is given no parent, so it joins its scene as the newest root.
    EXPECT_EQ(&copy->gameObject(), copy->gameObject().scene().roots().back().get());
}

TEST_F(Templates, NestedTemplatePlacedWithOverrides) {
    Write("resources/Prefabs/Trap.json", kTrap);
    // The raw string uses the delimiter J because the text contains a closing bracket followed by
    // a quote, in "Trap (left)", which would end a plain raw string. Override keys such as @blade
    // are looked up inside the placed template, while the value @door refers to this file. Other
    // objects here reach into the placed tree with a dot, as in @trap.blade.
    Write("resources/Level/Level_1.json", R"J({ "objects": [
      { "id": "level", "name": "Level_1" },
      { "id": "door", "parent": "@level", "components": [ { "type": "Test.Marker" } ] },
      { "id": "trap", "parent": "@level", "template": "Prefabs/Trap", "name": "Trap (left)", "position": [-4, 0],
        "overrides": { "@blade/Test.Gadget": { "speed": 9, "target": "@door" },
                       "@blade": { "active": true, "name": "Big blade" } } },
      { "id": "lever", "parent": "@level",
        "components": [ { "type": "Test.Gadget", "buddy": "@trap.blade/Test.Gadget", "target": "@trap" } ] }
    ] })J");
    SceneObject* level = Resources::LoadTemplate("Level/Level_1");
    ASSERT_TRUE(level);
    SceneObject* copy = Instantiate(*level);

    SceneObject* trap = copy->Find("Trap (left)");
    ASSERT_TRUE(trap);
    SceneObject* blade = trap->Find("Big blade");
    ASSERT_TRUE(blade);
    EXPECT_TRUE(blade->activeSelf());
    EXPECT_EQ(trap->transform().localPosition(), Vec3(-4, 0, 0));
    EXPECT_EQ(blade->GetComponent<Gadget>()->speed, 9);
    // The door has no name in the file and so gets the default name GameObject, by which it is
    // found here.
    EXPECT_EQ(blade->GetComponent<Gadget>()->target.Get(), copy->Find("GameObject"));
    EXPECT_EQ(trap->GetComponent<Gadget>()->speed, 3) << "fields not overridden keep the template's values";
    // The override touched only the blade's fields, and the trap's own inner reference still leads
    // to the blade of this copy.
    EXPECT_EQ(trap->GetComponent<Gadget>()->buddy.Get(), blade->GetComponent<Gadget>());
    // Children keep the order of the file: door is 0, trap is 1 and lever is 2.
    Gadget* lever = copy->child(2)->GetComponent<Gadget>();
    EXPECT_EQ(lever->buddy.Get(), blade->GetComponent<Gadget>());
    EXPECT_EQ(lever->target.Get(), trap);

    // The placed template itself is untouched by the overrides.
    SceneObject* original = Resources::LoadTemplate("Prefabs/Trap");
    EXPECT_EQ(original->child(0)->GetComponent<Gadget>()->speed, 5);
    EXPECT_FALSE(original->child(0)->activeSelf());
}

TEST_F(Templates, SceneFilesLoadByNameThroughTheSceneManager) {
    Write("resources/Prefabs/Trap.json", kTrap);
    // The trap entry lists components beside its template. They are added to those the template
    // brings, not put in their place.
    Write("scenes/MainScene.json", R"({ "objects": [
      { "id": "cam", "name": "Main Camera", "tag": "MainCamera", "layer": 3 },
      { "id": "trap", "template": "Prefabs/Trap",
        "components": [ { "type": "Test.Gadget", "speed": 2, "target": "@cam", "enabled": false } ] }
    ] })");
    // Must come before StartScene, which finds MainScene among the files written above.
    UseSceneFiles();
    ASSERT_TRUE(runner.StartScene("MainScene"));
    Scene& scene = SceneManager::ActiveScene();
    // Neither entry names a parent, so both become roots; the blade stays below the trap.
    ASSERT_EQ(scene.roots().size(), 2u);
    SceneObject* cam = scene.Find("Main Camera");
    EXPECT_EQ(cam->tag, "MainCamera");
    EXPECT_EQ(cam->layer(), 3);
    SceneObject* trap = scene.Find("Trap");
    std::vector<Gadget*> gadgets;
    trap->GetComponents(gadgets);
    // The template's Gadget comes first and the one added by the scene second, so index 1 below is
    // the scene's.
    ASSERT_EQ(gadgets.size(), 2u);
    EXPECT_EQ(gadgets[1]->speedSeenInAwake, 2) << "the scene is woken after its fields are set";
    // Awake ran on this component although it is disabled, as the value checked just above shows.
    EXPECT_FALSE(gadgets[1]->enabled());
    EXPECT_EQ(gadgets[1]->target.Get(), cam);
    EXPECT_FALSE(SceneManager::Exists("Nowhere"));
}
