// AtlasFit: trying each file against the bounded atlas, smallest first.
#include "engine/render/art/atlas_fit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/art/atlas_padding.h"

namespace engine::art {
namespace {

// Packs with the same cells, width and zero gap as ArtLibrary::Build, so a yes here means that
// Build places every sprite too. The white block is among the cells tested.
bool AllPlaced(const std::vector<SpriteDefinition>& definitions, float scale) {
    const PackResult packed = Pack(AtlasCells(definitions, scale), kAtlasWidth, 0);
    return std::all_of(packed.placed.begin(), packed.placed.end(), [](bool placed) { return placed; });
}

}  // namespace

std::vector<PackedRect> AtlasCells(const std::vector<SpriteDefinition>& definitions, float scale,
                                   std::vector<PackedRect>* pictures) {
    std::vector<PackedRect> cells;
    cells.reserve(definitions.size() + 1);
    const auto add = [&](int width, int height) {
        if (pictures) pictures->push_back({0, 0, width, height});
        cells.push_back({0, 0, PaddedCell(width), PaddedCell(height)});
    };
    add(kAtlasWhite, kAtlasWhite);
    // Rounded up so a fraction of a pixel still gets room: a side of 10.3 at scale 2 is 20.6, so
    // the picture is 21 pixels and its cell 24 + 16 = 40.
    for (const SpriteDefinition& d : definitions) add(int(std::ceil(d.size.x * scale)), int(std::ceil(d.size.y * scale)));
    return cells;
}

// `ok` is only ever lowered, so a failure the caller already recorded survives.
std::vector<SpriteDefinition> FitInAtlas(std::vector<SpriteDefinition> definitions, float scale, bool& ok) {
    if (AllPlaced(definitions, scale)) return definitions;  // the usual case: one pack, nothing refused

    // The files in their first appearance's order, with the atlas area their cells ask for.
    struct File {
        std::string name;
        long long area = 0;
        std::vector<std::size_t> sprites;
    };
    std::vector<File> files;
    std::map<std::string, std::size_t> byName;
    const std::vector<PackedRect> cells = AtlasCells(definitions, scale);
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // For a file seen before, emplace inserts nothing and `at` leads to its existing entry.
        auto [at, added] = byName.emplace(definitions[i].file, files.size());
        if (added) files.push_back({definitions[i].file, 0, {}});
        File& f = files[at->second];
        // Cell 0 is the white block, so definition i has cell i + 1.
        f.area += static_cast<long long>(cells[i + 1].width) * cells[i + 1].height;
        // Indices arrive in ascending order, which the binary_search below depends on.
        f.sprites.push_back(i);
    }
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return files[a].area < files[b].area; });

    std::vector<bool> taken(definitions.size(), false);
    std::vector<SpriteDefinition> trial;
    for (std::size_t f : order) {
        trial.clear();
        // The trial keeps the definitions' original order, not the order of size. The last trial
        // that fits is therefore exactly the list returned and packed later.
        for (std::size_t i = 0; i < definitions.size(); ++i)
            if (taken[i] || std::binary_search(files[f].sprites.begin(), files[f].sprites.end(), i))
                trial.push_back(definitions[i]);
        if (AllPlaced(trial, scale)) {
            for (std::size_t i : files[f].sprites) taken[i] = true;
            continue;
        }
        // `taken` stays as it was, so the next file is tried against the accepted ones only.
        ok = false;
        Log::Error(fmt::format("{}: refused: its {} sprites do not fit in the atlas ({} by {} pixels) beside the "
                               "other files' sprites; none of them is drawn",
                               files[f].name, files[f].sprites.size(), kAtlasWidth, kMaxAtlasHeight));
    }
    std::vector<SpriteDefinition> kept;
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (taken[i]) kept.push_back(std::move(definitions[i]));
    return kept;
}

}  // namespace engine::art
