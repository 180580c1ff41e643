// The field kinds whose reading needs no template: numbers, vectors, colours, references, enum errors.
#include "engine/content/field_codecs.h"

#include <cmath>

#include "engine/content/content_limits.h"
#include "engine/content/type_registry.h"

namespace engine::fields {

namespace {
// Turns single JSON values into numbers, vectors, colours and references, and reports a mismatch
// through the reader's Fail. Vectors and colours are first tested for their overall shape, then
// each number goes through ReadNumber under a PathScope, so a bad number is reported at its own
// element or key. ReadRefObject and FindComponentNamed work as a pair: one resolves the object and
// hands back the type part, the other picks the component of that type. CollectionValues and
// WrapCollection read and write the typed form of arrays.
bool Numbers(const json& v, std::size_t low, std::size_t high) {
    if (!v.is_array() || v.size() < low || v.size() > high) return false;
    return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
}
float Element(FieldReader& r, const json& v, std::size_t i) {
    PathScope at(r, i);
    return float(ReadNumber(r, v[i], true));
}
float Member(FieldReader& r, const json& v, const char* key, float fallback) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    PathScope at(r, std::string_view(key));
    return float(ReadNumber(r, *it, true));
}
bool NumberMembers(const json& v, std::initializer_list<const char*> required) {
    if (!v.is_object()) return false;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!it->is_number()) return false;
    return std::all_of(required.begin(), required.end(), [&](const char* k) { return v.contains(k); });
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

double ReadNumber(FieldReader& r, const json& v, bool isFloat) {
    if (!v.is_number()) r.Fail("expected a number");
    const double d = v.get<double>();
    // Both range tests are a negated <=, so NaN, which compares false with everything, would fail
    // as well. In data mode a value read into a double has no range test.
    if (!r.dataMode) {
        if (!(std::abs(d) <= kMaxContentNumber))
            r.Fail(fmt::format("expected a number from {0} to {1}", -kMaxContentNumber, kMaxContentNumber));
    } else if (isFloat && !(std::abs(d) <= double(std::numeric_limits<float>::max()))) {
        r.Fail("expected a number that fits a float");
    }
    return d;
}

Vec2 ReadVec2(FieldReader& r, const json& v) {
    if (Numbers(v, 2, 2)) return {Element(r, v, 0), Element(r, v, 1)};
    if (NumberMembers(v, {"x", "y"}) && v.size() == 2) return {Member(r, v, "x", 0), Member(r, v, "y", 0)};
    r.Fail("expected a 2-vector [x, y]");
}

Vec3 ReadVec3(FieldReader& r, const json& v) {
    // Two numbers are enough for a 3-vector: [4, 0] becomes (4, 0, 0).
    if (Numbers(v, 2, 3)) return {Element(r, v, 0), Element(r, v, 1), v.size() > 2 ? Element(r, v, 2) : 0.0f};
    if (NumberMembers(v, {"x", "y"}) && v.size() <= 3)
        return {Member(r, v, "x", 0), Member(r, v, "y", 0), Member(r, v, "z", 0)};
    r.Fail("expected a 3-vector [x, y, z]");
}

Color ReadColor(FieldReader& r, const json& v) {
    if (Numbers(v, 3, 4))
        return {Element(r, v, 0), Element(r, v, 1), Element(r, v, 2), v.size() > 3 ? Element(r, v, 3) : 1.0f};
    if (NumberMembers(v, {"r", "g", "b"}) && v.size() <= 4)
        return {Member(r, v, "r", 1), Member(r, v, "g", 1), Member(r, v, "b", 1), Member(r, v, "a", 1)};
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and is overwritten only by the nine-character form. "#ff8000"
            // gives ff = 255/255 = 1, 80 = 128/255, about 0.502, and 00 = 0, with alpha left at 1.
            float channel[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                // A bad digit only clears the flag; the channel computed from its -1 is never
                // returned, because the code then falls through to the Fail at the end.
                ok = ok && hi >= 0 && lo >= 0;
                channel[c] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {channel[0], channel[1], channel[2], channel[3]};
        }
    }
    r.Fail("expected a colour [r, g, b, a] or \"#rrggbb\"");
}

SceneObject& ReadRefObject(FieldReader& r, const json& v, std::string_view& typeName) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        r.Fail("expected a reference (\"@id\" or \"@id/TypeName\")");
    std::string_view s = v.get_ref<const std::string&>();
    // Without "@" the whole string is a template path, slashes included, and typeName is left
    // untouched, so the caller must pass it in empty.
    if (s[0] != '@') return *r.FindTemplate(s);
    s.remove_prefix(1);
    const auto slash = s.find('/');
    // "@floor/BoxCollider" splits into id "floor" and type "BoxCollider". For "@floor" the slash
    // is npos, so substr takes the rest as the id and the type stays empty. The type is a view
    // into the string held by v and must not outlive it.
    const std::string_view id = s.substr(0, slash);
    typeName = slash == std::string_view::npos ? std::string_view{} : s.substr(slash + 1);
    if (id.empty() || (slash != std::string_view::npos && typeName.empty()))
        r.Fail("expected a reference (\"@id\" or \"@id/TypeName\")");
    return *r.FindObject(id);
}

Component& FindComponentNamed(FieldReader& r, SceneObject& object, std::string_view typeName) {
    const TypeRegistry::Type* type = TypeRegistry::Global().Find(typeName);
    if (!type || type->kind != TypeRegistry::Kind::Component)
        r.Fail(fmt::format("unknown component type '{0}'", typeName));
    // Components that are no longer alive are skipped, so a reference cannot bind to one; among
    // several live matches the first in the object's list wins.
    for (const auto& c : object.components())
        if (c->Alive() && type->isComponent(*c)) return *c;
    r.Fail(fmt::format("object '{0}' has no {1} component", object.name(), typeName));
}

void FailEnum(FieldReader& r, const std::string_view* names, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += fmt::format("{0}{1}", i ? ", " : "", names[i]);
    r.Fail(fmt::format("expected one of {0}", list));
}

// Returns a reference into v, not a copy, so v must outlive its use. The {"$values": [...]} form
// is accepted only in data mode.
const json& CollectionValues(FieldReader& r, const json& v) {
    if (v.is_array()) return v;
    if (r.dataMode && v.is_object())
        if (auto it = v.find("$values"); it != v.end() && it->is_array()) return *it;
    r.Fail("expected an array");
}

// The counterpart of CollectionValues: with writeTypes set, [1, 2] is stored under "$values"
// beside a "$type" name; otherwise the array is returned bare.
json WrapCollection(FieldWriter& w, std::type_index type, json values) {
    if (!w.writeTypes) return values;
    return json{{"$type", DottedName(type)}, {"$values", std::move(values)}};
}

}  // namespace engine::fields
