/*
 * Replaces the C allocator's entry points so that allocations a thread makes between
 * AllocationCounter::start and stop are counted, then forwards each call to glibc's own __libc_
 * functions. The counters are thread-local, so other threads' allocations never count. free counts
 * releases of non-null blocks while counting. Each counted allocation also calls
 * allocated_while_counting, whose empty asm keeps the call in optimised builds as a place for a
 * breakpoint.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <malloc.h>

// glibc's own allocator, which the replacements below forward to.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void __libc_free(void* block);

namespace
{
// Per thread, so that only the thread under measurement counts; plain
// thread-locals of the executable need no allocation of their own.
thread_local bool counting = false;
thread_local long allocation_count = 0;
thread_local long release_count = 0;

// Returns at once when the calling thread is not between start and stop; the size only reaches the
// breakpoint hook.
void note_allocation(std::size_t size)
{
    if (! counting)
        return;
    ++allocation_count;
    AllocationCounter::allocated_while_counting(size);
}
}

// Zeroes this thread's totals before switching counting on, so each start begins a fresh
// measurement.
void AllocationCounter::start()
{
    allocation_count = 0;
    release_count = 0;
    counting = true;
}

void AllocationCounter::stop() { counting = false; }
long AllocationCounter::allocations() { return allocation_count; }
long AllocationCounter::releases() { return release_count; }

__attribute__((noinline)) void AllocationCounter::allocated_while_counting(std::size_t size)
{
    // Uses size and clobbers memory so that neither the call nor its argument is optimised away.
    asm volatile("" : : "r"(size) : "memory");
}

extern "C" void* malloc(std::size_t size) noexcept
{
    note_allocation(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    note_allocation(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    // Counted as one allocation whatever block is passed in, null included.
    note_allocation(size);
    return __libc_realloc(block, size);
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    note_allocation(size);
    return __libc_memalign(alignment, size);
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    note_allocation(size);
    // Served by memalign, which takes the same two arguments.
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    // Alignments that are not a power of two, or are smaller than a pointer, get EINVAL before
    // anything is counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    note_allocation(size);
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr)
        return ENOMEM;
    *result = block;
    return 0;
}

extern "C" void free(void* block) noexcept
{
    // Freeing null is passed on but never counted as a release.
    if (block != nullptr && counting)
        ++release_count;
    __libc_free(block);
}
