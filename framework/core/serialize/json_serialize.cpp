// JsonSerialize and JsonDeserialize over the field tables.
#include "framework/core/serialize/json_serialize.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/field_reader.h"
#include "engine/core/errors.h"

namespace GameEngine::Core::Serialize {
namespace {

using nlohmann::json;
using Kind = engine::TypeRegistry::Kind;

json Write(ObjectView instance, bool withTypes) {
    // ViewOf leaves both type and self null for an unregistered asset or component, so this check
    // must come before either is used.
    if (!instance.type) throw engine::ArgumentError("JsonUtils: the object's type is not registered");
    engine::FieldWriter writer;
    writer.writeTypes = withTypes;
    writer.skipLoops = withTypes;  // only the full mode leaves a loop out; the plain one fails
    json out = json::object();
    if (instance.asset) {
        engine::WriteAssetObject(writer, *instance.asset, out);
    } else {
        if (withTypes) out["$type"] = instance.type->name;
        // The root counts as being written from the start, so a field that leads back to it is met
        // as a loop and not written again.
        writer.open.push_back(instance.self);
        engine::WriteFields(writer, instance.type->fields(instance.self), instance.self, out);
    }
    return out;
}

[[noreturn]] void CastError(const std::string& made, const engine::TypeRegistry::Type& wanted) {
    throw engine::InvalidOperationError(
        fmt::format("Unable to cast object of type '{0}' to type '{1}'.", made, wanted.name));
}

std::shared_ptr<void> Read(const std::string& text, std::type_index type, bool withTypes) {
    // Parsing comes first, so malformed text throws the library's error even for an unregistered
    // type. An unregistered type in turn fails even when the text is "null".
    const json doc = json::parse(text);
    const engine::TypeRegistry::Type* declared = engine::TypeRegistry::Global().Find(type);
    if (!declared)
        throw engine::ArgumentError(fmt::format("JsonUtils: {0} is not a registered type", engine::DottedName(type)));
    if (doc.is_null()) return nullptr;  // the text of none reads back as none
    engine::FieldReader reader("JSON");
    reader.dataMode = true;
    reader.lenient = true;
    reader.readTypes = withTypes;
    switch (declared->kind) {
        case Kind::Asset: {
            engine::AssetRef<engine::Asset> asset = reader.ReadAssetObject(doc, type);
            const engine::Asset& object = *asset;
            // The asset made may be of the runtime type named in the text, so it must be checked
            // against the requested type before assetSelf takes its address as that type.
            if (!declared->isAsset(object)) CastError(engine::QualifiedName(typeid(object)), *declared);
            // The result shares ownership of the whole asset but points at the requested type's
            // part. JsonUtils casts this void pointer straight to T, so the address must already
            // be that of the T part.
            return std::shared_ptr<void>(asset, declared->assetSelf(*asset));
        }
        case Kind::Record: {
            // Unlike assets, records are made only as the requested type, so a different "$type"
            // is an error, while a missing one is accepted. The contains test must come first
            // because doc is const, and its operator[] may not be used with an absent key.
            if (withTypes && doc.is_object() && doc.contains("$type") && doc["$type"] != declared->name)
                CastError(doc["$type"].dump(), *declared);
            if (!declared->makeRecord)
                throw engine::ArgumentError(fmt::format("JsonUtils: {0} cannot be made", declared->name));
            std::shared_ptr<void> record = declared->makeRecord();
            engine::ReadFields(reader, doc, declared->fields(record.get()), record.get(), declared->name, {"$type"});
            return record;
        }
        case Kind::Component:
            break;
    }
    // Components can be written through ViewOf but not read back. Only the text "null" gets past
    // this, since it returned none earlier.
    throw engine::ArgumentError(
        fmt::format("JsonUtils: {0} is a component; components are made on scene objects", declared->name));
}

}  // namespace

std::vector<std::string> SplitAtLineBreaks(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a\r\nb\r\n" gives "a", "b" and "", and empty text gives one empty piece.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string JoinPieces(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& p : pieces) out += p;
    return out;
}

std::string JsonSerialize::Serialize(ObjectView instance) { return Write(instance, false).dump(); }

std::vector<std::string> JsonSerialize::SerializeObject(ObjectView instance, Formatting format) {
    // An indent of -1 makes dump write everything on one line.
    return SplitAtLineBreaks(Write(instance, true).dump(format == Formatting::Indented ? 2 : -1));
}

std::shared_ptr<void> JsonDeserialize::Deserialize(const std::string& json, std::type_index type) {
    return Read(json, type, false);
}

// The overload chooses the mode: pieces are read with type names, a single string without.
// JsonUtils therefore splits a string for a full read and joins pieces for a plain one.
std::shared_ptr<void> JsonDeserialize::Deserialize(const std::vector<std::string>& jsons, std::type_index type) {
    return Read(JoinPieces(jsons), type, true);
}

}  // namespace GameEngine::Core::Serialize
