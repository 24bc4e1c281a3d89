// Counts every call of the global operator new in the test program, so a
// test can show that a piece of code allocates nothing.
#pragma once

namespace ondrix_test
{

class AllocCounter
{
public:
    // Allocations since the program started.
    static long get_count();
};

} // namespace ondrix_test
