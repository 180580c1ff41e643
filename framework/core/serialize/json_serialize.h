// JSON conversion strategies over the field tables of registered types: ISerialize/IDeserialize and
// their JSON implementations. JsonUtils (json_utils.h) is the facade the game uses.
//
// Plain mode writes fields only; nested assets are written by value. Full mode ("type names for every
// object and collection") adds "$type" to every object and wraps every array as
// {"$type": ..., "$values": [...]}, and reading it back makes each object of its written runtime type.
// A value that leads back to an object being written (a reference loop) is left out in full mode and
// fails a plain write with engine::ContentError. Scene references are written as null and not read
// back: they name live objects that text cannot carry. The text "null" reads as none in either mode.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/type_registry.h"

namespace GameEngine::Core::Serialize {

enum class Formatting { None, Indented };

// A registered object to write: the address of its registered runtime type's part, and that type.
struct ObjectView {
    const void* self;
    const engine::TypeRegistry::Type* type;
    const engine::Asset* asset = nullptr;  // set for assets: they are written by their runtime type
};

template <class T>
ObjectView ViewOf(const T& instance) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    auto& object = const_cast<T&>(instance);
    if constexpr (std::is_base_of_v<engine::Asset, T>) {
        const auto* type = registry.Find(typeid(instance));
        return {type ? type->assetSelf(object) : nullptr, type, &instance};
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        const auto* type = registry.Find(typeid(instance));
        return {type ? type->componentSelf(object) : nullptr, type};
    } else {
        return {&instance, registry.Find(typeid(T))};
    }
}

class ISerialize {
public:
    virtual ~ISerialize() = default;
    virtual std::string Serialize(ObjectView instance) = 0;
    virtual std::vector<std::string> SerializeObject(ObjectView instance, Formatting format) = 0;
};

// Results point at the requested type's part of the object made (of that type or derived from it).
class IDeserialize {
public:
    virtual ~IDeserialize() = default;
    virtual std::shared_ptr<void> Deserialize(const std::string& json, std::type_index type) = 0;
    virtual std::shared_ptr<void> Deserialize(const std::vector<std::string>& jsons, std::type_index type) = 0;
};

class JsonSerialize : public ISerialize {
public:
    std::string Serialize(ObjectView instance) override;
    // Split at each "\r\n"; the library's indented text breaks lines with "\n" alone, so it stays one piece.
    std::vector<std::string> SerializeObject(ObjectView instance, Formatting format) override;
};

// Unknown keys are ignored, as the JSON library does by default. Conversion errors throw
// engine::ContentError ("JSON: <path>: <expectation>"); malformed text throws the library's error.
class JsonDeserialize : public IDeserialize {
public:
    std::shared_ptr<void> Deserialize(const std::string& json, std::type_index type) override;
    std::shared_ptr<void> Deserialize(const std::vector<std::string>& jsons, std::type_index type) override;
};

// "\r\n" splits keeping empty pieces, and joins with nothing between pieces.
std::vector<std::string> SplitAtLineBreaks(const std::string& text);
std::string JoinPieces(const std::vector<std::string>& pieces);

}  // namespace GameEngine::Core::Serialize
