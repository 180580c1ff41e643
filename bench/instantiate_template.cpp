// BM_InstantiateTemplate: copying a prepared level-sized template (300 objects, 600 components with
// references inside the tree) with engine::Instantiate. BM_LoadTemplateCold: loading the same template
// from its JSON file with nothing cached, for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/content_root.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/headless/headless_runner.h"

namespace {

// Carries one reference to an object and one to a component, so the template exercises both kinds.
class Piece : public engine::Component {
public:
    float speed = 1;
    engine::Vec2 to;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Piece> next;
    template <class V>
    void Fields(V& v) {
        // These names are the JSON keys WriteTemplate writes; change them in both places.
        v("speed", speed);
        v("to", to);
        v("target", target);
        v("next", next);
    }
};
class Collider : public engine::Component {
public:
    engine::Vec2 size{1, 1};
    bool trigger = false;
    template <class V>
    void Fields(V& v) {
        v("size", size);
        v("trigger", trigger);
    }
};

// A level root with 299 pieces under 15 groups; every object carries a Piece and a Collider.
std::filesystem::path WriteTemplate() {
    // The process id in the name keeps benchmark processes running at the same time out of each
    // other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("gremble-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "resources" / "Level");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 300; ++i) {
        nlohmann::json o = {{"id", "o" + std::to_string(i)}, {"name", "Piece"}, {"position", {i * 0.5, 0}}};
        // Objects 1 to 15 hang from the root and the rest are dealt out among them by remainder:
        // object 16 goes under o2, object 30 under o1.
        if (i > 0) o["parent"] = i < 16 ? "@o0" : "@o" + std::to_string(1 + i % 15);
        o["components"] = {{{"type", "Bench.Piece"}, {"speed", i}, {"to", {i, 1}},
                            {"target", "@o" + std::to_string((i + 7) % 300)},
                            {"next", "@o" + std::to_string((i + 1) % 300) + "/Bench.Piece"}},
                           {{"type", "Bench.Collider"}, {"size", {1, 0.5}}}};
        objects.push_back(o);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(root / "resources" / "Level" / "Level_Bench.json") << nlohmann::json{{"objects", objects}}.dump();
    return root;
}

// Members are built before the constructor body runs, so the runner exists and the file is written
// by the time the types are registered and the content root is set. A benchmark must create this
// before it loads the template.
struct Setup {
    engine::HeadlessRunner runner;
    std::filesystem::path root = WriteTemplate();
    Setup() {
        engine::TypeRegistry::Global().Component<Piece>("Bench.Piece");
        engine::TypeRegistry::Global().Component<Collider>("Bench.Collider");
        engine::Content::SetRoot(root);
    }
    ~Setup() { std::filesystem::remove_all(root); }
};

void BM_InstantiateTemplate(benchmark::State& state) {
    Setup setup;
    // Loaded once outside the loop, so the time covers copying and not reading or parsing.
    engine::SceneObject* stored = engine::Resources::LoadTemplate("Level/Level_Bench");
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Instantiate(*stored);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy and stepping a frame happen off the clock, so teardown is not
        // counted as copying.
        state.PauseTiming();
        engine::Destroy(copy);
        setup.runner.Step(1);
        state.ResumeTiming();
    }
    // A fixed figure, 300 objects with two components each; keep it in step with WriteTemplate.
    state.counters["components"] = 600;
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadTemplateCold(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Resources::LoadTemplate("Level/Level_Bench"));
        state.PauseTiming();
        // Dropping the template makes the next iteration load it again instead of getting the
        // stored one.
        engine::Resources::Unload("Level/Level_Bench");
        setup.runner.Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTemplateCold)->Unit(benchmark::kMicrosecond);

}  // namespace
