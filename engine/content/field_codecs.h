// How each kind of field is read from JSON, written to JSON and copied on Instantiate:
//   bool, integers, floats, std::string, Vec2, Vec3, Color    plain values
//   enums                                                      by name (EnumNames<E>) or number
//   Ref<SceneObject>, Ref<SomeComponent>                       "@id", "@id/TypeName", or a template path
//   AssetRef<SomeAsset>                                        a resource path (data mode: a nested object)
//   types with their own Fields (records)                      a JSON object of their fields
//   std::vector of any of these                                a JSON array
// Anything else fails to compile where Fields declares it.
#pragma once
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/asset.h"
#include "engine/content/clone_map.h"
#include "engine/content/enum_names.h"
#include "engine/content/field_reader.h"
#include "engine/content/field_table.h"
#include "engine/content/type_name.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace fields {

using nlohmann::json;

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsAssetRef : std::false_type {};
// A shared_ptr counts only when it points to an Asset; another one reaches the static_assert in
// Read, Write and Copy. is_base_of needs T to be complete, so a forward declaration of the asset
// class is not enough.
template <class T> struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

// Types that Copy may assign as they are. An AssetRef is among them because copies share the
// asset. Ref, vectors and records are left out, since they are or may contain references that must
// be remapped.
template <class M>
constexpr bool kIsPlain = std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> ||
                          std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> || std::is_same_v<M, Color> ||
                          IsAssetRef<M>::value;

// Non-template parts, in field_codecs.cpp.
// A number of a content file lies within ±kMaxContentNumber (content_limits.h); in data mode a number
// read into a float must fit one (1e39 would become infinite).
double ReadNumber(FieldReader& r, const json& v, bool isFloat);
Vec2 ReadVec2(FieldReader& r, const json& v);
Vec3 ReadVec3(FieldReader& r, const json& v);
Color ReadColor(FieldReader& r, const json& v);
// Splits "@id/Type" into its parts and finds the object (or, without "@", the template at a path).
SceneObject& ReadRefObject(FieldReader& r, const json& v, std::string_view& typeName);
// The first component on `object` of the registered type `typeName`; fails when there is none.
Component& FindComponentNamed(FieldReader& r, SceneObject& object, std::string_view typeName);
[[noreturn]] void FailEnum(FieldReader& r, const std::string_view* names, std::size_t count);
const json& CollectionValues(FieldReader& r, const json& v);
json WrapCollection(FieldWriter& w, std::type_index type, json values);

template <class M> void Read(FieldReader& r, const json& v, M& out);
// False means the value is to be left out of the output; the vector branch then drops the element.
template <class M> bool Write(FieldWriter& w, const M& in, json& out);
template <class M> void Copy(const M& source, M& target, const CloneMap& map);

template <class E>
void ReadEnum(FieldReader& r, const json& v, E& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
        constexpr auto& names = EnumNames<E>::names;
        constexpr std::size_t count = std::size(names);
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            for (std::size_t i = 0; i < count; ++i)
                if (names[i] == s) {
                    out = E(U(i));
                    return;
                }
        } else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < (long long)count) {
            out = E(U(v.get<long long>()));
            return;
        }
        FailEnum(r, names, count);
    } else {
        if (!v.is_number_integer()) r.Fail("expected an integer value of the enumeration");
        out = E(U(v.get<long long>()));
    }
}

template <class T>
void ReadRef(FieldReader& r, const json& v, Ref<T>& out) {
    // References are not kept in data mode: Write stores null for them, and they read back as
    // none.
    if (r.dataMode || v.is_null()) {
        out = {};
        return;
    }
    std::string_view typeName;
    SceneObject& object = ReadRefObject(r, v, typeName);
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (!typeName.empty()) r.Fail("expected a reference to an object (\"@id\"), not to a component");
        out = &object;
    } else {
        T* target = nullptr;
        // Without a type name the field's own C++ type picks the component.
        if (typeName.empty()) {
            target = object.GetComponent<T>();
            if (!target)
                r.Fail(fmt::format("'{0}' has no {1} component", v.get<std::string>(), QualifiedName(typeid(T))));
        } else {
            // With a type name, the first component registered under that name is taken and must
            // then be a T or derived from it. A field of a base type can so name the exact derived
            // component it wants.
            target = dynamic_cast<T*>(&FindComponentNamed(r, object, typeName));
            if (!target) r.Fail(fmt::format("'{0}' is not a {1}", v.get<std::string>(), QualifiedName(typeid(T))));
        }
        out = target;
    }
}

template <class T>
void ReadAsset(FieldReader& r, const json& v, std::shared_ptr<T>& out) {
    if (v.is_null()) {
        out = {};
        return;
    }
    // Loaded as a plain Asset first, because the file or nested object decides the type; whether
    // it fits the field is checked afterwards.
    AssetRef<Asset> loaded;
    if (r.dataMode) {
        if (!v.is_object()) r.Fail(fmt::format("expected an object holding a {0}", QualifiedName(typeid(T))));
        loaded = r.ReadAssetObject(v, typeid(T));
    } else {
        if (!v.is_string()) r.Fail(fmt::format("expected the resource path of a {0}", QualifiedName(typeid(T))));
        loaded = r.LoadAsset(v.get_ref<const std::string&>());
    }
    out = std::dynamic_pointer_cast<T>(loaded);
    // An empty `loaded` leaves the field at none without an error; only an asset of the wrong type
    // fails.
    if (loaded && !out) {
        // typeid on a reference to a polymorphic object gives its real class, so the message names
        // what was found and not just "Asset".
        const Asset& found = *loaded;
        r.Fail(fmt::format("expected a {0}, found a {1}", QualifiedName(typeid(T)), QualifiedName(typeid(found))));
    }
}

// Picks the reading by type at compile time. The order of the branches matters: bool is also an
// integral type, so it must be tested first or true and false would be refused. The checks rely on
// Fail not returning, as the line after each reads the value as the type just tested.
template <class M>
void Read(FieldReader& r, const json& v, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_boolean()) r.Fail("expected true or false");
        out = v.get<bool>();
    } else if constexpr (std::is_integral_v<M>) {
        // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does
        // not.
        if (!v.is_number_integer()) r.Fail("expected an integer");
        // Unsigned values are compared as unsigned, because one above the long long range would
        // turn negative in the other branch. For an 8-bit unsigned field 255 passes and 300 fails.
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            if (u > (unsigned long long)std::numeric_limits<M>::max()) r.Fail("expected a smaller integer");
            out = M(u);
        } else {
            const auto i = v.get<long long>();
            // For an unsigned field the minimum is 0, so -1 fails here. The upper bound is
            // compared as unsigned to suit 64-bit unsigned fields too, and `i > 0` keeps a
            // negative number from becoming a huge one in that cast. The unary plus in the message
            // makes 8-bit limits print as numbers, not characters.
            if (i < (long long)std::numeric_limits<M>::min() ||
                (i > 0 && (unsigned long long)i > (unsigned long long)std::numeric_limits<M>::max()))
                r.Fail(fmt::format("expected an integer from {0} to {1}", +std::numeric_limits<M>::min(),
                                   +std::numeric_limits<M>::max()));
            out = M(i);
        }
    } else if constexpr (std::is_floating_point_v<M>) {
        // Tells ReadNumber whether the target is a float, whose range is smaller than the double
        // it returns.
        out = M(ReadNumber(r, v, std::is_same_v<M, float>));
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) r.Fail("expected a string");
        out = v.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<M, Vec2>) {
        out = ReadVec2(r, v);
    } else if constexpr (std::is_same_v<M, Vec3>) {
        out = ReadVec3(r, v);
    } else if constexpr (std::is_same_v<M, Color>) {
        out = ReadColor(r, v);
    } else if constexpr (std::is_enum_v<M>) {
        ReadEnum(r, v, out);
    } else if constexpr (IsRef<M>::value) {
        ReadRef(r, v, out);
    } else if constexpr (IsAssetRef<M>::value) {
        ReadAsset(r, v, out);
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        const json& items = CollectionValues(r, v);
        // Clearing before the resize gives fresh elements; with resize alone, a record's fields
        // missing from the file would keep the values of the element that stood there before.
        out.clear();
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            PathScope at(r, i);
            // std::vector<bool> hands out proxies instead of bool references, so the value goes
            // through a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                Read(r, items[i], b);
                out[i] = b;
            } else {
                Read(r, items[i], out[i]);
            }
        }
    } else if constexpr (HasFields<M>) {
        // "$type" is named here because Write may add that key to a record, next to its fields.
        ReadFields(r, v, TableOf(out), &out, QualifiedName(typeid(M)), {"$type"});
    } else {
        // The condition depends on M, so it fails only when this branch is compiled for an actual
        // type.
        static_assert(sizeof(M) == 0, "this member type cannot be a content field");
    }
}

template <class M>
bool Write(FieldWriter& w, const M& in, json& out) {
    if constexpr (std::is_same_v<M, bool> || std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
        out = in;
    } else if constexpr (std::is_same_v<M, Vec2>) {
        out = json::array({in.x, in.y});
    } else if constexpr (std::is_same_v<M, Vec3>) {
        out = json::array({in.x, in.y, in.z});
    } else if constexpr (std::is_same_v<M, Color>) {
        out = json::array({in.r, in.g, in.b, in.a});
    } else if constexpr (std::is_enum_v<M>) {
        const auto i = static_cast<std::underlying_type_t<M>>(in);
        if constexpr (NamedEnum<M>) {
            constexpr auto& names = EnumNames<M>::names;
            // A value outside the list is written as its number: with three names, 1 gives the
            // second name and 7 gives 7.
            if (i >= 0 && std::size_t(i) < std::size(names)) {
                out = std::string(names[std::size_t(i)]);
                return true;
            }
        }
        out = +i;
    } else if constexpr (IsRef<M>::value) {
        // A scene reference has no form outside its scene, so null is written whatever it points
        // to.
        out = nullptr;
    } else if constexpr (IsAssetRef<M>::value) {
        if (!in) {
            out = nullptr;
            return true;
        }
        return WriteAssetObject(w, *in, out);
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        json items = json::array();
        for (std::size_t i = 0; i < in.size(); ++i) {
            // `keep` stays true for bools, which are written directly from the proxy. A dropped
            // element leaves no gap: the later ones move up, and the array is shorter than the
            // vector.
            json item;
            bool keep = true;
            if constexpr (std::is_same_v<E, bool>)
                item = bool(in[i]);
            else
                keep = Write(w, in[i], item);
            if (keep) items.push_back(std::move(item));
        }
        out = WrapCollection(w, typeid(M), std::move(items));
    } else if constexpr (HasFields<M>) {
        out = json::object();
        if (w.writeTypes) out["$type"] = QualifiedName(typeid(M));
        WriteFields(w, TableOf(in), &in, out);
    } else {
        static_assert(sizeof(M) == 0, "this member type cannot be a content field");
    }
    return true;
}

// `map` must be sealed before this runs, since Find searches it as a sorted list.
template <class M>
void Copy(const M& source, M& target, const CloneMap& map) {
    if constexpr (kIsPlain<M>) {
        target = source;
    } else if constexpr (IsRef<M>::value) {
        using T = typename IsRef<M>::Target;
        T* original = source.Get();
        // A reference into the copied tree moves to the copy; one that points outside, or to
        // nothing, is taken over unchanged. A trap's reference to its own blade becomes the new
        // trap's blade, while both traps keep the same player. The static_cast relies on each pair
        // of the map holding an object and a copy of the same type.
        Object* copy = original ? map.Find(original) : nullptr;
        target = copy ? static_cast<T*>(copy) : original;
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        // bool is plain, so a std::vector<bool> is assigned here and its proxies never reach the
        // loop below.
        if constexpr (kIsPlain<E>) {
            target = source;
        } else {
            // Elements are copied one by one so that references inside them, at whatever depth,
            // pass through the remapping above.
            target.resize(source.size());
            for (std::size_t i = 0; i < source.size(); ++i) Copy(source[i], target[i], map);
        }
    } else if constexpr (HasFields<M>) {
        CopyFields(TableOf(source), &source, &target, map);
    } else {
        static_assert(sizeof(M) == 0, "this member type cannot be a content field");
    }
}

// One table of functions per member type, through which code that knows only a field's address can
// read, write and copy it. The pointers passed in must point to an M, as the casts check nothing.
// The table is static, so the reference stays valid for the whole run.
template <class M>
const FieldOps& OpsOf() {
    static constexpr FieldOps ops{
        [](FieldReader& r, const json& v, void* f) { Read(r, v, *static_cast<M*>(f)); },
        [](FieldWriter& w, const void* f, json& out) { return Write(w, *static_cast<const M*>(f), out); },
        [](const void* s, void* t, const CloneMap& map) { Copy(*static_cast<const M*>(s), *static_cast<M*>(t), map); },
    };
    return ops;
}

}  // namespace fields

// Called by a type's Fields for each member. Naming OpsOf<M> compiles Read, Write and Copy for
// that type, which is where an unsupported member stops the build.
template <class M>
void TableBuilder::operator()(std::string_view name, M& member) {
    Add(name, &member, sizeof(M), fields::OpsOf<M>());
}

template <class M>
void TableBuilder::operator()(std::string_view name, M& member, FieldRange range) {
    // bool is ruled out by name because it counts as arithmetic.
    static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>, "only a number field has a range");
    // The last argument tells Add whether the ranged number is an integer.
    Add(name, &member, sizeof(M), fields::OpsOf<M>(), range, std::is_integral_v<M>);
}

}  // namespace engine
