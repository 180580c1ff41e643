// PhysicsSettings: the project's physics settings: gravity, solver iterations, up to 32 named layers
// and the matrix of which layers collide.
//
// A collider's layer is its scene object's `layer`. Masks for queries are bit sets of layers (bit n for
// layer n); kAllLayers takes every layer. The content loader reads the settings from the project
// file with ReadPhysicsSettings and hands them to PhysicsWorld::SetSettings.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace engine {

constexpr int kMaxLayers = 32;
constexpr int kAllLayers = -1;

struct PhysicsSettings {
    PhysicsSettings();

    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    std::array<std::string, kMaxLayers> layerNames;  // layer 0 is "Default"; "" is unnamed

    // Layer number of a name, -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;

    // Whether colliders on layers a and b meet. Always symmetric. Out-of-range layers never collide.
    bool Collides(int a, int b) const;
    void SetCollision(int a, int b, bool collide);

private:
    std::array<std::uint32_t, kMaxLayers> matrix_;  // bit b of row a: layers a and b collide
};

// Reads settings written as
//   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//     "layers": ["Default", "Player", "Ground"], "ignore": [["Player", "Player"]] }
// where every member is optional (missing ones keep the defaults), "layers" names layers from 0 up and
// "ignore" lists pairs of layer names that do not collide (every other pair does). Gravity may also be
// {"x": 0, "y": -9.81}. On a fault returns false, leaves `out` untouched and sets `error` to
// "<json path>: <what was expected>".
bool ReadPhysicsSettings(const nlohmann::json& json, PhysicsSettings& out, std::string& error);

}  // namespace engine
