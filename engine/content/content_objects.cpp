// Building a scene or template file's objects: ids, parents first, components, fields, placements.
#include "engine/content/content_objects.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/clone_map.h"
#include "engine/content/content_limits.h"
#include "engine/content/field_codecs.h"
#include "engine/content/instantiate.h"
#include "engine/content/resource_store.h"
#include "engine/content/store_reader.h"
#include "engine/content/type_registry.h"
#include "engine/core/errors.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds the objects of a scene or template file from its JSON. BuildObjects runs a Builder once:
// it indexes the ids, makes the objects with parents first, then reads component fields, applies
// overrides and checks where everything ended up. Fields wait until the objects exist, so a
// reference can point to an entry further down the file. FileReader resolves those references from
// the ids the Builder fills in as it makes objects. A failure at any stage after making has begun
// destroys what was made.
constexpr std::string_view kObjectKeys[] = {"id",    "name",  "parent",     "active",   "layer",    "tag",
                                            "position", "rotation", "scale", "components", "template", "overrides"};
constexpr int kLayerCount = 32;  // a layer is a bit of a 32-bit mask
// An override changes an object that the template has already made, so it cannot give an id, a
// parent, components or a template.
constexpr std::string_view kOverrideKeys[] = {"name", "active", "layer", "tag", "position", "rotation", "scale"};

// Resolves the references and resource paths of one file.
class FileReader : public StoreReader {
public:
    using StoreReader::StoreReader;

    std::unordered_map<std::string, SceneObject*> ids;

    // Finds only objects already made, which is why component fields are read after the last
    // Create.
    SceneObject* FindObject(std::string_view id) override {
        auto it = ids.find(std::string(id));
        if (it == ids.end()) Fail(fmt::format("no object with id '{0}' in this file", id));
        return it->second;
    }
    SceneObject* FindTemplate(std::string_view path) override {
        auto asset = LoadAsset(path);
        auto* t = dynamic_cast<Template*>(asset.get());
        if (!t || !t->root()) Fail(fmt::format("'{0}' is not a template", path));
        return t->root();
    }
};

void CheckKeys(FieldReader& r, const json& entry, const std::string_view* begin, const std::string_view* end) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // The scope below adds the unknown key to the path, so the error points at the key itself.
        if (std::find(begin, end, it.key()) != end) continue;
        PathScope at(r, std::string_view(it.key()));
        r.Fail("not a key of an object entry");
    }
}

// A scale written [x, y] keeps z at 1.
Vec3 ReadScale(FieldReader& r, const json& v) {
    Vec3 s = fields::ReadVec3(r, v);
    // [2, 3] becomes (2, 3, 1), as does an object without "z". An explicit third number is kept.
    if ((v.is_array() && v.size() == 2) || (v.is_object() && !v.contains("z"))) s.z = 1;
    return s;
}

// name, active, layer, tag and the transform.
void ApplyObjectKeys(FieldReader& r, const json& entry, SceneObject& o) {
    // Visits only the keys present, so whatever the entry leaves out keeps its value; a placed
    // template keeps its own name or layer that way. Other keys, such as "parent" or "components",
    // pass through untouched, as the Builder handles them and CheckKeys has already refused
    // unknown ones.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        PathScope at(r, std::string_view(key));
        if (key == "name") {
            std::string name;
            fields::Read(r, *it, name);
            o.SetName(std::move(name));
        } else if (key == "active") {
            bool active = true;
            fields::Read(r, *it, active);
            o.SetActive(active);
        } else if (key == "layer") {
            int layer = 0;
            fields::Read(r, *it, layer);
            if (layer < 0 || layer >= kLayerCount) r.Fail(fmt::format("expected a layer from 0 to {0}", kLayerCount - 1));
            o.SetLayer(layer);
        } else if (key == "tag") {
            fields::Read(r, *it, o.tag);
        } else if (key == "position") {
            o.transform().SetLocalPosition(fields::ReadVec3(r, *it));
        } else if (key == "rotation") {
            float degrees = 0;
            fields::Read(r, *it, degrees);
            o.transform().SetLocalRotationZ(degrees);
        } else if (key == "scale") {
            o.transform().SetLocalScale(ReadScale(r, *it));
        }
    }
}

// The result refers into the JSON document and lives as long as it does. The callers and the last
// line count on Fail not returning.
const std::string& ReadString(FieldReader& r, const json& v, std::string_view expectation) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) r.Fail(expectation);
    return v.get_ref<const std::string&>();
}

void ReadComponentFields(FieldReader& r, const json& value, Component& c) {
    // Looks up the object's run-time type, so a component held as a plain Component& gets the
    // fields of its real class.
    const TypeRegistry::Type* type = TypeRegistry::Global().Find(typeid(c));
    void* self = type->componentSelf(c);
    ReadFields(r, value, type->fields(self), self, type->name, {"type", "enabled"});
}

// Good for one Run: the members pile up state for a single file, and the result is moved out at
// the end. It keeps a reference to the document, which must outlive it.
class Builder {
public:
    Builder(const json& doc, const std::string& display, SceneObject* parent, ResourceStore& store)
        : doc_(doc), parent_(parent), store_(store), r_(display, store) {}

    // The order of the stages matters. Ids are indexed before any object is made, so that a parent
    // may come later in the file. Fields and overrides follow once each entry has its object and
    // its components. Placement is checked last, because an override can still move or scale an
    // object.
    BuiltObjects Run() {
        if (!doc_.is_object() || !doc_.contains("objects"))
            r_.Fail("expected an object with an \"objects\" array");
        for (auto it = doc_.begin(); it != doc_.end(); ++it)
            if (it.key() != "objects") {
                PathScope at(r_, std::string_view(it.key()));
                r_.Fail("not a key of a scene or template file");
            }
        PathScope objects(r_, "objects");
        list_ = &doc_["objects"];
        if (!list_->is_array()) r_.Fail("expected an array of objects");
        const std::size_t n = list_->size();
        made_.assign(n, nullptr);
        state_.assign(n, 0);
        parentOf_.assign(n, 0);
        depth_.assign(n, 0);
        // A template's tree counts from its own root, not from the store's holder.
        if (parent_ != &store_.TemplateHolder())
            for (const SceneObject* p = parent_; p; p = p->parent()) ++baseDepth_;
        placed_.resize(n);
        try {
            IndexIds();
            for (std::size_t i = 0; i < n; ++i) Create(i);
            for (const Pending& p : pending_) ReadPendingFields(p);
            for (std::size_t i = 0; i < n; ++i) ApplyOverrides(i);
            CheckPlacement();
        } catch (...) {
            // Objects that are not roots hang below one, so destroying the roots takes the whole
            // half-built file away. The checks before the try need no clean-up, as nothing has
            // been made by then.
            for (SceneObject* root : out_.roots) Destroy(root);
            throw;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (const json& e = (*list_)[i]; e.contains("id")) out_.ids.emplace_back(e["id"].get<std::string>(), made_[i]);
        // Ids with a dot come only from Place, since IndexIds refuses a dot in the file's own.
        // They name objects inside placed templates, such as "door.handle". They follow in the
        // map's order, which is not fixed.
        for (auto& [id, object] : r_.ids)
            if (id.find('.') != std::string::npos) out_.ids.emplace_back(id, object);
        return std::move(out_);
    }

private:
    // A component whose fields are still to be read. The two indices lead back to its JSON and
    // rebuild the path for error messages.
    struct Pending {
        std::size_t object, component;
        Component* made;
    };

    // Every object made, a placed template's inner ones too, ends up within the world's bounds once
    // its parents' transforms apply. Fails at the entry that made it.
    void CheckPlacement() {
        std::unordered_map<const SceneObject*, std::size_t> entryOf;
        // Lets the walk below stop at a child that has an entry of its own. That child is checked
        // in its own turn, so an error names its entry and not its parent's.
        for (std::size_t i = 0; i < made_.size(); ++i) entryOf.emplace(made_[i], i);
        std::vector<const SceneObject*> open;
        for (std::size_t i = 0; i < made_.size(); ++i) {
            open.assign(1, made_[i]);
            while (!open.empty()) {
                const SceneObject* o = open.back();
                open.pop_back();
                CheckWorld(i, *o);
                for (const auto& child : o->childList())
                    if (!entryOf.count(child.get())) open.push_back(child.get());
            }
        }
    }

    // Checks the result of the whole parent chain, which the single numbers cannot show: a child
    // at x 50000 under an unscaled parent at 60000 ends up at 110000, beyond the bound of 100000.
    // Scales multiply in the same way: 20 inside 20 is 400, over the limit of 100.
    void CheckWorld(std::size_t i, const SceneObject& o) {
        const Vec3 p = o.transform().position(), s = o.transform().lossyScale();
        // Written as "within" and negated by the callers, so that NaN, which compares false, fails
        // as well.
        const auto within = [](float v, float bound) { return std::abs(v) <= bound; };
        PathScope at(r_, i);
        if (!within(p.x, kMaxWorldPosition) || !within(p.y, kMaxWorldPosition) || !within(p.z, kMaxWorldPosition))
            r_.Fail(fmt::format("the object '{0}' ends up at ({1}, {2}), beyond {3} world units from the origin",
                                o.name(), p.x, p.y, kMaxWorldPosition));
        if (!within(s.x, kMaxWorldScale) || !within(s.y, kMaxWorldScale) || !within(s.z, kMaxWorldScale))
            r_.Fail(fmt::format("the object '{0}' ends up scaled ({1}, {2}), beyond {3} times", o.name(), s.x, s.y,
                                kMaxWorldScale));
    }

    // Objects from `root` down its deepest branch, `root` included; no recursion.
    static int Height(const SceneObject& root) {
        int height = 0;
        std::vector<std::pair<const SceneObject*, int>> open{{&root, 1}};
        while (!open.empty()) {
            // A copy, not a reference, because pop_back destroys the element on the next line.
            const auto [o, d] = open.back();
            open.pop_back();
            height = std::max(height, d);
            for (const auto& child : o->childList()) open.emplace_back(child.get(), d + 1);
        }
        return height;
    }

    void IndexIds() {
        for (std::size_t i = 0; i < list_->size(); ++i) {
            PathScope at(r_, i);
            const json& e = (*list_)[i];
            if (!e.is_object()) r_.Fail("expected an object entry");
            CheckKeys(r_, e, std::begin(kObjectKeys), std::end(kObjectKeys));
            // An id is optional; an object without one simply cannot be referred to.
            if (!e.contains("id")) continue;
            PathScope key(r_, "id");
            const std::string& id = ReadString(r_, e["id"], "expected a non-empty string id");
            // These characters have a meaning in references: '@' starts one, '.' joins a placed
            // template's id to an inner one, and '/' separates an object from a component type.
            if (id.find_first_of("./@") != std::string::npos) r_.Fail("an id may not contain '.', '/' or '@'");
            if (!index_.emplace(id, i).second) r_.Fail(fmt::format("the id '{0}' is used twice", id));
        }
    }

    // Looks in the index of entries, not among the objects made, so the parent may stand anywhere
    // in the file. It has to be an entry itself: an object inside a placed template is not in the
    // index.
    std::size_t ParentIndex(const json& v) {
        const std::string& ref = ReadString(r_, v, "expected a reference to the parent (\"@id\")");
        if (ref[0] != '@') r_.Fail("expected a reference to the parent (\"@id\")");
        auto it = index_.find(ref.substr(1));
        if (it == index_.end()) r_.Fail(fmt::format("no object with id '{0}' in this file", ref.substr(1)));
        return it->second;
    }

    // Makes object i and, first, its ancestors that are not made yet. No recursion: the parent chain
    // is walked up to a made ancestor or a root, then made from the top down, each object once.
    void Create(std::size_t i) {
        if (state_[i] == 2) return;
        chain_.clear();
        for (std::size_t at = i;;) {
            chain_.push_back(at);
            const json& e = (*list_)[at];
            if (!e.contains("parent")) break;
            PathScope where(r_, at);
            PathScope key(r_, "parent");
            // State 1 can only come from this same walk, because a walk that succeeds leaves its
            // whole chain at 2. If A's parent is B and B's is A, the walk marks A, then B, and
            // fails on meeting A again.
            if (state_[at] == 1) r_.Fail("the parent chain leads back to this object");
            state_[at] = 1;
            const std::size_t p = ParentIndex(e["parent"]);
            if (p == at) r_.Fail("an object cannot be its own parent");
            parentOf_[at] = p;
            // A made ancestor has its own ancestors made too, so the walk can stop here.
            if (state_[p] == 2) break;
            at = p;
        }
        // The chain was gathered from the child upwards, so going backwards has each parent made,
        // and its depth known, before Make needs them.
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) Make(*it);
    }

    void Make(std::size_t i) {
        const json& e = (*list_)[i];
        const bool hasParent = e.contains("parent");
        SceneObject* parent = hasParent ? made_[parentOf_[i]] : parent_;
        // A root under no object has depth 1 and its child 2. An object the file is built under
        // adds its own depth through baseDepth_.
        depth_[i] = (hasParent ? depth_[parentOf_[i]] : baseDepth_) + 1;
        PathScope at(r_, i);
        if (depth_[i] > kMaxObjectDepth) r_.Fail(fmt::format("objects nest deeper than {0}", kMaxObjectDepth));
        SceneObject* o = e.contains("template") ? Place(i, e, parent) : CreateObject("GameObject", parent);
        // Recorded at once, so that the clean-up in Run reaches this object if a step below fails.
        if (!hasParent) out_.roots.push_back(o);
        made_[i] = o;
        state_[i] = 2;
        if (e.contains("id")) r_.ids[e["id"].get<std::string>()] = o;
        // Runs after the template is copied, so the entry's own keys win over the values of the
        // template's root.
        ApplyObjectKeys(r_, e, *o);
        if (e.contains("components")) AddComponents(i, e["components"], *o);
    }

    SceneObject* Place(std::size_t i, const json& e, SceneObject* parent) {
        PathScope key(r_, "template");
        const std::string& path = ReadString(r_, e["template"], "expected the resource path of a template");
        SceneObject* root = r_.FindTemplate(path);
        const Template& t = static_cast<const Template&>(*store_.LoadOrThrow(path));
        // The template's root is object i itself and is counted in both terms, hence the -1. At
        // depth 60 a template of height 5 reaches 64 and passes; height 6 reaches 65 and fails.
        // The check comes before the copy is made.
        if (depth_[i] + Height(*root) - 1 > kMaxObjectDepth)
            r_.Fail(fmt::format("objects nest deeper than {0} with the template's own", kMaxObjectDepth));
        SceneObject* copy = CloneTree(*root, parent, map_);
        for (const auto& [id, original] : t.ids()) {
            // map_ is shared by the placements of this file, so the copies are looked up right
            // after cloning. An id whose object is not part of the copied tree is skipped.
            auto* inner = static_cast<SceneObject*>(map_.Find(original.Get()));
            if (!inner) continue;
            // Kept per entry even when the entry has no id, since its overrides name inner objects
            // by the template's own ids.
            placed_[i].emplace(id, inner);
            if (e.contains("id")) r_.ids[e["id"].get<std::string>() + "." + id] = inner;
        }
        return copy;
    }

    void AddComponents(std::size_t i, const json& list, SceneObject& o) {
        PathScope key(r_, "components");
        if (!list.is_array()) r_.Fail("expected an array of components");
        const TypeRegistry& registry = TypeRegistry::Global();
        for (std::size_t j = 0; j < list.size(); ++j) {
            PathScope at(r_, j);
            const json& c = list[j];
            if (!c.is_object() || !c.contains("type")) r_.Fail("expected a component: an object with a \"type\"");
            const TypeRegistry::Type* type;
            {
                // The inner block ends this scope early, so that errors from the steps after it do
                // not point at "type".
                PathScope typeKey(r_, "type");
                const std::string& name = ReadString(r_, c["type"], "expected a component type name");
                type = registry.Find(name);
                // The registry holds asset types as well, so a name being known is not enough:
                // "AudioClip" is registered but is no component.
                if (!type || type->kind != TypeRegistry::Kind::Component)
                    r_.Fail(fmt::format("unknown component type '{0}'", name));
                if (!type->makeComponent) r_.Fail(fmt::format("{0} is abstract and cannot be made", name));
            }
            Component* made = o.AddComponent(type->makeComponent());
            if (c.contains("enabled")) {
                PathScope enabledKey(r_, "enabled");
                bool enabled = true;
                fields::Read(r_, c["enabled"], enabled);
                made->SetEnabled(enabled);
            }
            // Only "enabled" is read now. The other fields may refer to objects not made yet, so
            // they wait for ReadPendingFields.
            pending_.push_back({i, j, made});
        }
    }

    void ReadPendingFields(const Pending& p) {
        // Opens the same scopes as when the component was made, so a field error shows its full
        // place in the file though it is read later.
        PathScope at(r_, p.object);
        PathScope key(r_, "components");
        PathScope index(r_, p.component);
        ReadComponentFields(r_, (*list_)[p.object]["components"][p.component], *p.made);
    }

    void ApplyOverrides(std::size_t i) {
        const json& e = (*list_)[i];
        if (!e.contains("overrides")) return;
        PathScope at(r_, i);
        PathScope key(r_, "overrides");
        const json& overrides = e["overrides"];
        if (!e.contains("template")) r_.Fail("only a placed template has overrides");
        if (!overrides.is_object()) r_.Fail("expected an object of \"@id\" or \"@id/Type\" keys");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& target = it.key();
            PathScope targetKey(r_, std::string_view(target));
            // Refuses "@" alone and "@/Type", which name no object.
            if (target.size() < 2 || target[0] != '@' || target[1] == '/')
                r_.Fail("expected an override target \"@id\" or \"@id/Type\"");
            const auto slash = target.find('/');
            // For "@door/Type" the slash is at 5, so four characters from 1 give "door"; without a
            // slash the rest of the key is the id.
            const std::string id = target.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            // Searches only the objects this entry placed, so an override cannot reach another
            // entry's object, even one placed from the same template.
            auto found = placed_[i].find(id);
            if (found == placed_[i].end()) r_.Fail(fmt::format("the template has no object with id '{0}'", id));
            SceneObject& object = *found->second;
            if (slash == std::string::npos) {
                CheckKeys(r_, *it, std::begin(kOverrideKeys), std::end(kOverrideKeys));
                ApplyObjectKeys(r_, *it, object);
            } else {
                ReadComponentFields(r_, *it, fields::FindComponentNamed(r_, object, target.substr(slash + 1)));
            }
        }
    }

    const json& doc_;
    SceneObject* parent_;
    ResourceStore& store_;
    FileReader r_;
    const json* list_ = nullptr;
    // From an id to its position in the list; filled by IndexIds before objects exist.
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<SceneObject*> made_;
    std::vector<int> state_;  // 0 not made, 1 making its parent, 2 made
    // Meaningful only for entries with a "parent"; for the others it stays 0, which is also a
    // valid index, so check for the key first.
    std::vector<std::size_t> parentOf_;
    std::vector<int> depth_;  // 1 for a root of the scene
    int baseDepth_ = 0;       // of the object the file is built under
    // Used by Create only, and kept as a member so that its storage is reused from call to call.
    std::vector<std::size_t> chain_;
    std::vector<std::unordered_map<std::string, SceneObject*>> placed_;
    std::vector<Pending> pending_;
    CloneMap map_;
    BuiltObjects out_;
};

}  // namespace

// Gives back the whole file's objects or none: on failure the exception passes on to the caller
// after the clean-up in Run. The Builder is gone when this returns, so the document need not
// outlive the call.
BuiltObjects BuildObjects(const json& doc, const std::string& display, SceneObject* parent, ResourceStore& store) {
    return Builder(doc, display, parent, store).Run();
}

}  // namespace engine
