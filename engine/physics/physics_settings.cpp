// PhysicsSettings: layer names, the collision matrix and reading both from the project's JSON.
#include "engine/physics/physics_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

// Keeps the collision matrix as one 32-bit row per layer, with every bit set at first so that all
// pairs collide, and fills the settings from JSON. The reading helpers throw a Fault naming the
// JSON path of the bad value, and ReadPhysicsSettings turns it into a false return and an error
// text. Layer names are read before the ignored pairs, since those are resolved through
// NameToLayer.
PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    matrix_.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty name, so an empty lookup would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    // When two layers share a name, the lowest number wins.
    for (int i = 0; i < kMaxLayers; ++i)
        if (layerNames[i] == name) return i;
    return -1;
}

// Names on layers 0 and 2 give 1 | 4 = 5. With layer 31 included the int is negative, and all 32
// bits together equal kAllLayers.
int PhysicsSettings::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return int(mask);
}

bool PhysicsSettings::Collides(int a, int b) const {
    // Also keeps the shift below in range, since shifting by a negative count or by 32 is
    // undefined.
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsSettings::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
    // Both rows are written so the matrix stays symmetric: for layers 1 and 2, bit 2 of row 1 and
    // bit 1 of row 2. For a layer paired with itself both lines touch the same bit.
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

// ---------------------------------------------------------------------------------------- reading

namespace {

struct Fault {
    std::string text;
};

float Number(const nlohmann::json& j, const std::string& path) {
    if (!j.is_number()) throw Fault{path + ": expected a number"};
    return j.get<float>();
}

int Integer(const nlohmann::json& j, const std::string& path) {
    // A number written with a fraction, such as 8.0, counts as a float in the JSON library and is
    // refused.
    if (!j.is_number_integer()) throw Fault{path + ": expected an integer"};
    return j.get<int>();
}

Vec2 Vector(const nlohmann::json& j, const std::string& path) {
    if (j.is_array() && j.size() == 2) return {Number(j[0], path + "[0]"), Number(j[1], path + "[1]")};
    if (j.is_object() && j.contains("x") && j.contains("y"))
        return {Number(j["x"], path + ".x"), Number(j["y"], path + ".y")};
    throw Fault{path + ": expected [x, y] or {\"x\": x, \"y\": y}"};
}

int Layer(const PhysicsSettings& s, const nlohmann::json& j, const std::string& path) {
    if (!j.is_string()) throw Fault{path + ": expected a layer name"};
    int layer = s.NameToLayer(j.get<std::string>());
    // Throwing here means callers only get a layer number that is in range.
    if (layer < 0) throw Fault{fmt::format("{0}: unknown layer \"{1}\"", path, j.get<std::string>())};
    return layer;
}

void Read(const nlohmann::json& j, PhysicsSettings& s) {
    if (!j.is_object()) throw Fault{"physics: expected an object"};
    if (j.contains("gravity")) s.gravity = Vector(j["gravity"], "gravity");
    if (j.contains("velocityIterations")) s.velocityIterations = Integer(j["velocityIterations"], "velocityIterations");
    if (j.contains("positionIterations")) s.positionIterations = Integer(j["positionIterations"], "positionIterations");
    // Checked once after both reads, so one message covers either count.
    if (s.velocityIterations < 1 || s.positionIterations < 1) throw Fault{"iterations: expected at least 1"};
    if (j.contains("layers")) {
        const auto& layers = j["layers"];
        if (!layers.is_array()) throw Fault{"layers: expected an array of names"};
        if (layers.size() > std::size_t(kMaxLayers)) throw Fault{"layers: expected at most 32 names"};
        // A given list replaces the names entirely, "Default" included: with ["Player"], layer 0
        // is Player and "Default" is no longer known.
        s.layerNames.fill("");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) throw Fault{fmt::format("layers[{0}]: expected a string", i)};
            s.layerNames[i] = layers[i].get<std::string>();
        }
    }
    if (j.contains("ignore")) {
        const auto& ignore = j["ignore"];
        if (!ignore.is_array()) throw Fault{"ignore: expected an array of layer-name pairs"};
        for (std::size_t i = 0; i < ignore.size(); ++i) {
            const std::string path = fmt::format("ignore[{0}]", i);
            if (!ignore[i].is_array() || ignore[i].size() != 2) throw Fault{path + ": expected a pair of layer names"};
            // Clears the pair in a matrix that starts full, so pairs not listed go on colliding.
            s.SetCollision(Layer(s, ignore[i][0], path + "[0]"), Layer(s, ignore[i][1], path + "[1]"), false);
        }
    }
}

}  // namespace

bool ReadPhysicsSettings(const nlohmann::json& json, PhysicsSettings& out, std::string& error) {
    // Reads into a fresh object, so a fault halfway leaves nothing partial in out, and members
    // missing from the JSON get the defaults, not what out held before.
    PhysicsSettings read;
    try {
        Read(json, read);
    } catch (const Fault& f) {
        error = f.text;
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
