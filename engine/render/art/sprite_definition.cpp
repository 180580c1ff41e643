// Reading sprite definitions from JSON text.
#include "engine/render/art/sprite_definition.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine::art {
namespace {

using nlohmann::json;

// A failure at one place of the file; the message names the JSON path.
struct DefinitionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    explicit Reader(std::map<std::string, Color> palette) : palette_(std::move(palette)) {}

    Color ColorOf(const json& v, const std::string& at) const {
        if (!v.is_string()) throw DefinitionError(at + ": expected a colour");
        const std::string s = v.get<std::string>();
        if (auto it = palette_.find(s); it != palette_.end()) return it->second;
        return ParseHex(s, at);
    }

    static Color ParseHex(const std::string& s, const std::string& at) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            throw DefinitionError(at + ": expected \"#rrggbb\", \"#rrggbbaa\" or a palette name, got \"" + s + "\"");
        auto byte = [&](int i) { return float(std::stoi(s.substr(std::size_t(i), 2), nullptr, 16)) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }

    static std::vector<float> Numbers(const json& v, std::size_t n, const std::string& at) {
        if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
            throw DefinitionError(fmt::format("{}: expected {} numbers", at, n));
        std::vector<float> out;
        for (const json& e : v) out.push_back(e.get<float>());
        return out;
    }

    static float Number(const json& o, const char* key, float fallback, const std::string& at) {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_number()) throw DefinitionError(at + "." + key + ": expected a number");
        return o[key].get<float>();
    }

    void Paint(const json& o, Shape& s, const std::string& at) const {
        if (o.contains("fill")) s.fill = ColorOf(o["fill"], at + ".fill");
        if (o.contains("outline")) {
            s.outline = ColorOf(o["outline"], at + ".outline");
            s.outlineWidth = Number(o, "width", 2, at);
        }
    }

    // One shape entry; eyes expand into several shapes.
    void ReadShape(const json& o, const std::string& at, std::vector<Shape>& out) const {
        if (!o.is_object()) throw DefinitionError(at + ": expected an object");
        Shape s;
        if (o.contains("rect")) {
            auto n = Numbers(o["rect"], 4, at + ".rect");
            std::copy(n.begin(), n.end(), s.a);
            s.radius = Number(o, "radius", 0, at);
        } else if (o.contains("circle")) {
            auto n = Numbers(o["circle"], 3, at + ".circle");
            s.kind = ShapeKind::Circle;
            s.a[0] = n[0];
            s.a[1] = n[1];
            s.radius = n[2];
        } else if (o.contains("triangle")) {
            auto n = Numbers(o["triangle"], 6, at + ".triangle");
            s.kind = ShapeKind::Triangle;
            std::copy(n.begin(), n.end(), s.a);
        } else if (o.contains("eyes")) {
            ReadEyes(o, at, out);
            return;
        } else {
            throw DefinitionError(at + ": expected one of rect, circle, triangle, eyes");
        }
        Paint(o, s, at);
        out.push_back(s);
    }

    // Two white eyes with dark pupils shifted toward "look"; faces turn by flipping the sprite.
    void ReadEyes(const json& o, const std::string& at, std::vector<Shape>& out) const {
        auto c = Numbers(o["eyes"], 2, at + ".eyes");
        const float spacing = Number(o, "spacing", 16, at), r = Number(o, "radius", 6, at);
        auto look = o.contains("look") ? Numbers(o["look"], 2, at + ".look") : std::vector<float>{1, 0};
        const Color white = o.contains("fill") ? ColorOf(o["fill"], at + ".fill") : Color::White();
        const Color pupil = o.contains("pupil") ? ColorOf(o["pupil"], at + ".pupil") : Color{0.1f, 0.1f, 0.15f, 1};
        for (float side : {-0.5f, 0.5f}) {
            Shape eye;
            eye.kind = ShapeKind::Circle;
            eye.a[0] = c[0] + side * spacing;
            eye.a[1] = c[1];
            eye.radius = r;
            eye.fill = white;
            out.push_back(eye);
            Shape p = eye;
            p.radius = r * 0.55f;
            p.a[0] += look[0] * r * 0.4f;
            p.a[1] += look[1] * r * 0.4f;
            p.fill = pupil;
            out.push_back(p);
        }
    }

    SpriteDefinition ReadSprite(const json& o, const std::string& at, const std::vector<SpriteDefinition>& known) const {
        if (!o.is_object()) throw DefinitionError(at + ": expected an object");
        SpriteDefinition d;
        if (!o.contains("name") || !o["name"].is_string()) throw DefinitionError(at + ".name: expected a text");
        d.name = o["name"].get<std::string>();
        if (o.contains("extends")) {
            const std::string base = o["extends"].is_string() ? o["extends"].get<std::string>() : "";
            auto it = std::find_if(known.begin(), known.end(), [&](const SpriteDefinition& k) { return k.name == base; });
            if (it == known.end()) throw DefinitionError(at + ".extends: no earlier sprite named \"" + base + "\"");
            d = *it;
            d.name = o["name"].get<std::string>();
        }
        if (o.contains("size")) {
            auto n = Numbers(o["size"], 2, at + ".size");
            if (n[0] < 1 || n[1] < 1 || n[0] > 1024 || n[1] > 1024)
                throw DefinitionError(at + ".size: expected 1 to 1024 design pixels a side");
            d.size = {n[0], n[1]};
        }
        d.ppu = Number(o, "ppu", d.ppu, at);
        if (d.ppu <= 0) throw DefinitionError(at + ".ppu: expected a positive number");
        if (o.contains("pivot")) {
            auto n = Numbers(o["pivot"], 2, at + ".pivot");
            d.pivot = {n[0], n[1]};
        }
        if (o.contains("shapes")) {
            if (!o["shapes"].is_array()) throw DefinitionError(at + ".shapes: expected an array");
            for (std::size_t i = 0; i < o["shapes"].size(); ++i)
                ReadShape(o["shapes"][i], fmt::format("{}.shapes[{}]", at, i), d.shapes);
        }
        return d;
    }

private:
    std::map<std::string, Color> palette_;
};

}  // namespace

bool ReadSpriteDefinitions(const std::string& text, const std::string& file, std::vector<SpriteDefinition>& out) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(fmt::format("{}: not a JSON object", file));
        return false;
    }
    std::map<std::string, Color> palette;
    bool ok = true;
    if (root.contains("palette") && root["palette"].is_object()) {
        for (auto& [key, value] : root["palette"].items()) {
            try {
                palette[key] = Reader::ParseHex(value.is_string() ? value.get<std::string>() : "", "palette." + key);
            } catch (const DefinitionError& e) {
                Log::Error(fmt::format("{}: {}", file, e.what()));
                ok = false;
            }
        }
    }
    if (!root.contains("sprites") || !root["sprites"].is_array()) {
        Log::Error(fmt::format("{}: sprites: expected an array", file));
        return false;
    }
    Reader reader(std::move(palette));
    for (std::size_t i = 0; i < root["sprites"].size(); ++i) {
        try {
            out.push_back(reader.ReadSprite(root["sprites"][i], fmt::format("sprites[{}]", i), out));
        } catch (const DefinitionError& e) {
            Log::Error(fmt::format("{}: {}", file, e.what()));
            ok = false;
        }
    }
    return ok;
}

bool ReadSpriteDirectory(const std::string& directory, std::vector<SpriteDefinition>& out) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(directory, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        Log::Error(fmt::format("{}: cannot read the art folder ({})", directory, ec.message()));
        return false;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        ok = ReadSpriteDefinitions(text.str(), f.string(), out) && ok;
    }
    return ok;
}

}  // namespace engine::art
