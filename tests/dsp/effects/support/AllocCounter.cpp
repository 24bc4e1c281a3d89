// Replaces the global allocation functions of the test program by counting
// ones that take their memory from malloc.
#include "dsp/effects/support/AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<long> g_nbr_alloc { 0 };

// Counts calls, not bytes: the atomic counter keeps concurrent increments from being lost, and no
// delete ever decrements it.
void* allocate(std::size_t size)
{
    ++g_nbr_alloc;
    // A zero-byte request becomes one byte, so that a successful new of size 0 still returns a
    // distinct non-null pointer rather than a null that the throwing forms would turn into
    // bad_alloc.
    return std::malloc((size == 0) ? 1 : size);
}

void* allocate_aligned(std::size_t size, std::align_val_t align)
{
    ++g_nbr_alloc;
    // posix_memalign needs an alignment that is a multiple of sizeof(void*); on a 64-bit platform
    // a requested alignment of 4 becomes 8, while 16 stays 16.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    void* ptr = nullptr;
    // On failure posix_memalign returns non-zero and this gives nullptr, which the throwing
    // aligned form turns into bad_alloc.
    return (posix_memalign(&ptr, a, (size == 0) ? 1 : size) == 0) ? ptr : nullptr;
}

} // namespace

namespace ondrix_test
{

long AllocCounter::get_count()
{
    return g_nbr_alloc.load();
}

} // namespace ondrix_test

void* operator new(std::size_t size)
{
    void* ptr = allocate(size);
    if (ptr == nullptr)
    {
        throw std::bad_alloc();
    }
    return ptr;
}

void* operator new[](std::size_t size)
{
    // The array form goes through the scalar form, so each array allocation is counted exactly
    // once.
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new(std::size_t size, std::align_val_t align)
{
    void* ptr = allocate_aligned(size, align);
    if (ptr == nullptr)
    {
        throw std::bad_alloc();
    }
    return ptr;
}

void* operator new[](std::size_t size, std::align_val_t align)
{
    return operator new(size, align);
}

void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocate_aligned(size, align);
}

void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocate_aligned(size, align);
}

// Every delete form frees with free, which releases memory from both malloc and posix_memalign;
// the size and alignment arguments are ignored.
void operator delete(void* ptr) noexcept { std::free(ptr); }
void operator delete[](void* ptr) noexcept { std::free(ptr); }
void operator delete(void* ptr, std::size_t) noexcept { std::free(ptr); }
void operator delete[](void* ptr, std::size_t) noexcept { std::free(ptr); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { std::free(ptr); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { std::free(ptr); }
void operator delete(void* ptr, std::align_val_t) noexcept { std::free(ptr); }
void operator delete[](void* ptr, std::align_val_t) noexcept { std::free(ptr); }
void operator delete(void* ptr, std::size_t, std::align_val_t) noexcept { std::free(ptr); }
void operator delete[](void* ptr, std::size_t, std::align_val_t) noexcept { std::free(ptr); }
void operator delete(void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { std::free(ptr); }
void operator delete[](void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { std::free(ptr); }
