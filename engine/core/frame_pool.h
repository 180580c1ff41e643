// FramePool: where the coroutine frames of routines and tasks live. Frames are recycled by size class
// (64-byte steps up to 4 KiB), so starting a trap's delayed run or a routine allocates nothing once a
// frame of that size has been used before; larger frames go to the heap.
//
// The pool keeps its peak forever, per thread. Sanitizer builds bypass it, so a use of a freed frame
// is still reported.
#pragma once
#include <cstddef>

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
