// SoakFigures: counting the scene graph and reading the process's memory.
#include "tests/soak/soak_figures.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"

namespace soak {
namespace {

// Gathers one frame's figures and prints them as a table row. Measure combines engine counts with
// memory readings; its persistent total comes from CountPersistentObjects, which adds up CountTree
// over the roots. CountTree recurses and counts the object itself, so a root with two childless
// children gives 3.
std::size_t CountTree(const engine::SceneObject& o) {
    std::size_t n = 1;
    for (const auto& child : o.childList()) n += CountTree(*child);
    return n;
}

std::size_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The first two fields of statm are total and resident size, counted in pages, hence the page
    // size below: 250 pages of 4096 bytes give 1000 KB. If the file can't be read, the result is
    // 0.
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE)) / 1024;
}

// Header and row share these nine columns, so a change here needs matching arguments in both
// functions.
constexpr const char* kColumns = "{:>8} {:<13} {:>6} {:>6} {:>7} {:>6} {:>8} {:>8} {:>8}";

}  // namespace

std::size_t CountPersistentObjects() {
    std::size_t n = 0;
    for (const auto& root : engine::SceneManager::PersistentScene().roots()) n += CountTree(*root);
    return n;
}

SoakFigures Measure(std::int64_t frame) {
    SoakFigures f;
    f.frame = frame;
    f.scene = engine::SceneManager::ActiveScene().name();
    f.persistentRoots = engine::SceneManager::PersistentScene().roots().size();
    f.persistentObjects = CountPersistentObjects();
    f.components = engine::AllComponents().size();
    f.serviceEntries = engine::Services::eventLog().entries().size();
    f.heapKb = ::mallinfo2().uordblks / 1024;
    f.rssKb = ResidentKb();
    return f;
}

std::string FiguresHeader() {
    return fmt::format(fmt::runtime(kColumns), "frame", "scene", "p.root", "p.objs", "p.floor", "comps", "svc.log",
                       "heap KB", "RSS KB");
}

std::string FiguresLine(const SoakFigures& f) {
    return fmt::format(fmt::runtime(kColumns), f.frame, f.scene, f.persistentRoots, f.persistentObjects,
                       f.persistentFloor, f.components, f.serviceEntries, f.heapKb, f.rssKb);
}

}  // namespace soak
