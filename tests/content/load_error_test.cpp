// Bad content: every failure names the file, the JSON path and what was expected, the load gives
// none, and nothing half-built is left behind.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_manager.h"

using namespace engine;
using namespace content_test;

namespace {

// Feeds broken content to the loader and compares the logged error word for word. A table of cases
// goes through one template path, each with its JSON and the message expected for it; further
// tests cover paths that leave the content folder, a broken scene file, and chains that are too
// deep. After a failure the tests also check that the store holds nothing of the failed file,
// since a later load would otherwise find it.
struct BadCase {
    // Shown by SCOPED_TRACE when the case fails, as the cases share one loop.
    const char* what;
    std::string json;
    // The text after the file prefix. When it is empty, the test checks only that the error says
    // the file is not valid JSON, because the rest is the parser's wording.
    const char* message;
};

// Has to match the path the test writes and loads, Level/Bad.
constexpr const char* kFile = "content/resources/Level/Bad.json: ";

// Each row holds one mistake. Limits apply to single numbers and to what they add up to: 1e39 is a
// valid double but too large for a float, while 1e400 fails in the parser. Two positions of 1e5
// are each allowed, but the child ends up at 200000, beyond 100000; scales of 50 and 4 multiply to
// 200, beyond 100. The same sum is made for a placed template: -9e4 twice gives -180000. The rows
// that place Prefabs/Ok rely on its only id being "top".
const BadCase kCases[] = {
    {"wrong type", R"({"objects": [{"id": "a"}, {"components": [{"type": "Test.Gadget", "speed": "fast"}]}]})",
     "objects[1].components[0].speed: expected a number"},
    {"missing reference", R"({"objects": [{"components": [{"type": "Test.Gadget", "target": "@nobody"}]}]})",
     "objects[0].components[0].target: no object with id 'nobody' in this file"},
    {"component missing on the referenced object",
     R"({"objects": [{"id": "a", "components": [{"type": "Test.Gadget", "buddy": "@a/Test.Marker"}]}]})",
     "objects[0].components[0].buddy: object 'GameObject' has no Test.Marker component"},
    {"unknown component", R"({"objects": [{"components": [{"type": "Test.Nope"}]}]})",
     "objects[0].components[0].type: unknown component type 'Test.Nope'"},
    {"unknown field", R"({"objects": [{"components": [{"type": "Test.Gadget", "sped": 1}]}]})",
     "objects[0].components[0].sped: Test.Gadget has no field of that name"},
    {"enum name", R"({"objects": [{"components": [{"type": "Test.Gadget", "curve": "Wobbly"}]}]})",
     "objects[0].components[0].curve: expected one of Linear, InQuad, OutQuad"},
    {"record inside an array",
     R"({"objects": [{"components": [{"type": "Test.Gadget", "route": [{"at": [1, 2]}, {"at": [1]}]}]}]})",
     "objects[0].components[0].route[1].at: expected a 2-vector [x, y]"},
    {"integer", R"({"objects": [{"components": [{"type": "Test.Gadget", "count": 1.5}]}]})",
     "objects[0].components[0].count: expected an integer"},
    {"missing asset", R"({"objects": [{"components": [{"type": "Test.Gadget", "palette": "Palettes/None"}]}]})",
     "objects[0].components[0].palette: couldn't load 'Palettes/None' (content/resources/Palettes/None.json: no "
     "such file)"},
    {"path escaping content/", R"({"objects": [{"template": "../../../etc/passwd"}]})",
     "objects[0].template: couldn't load '../../../etc/passwd' (content/resources/../../../etc/passwd.json: "
     "refused: a content path must stay inside content/)"},
    {"parent loop", R"({"objects": [{"id": "a", "parent": "@b"}, {"id": "b", "parent": "@a"}]})",
     "objects[0].parent: the parent chain leads back to this object"},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "objects[1].id: the id 'a' is used twice"},
    {"two roots", R"({"objects": [{"id": "a"}, {"id": "b"}]})",
     "objects: a template holds exactly one root object, not 2"},
    {"template loop", R"({"objects": [{"template": "Level/Bad"}]})",
     "objects[0].template: couldn't load 'Level/Bad' (content/resources/Level/Bad.json: resources refer to each "
     "other in a loop: Level/Bad -> Level/Bad)"},
    {"unknown object key", R"({"objects": [{"postion": [1, 2]}]})", "objects[0].postion: not a key of an object entry"},
    {"override target", R"({"objects": [{"template": "Prefabs/Ok", "overrides": {"@blade": {"active": 1}}}]})",
     "objects[0].overrides.@blade: the template has no object with id 'blade'"},
    {"override value", R"({"objects": [{"template": "Prefabs/Ok", "overrides": {"@top": {"active": 1}}}]})",
     "objects[0].overrides.@top.active: expected true or false"},
    {"not JSON", R"({"objects": [)", ""},
    {"neither template nor asset", R"([1, 2])", "expected a template (\"objects\") or an asset (\"type\" and its fields)"},
    {"unknown asset type", R"({"type": "Test.Nothing"})", "type: unknown asset type \"Test.Nothing\""},
    {"a number no double holds", R"({"objects": [{"position": [1e400, 0]}]})", ""},
    {"nesting without end", "{\"objects\": [{\"name\": " + std::string(100, '[') + "]}]}", ""},
    {"position infinite as a float", R"({"objects": [{"position": [0, 1e39]}]})",
     "objects[0].position[1]: expected a number from -100000 to 100000"},
    {"rotation infinite as a float", R"({"objects": [{"rotation": 1e39}]})",
     "objects[0].rotation: expected a number from -100000 to 100000"},
    {"huge field", R"({"objects": [{"components": [{"type": "Test.Gadget", "size": {"x": 1e30, "y": 1}}]}]})",
     "objects[0].components[0].size.x: expected a number from -100000 to 100000"},
    {"huge colour", R"({"objects": [{"components": [{"type": "Test.Gadget", "tint": [1, 1, -2e5]}]}]})",
     "objects[0].components[0].tint[2]: expected a number from -100000 to 100000"},
    {"positions adding up", R"({"objects": [{"id": "a", "position": [1e5, 0]}, {"parent": "@a", "position": [1e5, 0]}]})",
     "objects[1]: the object 'GameObject' ends up at (200000, 0), beyond 100000 world units from the origin"},
    {"scales multiplying", R"({"objects": [{"id": "a", "scale": [50, 1]}, {"parent": "@a", "name": "Floor", "scale": [4, 1]}]})",
     "objects[1]: the object 'Floor' ends up scaled (200, 1), beyond 100 times"},
    {"placed template moved out",
     R"({"objects": [{"id": "g", "position": [0, -9e4]}, {"parent": "@g", "template": "Prefabs/Ok", "position": [0, -9e4]}]})",
     "objects[1]: the object 'GameObject' ends up at (0, -180000), beyond 100000 world units from the origin"},
    {"layer", R"({"objects": [{"layer": 40}]})", "objects[0].layer: expected a layer from 0 to 31"},
    {"empty override target", R"({"objects": [{"template": "Prefabs/Ok", "overrides": {"": {"active": false}}}]})",
     "objects[0].overrides.: expected an override target \"@id\" or \"@id/Type\""},
    {"override target without id", R"({"objects": [{"template": "Prefabs/Ok", "overrides": {"@/Test.Gadget": {}}}]})",
     "objects[0].overrides.@/Test.Gadget: expected an override target \"@id\" or \"@id/Type\""},
};

}  // namespace

class LoadErrors : public ContentTest {};

TEST_F(LoadErrors, NameFilePathAndExpectationAndLeaveNothingBehind) {
    // The one sound template, needed by the override and placement cases. It stays stored once
    // loaded and is counted at the end.
    Write("resources/Prefabs/Ok.json", R"({"objects": [{"id": "top"}]})");
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. That works only because a failed load is not stored;
        // otherwise the next case would get the earlier result.
        Write("resources/Level/Bad.json", c.json);
        // A new capture for each case, so the count below starts from none.
        LogCapture log;
        EXPECT_FALSE(Resources::Load("Level/Bad"));
        const auto errors = log.Messages(LogType::Error);
        // Exactly one error: a failure deep in a file, or in a resource it refers to, must not be
        // reported again on the way out. ASSERT also guards errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a test for a prefix.
        if (std::string(c.message).empty())
            EXPECT_EQ(errors[0].rfind("content/resources/Level/Bad.json: not valid JSON (", 0), 0u) << errors[0];
        else
            EXPECT_EQ(errors[0], std::string(kFile) + c.message);
        EXPECT_FALSE(Resources::Store().IsLoaded("Level/Bad"));
    }
    runner.Step(1);
    // An object left behind by any of the cases would raise this above 1.
    EXPECT_EQ(Resources::Store().TemplateHolder().childCount(), 1u) << "only Prefabs/Ok is stored";
}

TEST_F(LoadErrors, PathsThatLeaveContentAreRefused) {
    const auto outside = root().parent_path() / (root().filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    // A valid asset, so the load through the link can fail only because of where the file lies.
    std::ofstream(outside / "Secret.json") << R"({"type": "Test.Palette"})";
    std::filesystem::create_directory_symlink(outside, root() / "resources" / "Link");

    // Paths are refused as written, not tidied up first: "a/./b" is an error, although it would
    // name a/b. The message repeats the path unchanged.
    for (const char* path : {"../x", "/etc/passwd", "Link/Secret", "a/./b", "a//b", "a\\b", ""}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load(path));
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{fmt::format("content/resources/{0}.json: refused: a content path must "
                                                       "stay inside content/", path)});
    }
    // A refused path is settled at once: the request is done without a frame passing, and holds no
    // asset.
    auto request = Resources::LoadAsync("../x");
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());

    // Needed before LoadScene, so that a scene name leads to a file in content/scenes.
    UseSceneFiles();
    LogCapture log;
    // This path would come back to the scenes folder; the parent step alone is enough for the
    // refusal.
    SceneManager::LoadScene("../scenes/Main");
    EXPECT_TRUE(log.Contains(LogType::Error, "content/scenes/../scenes/Main.json: refused: a content path must stay "
                                             "inside content/"));
    // Lies beside the content root, so the fixture's clean-up does not reach it.
    std::filesystem::remove_all(outside);
}

TEST_F(LoadErrors, ABadSceneFileLoadsAnEmptySceneAndSaysWhy) {
    // The first object is sound and the second has a number where true or false belongs, so the
    // test can tell an empty scene from a half-loaded one.
    Write("scenes/Broken.json", R"({"objects": [{"id": "a"}, {"components": [{"type": "Test.Gadget", "on": 1}]}]})");
    UseSceneFiles();
    LogCapture log;
    // The scene still starts: a bad file costs its contents, not the scene change.
    ASSERT_TRUE(runner.StartScene("Broken"));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"content/scenes/Broken.json: objects[1].components[0].on: expected true or false"});
    runner.Step(1);
    // Not even the sound object "a" is kept.
    EXPECT_TRUE(SceneManager::ActiveScene().roots().empty());
}

TEST_F(LoadErrors, DeepParentChainsAndResourceChainsAreErrorsNotStackOverflows) {
    // objects[k] is the child of objects[k + 1]: making objects[0] walks the whole chain up first.
    constexpr int kChain = 40000;
    std::string level = R"({"objects": [)";
    // For k = 0 this writes {"id": "o0", "parent": "@o1"}; the last object, o39999, has no parent
    // and is the root.
    for (int k = 0; k < kChain; ++k)
        level += fmt::format(R"({0}{{"id": "o{1}"{2}}})", k ? ", " : "", k,
                             k + 1 < kChain ? fmt::format(R"(, "parent": "@o{0}")", k + 1) : "");
    Write("resources/Level/Deep.json", level + "]}");
    // A chain of templates, each placing the next.
    for (int k = 0; k < 40; ++k)
        Write(fmt::format("resources/Chain/C{0}.json", k),
              fmt::format(R"({{"objects": [{{"template": "Chain/C{0}"}}]}})", k + 1));
    // Ends the chain with a plain object, so its only fault is its length: C0 to C40 make 41
    // files.
    Write("resources/Chain/C40.json", R"({"objects": [{"id": "end"}]})");

    LogCapture log;
    EXPECT_FALSE(Resources::Load("Level/Deep"));
    EXPECT_FALSE(Resources::Load("Chain/C0"));
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Counted down from the root o39999, the object 39999 - 64 = 39935 is the 65th level, the
    // first beyond 64. That is kChain - 65.
    EXPECT_EQ(errors[0], fmt::format("content/resources/Level/Deep.json: objects[{0}]: objects nest deeper than 64",
                                     kChain - 65));
    // The error starts with the file that was asked for and carries the inner ones in brackets. C0
    // to C31 are the 32 files allowed, so C32 is where the limit is met.
    EXPECT_EQ(errors[1].rfind("content/resources/Chain/C0.json: objects[0].template: couldn't load 'Chain/C1'", 0), 0u);
    EXPECT_NE(errors[1].find("(content/resources/Chain/C32.json: resources nest deeper than 32 files)"),
              std::string::npos);
    runner.Step(1);
    // Neither chain leaves a template behind, not even the files near its start.
    EXPECT_EQ(Resources::Store().TemplateHolder().childCount(), 0u);
}
