#include "app/large_block_release.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace vistaloom {
namespace {

// Above the blocks a frame allocates and frees over and over, which stay in the heap to be reused.
constexpr int LARGE_BLOCK_BYTES = 1 << 20;

}  // namespace

void ReturnLargeBlocksWhenFreed() {
#if defined(M_MMAP_THRESHOLD)
    // A fixed threshold also keeps the heap's top trimmed at the library's default.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
}

}  // namespace vistaloom
