// The level gallery: replays for the frame numbers, offscreen windows for the pictures, then
// side-by-side panels and a downscaled contact sheet.
#include "app/replay/gallery.h"

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/replay/data_directory.h"
#include "app/replay/headless_play.h"
#include "app/replay/play_report.h"
#include "app/replay/png_file.h"
#include "app/replay/window_play.h"
#include "engine/content/content_root.h"
#include "engine/platform/desktop/screenshot.h"
#include "engine/render/art/image.h"

namespace Replay {
namespace {

constexpr int kLevels = 20;
constexpr int kSheetColumns = 4;
constexpr int kSheetScale = 4;  // the contact sheet shows each panel at a quarter of its size
constexpr int kGap = 8;         // pixels between the contact sheet's panels
constexpr std::uint8_t kSheetBackground[4] = {42, 35, 64, 255};

using engine::art::Image;

int Fail(const std::string& message) {
    std::fprintf(stderr, "gremble: gallery: %s\n", message.c_str());
    return kBadInput;
}

// `from` copied into `to` with its top-left corner at (x, y), clipped.
void Blit(const Image& from, Image& to, int x, int y) {
    for (int row = 0; row < from.height && y + row < to.height; ++row)
        for (int col = 0; col < from.width && x + col < to.width; ++col)
            std::copy_n(from.at(col, row), 4, to.at(x + col, y + row));
}

// `from` resized to w × h, each new pixel the average of the block of old pixels it covers.
Image Resized(const Image& from, int w, int h) {
    Image out;
    out.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * from.height / h, y1 = std::max(y0 + 1, (y + 1) * from.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * from.width / w, x1 = std::max(x0 + 1, (x + 1) * from.width / w);
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) sum += from.at(sx, sy)[c];
                out.at(x, y)[c] = std::uint8_t(sum / ((y1 - y0) * (x1 - x0)));
            }
        }
    }
    return out;
}

// The picture at `frame` of a replay of `script` in an offscreen window.
bool Picture(const LevelId& level, const InputScript& script, int frame, bool overview, const std::string& scratch,
             Image& out, std::string& error) {
    WindowOptions options;
    options.overview = overview;
    options.screenshot = scratch;
    options.frames = frame;
    options.script = script;
    const WindowPlay play = PlayInWindow(level, options);
    if (!play.report) {
        error = play.error;
        return false;
    }
    if (!ReadPng(scratch, out)) {
        error = "cannot read back '" + scratch + "'";
        return false;
    }
    return true;
}

}  // namespace

int RunGallery(const std::string& directory) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return Fail("cannot make '" + directory + "': " + ec.message());
    const DataDirectory data("", Saves::Scratch);  // replays start as a new game and leave the player's saves alone
    const std::string scratch = (std::filesystem::path(directory) / ".panel.png").string();
    std::vector<Image> panels;
    for (int n = 1; n <= kLevels; ++n) {
        const LevelId level = ParseLevel(std::to_string(n));
        std::string error;
        const auto solution = engine::Content::Root() / fmt::format("solutions/Level/Level_{0}.txt", n);
        auto script = LoadInputScript(solution, error);
        if (!script) return Fail(error);
        PlayOptions replay;
        replay.level = level;
        replay.script = *script;
        const auto report = PlayHeadless(replay, error);
        if (!report) return Fail(error);
        // The whole level at its start, and what the player sees halfway through the solution, made
        // as tall as the overview.
        Image start, middle;
        if (!Picture(level, *script, 2, true, scratch, start, error) ||
            !Picture(level, *script, int(std::max<long long>(3, report->frames / 2)), false, scratch, middle, error))
            return Fail(error);
        middle = Resized(middle, middle.width * start.height / middle.height, start.height);
        Image panel;
        panel.Resize(start.width + middle.width, start.height);
        Blit(start, panel, 0, 0);
        Blit(middle, panel, start.width, 0);
        const std::string path = (std::filesystem::path(directory) / fmt::format("level_{0:02}.png", n)).string();
        if (!engine::desktop::WritePng(path, panel)) return Fail("cannot write '" + path + "'");
        std::printf("%s\n", path.c_str());
        panels.push_back(Resized(panel, panel.width / kSheetScale, panel.height / kSheetScale));
    }
    std::filesystem::remove(scratch, ec);

    const int w = panels[0].width, h = panels[0].height;
    const int rows = (kLevels + kSheetColumns - 1) / kSheetColumns;
    Image sheet;
    sheet.Resize(kSheetColumns * (w + kGap) + kGap, rows * (h + kGap) + kGap);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) std::copy_n(kSheetBackground, 4, &sheet.rgba[i]);
    for (int i = 0; i < kLevels; ++i)
        Blit(panels[std::size_t(i)], sheet, kGap + (i % kSheetColumns) * (w + kGap), kGap + (i / kSheetColumns) * (h + kGap));
    const std::string index = (std::filesystem::path(directory) / "index.png").string();
    if (!engine::desktop::WritePng(index, sheet)) return Fail("cannot write '" + index + "'");
    std::printf("%s\n", index.c_str());
    return 0;
}

}  // namespace Replay
