// Bad content: every failure names the file, the JSON path and what was expected, the load gives
// none, and nothing half-built is left behind.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_manager.h"

using namespace engine;
using namespace content_test;

namespace {

struct BadCase {
    const char* what;
    const char* json;
    const char* message;
};

constexpr const char* kFile = "content/resources/Level/Bad.json: ";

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
};

}  // namespace

class LoadErrors : public ContentTest {};

TEST_F(LoadErrors, NameFilePathAndExpectationAndLeaveNothingBehind) {
    Write("resources/Prefabs/Ok.json", R"({"objects": [{"id": "top"}]})");
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Write("resources/Level/Bad.json", c.json);
        LogCapture log;
        EXPECT_FALSE(Resources::Load("Level/Bad"));
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        if (std::string(c.message).empty())
            EXPECT_EQ(errors[0].rfind("content/resources/Level/Bad.json: not valid JSON (", 0), 0u) << errors[0];
        else
            EXPECT_EQ(errors[0], std::string(kFile) + c.message);
        EXPECT_FALSE(Resources::Store().IsLoaded("Level/Bad"));
    }
    runner.Step(1);
    EXPECT_EQ(Resources::Store().TemplateHolder().childCount(), 1u) << "only Prefabs/Ok is stored";
}

TEST_F(LoadErrors, PathsThatLeaveContentAreRefused) {
    const auto outside = root().parent_path() / (root().filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "Secret.json") << R"({"type": "Test.Palette"})";
    std::filesystem::create_directory_symlink(outside, root() / "resources" / "Link");

    for (const char* path : {"../x", "/etc/passwd", "Link/Secret", "a/./b", "a//b", "a\\b", ""}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load(path));
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{fmt::format("content/resources/{0}.json: refused: a content path must "
                                                       "stay inside content/", path)});
    }
    auto request = Resources::LoadAsync("../x");
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());

    UseSceneFiles();
    LogCapture log;
    SceneManager::LoadScene("../scenes/Main");
    EXPECT_TRUE(log.Contains(LogType::Error, "content/scenes/../scenes/Main.json: refused: a content path must stay "
                                             "inside content/"));
    std::filesystem::remove_all(outside);
}

TEST_F(LoadErrors, ABadSceneFileLoadsAnEmptySceneAndSaysWhy) {
    Write("scenes/Broken.json", R"({"objects": [{"id": "a"}, {"components": [{"type": "Test.Gadget", "on": 1}]}]})");
    UseSceneFiles();
    LogCapture log;
    ASSERT_TRUE(runner.StartScene("Broken"));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"content/scenes/Broken.json: objects[1].components[0].on: expected true or false"});
    runner.Step(1);
    EXPECT_TRUE(SceneManager::ActiveScene().roots().empty());
}
