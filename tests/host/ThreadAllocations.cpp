/*
 * Replaces every global operator new and delete so that each allocation made by a thread with
 * counting switched on adds one to that thread's count; start() zeroes and enables the count, and
 * stop() disables it and returns it. Allocation goes through malloc or posix_memalign, and every
 * delete form releases with free, which accepts blocks from either. The throwing forms wrap the
 * noexcept helpers and turn a null result into std::bad_alloc.
 */
#include "ThreadAllocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
// Both are thread_local, so allocations on other threads never touch the calling thread's count.
thread_local bool counting = false;
thread_local long count = 0;

void* allocate(std::size_t size) noexcept
{
    if (counting)
        ++count;
    // A zero-size request becomes one byte, because malloc(0) may return null, which the throwing
    // form would report as bad_alloc.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate_aligned(std::size_t size, std::align_val_t align) noexcept
{
    if (counting)
        ++count;
    void* block = nullptr;
    // posix_memalign rejects alignments below sizeof(void*): on a 64-bit platform, a request for 4
    // is raised to 8.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    // A failed call still counts as one allocation and returns null.
    return posix_memalign(&block, a, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void* allocate_or_throw(std::size_t size)
{
    if (void* block = allocate(size))
        return block;
    throw std::bad_alloc();
}

void* allocate_aligned_or_throw(std::size_t size, std::align_val_t align)
{
    if (void* block = allocate_aligned(size, align))
        return block;
    throw std::bad_alloc();
}
}

void ThreadAllocations::start()
{
    // The count is zeroed before counting is switched on, so a stop() that follows at once returns
    // 0.
    count = 0;
    counting = true;
}

long ThreadAllocations::stop()
{
    counting = false;
    return count;
}

void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocate_aligned_or_throw(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocate_aligned_or_throw(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocate_aligned(size, align);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
