#pragma once

#include <cstddef>

// Counts heap allocations and releases made by the calling thread between
// start() and stop(). The bench binary replaces the C allocator's entry
// points (malloc, calloc, realloc, the aligned forms and free), so every
// allocation counts: operator new, JUCE's HeapBlock and C code alike.
//
// To find where an allocation comes from, run a debug build of the bench
// under gdb with a breakpoint on AllocationCounter::allocated_while_counting
// and take the backtrace.
class AllocationCounter
{
public:
    static void start();
    static void stop();
    static long allocations();
    static long releases();

    // Called for every allocation while counting; a place for a breakpoint.
    static void allocated_while_counting(std::size_t size);
};
