// The handle table: slots, generations and recycling.
#include "engine/core/object.h"

namespace engine {
namespace {
// Gives each Object a table slot and a generation that handles are checked against. The
// constructor acquires a slot, Kill makes its handles stale, and Release puts the slot on the free
// list for the next object. The counter and the tables have no lock, so objects must not be made
// or destroyed on several threads at once.
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() {
    instanceId_ = g_nextInstanceId++;
    ObjectTable::Acquire(*this);
}

Object::~Object() { ObjectTable::Release(*this); }

std::vector<ObjectTable::Entry>& ObjectTable::entries() {
    static std::vector<Entry> e(1);  // slot 0 is never used: an empty Ref names slot 0
    return e;
}

std::vector<std::uint32_t>& ObjectTable::freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}

void ObjectTable::Acquire(Object& object) {
    auto& e = entries();
    std::uint32_t slot;
    if (!freeSlots().empty()) {
        slot = freeSlots().back();
        freeSlots().pop_back();
    } else {
        slot = std::uint32_t(e.size());
        e.push_back({});
    }
    e[slot].object = &object;
    e[slot].taken = true;
    object.slot_ = slot;
    object.generation_ = e[slot].generation;
}

void ObjectTable::Kill(Object& object) {
    object.destroyRequested_ = true;
    auto& e = entries()[object.slot_];
    // Only the first Kill counts: it moves generation 1 to 2 and clears the pointer, so the call
    // from Release does not raise it again.
    if (e.object == &object) {
        e.object = nullptr;
        ++e.generation;
    }
}

void ObjectTable::Release(Object& object) {
    Kill(object);
    auto& e = entries()[object.slot_];
    if (e.taken) {
        e.taken = false;
        freeSlots().push_back(object.slot_);
    }
}

}  // namespace engine
