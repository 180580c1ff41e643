// PlayerPrefsX: the game's typed view of the platform preferences store.
//
// Booleans are stored as the integers 1 and 0 and read true only for exactly 1. An integer read treats
// the stored value 2147483647 as absent, so callers get their own default for it. Every write saves the
// store at once: a crash right after a setter never loses that value.
#pragma once
#include <string_view>

namespace GameEngine {

class PlayerPrefsX {
public:
    PlayerPrefsX() = delete;

    // The integer that marks "no value": a stored 2147483647 reads as absent.
    static constexpr int kAbsent = 2147483647;

    // True only when `key` exists and holds exactly 1.
    static bool GetBoolean(std::string_view key);
    // Stores 1 or 0, then saves the store.
    static void SetBoolean(std::string_view key, bool value);
    // When `key` holds an integer other than kAbsent, puts it in `value` and returns true; otherwise
    // `value` = kAbsent and the result is false.
    static bool GetInt(std::string_view key, int& value);
    // Stores `value`, then saves the store.
    static void SetInt(std::string_view key, int value);
};

}  // namespace GameEngine
