// SoakRun: the game from "BootScene" as a headless boot run starts it (the shipped services profile,
// a scratch data directory, frames of 1/60 s), played by a RandomPlayer for a number of frames.
//
// Every `every` frames (and at the last) the figures are taken; every exception logged is kept
// (the first few of them); the log is emptied as it is read so that a run of hours keeps no history,
// and sounds go to a back-end that keeps only the voices playing.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/soak/random_player.h"
#include "tests/soak/soak_figures.h"

namespace soak {

struct SoakResult {
    std::vector<SoakFigures> samples;
    std::vector<std::string> exceptions;  // the first kMaxKept, with their frames
    std::int64_t exceptionCount = 0, errorCount = 0;
    std::set<std::string> scenes;          // every scene that was active at the end of a frame
    std::map<std::string, int> persistentAtEnd;  // the never-unloaded scene's roots by name, at the end
    int levelReached = 0;                  // the saved level reached at the end
    int highestLevel = 0;                  // the highest level number played (current) at any frame
    PressCounts presses;
    std::uint64_t digest = 0;              // the presses made (each chosen from what the game showed)
    std::string setupError;                // the run could not start
};

inline constexpr std::size_t kMaxKept = 10;

SoakResult RunSoak(std::uint64_t seed, std::int64_t frames, std::int64_t every);

}  // namespace soak
