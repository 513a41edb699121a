/*
 * Replaces global operator new and delete so that a block adds its usable size to a live total and
 * takes it off again when freed. Allocation goes through Counted and release through Uncounted;
 * both work on atomics, so threads can allocate at once, and HeapCounter reads the totals.
 */
#include "heap_counter.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vistaloom {
namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* Counted(std::size_t size) {
    // malloc(0) may return null, which would be taken for out of memory, so an empty request asks
    // for one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // The usable size, so the free below takes back exactly what was added.
    const std::size_t now = live.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t high = peak.load();
    // A failed exchange reloads `high`: with `now` at 150, if another thread has raised the peak
    // from 120 to 200, the loop stops and keeps 200.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block != nullptr) {
        // The size has to be read before the free, while the block is still valid.
        live.fetch_sub(malloc_usable_size(block));
        std::free(block);
    }
}

}  // namespace

std::size_t HeapCounter::Live() {
    return live.load();
}

std::size_t HeapCounter::Peak() {
    return peak.load();
}

void HeapCounter::ResetPeak() {
    peak.store(live.load());
}

}  // namespace vistaloom

void* operator new(std::size_t size) {
    return vistaloom::Counted(size);
}
void* operator new[](std::size_t size) {
    return vistaloom::Counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vistaloom::Counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    vistaloom::Uncounted(block);
}
void operator delete[](void* block) noexcept {
    vistaloom::Uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    vistaloom::Uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    vistaloom::Uncounted(block);
}
