// The base of everything the scene graph owns (scene objects and components), and the handle table
// behind engine::Ref.
//
// Every Object takes a slot in one process-wide table when it is made. Asking for its destruction
// kills the slot at once (the generation moves on), so every Ref to it tests false from that moment,
// although the memory itself is freed only at the end of the frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the run; never reused.
    std::uint64_t InstanceId() const { return instanceId_; }
    // False from the moment destruction was requested.
    bool Alive() const { return !destroyRequested_; }

    std::uint32_t HandleSlot() const { return slot_; }
    std::uint32_t HandleGeneration() const { return generation_; }

protected:
    Object();

private:
    friend class Runtime;
    friend class ObjectTable;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t instanceId_ = 0;
    bool destroyRequested_ = false;
};

// The handle table. Slots are recycled after the object is freed; a generation tells old handles apart.
class ObjectTable {
public:
    static bool IsLive(std::uint32_t slot, std::uint32_t generation) {
        return slot < entries().size() && entries()[slot].generation == generation && entries()[slot].object;
    }
    static Object* Get(std::uint32_t slot, std::uint32_t generation) {
        return IsLive(slot, generation) ? entries()[slot].object : nullptr;
    }
    // Kills the object's handles now (destruction requested); the slot stays taken until it is freed.
    static void Kill(Object& object);

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        bool taken = false;
    };
    static std::vector<Entry>& entries();
    static std::vector<std::uint32_t>& freeSlots();
    static void Acquire(Object& object);
    static void Release(Object& object);
};

}  // namespace engine
