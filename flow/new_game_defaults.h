// The values a first launch writes, and the settings every launch re-applies. The boot scene runs
// both at every start, in this order.
#pragma once

namespace GameEngine::NewGame {

// Present once the new-game defaults have been written.
inline constexpr const char* NEW_GAME_KEY = "#new_game";

// On a store without NEW_GAME_KEY: 3 deaths left, level 1, no app starts, controls visible, and
// vibration, music and sound on, each only where its key is absent (a save that lost its marker keeps
// its progress, with a warning naming the kept keys); then NEW_GAME_KEY = 1 (saved with the next
// write). With the marker nothing is written, so a player's later choices survive.
void WriteDefaults();
// Initialises vibration, writes each sound switch back to itself (which sets the global volumes from
// the stored choice) and counts this app start.
void ApplySettingsAtStart();

}  // namespace GameEngine::NewGame
