// Fuzz targets' scratch space: a fresh folder of this process under the system's temporary folder,
// removed when the fuzzer exits.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fuzz {

inline std::filesystem::path ScratchDirectory(const std::string& target) {
    static std::filesystem::path made;
    made = std::filesystem::temp_directory_path() / ("gremble-fuzz-" + target + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    });
    return made;
}

}  // namespace fuzz
