// Building the objects of a scene or template file.
//
// A file lists its objects flat; children name their parent by id:
//   { "objects": [
//       { "id": "level", "name": "Level_7", "components": [ { "type": "Level", "player": "@player" } ] },
//       { "id": "floor", "parent": "@level", "position": [0, -2], "scale": [8, 1],
//         "components": [ { "type": "BoxCollider" }, { "type": "Trap.ActionMoveX", "to": 3.5 } ] },
//       { "id": "spike", "parent": "@level", "template": "Prefabs/Spike", "position": [4, 0],
//         "overrides": { "@blade/Trap.Blade": { "speed": 2 }, "@blade": { "active": false } } } ] }
// Object keys: id, name ("GameObject"), parent, active, layer, tag, position, rotation (degrees),
// scale, components, template, overrides. Component keys: type, enabled, and the type's fields.
// A placed template is a copy of the prepared template; its inner objects are "@<placement>.<inner>"
// to the rest of the file; "overrides" sets fields ("@inner/Type") or object keys ("@inner") of the copy.
// Gotcha: "components" on a placed template ADDS components to the copy's root, next to the template's
// own ones; it never changes them. To change a field of the template's own component, override it
// ("@root/Trap.ActionMoveX": {"to": 13}, with the template's root id).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/template.h"

namespace engine {

class ResourceStore;

struct BuiltObjects {
    std::vector<SceneObject*> roots;
    Template::Ids ids;
};

// Makes every object of `doc` under `parent` (null: roots of the active scene). Throws ContentError
// naming `display`, the JSON path and the expectation; objects made before the failure are destroyed.
// Wakes nothing: scene builds run inside an AwakeBatch, templates are built under an inactive holder.
BuiltObjects BuildObjects(const nlohmann::json& doc, const std::string& display, SceneObject* parent,
                          ResourceStore& store);

}  // namespace engine
