// The art generator: reading definitions (and reporting bad ones), rasterising shapes, packing the
// atlas, and the shipped content having every sprite the renderer's users ask for.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/art/art_library.h"
#include "engine/render/art/atlas_packer.h"
#include "engine/render/art/atlas_padding.h"
#include "engine/render/art/rasterizer.h"

using namespace engine;
using namespace engine::art;

// Gives JSON text, hand-built definitions and bare shapes to the art code, then compares the
// resulting definitions, rectangles, pixels and log lines with worked values. Tests that check
// messages start a LogCapture before the call they examine, because both the return value and the
// logged text count. Libraries and images are made at 2 atlas pixels a design pixel, so expected
// pixel positions are design coordinates doubled. The tests of shipped art read content/art under
// GREMBLE_SOURCE_DIR, and their names and coordinates must follow that content.
TEST(SpriteDefinitions, ReadsShapesPaletteAndExtends) {
    LogCapture log;
    std::vector<SpriteDefinition> defs;
    const char* text = R"({"palette": {"red": "#ff0000"}, "sprites": [
        {"name": "a", "size": [32, 16], "ppu": 32, "pivot": [0.5, 0], "shapes": [{"rect": [0, 0, 32, 16], "radius": 4, "fill": "red"}]},
        {"name": "b", "extends": "a", "shapes": [{"eyes": [16, 8], "look": [-1, 0]}]}]})";
    ASSERT_TRUE(ReadSpriteDefinitions(text, "t.json", defs));
    ASSERT_EQ(defs.size(), 2u);
    // Sprite b states neither size nor pivot, so both values must have come from a.
    EXPECT_EQ(defs[1].size, (Vec2{32, 16}));
    EXPECT_EQ(defs[1].pivot, (Vec2{0.5f, 0}));
    ASSERT_EQ(defs[1].shapes.size(), 5u) << "the base's rect, then two eyes of two circles each";
    // Shape 0 is the rect taken over from a, with the palette name "red" already resolved to
    // #ff0000.
    EXPECT_EQ(defs[1].shapes[0].fill, (Color{1, 0, 0, 1}));
    // Index 0 is the base's rect, so the first eye is shapes 1 and 2, the pupil being drawn
    // second. For a circle a[0] is the centre's x, and a look of -1 must make the pupil's smaller.
    EXPECT_LT(defs[1].shapes[2].a[0], defs[1].shapes[1].a[0]) << "the pupil looks left";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpriteDefinitions, BadEntriesAreReportedWithTheirPathAndSkipped) {
    // Each row is one bad sprite and the message it must log. Some rows tell two checks apart: a
    // size of 0 is a valid number but fails the 1 to 1024 rule, while 1e10 already fails the
    // general number range and is reported by element, size[0]. In the same way a ppu of 1e39, too
    // big for a float, fails the general range, and 1e-30 fails the lower limit of 0.01.
    const struct {
        const char* sprite;
        const char* message;
    } table[] = {
        {R"({"name": "x", "shapes": [{"circle": [1, 2]}]})", "t.json: sprites[0].shapes[0].circle: expected 3 numbers"},
        {R"({"name": "x", "shapes": [{"rect": [0, 0, 1, 1], "fill": "blue"}]})",
         "t.json: sprites[0].shapes[0].fill: expected \"#rrggbb\", \"#rrggbbaa\" or a palette name, got \"blue\""},
        {R"({"name": "x", "extends": "nope"})", "t.json: sprites[0].extends: no earlier sprite named \"nope\""},
        {R"({"name": "x", "shapes": [{"star": 5}]})", "t.json: sprites[0].shapes[0]: expected one of rect, circle, triangle, eyes"},
        {R"({"size": [1, 1]})", "t.json: sprites[0].name: expected a text"},
        {R"({"name": "x", "size": [0, 8]})", "t.json: sprites[0].size: expected 1 to 1024 design pixels a side"},
        {R"({"name": "x", "size": [1e10, 8]})", "t.json: sprites[0].size[0]: expected a number from -4096 to 4096"},
        {R"({"name": "x", "shapes": [{"rect": [0, 0, 1e10, 1e10]}]})",
         "t.json: sprites[0].shapes[0].rect[2]: expected a number from -4096 to 4096"},
        {R"({"name": "x", "ppu": 1e39})", "t.json: sprites[0].ppu: expected a number from -4096 to 4096"},
        {R"({"name": "x", "ppu": 1e-30})", "t.json: sprites[0].ppu: expected a number from 0.01 to 4096"},
        {R"({"name": "x", "shapes": [{"eyes": [0, 0], "radius": -1e39}]})",
         "t.json: sprites[0].shapes[0].radius: expected a number from -4096 to 4096"},
    };
    for (const auto& row : table) {
        // A fresh capture for each row, so a message logged for an earlier row cannot satisfy this
        // one.
        LogCapture log;
        std::vector<SpriteDefinition> defs;
        // The bad sprite goes in first, which is why the expected paths all say sprites[0]. The
        // good one after it shows that reading goes on past an error.
        const std::string text = std::string(R"({"sprites": [)") + row.sprite + R"(, {"name": "ok"}]})";
        // False means that something was reported, not that nothing was read: defs still receives
        // "ok".
        EXPECT_FALSE(ReadSpriteDefinitions(text, "t.json", defs));
        EXPECT_TRUE(log.Contains(LogType::Error, row.message)) << row.message;
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0].name, "ok");
    }
    LogCapture log;
    std::vector<SpriteDefinition> defs;
    // Text that does not parse has no sprite to point at, so the message carries the file name
    // alone.
    EXPECT_FALSE(ReadSpriteDefinitions("{not json", "t.json", defs));
    EXPECT_TRUE(log.Contains(LogType::Error, "t.json: not a JSON object"));
}

TEST(SpriteDefinitions, ExtendsChainsAndShapeCountsAreBounded) {
    // 40 sprites each extending the one before, each adding 3 shapes: the chain stops at 16 deep and
    // a sprite's shapes, its bases' included, at 64.
    std::string text = R"({"sprites": [{"name": "s0"})";
    std::string shapes;
    for (int i = 0; i < 3; ++i) shapes += std::string(i ? ", " : "") + R"({"rect": [0, 0, 1, 1]})";
    // s0 has no shapes and s1 to s39 add three each, so sprite sN would hold 3 × N shapes.
    for (int k = 1; k < 40; ++k)
        text += ", {\"name\": \"s" + std::to_string(k) + "\", \"extends\": \"s" + std::to_string(k - 1) +
                "\", \"shapes\": [" + shapes + "]}";
    LogCapture log;
    std::vector<SpriteDefinition> defs;
    EXPECT_FALSE(ReadSpriteDefinitions(text + "]}", "t.json", defs));
    ASSERT_EQ(defs.size(), 17u) << "s0 and the 16 that extend it";
    // 16 × 3 = 48, still below 64, so the depth limit alone stops this chain.
    EXPECT_EQ(defs.back().shapes.size(), 48u);
    EXPECT_TRUE(log.Contains(LogType::Error, "t.json: sprites[17].extends: sprites extend one another more than 16 deep"));
    // s17 was rejected and never became a base, so s18 fails for a different reason, and the rest
    // of the chain falls in the same way.
    EXPECT_TRUE(log.Contains(LogType::Error, "t.json: sprites[18].extends: no earlier sprite named \"s17\""));

    std::string many = R"({"sprites": [{"name": "x", "shapes": [)";
    // 65 shapes in one sprite with no base, one past the limit, so the shape count is tested apart
    // from the depth.
    for (int i = 0; i < 65; ++i) many += std::string(i ? ", " : "") + R"({"circle": [1, 1, 1]})";
    defs.clear();
    EXPECT_FALSE(ReadSpriteDefinitions(many + "]}]}", "t.json", defs));
    EXPECT_TRUE(log.Contains(LogType::Error, "t.json: sprites[0].shapes: more than 64 shapes, those it extends included"));
}

TEST(ArtLibrary, SpritesBeyondTheLargestAtlasAreLeftOutWithAnError) {
    // 64 sprites of 1024 × 1024 design pixels, 2048 atlas pixels a side each: only one shelf of one fits.
    std::vector<SpriteDefinition> defs(64);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        defs[i].name = "big" + std::to_string(i);
        defs[i].size = {1024, 1024};
    }
    LogCapture log;
    ArtLibrary lib;
    // Two pictures of 2048 pixels stacked would already take all 4096 rows, with nothing left for
    // the white block. Build returns false but keeps what fitted, so the library is still usable.
    EXPECT_FALSE(lib.Build(defs, 2));
    EXPECT_LE(lib.atlas().height, kMaxAtlasHeight);
    EXPECT_EQ(lib.size(), 1u);
    EXPECT_TRUE(lib.Has("big0"));
    EXPECT_TRUE(log.Contains(LogType::Error, "art: sprite \"big1\" left out: the atlas is full (2048 by 4096 pixels)"));
    EXPECT_GT(lib.whiteUV().x, 0) << "the white block is always placed";
}

TEST(Rasterizer, ShapesFarOutsideTheRectangleTouchNothing) {
    Image img;
    img.Resize(8, 8);
    Shape far;
    // A default shape is a rect: a[0] and a[1] are its corner, a[2] and a[3] its size. This one
    // runs from -1e10 to 2e10 on both axes. Such values do not fit an int, so bounds must be
    // clamped before they are converted to pixel indices.
    far.a[0] = far.a[1] = -1e10f;
    far.a[2] = far.a[3] = 3e10f;  // covers everything, from far outside
    Shape beyond = far;
    // At 1e30 a float cannot resolve the added 3e10, so the far edge rounds to the same value as
    // the near one.
    beyond.a[0] = beyond.a[1] = 1e30f;
    const Shape shapes[] = {beyond, far};
    // The target rectangle starts at (2, 2) and is 4 by 4, so only pixels 2 to 5 on each axis may
    // change.
    Rasterize(shapes, 2, img, 2, 2, 4, 4);
    EXPECT_EQ(img.at(1, 1)[3], 0) << "outside the rectangle";
    EXPECT_EQ(img.at(3, 3)[3], 255) << "inside it, covered";
}

TEST(Rasterizer, FillsInsideOutlinesTheEdgeAndLeavesTheOutsideClear) {
    Image img;
    img.Resize(40, 40);
    Shape s;
    s.kind = ShapeKind::Circle;
    s.a[0] = s.a[1] = 10;
    s.radius = 8;
    s.fill = {1, 0, 0, 1};
    s.outline = {0, 0, 1, 1};
    // Two design pixels are four atlas pixels, and the band runs inward from the edge: from 12 to
    // 16 pixels out from the centre.
    s.outlineWidth = 2;
    const Shape shapes[] = {s};
    Rasterize(shapes, 2, img, 0, 0, 40, 40);  // 2 atlas pixels a design pixel: centre (20, 20), radius 16
    EXPECT_EQ(img.at(20, 20)[0], 255);
    EXPECT_EQ(img.at(20, 20)[2], 0);
    EXPECT_EQ(img.at(20, 5)[2], 255) << "the outline band, 15 px from the centre";
    EXPECT_EQ(img.at(1, 1)[3], 0) << "outside: transparent";
    const std::uint8_t* edge = img.at(20, 4);  // on the edge: partly covered, premultiplied
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
    // Blue is at full strength in the outline, so premultiplied it can at most equal the alpha.
    // Unmultiplied colour would leave blue at 255 over a lower alpha.
    EXPECT_LE(edge[2], edge[3]);
}

TEST(AtlasPacker, RectsNeverOverlapAndKeepTheirGap) {
    std::vector<PackedRect> sizes;
    // Fixed arithmetic gives mixed but repeatable sizes, 20 to 219 wide and 10 to 159 high; i = 1
    // gives 57 by 63. No two widths are equal, because 37 shares no factor with 200.
    for (int i = 0; i < 60; ++i) sizes.push_back({0, 0, 20 + (i * 37) % 200, 10 + (i * 53) % 150});
    const PackResult r = Pack(sizes, 512, 4);
    ASSERT_EQ(r.rects.size(), sizes.size());
    for (std::size_t i = 0; i < r.rects.size(); ++i) {
        const PackedRect& a = r.rects[i];
        // Results must come back in input order, whatever order they were placed in. As the widths
        // all differ, a swapped pair would show here.
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_LE(a.x + a.width, r.width);
        EXPECT_LE(a.y + a.height, r.height);
        for (std::size_t j = i + 1; j < r.rects.size(); ++j) {
            const PackedRect& b = r.rects[j];
            // Two rects are apart when at least 4 clear pixels lie between them on one axis; the
            // other axis may then overlap freely.
            const bool apart = a.x + a.width + 4 <= b.x || b.x + b.width + 4 <= a.x || a.y + a.height + 4 <= b.y ||
                               b.y + b.height + 4 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // A power of two has a single bit set: 512 & 511 is 0, while 768 & 767 is 512.
    EXPECT_EQ(r.height & (r.height - 1), 0) << "a power of two";
}

TEST(ArtLibrary, ContentHasEverySpriteTheGameDraws) {
    LogCapture log;
    ArtLibrary lib;
    ASSERT_TRUE(lib.LoadDirectory(GREMBLE_SOURCE_DIR "/content/art"));
    // Checked before the lookup of "missing" below, which logs a warning of its own.
    EXPECT_TRUE(log.Lines().empty());
    for (const char* name : {"player_idle", "player_walk1", "player_walk2", "player_jump", "ground", "brick", "spike",
                             "goal", "button_left_off", "button_left_on", "button_right_off", "button_right_on",
                             "button_jump_off", "button_jump_on", "toggle_off", "toggle_on", "panel", "overlay_circle"}) {
        auto s = lib.Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s->uv.width, 0) << name;
        // uv is in fractions of the atlas, so a right or bottom edge above 1 would lie outside it.
        EXPECT_LE(s->uv.x + s->uv.width, 1.0f) << name;
        EXPECT_LE(s->uv.y + s->uv.height, 1.0f) << name;
    }
    EXPECT_EQ(lib.Get("player_idle")->worldSize(), (Vec2{1, 1}));
    EXPECT_EQ(lib.Get("goal")->worldSize(), (Vec2{1, 2}));
    EXPECT_FALSE(lib.Get("missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "art: no sprite named \"missing\""));
}

TEST(ArtLibrary, AFileThatWouldOverfillTheAtlasIsRefusedAloneAndTheGamesSpritesStillLoad) {
    // The game's own files beside one of eight sprites of 1024 × 1024 design pixels (under 1 KB of
    // text): a whole atlas width each at scale 2, twice the atlas's height in all. It sorts first, so
    // packed with the rest it would be placed first and push the game's sprites out.
    const auto dir = std::filesystem::temp_directory_path() / ("gremble-art-" + std::to_string(::getpid()));
    // The process id keeps simultaneous runs apart; a folder left by an earlier process with the
    // same id is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& file : std::filesystem::directory_iterator(GREMBLE_SOURCE_DIR "/content/art"))
        std::filesystem::copy_file(file.path(), dir / file.path().filename());
    std::string huge = R"({"sprites": [)";
    // In the fmt string doubled braces print as single ones, so the pair after "huge" is the only
    // placeholder.
    for (int i = 0; i < 8; ++i)
        huge += (i ? "," : "") + fmt::format(R"({{"name": "huge{}", "size": [1024, 1024], "shapes": [{{"rect": [0, 0, 1024, 1024], "fill": "#ff00ff"}}]}})", i);
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before LoadDirectory reads it.
    std::ofstream(dir / "a_huge.json") << huge << "]}";

    // The unmodified folder supplies the expected sprite count, so adding art needs no change
    // here. It loads before the capture starts, which leaves only the second load's messages to
    // count.
    ArtLibrary shipped;
    ASSERT_TRUE(shipped.LoadDirectory(GREMBLE_SOURCE_DIR "/content/art"));
    LogCapture log;
    ArtLibrary lib;
    EXPECT_FALSE(lib.LoadDirectory(dir.string()));
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u) << "one error for the file, none a sprite";
    EXPECT_EQ(log.Messages(LogType::Error)[0],
              (dir / "a_huge.json").string() + ": refused: its 8 sprites do not fit in the atlas (2048 by 4096 pixels) "
                                               "beside the other files' sprites; none of them is drawn");
    EXPECT_EQ(lib.size(), shipped.size()) << "every sprite of the game's files";
    EXPECT_TRUE(lib.Has("player_idle"));
    EXPECT_FALSE(lib.Has("huge0"));
    EXPECT_LE(lib.atlas().height, kMaxAtlasHeight);
    std::filesystem::remove_all(dir);
}

TEST(ArtLibrary, EverySpriteIsSurroundedByItsOwnBorderPixels) {
    // Filtering and mipmaps read past a picture's edge: what they find there must be the picture's own
    // border colour, never the transparent gap or a neighbour.
    std::vector<SpriteDefinition> defs(3);
    // Pure colours make each channel 0 or 255, so a neighbour's pixel or a blend with the clear
    // gap cannot pass for the sprite's own.
    const Color fills[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        defs[i].name = "s" + std::to_string(i);
        // Gives 10 by 13, 17 by 10 and 24 by 7. The index is unsigned, so 13 - 3 * i would wrap
        // round from i = 5 on.
        defs[i].size = {float(10 + 7 * i), float(13 - 3 * i)};
        // The rect covers the whole picture, which makes the expected border colour simply its
        // fill.
        Shape fill;
        fill.a[2] = defs[i].size.x;
        fill.a[3] = defs[i].size.y;
        fill.fill = fills[i];
        defs[i].shapes = {fill};
    }
    ArtLibrary lib;
    ASSERT_TRUE(lib.Build(defs, 2));
    const Image& atlas = lib.atlas();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const Rect uv = lib.Get(defs[i].name)->uv;
        // Turns uv back into whole pixels. Rounding matters: a product of 15.9999 would be cut to
        // 15 by a plain cast.
        const int x0 = int(std::lround(uv.x * atlas.width)), y0 = int(std::lround(uv.y * atlas.height));
        const int x1 = x0 + int(std::lround(uv.width * atlas.width)), y1 = y0 + int(std::lround(uv.height * atlas.height));
        EXPECT_EQ(x0 % kAtlasPadding, 0) << "cells start on multiples of the padding, so mipmaps keep them apart";
        // Walks the picture and a frame of kAtlasPadding pixels around it, corners included.
        for (int y = y0 - kAtlasPadding; y < y1 + kAtlasPadding; ++y) {
            for (int x = x0 - kAtlasPadding; x < x1 + kAtlasPadding; ++x) {
                const std::uint8_t* p = atlas.at(x, y);
                const std::uint8_t want[4] = {std::uint8_t(fills[i].r * 255), std::uint8_t(fills[i].g * 255),
                                              std::uint8_t(fills[i].b * 255), 255};
                // ASSERT ends the test at the first wrong pixel, where EXPECT would report every
                // pixel of a bad border.
                ASSERT_TRUE(std::equal(p, p + 4, want)) << defs[i].name << " at (" << x << ", " << y << ")";
            }
        }
    }
}

// The round-cornered icons' face is their translucent white over the rim's ink (the outline band is
// laid under the whole fill). The holes cut into an icon's ink (the restart arrow's gap and ring, the
// gear's hub) must show that same face, not a lighter patch of white over white.
TEST(ArtLibrary, TheHolesInTheIconsShowTheirFace) {
    ArtLibrary lib;
    ASSERT_TRUE(lib.LoadDirectory(GREMBLE_SOURCE_DIR "/content/art"));
    const Image& atlas = lib.atlas();
    constexpr float kScale = 2;  // atlas pixels a design pixel, as LoadDirectory builds it
    // The atlas pixel at the centre of design pixel (x, y) of the sprite (top-left origin, y down).
    auto at = [&](const char* name, int x, int y) {
        // uv gives the sprite's top left atlas pixel, to which the doubled design offset is added:
        // (72, 18) is 144 pixels right and 36 down.
        const Rect uv = lib.Get(name)->uv;
        return atlas.at(int(std::lround(uv.x * atlas.width)) + int(kScale * float(x)),
                        int(std::lround(uv.y * atlas.height)) + int(kScale * float(y)));
    };
    // Positions are design pixels within the icons as drawn, so moving a gap or hub in the art
    // means moving its row here.
    const struct {
        const char* sprite;
        int x, y;
        const char* what;
    } holes[] = {
        {"icon_quit", 72, 18, "the gap beside the arrow head"},
        {"icon_quit", 60, 40, "the gap inside the ring"},
        {"icon_quit", 48, 48, "the ring's hole"},
        {"icon_settings", 48, 48, "the gear's hub"},
    };
    for (const auto& h : holes) {
        // The reference comes from the same icon, so a new face colour needs no change here.
        const std::uint8_t* face = at(h.sprite, 20, 20);  // plain face, inside the rim
        const std::uint8_t* hole = at(h.sprite, h.x, h.y);
        // Alpha is compared too, since translucent white laid over white would raise it. The
        // tolerance of 1 allows for rounding.
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(hole[c], face[c], 1) << h.sprite << ", " << h.what << ": channel " << c;
    }
}
