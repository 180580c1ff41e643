// The coroutine frame pool: frames of one size class are reused; big ones go to the heap.
#include <gtest/gtest.h>

#include <cstring>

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

TEST(FramePool, FramesBeyondTheLargestClassComeFromTheHeap) {
    void* big = AllocateFrame(64 * 1024);
    std::memset(big, 0, 64 * 1024);
    FreeFrame(big, 64 * 1024);
}
