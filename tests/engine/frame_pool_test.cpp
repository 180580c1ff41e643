// The coroutine frame pool: frames of one size class are reused; big ones go to the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/frame_pool.h"

using namespace engine::detail;

TEST(FramePool, AFreedFrameServesTheNextOfItsSizeClass) {
    void* a = AllocateFrame(100);
    std::memset(a, 0xAB, 100);  // the whole asked size is usable
    FreeFrame(a, 100);
    void* b = AllocateFrame(120);  // same 64-byte class (65..128)
#if defined(__SANITIZE_ADDRESS__)
    (void)a;  // sanitizer builds bypass the pool so freed frames stay poisoned
#else
    EXPECT_EQ(a, b);
#endif
    void* c = AllocateFrame(129);  // the next class: never the frame just handed out
    EXPECT_NE(b, c);
    FreeFrame(b, 120);
    FreeFrame(c, 129);
}

// Frames of every size, pooled or from the heap, held at the same time: each is aligned for any
// object, and no two overlap, on the first round (fresh frames) and the second (frames served again
// after they were freed).
TEST(FramePool, FramesHeldTogetherAreAlignedAndNeverOverlapWhetherPooledOrNot) {
    const std::vector<std::size_t> sizes{1, 63, 64, 65, 100, 128, 129, 4095, 4096, 4097, 64 * 1024, 100, 4096, 1};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "fresh frames" : "frames served again");
        std::vector<std::pair<std::uintptr_t, std::size_t>> held;
        for (std::size_t size : sizes) {
            void* frame = AllocateFrame(size);
            ASSERT_NE(frame, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame) % alignof(std::max_align_t), 0u) << size;
            std::memset(frame, 0xCD, size);  // the whole asked size is usable
            held.emplace_back(reinterpret_cast<std::uintptr_t>(frame), size);
        }
        std::vector<std::pair<std::uintptr_t, std::size_t>> byAddress = held;
        std::sort(byAddress.begin(), byAddress.end());
        for (std::size_t i = 1; i < byAddress.size(); ++i)
            EXPECT_GE(byAddress[i].first, byAddress[i - 1].first + byAddress[i - 1].second)
                << "a frame of " << byAddress[i].second << " bytes overlaps one of " << byAddress[i - 1].second;
        for (auto [at, size] : held) FreeFrame(reinterpret_cast<void*>(at), size);
    }
}
