// Fuzz target: a level template, loaded and played for a second by the headless runner with the
// character running and jumping, as `gremble --headless --level Fuzz/Level` would play it. The
// shipped content is copied once so the level can place the real prefabs. Whatever the bytes, the
// outcome is a load error or a played level, never a signal.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "app/replay/headless_play.h"
#include "engine/content/content_root.h"
#include "engine/core/log.h"
#include "engine/platform/preferences_store.h"
#include "fuzz/fuzz_scratch.h"

namespace {
std::filesystem::path levelFile;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path root = fuzz::ScratchDirectory("level");
    std::filesystem::copy(GREMBLE_SOURCE_DIR "/content", root / "content", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root / "content/resources/Fuzz");
    levelFile = root / "content/resources/Fuzz/Level.json";
    engine::Content::SetRoot(root / "content");
    engine::PreferencesStore::SetDataDirectory(root / "data");
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(levelFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    Replay::PlayOptions options;
    options.level = Replay::ParseLevel("Fuzz/Level");
    options.script.events = {{1, Replay::Button::Right, true}, {20, Replay::Button::Jump, true},
                             {40, Replay::Button::Jump, false}};
    options.maxFrames = 60;
    std::string error;
    (void)Replay::PlayHeadless(options, error);
    return 0;
}
