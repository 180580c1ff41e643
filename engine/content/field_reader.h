// FieldReader: the context a field is read in: where in the document it is (for error text) and
// how references and assets named in it are found.
//
// Two modes. Content (scene, template and asset files): references are "@id" or "@id/TypeName",
// assets are resource paths loaded through the store. Data (JsonUtils): assets are nested objects,
// optionally carrying "$type", and scene references are skipped.
// Every failure throws engine::ContentError "<file>: <json path>: <what was expected>".
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/asset.h"

namespace engine {

class SceneObject;

class FieldReader {
public:
    explicit FieldReader(std::string file) : file_(std::move(file)) {}
    virtual ~FieldReader() = default;

    bool dataMode = false;  // JsonUtils: nested assets, no scene references
    bool lenient = false;   // keys that name no field are ignored
    bool readTypes = false; // data mode: "$type" chooses the runtime type of nested assets

    const std::string& file() const { return file_; }
    void Enter(std::string_view key) { path_.push_back({key, npos}); }
    void Enter(std::size_t index) { path_.push_back({{}, index}); }
    void Leave() { path_.pop_back(); }
    // "objects[12].components[1].to"
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view expectation) const;

    // Content mode: the object with that file-local id; fails when there is none.
    virtual SceneObject* FindObject(std::string_view id);
    // Content mode: the root of the template stored at a resource path; fails when there is none.
    virtual SceneObject* FindTemplate(std::string_view path);
    // Content mode: the asset at a resource path, through the store; fails when there is none.
    virtual AssetRef<Asset> LoadAsset(std::string_view path);
    // Data mode: a nested asset written as an object; `declared` is the field's asset type.
    virtual AssetRef<Asset> ReadAssetObject(const nlohmann::json& value, std::type_index declared);

private:
    static constexpr std::size_t npos = std::size_t(-1);
    struct Segment {
        std::string_view key;
        std::size_t index;
    };
    std::string file_;
    std::vector<Segment> path_;
};

// Enter/Leave for a scope; a throw on the way out leaves the path as it was at the failure.
class PathScope {
public:
    template <class K>
    PathScope(FieldReader& reader, K key) : reader_(reader) { reader_.Enter(key); }
    ~PathScope() { reader_.Leave(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    FieldReader& reader_;
};

// FieldWriter: writing fields as JSON values (JsonUtils). Scene references are written as null.
class FieldWriter {
public:
    bool writeTypes = false;  // "$type" on every object and collection
    // Objects being written, outermost first; a value that leads back to one of them is left out, or
    // with skipLoops false fails the write with a ContentError.
    std::vector<const void*> open;
    bool skipLoops = true;
};

// Nested assets by value, for the asset field codec. Assets are written with their runtime type's
// fields; a reference back to an asset being written is left out (returns false) or throws (skipLoops).
bool WriteAssetObject(FieldWriter& writer, const Asset& asset, nlohmann::json& out);

}  // namespace engine
