// Fuzz target: a preferences file as the game finds it at launch, opened through the store, read
// back key by key and saved again. The folder is emptied after each run (moved-aside copies too).
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/preferences_store.h"
#include "fuzz/fuzz_scratch.h"

namespace {
std::filesystem::path folder;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::ScratchDirectory("preferences");
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = folder / "preferences.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    {
        engine::PreferencesStore store(file);
        for (const char* key : {"#level", "#die", "#music", "#new_game", ""}) {
            (void)store.HasKey(key);
            (void)store.GetInt(key, 1);
            (void)store.GetString(key, "x");
        }
        store.SetInt("#level", 2);
        (void)store.Save();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    return 0;
}
