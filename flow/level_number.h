// ParseLevelNumber: a level number as the player types it: optional spaces around an optional sign
// and decimal digits, within the int range. Anything else ("7x", "", "abc", "1e3") is no number.
#pragma once
#include <optional>
#include <string_view>

std::optional<int> ParseLevelNumber(std::string_view text);
