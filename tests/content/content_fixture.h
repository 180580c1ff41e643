// Test support for content: small component, record and asset types covering every field kind, and a
// content root in a fresh temporary directory that tests write files into.
#pragma once
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_root.h"
#include "engine/content/data_asset.h"
#include "engine/content/enum_names.h"
#include "engine/content/type_registry.h"
#include "engine/headless/headless_runner.h"

namespace content_test {

// Gives the content tests a set of small types and a place on disk to load them from. Each type
// lists its content fields in Fields, where a visitor receives the JSON name and the member;
// RegisterTestTypes ties the types to the names used in files. ContentTest makes a fresh root,
// points Content at it and registers the types, after which a test writes files and loads them
// through the engine.
enum class Curve { Linear, InQuad, OutQuad };
// Has no EnumNames specialisation here, unlike Curve.
enum class Plain { Zero, One };

}  // namespace content_test

template <>
struct engine::EnumNames<content_test::Curve> {
    // The order must match the enumerators: Curve::InQuad is 1 and names[1] is "InQuad".
    static constexpr std::string_view names[] = {"Linear", "InQuad", "OutQuad"};
};

namespace content_test {

class Palette : public engine::DataAsset {
public:
    engine::Color main;
    std::vector<int> levels;
    // Left out of Fields, so it is not content; it counts the calls of OnLoaded.
    int loadedCalls = 0;
    template <class V>
    void Fields(V& v) {
        v("main", main);
        v("levels", levels);
    }
    void OnLoaded() override { ++loadedCalls; }
};

// A plain record, used as a single field, as an array element and inside other assets.
struct Waypoint {
    engine::Vec2 at;
    float wait = 0;
    engine::Ref<engine::SceneObject> marker;
    template <class V>
    void Fields(V& v) {
        v("at", at);
        v("wait", wait);
        v("marker", marker);
    }
};

class Gadget : public engine::Component {
public:
    bool on = false;
    int count = 0;
    float speed = 1;
    std::string label;
    engine::Vec2 size;
    engine::Vec3 offset;
    engine::Color tint;
    Curve curve = Curve::Linear;
    Plain plain = Plain::Zero;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Gadget> buddy;
    std::vector<engine::Ref<Gadget>> group;
    engine::AssetRef<Palette> palette;
    Waypoint home;
    std::vector<Waypoint> route;
    float notContent = 7;  // not declared: copies keep the constructor's value
    // Stays -1 until Awake copies speed into it, which shows whether the content values were in
    // place by then.
    float speedSeenInAwake = -1;

    template <class V>
    void Fields(V& v) {
        // These names are the keys in JSON; a key that is not among them is a load error.
        v("on", on);
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("size", size);
        v("offset", offset);
        v("tint", tint);
        v("curve", curve);
        v("plain", plain);
        v("target", target);
        v("buddy", buddy);
        v("group", group);
        v("palette", palette);
        v("home", home);
        v("route", route);
    }

protected:
    void Awake() override { speedSeenInAwake = speed; }
};

// A component type with no content fields at all.
class Marker : public engine::Component {};

inline void RegisterTestTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Component<Gadget>("Test.Gadget");
    r.Component<Marker>("Test.Marker");
    r.Asset<Palette>("Test.Palette");
}

// A HeadlessRunner over an empty temporary content root, with the test types registered.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        // The process id and the test name keep tests that run at the same time apart.
        root_ = std::filesystem::temp_directory_path() /
                ("gremble-content-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id and name may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources");
        std::filesystem::create_directories(root_ / "scenes");
        // Runs after the runner member has been built, but before the test body can load a file.
        engine::Content::SetRoot(root_);
        RegisterTestTypes();
    }
    ~ContentTest() override { std::filesystem::remove_all(root_); }

    // Writes content/<relative> (e.g. "resources/Prefabs/Spike.json").
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out when
        // Write returns.
        std::ofstream(file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

    engine::HeadlessRunner runner;

private:
    std::filesystem::path root_;
};

}  // namespace content_test
