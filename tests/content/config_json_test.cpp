// Config assets through ConfigManager, and JsonUtils round trips over registered types.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "framework/core/config/base_config.h"
#include "framework/core/config/config_manager.h"
#include "framework/core/config/excel_asset_attribute.h"
#include "framework/core/serialize/json_utils.h"

using namespace engine;
using namespace content_test;
using namespace GameEngine::Core::Config;
using namespace GameEngine::Core::Serialize;

namespace {

// The log shared by all NumberedConfig types, in call order. It outlives a single test, so the
// Configs fixture empties it before each one.
std::vector<std::string>& Mapped() {
    static std::vector<std::string> calls;
    return calls;
}

// Six config types, one per fixed name; each records its OnMapValue.
template <int N>
class NumberedConfig : public BaseConfig {
public:
    int value = 0;
    template <class V>
    void Fields(V& v) {
        BaseConfig::Fields(v);
        v("value", value);
    }
    // An entry such as "3:30" shows both which type was mapped and that its value had already been
    // read when the hook ran.
    void OnMapValue() override { Mapped().push_back(fmt::format("{0}:{1}", N, value)); }
};

// Registered and loadable as a data asset, but not derived from BaseConfig, so a load can find it
// where a config belongs.
class NotAConfig : public DataAsset {};

// A graph of data assets with a loop: a → b → a.
class Node : public DataAsset {
public:
    std::string label;
    AssetRef<Node> next;
    std::vector<float> weights;
    Waypoint spot;
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("next", next);
        v("weights", weights);
        v("spot", spot);
    }
};
class SpecialNode : public Node {
public:
    int extra = 0;
    template <class V>
    void Fields(V& v) {
        // The base fields must be visited too, or label, next, weights and spot would drop out of
        // a SpecialNode's JSON.
        Node::Fields(v);
        v("extra", extra);
    }
};

void RegisterConfigTypes() {
    auto& r = TypeRegistry::Global();
    r.Asset<NumberedConfig<0>>("Test.ItemConfig");
    r.Asset<NumberedConfig<1>>("Test.SoundConfig");
    r.Asset<NumberedConfig<2>>("Test.ShopConfig");
    r.Asset<NumberedConfig<3>>("Test.DailyRewardConfig");
    r.Asset<NumberedConfig<4>>("Test.LuckyRollConfig");
    r.Asset<NumberedConfig<5>>("Test.LevelConfig");
    r.Asset<NotAConfig>("Test.NotAConfig");
    r.Asset<Node>("Test.Node");
    r.Asset<SpecialNode>("Test.SpecialNode");
    r.Record<Waypoint>("Test.Waypoint");
}

// Paired by index with ConfigManager::AssetsPath() in WriteAll, so the order here must follow that
// list and there must be a type for each of its names.
const char* const kConfigTypes[] = {"Test.ItemConfig",         "Test.SoundConfig",     "Test.ShopConfig",
                                    "Test.DailyRewardConfig", "Test.LuckyRollConfig", "Test.LevelConfig"};

}  // namespace

// Only type 0 gets an attribute; type 1 is left without one so that the lookup's empty result can
// be tested as well.
template <>
struct ExcelExtension::ExcelAsset<NumberedConfig<0>> {
    static constexpr ExcelAssetAttribute value{"Excel/Item.xlsx", "Config/ItemConfig"};
};

class Configs : public ContentTest {
protected:
    Configs() {
        RegisterConfigTypes();
        Mapped().clear();
    }
    void WriteAll() {
        const auto names = ConfigManager::AssetsPath();
        // Each value is ten times its index, so a file loaded into the wrong type would show up in
        // the log. The doubled braces are fmt's escape for literal ones.
        for (std::size_t i = 0; i < names.size(); ++i)
            Write("resources/Config/" + names[i] + ".json",
                  fmt::format(R"({{"type": "{0}", "value": {1}}})", kConfigTypes[i], i * 10));
    }
    bool done = false;
    std::string error;
    // Catches the load's exception inside the coroutine and keeps its text for the test. done is
    // set on success and failure alike, so error tells the two apart.
    Task<> Run() {
        try {
            co_await ConfigManager::Load();
        } catch (const std::exception& e) {
            error = e.what();
        }
        done = true;
    }
};

TEST_F(Configs, LoadMapsEveryConfigInOrderAndCompletesAFrameLater) {
    WriteAll();
    Spawn(Run());
    int frames = 0;
    // The limit of 20 frames turns a load that never finishes into a failed count instead of a
    // hang.
    while (!ConfigManager::HasLoaded && frames < 20) {
        runner.Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "one asset per frame";
    EXPECT_EQ(Mapped(), (std::vector<std::string>{"0:0", "1:10", "2:20", "3:30", "4:40", "5:50"}));
    // HasLoaded is already true here, but the coroutine awaiting Load resumes only in the next
    // step.
    EXPECT_FALSE(done);
    runner.Step(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(error.empty()) << error;

    EXPECT_EQ(ConfigManager::Get<NumberedConfig<3>>()->value, 30);
    try {
        // The lookup goes by exact type: BaseConfig is a base of all six loaded configs and still
        // matches none.
        ConfigManager::Get<BaseConfig>();
        ADD_FAILURE() << "a base type finds nothing";
    } catch (const TypeLoadError& e) {
        EXPECT_STREQ(e.what(), "Unload config by type GameEngine.Core.Config.BaseConfig");
    }
    EXPECT_EQ(ExcelExtension::ExcelAssetOf<NumberedConfig<0>>()->ConfigPath, "Config/ItemConfig");
    EXPECT_FALSE(ExcelExtension::ExcelAssetOf<NumberedConfig<1>>());
}

TEST_F(Configs, ANonConfigIsLoggedAndAMissingOneEndsTheLoad) {
    WriteAll();
    Write("resources/Config/ShopConfig.json", R"({"type": "Test.NotAConfig"})");
    std::filesystem::remove(root() / "resources/Config/LuckyRollConfig.json");
    LogCapture log;
    Spawn(Run());
    runner.Step(10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains(LogType::Error, "Error parse to GameEngine.Core.Config.IConfig from: ShopConfig"));
    EXPECT_EQ(error, "Error LoadAsync engine.DataAsset at path: Config/LuckyRollConfig");
    // Items 0 and 1 are mapped, 2 is logged and skipped, 3 is mapped, and the missing 4 throws, so
    // 5 is never reached although its file is there.
    EXPECT_EQ(Mapped(), (std::vector<std::string>{"0:0", "1:10", "3:30"}));
    EXPECT_FALSE(ConfigManager::HasLoaded);
}

class Json : public ContentTest {
protected:
    Json() { RegisterConfigTypes(); }
};

TEST_F(Json, FullRoundTripKeepsRuntimeTypesAndSkipsLoops) {
    auto a = std::make_shared<SpecialNode>();
    a->label = "a";
    a->extra = 3;
    a->weights = {0.5f, 2};
    a->spot.at = {1, 2};
    auto b = std::make_shared<SpecialNode>();
    b->label = "b";
    b->extra = 4;
    a->next = b;
    b->next = a;  // the loop

    const std::string text = JsonUtils::SerializeFull(*a);
    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["$type"], "Test.SpecialNode");
    EXPECT_EQ(doc["next"]["$type"], "Test.SpecialNode");
    EXPECT_FALSE(doc["next"].contains("next")) << "the way back to a is left out";
    EXPECT_EQ(doc["spot"]["$type"], "Test.Waypoint");
    EXPECT_TRUE(doc["weights"].contains("$values"));
    EXPECT_EQ(JsonUtils::SerializeFull(*a, Formatting::Indented), std::vector<std::string>{text})
        << "indented text breaks lines with \\n only: one piece";

    // Node is requested, but the "$type" in the text picks the class to build, which the cast
    // below confirms.
    std::shared_ptr<Node> back = JsonUtils::DeserializeFull<Node>(text);
    auto* special = dynamic_cast<SpecialNode*>(back.get());
    ASSERT_TRUE(special) << "the runtime type is restored";
    EXPECT_EQ(special->extra, 3);
    EXPECT_EQ(special->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(special->spot.at, Vec2(1, 2));
    auto* next = dynamic_cast<SpecialNode*>(special->next.get());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->label, "b");
    EXPECT_FALSE(next->next);
    b->next.reset();  // the test's own loop of shared pointers would never be freed
}

TEST_F(Json, APlainWriteFailsOnALoopAndTheTextNullReadsAsNone) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->next = b;
    b->next = a;
    try {
        JsonUtils::Serialize(*a);
        ADD_FAILURE() << "only the full mode may skip a loop";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("reference loop"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(JsonUtils::SerializeFull(*a).empty());
    // Cutting one link is enough to make the graph writable, and it also lets the two shared
    // pointers free their nodes.
    b->next.reset();
    EXPECT_NO_THROW(JsonUtils::Serialize(*a)) << "the same graph without the loop";

    EXPECT_EQ(JsonUtils::Deserialize<Node>("null"), nullptr);
    EXPECT_EQ(JsonUtils::Deserialize<Waypoint>("null"), nullptr);
    EXPECT_EQ(JsonUtils::DeserializeFull<Node>("null"), nullptr);
    // Text given in pieces is joined before parsing, as neither "nu" nor "ll" is valid JSON alone.
    EXPECT_EQ(JsonUtils::DeserializeFull<Waypoint>(std::vector<std::string>{"nu", "ll"}), nullptr);
}

TEST_F(Json, PlainTextCarriesNoTypesAndReadsAsTheRequestedType) {
    SpecialNode n;
    n.label = "n";
    n.extra = 9;
    const std::string text = JsonUtils::Serialize(n);
    // The keys come out in alphabetical order, not in the order Fields visits them: extra stands
    // first although it is visited last.
    EXPECT_EQ(text, R"({"extra":9,"label":"n","next":null,"spot":{"at":[0.0,0.0],"marker":null,"wait":0.0},)"
                    R"("weights":[]})");
    EXPECT_EQ(JsonUtils::Serialize(n, Formatting::Indented), std::vector<std::string>{text});
    std::shared_ptr<Node> back = JsonUtils::Deserialize<Node>(text);
    // typeid on the dereferenced pointer gives the runtime type: without a type name in the text a
    // plain Node is built, and the "extra" key it has no field for does no harm.
    EXPECT_EQ(typeid(*back), typeid(Node));
    EXPECT_EQ(back->label, "n");

    Waypoint w;
    w.wait = 1.5f;
    auto record = JsonUtils::DeserializeFull<Waypoint>(JsonUtils::SerializeFull(w));
    EXPECT_EQ(record->wait, 1.5f);
    // The text names Test.Node, and a Node is not a SpecialNode, so asking for the derived type
    // throws rather than returning null.
    EXPECT_THROW(JsonUtils::DeserializeFull<SpecialNode>(JsonUtils::SerializeFull(Node{})), InvalidOperationError);
    // Malformed text surfaces as the JSON library's own exception, not as a ContentError.
    EXPECT_THROW(JsonUtils::Deserialize<Node>("{"), nlohmann::json::parse_error);
}
