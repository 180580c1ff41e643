// SpriteDefinition: a sprite as content describes it, and the reader of content/art/*.json files.
//
// A file holds {"palette": {"name": "#rrggbb[aa]"}, "sprites": [ ... ]}. A sprite has a "name", a
// "size" [w, h] in design pixels, "ppu" (design pixels per world unit, 64 unless given), an optional
// "pivot" [x, y] (0..1 from the lower left), an optional "extends" (the name of an earlier sprite whose
// shapes come first) and "shapes". A shape is one of
//   {"rect": [x, y, w, h], "radius": r}   {"circle": [cx, cy, r]}   {"triangle": [x1, y1, x2, y2, x3, y3]}
//   {"eyes": [cx, cy], "spacing": s, "radius": r, "look": [dx, dy]}  (two eyes with pupils looking dx, dy)
// with "fill", "outline" and "width" (the outline's width). Colours are "#hex" or palette names.
// Design coordinates start at the top-left corner, y down.
#pragma once
#include <string>
#include <vector>

#include "engine/render/art/shape.h"

namespace engine::art {

// Bounds of a definition, so that reading, packing and rasterising any file stays quick and safe.
inline constexpr float kMaxSpriteSide = 1024;       // design pixels
inline constexpr double kMaxDesignNumber = 4096;    // any coordinate, radius, width, ppu or pivot
inline constexpr int kMaxExtendsDepth = 16;         // sprites extending sprites extending ...
inline constexpr std::size_t kMaxSpriteShapes = 64;  // a sprite's shapes, the extended ones included

struct SpriteDefinition {
    std::string name;
    Vec2 size{64, 64};
    float ppu = 64;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Shape> shapes;
    int extendsDepth = 0;  // how many "extends" lead down to this sprite
    std::string file;      // the definition file it was read from, as messages name it
};

// Reads one definition file's text, appending its sprites to `out` (an "extends" may name a sprite
// already in `out`; the first of a name counts). Errors go to the log as "<file>: <json path>: <what>"; a bad sprite is skipped,
// the rest of the file still loads. Returns false when anything was wrong.
bool ReadSpriteDefinitions(const std::string& text, const std::string& file, std::vector<SpriteDefinition>& out);
// Reads every *.json directly in `directory`, in name order, each opened through the folder's handle:
// a link that leads out of the folder is refused (confined_file.h). Returns false when anything failed
// (an unreadable folder is logged too); what could be read is in `out`.
bool ReadSpriteDirectory(const std::string& directory, std::vector<SpriteDefinition>& out);

}  // namespace engine::art
