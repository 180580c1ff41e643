// FramePool: size-classed free lists of coroutine frames.
#include "engine/core/frame_pool.h"

#include <array>
#include <new>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Hands out and takes back raw memory for coroutine frames through free lists, one per 64-byte
// size class and thread. FreeFrame pushes a block on the list of its class, and AllocateFrame pops
// from there before it asks the heap. Both work out the class from the size, so a frame must be
// freed with the size it was allocated with.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrameNode {
    FreeFrameNode* next;
};

struct Pool {
    std::array<FreeFrameNode*, kClasses> heads{};
    ~Pool() {
        for (FreeFrameNode* head : heads)
            while (head) {
                FreeFrameNode* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

Pool& ThreadPool() {
    thread_local Pool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }  // 1-based

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c > kClasses) return ::operator new(size);
    FreeFrameNode*& head = ThreadPool().heads[c - 1];
    if (FreeFrameNode* node = head) {
        head = node->next;
        return node;
    }
    // The whole class size is allocated, since a later request of the same class may reuse the
    // block: 65 bytes fall in class 2 and get 128.
    return ::operator new(c * kStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrameNode*>(frame);
    FreeFrameNode*& head = ThreadPool().heads[c - 1];
    node->next = head;
    head = node;
}

}  // namespace engine::detail
