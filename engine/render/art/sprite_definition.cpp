// Reading sprite definitions from JSON text.
#include "engine/render/art/sprite_definition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/confined_file.h"
#include "engine/content/json_text.h"
#include "engine/core/log.h"

namespace engine::art {
namespace {

using nlohmann::json;

// A failure at one place of the file; the message names the JSON path.
struct DefinitionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns JSON values into sprite definitions. Any fault throws a DefinitionError carrying its JSON
// path, and ReadSpriteDefinitions catches it per sprite, so a bad entry costs that sprite alone.
class Reader {
public:
    explicit Reader(std::map<std::string, Color> palette) : palette_(std::move(palette)) {}

    // Palette names are looked up first; only text that is no palette key is parsed as hex.
    Color ColorOf(const json& v, const std::string& at) const {
        if (!v.is_string()) throw DefinitionError(at + ": expected a colour");
        const std::string s = v.get<std::string>();
        if (auto it = palette_.find(s); it != palette_.end()) return it->second;
        return ParseHex(s, at);
    }

    // Static because the palette itself is read with it, before a Reader exists. A palette entry
    // therefore cannot name another entry.
    static Color ParseHex(const std::string& s, const std::string& at) {
        // The length test comes first, so s[0] exists. Checking every digit here keeps std::stoi
        // from throwing its own exception type, which the callers do not catch. The cast matters
        // because isxdigit is undefined for negative char values.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            throw DefinitionError(at + ": expected \"#rrggbb\", \"#rrggbbaa\" or a palette name, got \"" + s + "\"");
        // Reads two hex digits at offset i: "#ff8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0,
        // with alpha 1 as there is no fourth pair.
        auto byte = [&](int i) { return float(std::stoi(s.substr(std::size_t(i), 2), nullptr, 16)) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }

    // Every number lies within ±kMaxDesignNumber, so no sum or product of them overflows a float.
    static float Bounded(const json& v, const std::string& at) {
        // Checked as a double, since converting a value beyond float's range would be undefined.
        // The negated comparison rejects NaN as well.
        const double d = v.get<double>();
        if (!(std::abs(d) <= kMaxDesignNumber))
            throw DefinitionError(fmt::format("{}: expected a number from {} to {}", at, -kMaxDesignNumber, kMaxDesignNumber));
        return float(d);
    }

    // The count must match exactly, so callers may index the result up to n - 1 and copy it into
    // Shape::a without further checks.
    static std::vector<float> Numbers(const json& v, std::size_t n, const std::string& at) {
        if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
            throw DefinitionError(fmt::format("{}: expected {} numbers", at, n));
        std::vector<float> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(Bounded(v[i], fmt::format("{}[{}]", at, i)));
        return out;
    }

    // Only a missing key gives the fallback; a key that is present with null or text is an error.
    static float Number(const json& o, const char* key, float fallback, const std::string& at) {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_number()) throw DefinitionError(at + "." + key + ": expected a number");
        return Bounded(o[key], at + "." + key);
    }

    // Keys left out keep Shape's defaults: white fill and no outline. "width" is read only
    // together with "outline", and is 2 design pixels when not given.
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
        // The first key found in this order decides the kind: an entry with both "rect" and
        // "circle" is read as a rect.
        if (o.contains("rect")) {
            auto n = Numbers(o["rect"], 4, at + ".rect");
            std::copy(n.begin(), n.end(), s.a);
            // The rasteriser cuts the radius to half the shorter side, so a large value gives
            // fully rounded ends.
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
            // Returns before Paint: eyes read their own "fill" and "pupil" and take no outline.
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
        // With eyes at [32, 20] and the defaults (spacing 16, radius 6, look [1, 0]), the eyes are
        // centred at x 24 and 40, and the pupils, of radius 3.3, at x 26.4 and 42.4. A pupil then
        // reaches 2.4 + 3.3 = 5.7 from its eye's centre, just inside the white.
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
            // Pushed after its eye, so it is drawn over the white. `look` is not normalised: a
            // longer vector moves the pupil further.
            Shape p = eye;
            p.radius = r * 0.55f;
            p.a[0] += look[0] * r * 0.4f;
            p.a[1] += look[1] * r * 0.4f;
            p.fill = pupil;
            out.push_back(p);
        }
    }

    // `known` are the sprites read so far, `byName` the first of each name among them.
    SpriteDefinition ReadSprite(const json& o, const std::string& at, const std::vector<SpriteDefinition>& known,
                                const std::unordered_map<std::string, std::size_t>& byName) const {
        if (!o.is_object()) throw DefinitionError(at + ": expected an object");
        SpriteDefinition d;
        if (!o.contains("name") || !o["name"].is_string()) throw DefinitionError(at + ".name: expected a text");
        if (o.contains("extends")) {
            const std::string base = o["extends"].is_string() ? o["extends"].get<std::string>() : "";
            auto it = byName.find(base);
            if (it == byName.end()) throw DefinitionError(at + ".extends: no earlier sprite named \"" + base + "\"");
            // Only an earlier sprite can be named, so there is no loop; the depth keeps chains short.
            d = known[it->second];
            // The depth came with the copied base, so a child of a plain sprite counts 1 and its
            // own child 2. Only the copy is changed.
            if (++d.extendsDepth > kMaxExtendsDepth)
                throw DefinitionError(fmt::format("{}.extends: sprites extend one another more than {} deep", at,
                                                  kMaxExtendsDepth));
        }
        // Set after the base was copied over `d`, which would otherwise replace the name with the
        // base's.
        d.name = o["name"].get<std::string>();
        if (o.contains("size")) {
            auto n = Numbers(o["size"], 2, at + ".size");
            if (n[0] < 1 || n[1] < 1 || n[0] > kMaxSpriteSide || n[1] > kMaxSpriteSide)
                throw DefinitionError(fmt::format("{}.size: expected 1 to {} design pixels a side", at, kMaxSpriteSide));
            d.size = {n[0], n[1]};
        }
        // The fallback is the current value, so a sprite that extends another inherits its ppu.
        // The check below covers inherited and given values alike.
        d.ppu = Number(o, "ppu", d.ppu, at);
        // At least 0.01: the largest sprite then spans 1e5 world units, the world's own bound.
        if (!(d.ppu >= 0.01f)) throw DefinitionError(fmt::format("{}.ppu: expected a number from 0.01 to {}", at, kMaxDesignNumber));
        if (o.contains("pivot")) {
            auto n = Numbers(o["pivot"], 2, at + ".pivot");
            d.pivot = {n[0], n[1]};
        }
        // New shapes are appended to the inherited ones and so drawn on top of them; nothing here
        // removes a base's shape.
        if (o.contains("shapes")) {
            if (!o["shapes"].is_array()) throw DefinitionError(at + ".shapes: expected an array");
            for (std::size_t i = 0; i < o["shapes"].size(); ++i) {
                ReadShape(o["shapes"][i], fmt::format("{}.shapes[{}]", at, i), d.shapes);
                // Checked after each entry rather than by counting entries, because a single
                // "eyes" entry adds four shapes.
                if (d.shapes.size() > kMaxSpriteShapes)
                    throw DefinitionError(fmt::format("{}.shapes: more than {} shapes, those it extends included", at,
                                                      kMaxSpriteShapes));
            }
        }
        return d;
    }

private:
    std::map<std::string, Color> palette_;
};

}  // namespace

// Appends to `out`, which may already hold other files' sprites. False means something failed, yet
// the sprites that were read remain in `out`.
bool ReadSpriteDefinitions(const std::string& text, const std::string& file, std::vector<SpriteDefinition>& out) {
    json root;
    std::string error;
    if (!ParseJsonText(text, root, error) || !root.is_object()) {
        Log::Error(fmt::format("{}: not a JSON object", file));
        return false;
    }
    std::map<std::string, Color> palette;
    bool ok = true;
    if (root.contains("palette") && root["palette"].is_object()) {
        for (auto& [key, value] : root["palette"].items()) {
            try {
                // The right side is evaluated before palette[key], so a colour that throws leaves
                // no entry behind. Sprites using that name then fail with their own error.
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
    std::unordered_map<std::string, std::size_t> byName;
    // Seeded with the sprites of files read earlier, so "extends" reaches across files. emplace
    // keeps the first sprite of each name.
    for (std::size_t i = 0; i < out.size(); ++i) byName.emplace(out[i].name, i);
    for (std::size_t i = 0; i < root["sprites"].size(); ++i) {
        try {
            // The sprite is complete before push_back grows `out`, so the reference ReadSprite
            // reads from stays valid, and a throw adds nothing.
            out.push_back(reader.ReadSprite(root["sprites"][i], fmt::format("sprites[{}]", i), out, byName));
            // Needed for extended sprites too, whose copied base may bring another file's name;
            // FitInAtlas groups sprites by this field.
            out.back().file = file;
            byName.emplace(out.back().name, out.size() - 1);
        } catch (const DefinitionError& e) {
            Log::Error(fmt::format("{}: {}", file, e.what()));
            ok = false;
        }
    }
    return ok;
}

// Files are read in the order of `names`, which decides what "extends" can reach: a sprite may
// build on one from an earlier file, not a later one.
bool ReadSpriteDirectory(const std::string& directory, std::vector<SpriteDefinition>& out) {
    std::vector<std::string> names;
    std::string reason;
    if (!ListDirectory(directory, names, reason)) {
        Log::Error(fmt::format("{}: cannot read the art folder ({})", directory, reason));
        return false;
    }
    bool ok = true;
    for (const std::string& name : names) {
        // The length test keeps the subtraction from wrapping around and also skips a file named
        // just ".json".
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        const std::string file = (std::filesystem::path(directory) / name).string();
        // Opened through the folder's handle: a link in it that leads out of it is refused.
        const ConfinedRead read = ReadBeneath(directory, name);
        switch (read.outcome) {
            // The call stands left of `ok` so that it always runs; the other way round, one
            // failure would leave all later files unread.
            case ConfinedRead::Outcome::Read: ok = ReadSpriteDefinitions(read.text, file, out) && ok; break;
            case ConfinedRead::Outcome::NotAFile: break;  // a folder named *.json is no definition
            case ConfinedRead::Outcome::Refused:
                Log::Error(fmt::format("{}: refused: a sprite definition must stay inside the art folder", file));
                ok = false;
                break;
            // Any other outcome counts as a failure but does not end the loop, so the remaining
            // files are still read.
            default:
                Log::Error(fmt::format("{}: cannot be read{}", file, read.reason.empty() ? "" : " (" + read.reason + ")"));
                ok = false;
        }
    }
    return ok;
}

}  // namespace engine::art
