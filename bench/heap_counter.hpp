// Counts what the process holds through operator new: the bytes live now and the most held at
// once since the last ResetPeak. The bench binary replaces the global operator new and delete
// with counting ones (heap_counter.cpp); allocations made with malloc directly are not seen.
#pragma once

#include <cstddef>

namespace vistaloom {

class HeapCounter {
public:
    // Bytes allocated and not yet freed.
    static std::size_t Live();
    // The most bytes live at once since the last ResetPeak.
    static std::size_t Peak();
    // Starts a new peak from what is live now.
    static void ResetPeak();
};

}  // namespace vistaloom
