#pragma once

// Counts the heap allocations (operator new of every form) that the calling
// thread makes while counting is on, the plug-in bundle's included: the test
// program replaces the global allocation functions, and the bundle, loaded
// into it, binds to them.
class ThreadAllocations
{
public:
    static void start();
    // Stops counting and returns the allocations since start().
    static long stop();
};
