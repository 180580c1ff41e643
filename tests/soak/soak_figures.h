// SoakFigures: what a long run is watched for at one frame: the objects that outlive scene loads,
// everything alive, the services' in-memory event log, and the process's memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace soak {

struct SoakFigures {
    std::int64_t frame = 0;
    std::string scene;                 // the active scene
    std::size_t persistentRoots = 0;   // root objects of the never-unloaded scene
    std::size_t persistentObjects = 0; // the same with everything below them
    // The fewest persistent objects at the end of any frame since the previous figures: what stays
    // when screens and ads that come and go have gone, so it rises with a leak and not with an ad.
    std::size_t persistentFloor = 0;
    std::size_t components = 0;        // live components over every loaded scene
    std::size_t serviceEntries = 0;    // entries the services' event log holds in memory
    std::size_t heapKb = 0;            // heap in use (malloc's own count)
    std::size_t rssKb = 0;             // resident set size
};

// Objects in the never-unloaded scene, everything below its roots included.
std::size_t CountPersistentObjects();
// The figures now, with the runtime of the run in place (persistentFloor is left to the caller).
SoakFigures Measure(std::int64_t frame);

// "frame scene persistent-roots persistent-objects persistent-floor components service-entries heap-KB
// RSS-KB", aligned.
std::string FiguresHeader();
std::string FiguresLine(const SoakFigures& f);

}  // namespace soak
