// Sha256: the SHA-256 digest (FIPS 180-4) of a byte string, in portable C++ so every platform has the
// same one without a crypto library.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

}  // namespace engine
