// Data: the player's saved progress, as integer entries of the preferences store.
//
// Level is the highest level reached (1-based), NumberOfDeath the death counter (3 on a new game, one
// less per death, no lower bound), ControlVisibility a flag nothing reads, AppOpenCount the number of
// app starts. Every setter saves the store at once. Never instantiated.
#pragma once

namespace GameEngine {

class Data {
public:
    Data() = delete;

    static constexpr const char* LEVEL_KEY = "#level";
    static constexpr const char* DIE_KEY = "#die";
    static constexpr const char* SHOW_CONTROL_KEY = "#control_visibility";
    static constexpr const char* APP_OPEN_COUNT = "#app_open";

    // "#level", or 1 when absent.
    static int Level();
    static void SetLevel(int value);
    // "#die", or 0 when absent.
    static int NumberOfDeath();
    static void SetNumberOfDeath(int value);
    static bool ControlVisibility();
    static void SetControlVisibility(bool value);
    // "#app_open", or 0 when absent.
    static int AppOpenCount();
    static void SetAppOpenCount(int value);
};

}  // namespace GameEngine
