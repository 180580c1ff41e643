// Reading the project's physics settings from JSON: values, defaults and faults named by path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/physics_settings.h"

using namespace engine;

TEST(PhysicsSettingsJson, ReadsGravityIterationsLayersAndIgnoredPairs) {
    const auto j = nlohmann::json::parse(R"({
        "gravity": {"x": 0, "y": -20},
        "velocityIterations": 6,
        "layers": ["Default", "Player", "Ground", "Zone"],
        "ignore": [["Player", "Zone"], ["Zone", "Zone"]]
    })");
    PhysicsSettings s;
    std::string error;
    ASSERT_TRUE(ReadPhysicsSettings(j, s, error)) << error;
    EXPECT_EQ(s.gravity, (Vec2{0, -20}));
    EXPECT_EQ(s.velocityIterations, 6);
    // The JSON leaves this key out, so 3 is the default that reading kept.
    EXPECT_EQ(s.positionIterations, 3);
    EXPECT_EQ(s.NameToLayer("Ground"), 2);
    EXPECT_EQ(s.NameToLayer("Nope"), -1);
    // A layer's number is its place in the list: Player is 1 and Ground 2, so the mask is 1<<1 |
    // 1<<2. An unknown name adds no bit.
    EXPECT_EQ(s.GetMask({"Player", "Ground", "Nope"}), 0b110);
    // The pair is listed once, as Player then Zone, but must hold in both orders.
    EXPECT_FALSE(s.Collides(1, 3));
    EXPECT_FALSE(s.Collides(3, 1));
    EXPECT_FALSE(s.Collides(3, 3));
    EXPECT_TRUE(s.Collides(1, 2));
    // Layer 31 has no name here and still collides by default; 32 is out of range and gives false.
    EXPECT_TRUE(s.Collides(31, 0));
    EXPECT_FALSE(s.Collides(32, 0));
}

TEST(PhysicsSettingsJson, FaultsNameThePathAndLeaveTheSettingsAlone) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (Case c : {Case{R"([1])", "physics: expected an object"},
                   Case{R"({"gravity": [0, "down"]})", "gravity[1]: expected a number"},
                   Case{R"({"gravity": 3})", "gravity: expected [x, y] or {\"x\": x, \"y\": y}"},
                   Case{R"({"velocityIterations": 2.5})", "velocityIterations: expected an integer"},
                   Case{R"({"positionIterations": 0})", "iterations: expected at least 1"},
                   Case{R"({"layers": ["Default", 4]})", "layers[1]: expected a string"},
                   Case{R"({"layers": ["Default"], "ignore": [["Default", "Player"]]})",
                        "ignore[0][1]: unknown layer \"Player\""},
                   Case{R"({"ignore": [["Default"]]})", "ignore[0]: expected a pair of layer names"}}) {
        SCOPED_TRACE(c.json);
        PhysicsSettings s;
        // Set before the call so that a partial write shows: for [0, "down"], storing x before
        // checking y would leave 0 here instead of 1.
        s.gravity = {1, 2};
        std::string error;
        // Every case is well-formed JSON, so parse does not throw and the fault is left for
        // ReadPhysicsSettings to report.
        EXPECT_FALSE(ReadPhysicsSettings(nlohmann::json::parse(c.json), s, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s.gravity, (Vec2{1, 2}));
    }
}
