// JsonUtils: objects of registered types to JSON text and back, through the types' field tables.
//
//   std::string text = JsonUtils::SerializeFull(config);           runtime types embedded, loops skipped
//   auto back = JsonUtils::DeserializeFull<BaseConfig>(text);      the same runtime type again
//
// The plain operations write no type names: reading their text makes the requested type itself.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/serialize/json_serialize.h"

namespace GameEngine::Core::Serialize {

class JsonUtils {
public:
    static ISerialize& serialize();
    static IDeserialize& deserialize();

    // The compact text.
    template <class T>
    static std::string Serialize(const T& instance) {
        return serialize().Serialize(ViewOf(instance));
    }
    // The compact text split at each "\r\n" (it has none: one piece); `format` is not used.
    template <class T>
    static std::vector<std::string> Serialize(const T& instance, Formatting) {
        return SplitAtLineBreaks(Serialize(instance));
    }
    // Indented, with type names, pieces joined.
    template <class T>
    static std::string SerializeFull(const T& instance) {
        return JoinPieces(serialize().SerializeObject(ViewOf(instance), Formatting::Indented));
    }
    template <class T>
    static std::vector<std::string> SerializeFull(const T& instance, Formatting format) {
        return serialize().SerializeObject(ViewOf(instance), format);
    }

    static std::shared_ptr<void> Deserialize(const std::string& json, std::type_index type) {
        return deserialize().Deserialize(json, type);
    }
    static std::shared_ptr<void> Deserialize(const std::vector<std::string>& jsons, std::type_index type) {
        return deserialize().Deserialize(JoinPieces(jsons), type);
    }
    static std::shared_ptr<void> DeserializeFull(const std::string& json, std::type_index type) {
        return deserialize().Deserialize(SplitAtLineBreaks(json), type);
    }
    static std::shared_ptr<void> DeserializeFull(const std::vector<std::string>& jsons, std::type_index type) {
        return deserialize().Deserialize(jsons, type);
    }

    template <class T>
    static std::shared_ptr<T> Deserialize(const std::string& json) {
        return std::static_pointer_cast<T>(Deserialize(json, typeid(T)));
    }
    template <class T>
    static std::shared_ptr<T> Deserialize(const std::vector<std::string>& jsons) {
        return std::static_pointer_cast<T>(Deserialize(jsons, typeid(T)));
    }
    template <class T>
    static std::shared_ptr<T> DeserializeFull(const std::string& json) {
        return std::static_pointer_cast<T>(DeserializeFull(json, typeid(T)));
    }
    template <class T>
    static std::shared_ptr<T> DeserializeFull(const std::vector<std::string>& jsons) {
        return std::static_pointer_cast<T>(DeserializeFull(jsons, typeid(T)));
    }
};

}  // namespace GameEngine::Core::Serialize
