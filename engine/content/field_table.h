// Field tables: what a type's Fields(V&) visitor declares, turned once into a list of
// (name, offset, operations), so loading, copying and writing a field never run the visitor again.
//
// A table is built from the first instance that needs it; every field must be a member of that
// instance (directly or inside a member), which the builder checks. Fields must be public.
//
// A number field may declare the values it takes with it: v("maxSpeed", maxSpeed, FieldRange{0, 100}).
// Any file that sets the field outside that range fails to load, naming the file and the JSON path,
// so a tuning value no editor would allow never reaches the simulation.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldReader;
class FieldWriter;
class CloneMap;

// What can be done with one field of one C++ type. `field` points at the member.
struct FieldOps {
    void (*read)(FieldReader& reader, const nlohmann::json& value, void* field);
    // False when the value is left out (a reference back into an object being written).
    bool (*write)(FieldWriter& writer, const void* field, nlohmann::json& out);
    void (*copy)(const void* source, void* target, const CloneMap& map);
};

// The closed interval a number field's content value must lie in.
struct FieldRange {
    double min, max;
};

struct FieldInfo {
    std::string name;
    std::ptrdiff_t offset;
    const FieldOps* ops;
    std::optional<FieldRange> range;
    bool integer = false;  // the field holds an integer (for the range's error text)
};

struct FieldTable {
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view name) const;
};

// Table construction: the visitor passed to Fields while the table is built.
class TableBuilder {
public:
    TableBuilder(const void* self, std::size_t size, FieldTable& table) : self_(self), size_(size), table_(table) {}
    template <class M>
    void operator()(std::string_view name, M& member);
    template <class M>
    void operator()(std::string_view name, M& member, FieldRange range);

private:
    void Add(std::string_view name, const void* member, std::size_t memberSize, const FieldOps& ops,
             std::optional<FieldRange> range = {}, bool integer = false);
    const void* self_;
    std::size_t size_;
    FieldTable& table_;
};

template <class T>
concept HasFields = requires(T& t, TableBuilder& b) { t.Fields(b); };

// The table of T, built from `instance` on first use (thread-safe). A type without Fields has an
// empty table.
template <class T>
const FieldTable& TableOf(const T& instance) {
    static const FieldTable table = [&] {
        FieldTable t;
        if constexpr (HasFields<T>) {
            TableBuilder b(&instance, sizeof(T), t);
            const_cast<T&>(instance).Fields(b);
        }
        return t;
    }();
    return table;
}

// Per-field operations on a whole object, given its table and its address.
void CopyFields(const FieldTable& table, const void* source, void* target, const CloneMap& map);
void WriteFields(FieldWriter& writer, const FieldTable& table, const void* self, nlohmann::json& out);
// Reads every member of the JSON object `value` into the field of that name. Keys in `skip` are
// left alone; any other key that names no field fails the read (unless the reader is lenient).
void ReadFields(FieldReader& reader, const nlohmann::json& value, const FieldTable& table, void* self,
                std::string_view typeName, std::initializer_list<std::string_view> skip = {});

}  // namespace engine
