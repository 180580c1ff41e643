// Field tables: construction checks and whole-object read, write and copy.
#include "engine/content/field_table.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/field_reader.h"
#include "engine/core/errors.h"

namespace engine {

// Builds a table of field names, byte offsets and operations from what a type declares, then
// copies, writes or reads whole objects by walking it. Add rejects bad declarations during
// construction, so the walkers add each offset to an object's address without checking again. Find
// is a linear search that returns null for an unknown name; its pointer goes into the table's
// vector and lasts only until that vector changes.
const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

void TableBuilder::Add(std::string_view name, const void* member, std::size_t memberSize, const FieldOps& ops,
                       std::optional<FieldRange> range, bool integer) {
    const auto* base = static_cast<const char*>(self_);
    const auto* at = static_cast<const char*>(member);
    // A field outside the object (a static, a member of another object) cannot be found by offset.
    if (at < base || at + memberSize > base + size_)
        throw Error(fmt::format("content field '{0}' is not a data member of the object that declares it", name));
    if (table_.Find(name)) throw Error(fmt::format("content field '{0}' is declared twice", name));
    // The negated comparison also refuses a NaN bound; equal bounds pass.
    if (range && !(range->min <= range->max))
        throw Error(fmt::format("content field '{0}' declares an empty range", name));
    table_.fields.push_back({std::string(name), at - base, &ops, range, integer});
}

void CopyFields(const FieldTable& table, const void* source, void* target, const CloneMap& map) {
    const auto* s = static_cast<const char*>(source);
    auto* t = static_cast<char*>(target);
    for (const FieldInfo& f : table.fields) f.ops->copy(s + f.offset, t + f.offset, map);
}

void WriteFields(FieldWriter& writer, const FieldTable& table, const void* self, nlohmann::json& out) {
    const auto* s = static_cast<const char*>(self);
    for (const FieldInfo& f : table.fields) {
        nlohmann::json value;
        // A field whose write returns false adds no key at all, rather than a null one.
        if (f.ops->write(writer, s + f.offset, value)) out[f.name] = std::move(value);
    }
}

void ReadFields(FieldReader& reader, const nlohmann::json& value, const FieldTable& table, void* self,
                std::string_view typeName, std::initializer_list<std::string_view> skip) {
    if (!value.is_object()) reader.Fail(fmt::format("expected an object with the fields of {0}", typeName));
    auto* s = static_cast<char*>(self);
    // The document drives the loop, so a field it doesn't mention keeps its current value.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        PathScope at(reader, std::string_view(key));
        const FieldInfo* f = table.Find(key);
        if (!f) {
            if (reader.lenient) continue;
            reader.Fail(fmt::format("{0} has no field of that name", typeName));
        }
        // Stored before the range check, so a failed read leaves the object partly filled.
        f->ops->read(reader, *it, s + f->offset);
        // The read has checked the kind: a ranged field holds a number here.
        if (f->range && !(it->get<double>() >= f->range->min && it->get<double>() <= f->range->max))
            reader.Fail(fmt::format("expected {0} from {1} to {2}", f->integer ? "an integer" : "a number",
                                    f->range->min, f->range->max));
    }
}

}  // namespace engine
