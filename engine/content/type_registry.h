// TypeRegistry: every type content can name, registered once by name with a factory and its fields.
//
//   r.Component<Core::Move>("Core.Move");          components (with or without Fields)
//   r.Asset<engine::Sprite>("Sprite");             Asset subtypes: data assets, sprites, clips, ...
//   r.Record<Trap::Waypoint>("Trap.Waypoint");     nested serialisable records (optional: records work
//                                                  unregistered; registering names them for JsonUtils)
//
// The registered name is the type's dotted namespace-qualified name ("QuorvaneSDK.AdmobBanner");
// messages print it. Registering a name twice for the same type is ignored; for another type it is an
// error logged once, and the first registration stays. Register at start-up, on the main thread,
// before any loading starts: lookups are not guarded against concurrent registration.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/content/field_codecs.h"
#include "engine/content/field_table.h"
#include "engine/scene/component.h"

namespace engine {

class TypeRegistry {
public:
    enum class Kind { Component, Asset, Record };

    struct Type {
        std::string name;
        std::type_index type;
        Kind kind;
        // Factories; null for an abstract type (it can still be named, e.g. as a field's type).
        std::unique_ptr<engine::Component> (*makeComponent)() = nullptr;
        std::shared_ptr<engine::Asset> (*makeAsset)() = nullptr;
        std::shared_ptr<void> (*makeRecord)() = nullptr;
        // The field table; `self` points at an object of exactly this type (see *Self below).
        const FieldTable& (*fields)(const void* self) = nullptr;
        // The address of this type's part of a component or asset whose runtime type is this type.
        void* (*componentSelf)(engine::Component&) = nullptr;
        void* (*assetSelf)(engine::Asset&) = nullptr;
        // Whether a component or asset is of this type or derived from it.
        bool (*isComponent)(const engine::Component&) = nullptr;
        bool (*isAsset)(const engine::Asset&) = nullptr;
    };

    // The registry the game and the content loader use.
    static TypeRegistry& Global();

    template <class T>
    void Component(std::string_view typeName) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        Type t = Base<T>(typeName, Kind::Component);
        if constexpr (!std::is_abstract_v<T>) t.makeComponent = [] { return engine::MakeComponent<T>(); };
        t.componentSelf = [](engine::Component& c) -> void* { return static_cast<T*>(&c); };
        t.isComponent = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        Add(std::move(t));
    }

    template <class T>
    void Asset(std::string_view typeName) {
        static_assert(std::is_base_of_v<engine::Asset, T>);
        Type t = Base<T>(typeName, Kind::Asset);
        if constexpr (!std::is_abstract_v<T>)
            t.makeAsset = []() -> std::shared_ptr<engine::Asset> { return std::make_shared<T>(); };
        t.assetSelf = [](engine::Asset& a) -> void* { return static_cast<T*>(&a); };
        t.isAsset = [](const engine::Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
        Add(std::move(t));
    }

    template <class T>
    void Record(std::string_view typeName) {
        Type t = Base<T>(typeName, Kind::Record);
        if constexpr (std::is_default_constructible_v<T>)
            t.makeRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        Add(std::move(t));
    }

    const Type* Find(std::string_view typeName) const;
    const Type* Find(std::type_index type) const;
    // The registered name, else the dotted C++ name.
    std::string QualifiedName(std::type_index type) const;

private:
    template <class T>
    static Type Base(std::string_view typeName, Kind kind) {
        Type t{std::string(typeName), typeid(T), kind};
        t.fields = [](const void* self) -> const FieldTable& { return TableOf(*static_cast<const T*>(self)); };
        return t;
    }
    void Add(Type type);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::deque<Type> types_;  // stable addresses for the maps
    std::unordered_map<std::string, const Type*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const Type*> byType_;
};

}  // namespace engine
