// FieldReader's error text and its data-mode defaults; nested assets written by value.
#include "engine/content/field_reader.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/type_registry.h"
#include "engine/core/errors.h"

namespace engine {

// Builds the error text for field reading and turns nested assets into JSON and back by value.
// Where joins the entered path segments and Fail throws with that path after the file name, so the
// path must be current when a check fails. ReadAssetObject and WriteAssetObject look up a
// registered type, get its field table for the instance and hand it to ReadFields or WriteFields.
std::string FieldReader::Where() const {
    std::string out;
    for (const Segment& s : path_) {
        if (s.index != npos) {
            out += fmt::format("[{0}]", s.index);
        } else {
            if (!out.empty()) out += '.';
            out += s.key;
        }
    }
    return out;
}

void FieldReader::Fail(std::string_view expectation) const {
    const std::string where = Where();
    throw ContentError(where.empty() ? fmt::format("{0}: {1}", file_, expectation)
                                     : fmt::format("{0}: {1}: {2}", file_, where, expectation));
}

SceneObject* FieldReader::FindObject(std::string_view) { Fail("scene references cannot be read here"); }

SceneObject* FieldReader::FindTemplate(std::string_view) { Fail("template references cannot be read here"); }

AssetRef<Asset> FieldReader::LoadAsset(std::string_view) { Fail("resource paths cannot be read here"); }

AssetRef<Asset> FieldReader::ReadAssetObject(const nlohmann::json& value, std::type_index declared) {
    const TypeRegistry& registry = TypeRegistry::Global();
    const TypeRegistry::Type* type = registry.Find(declared);
    // The declared type is only the starting choice, and a "$type" name replaces it. With
    // readTypes off the key has no effect, yet ReadFields below still skips it. A value that is
    // not an object contains nothing, so it falls through to ReadFields, which rejects it.
    if (readTypes && value.contains("$type")) {
        PathScope at(*this, "$type");
        const auto& named = value["$type"];
        if (!named.is_string()) Fail("expected a type name");
        type = registry.Find(named.get_ref<const std::string&>());
        if (!type || type->kind != TypeRegistry::Kind::Asset)
            Fail(fmt::format("'{0}' is not a registered asset type", named.get<std::string>()));
    }
    if (!type || !type->makeAsset)
        Fail(fmt::format("{0} cannot be made: it is not a registered asset type of its own",
                         registry.QualifiedName(declared)));
    AssetRef<Asset> asset = type->makeAsset();
    void* self = type->assetSelf(*asset);
    ReadFields(*this, value, type->fields(self), self, type->name, {"$type"});
    return asset;
}

bool WriteAssetObject(FieldWriter& writer, const Asset& asset, nlohmann::json& out) {
    const void* key = &asset;
    const TypeRegistry::Type* type = TypeRegistry::Global().Find(typeid(asset));
    // Only assets still being written count as a loop, so one asset reached from two sibling
    // fields is written twice in full. With A open and B inside it, a field of B that leads to A
    // finds A's address here and returns false, leaving out untouched.
    if (std::find(writer.open.begin(), writer.open.end(), key) != writer.open.end()) {
        if (writer.skipLoops) return false;
        throw ContentError(fmt::format("reference loop: a field leads back to the {0} being written",
                                       type ? type->name : DottedName(typeid(asset))));
    }
    if (!type || type->kind != TypeRegistry::Kind::Asset)
        throw ContentError(fmt::format("{0} is not a registered asset type", DottedName(typeid(asset))));
    out = nlohmann::json::object();
    if (writer.writeTypes) out["$type"] = type->name;
    void* self = type->assetSelf(const_cast<Asset&>(asset));
    writer.open.push_back(key);
    WriteFields(writer, type->fields(self), self, out);
    writer.open.pop_back();
    return true;
}

}  // namespace engine
