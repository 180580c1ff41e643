// The fuzzers' seed files of bad levels and sprite definitions: each is a load error that names its
// file and where in it the fault is, never a crash. The levels place the shipped prefabs. A level
// whose values are odd but sound (a ground probe of 1e-9) loads, and its play is the fuzzer's to try.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "content_fixture.h"
#include "engine/content/resources.h"
#include "engine/render/art/art_library.h"
#include "engine/render/art/atlas_packer.h"

using namespace engine;
using namespace content_test;
namespace fs = std::filesystem;

namespace {

const fs::path kSeeds = GREMBLE_SOURCE_DIR "/fuzz/corpus";

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a seed folder must have its row, so a new seed cannot go untested.
template <class Row, std::size_t N>
void ExpectEverySeedListed(const char* folder, const Row (&rows)[N]) {
    for (const auto& entry : fs::directory_iterator(kSeeds / folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows), [&](const Row& r) { return name == r.file; }))
            << folder << "/" << name << " has no row in this test";
    }
}

}  // namespace

class FuzzSeeds : public ContentTest {};

TEST_F(FuzzSeeds, BadLevelsAreLoadErrorsNamingFileAndPlace) {
    for (const char* folder : {"resources", "art"})
        fs::copy(fs::path(GREMBLE_SOURCE_DIR "/content") / folder, root() / folder, fs::copy_options::recursive);
    GameSetup::Prepare();
    const struct {
        const char* file;
        const char* error;  // after "content/resources/Fuzz/<name>.json: "; none: the level loads
    } rows[] = {
        {"position_1e39.json", "objects[2].position[1]: expected a number from -100000 to 100000"},
        {"rotation_1e39.json", "objects[1].rotation: expected a number from -100000 to 100000"},
        {"ground_size_1e30.json",
         "objects[1].overrides.@ground/BoxCollider.size[0]: expected a number from -100000 to 100000"},
        {"number_1e400.json",
         "not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        {"override_empty_key.json", "objects[1].overrides.: expected an override target \"@id\" or \"@id/Type\""},
        {"character_2e6_away.json", "objects[2].position[0]: expected a number from -100000 to 100000"},
        {"parent_chain_40000.json", "objects[39935]: objects nest deeper than 64"},
        {"delta_buffer_1e-9.json", nullptr},
    };
    ExpectEverySeedListed("level_content", rows);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string name = fs::path(row.file).stem().string();
        Write("resources/Fuzz/" + name + ".json", Text(kSeeds / "level_content" / row.file));
        LogCapture log;
        const bool loaded = bool(Resources::Load("Fuzz/" + name));
        EXPECT_EQ(loaded, row.error == nullptr);
        EXPECT_EQ(log.Messages(LogType::Error),
                  row.error ? std::vector<std::string>{fmt::format("content/resources/Fuzz/{0}.json: {1}", name, row.error)}
                            : std::vector<std::string>{});
    }
}

TEST_F(FuzzSeeds, BadSpriteDefinitionsAreErrorsAndTheAtlasStaysBounded) {
    const struct {
        const char* file;
        const char* error;  // the first error logged, after "<file>: " for the reader's own
        bool reader;        // the reader's error (else the atlas's)
    } rows[] = {
        {"sprite_size_1e10.json", "sprites[0].size[0]: expected a number from -4096 to 4096", true},
        {"shape_size_1e10.json", "sprites[0].shapes[0].rect[2]: expected a number from -4096 to 4096", true},
        {"atlas_2gib.json", "art: sprite \"b0\" left out: the atlas is full (2048 by 4096 pixels)", false},
        {"atlas_8gib.json", "art: sprite \"b0\" left out: the atlas is full (2048 by 4096 pixels)", false},
        {"extends_chain_2000.json", "sprites[17].extends: sprites extend one another more than 16 deep", true},
    };
    ExpectEverySeedListed("sprite_definitions", rows);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        LogCapture log;
        std::vector<art::SpriteDefinition> definitions;
        const bool read = art::ReadSpriteDefinitions(Text(kSeeds / "sprite_definitions" / row.file), row.file, definitions);
        art::ArtLibrary library;
        const bool built = library.Build(definitions, 2);
        EXPECT_EQ(read, !row.reader);
        EXPECT_EQ(built, row.reader);
        EXPECT_LE(library.atlas().height, art::kMaxAtlasHeight);
        const auto errors = log.Messages(LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], row.reader ? fmt::format("{0}: {1}", row.file, row.error) : std::string(row.error));
    }
}
