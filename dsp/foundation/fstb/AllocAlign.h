// Allocator returning memory aligned on ALIGN bytes, for cores that load and
// store 16 bytes at a time at aligned addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace fstb
{

template <typename T, std::size_t ALIGN = 16>
class AllocAlign
{
    static_assert((ALIGN & (ALIGN - 1)) == 0 && ALIGN >= alignof(void*),
                  "ALIGN must be a power of two, at least a pointer's alignment");

public:
    using value_type = T;

    template <typename U>
    struct rebind
    {
        using other = AllocAlign<U, ALIGN>;
    };

    AllocAlign() noexcept = default;
    template <typename U>
    AllocAlign(const AllocAlign<U, ALIGN>&) noexcept {}

    // The block from the heap is over-allocated so that an aligned address
    // with room for the heap's own address just below it always fits.
    T* allocate(std::size_t n)
    {
        constexpr std::size_t extra = ALIGN - 1 + sizeof(void*);
        if (n > (std::numeric_limits<std::size_t>::max() - extra) / sizeof(T))
        {
            throw std::bad_alloc();
        }
        void* raw = ::operator new(n * sizeof(T) + extra);
        const auto raw_addr = reinterpret_cast<std::uintptr_t>(raw);
        const auto aligned = (raw_addr + extra) & ~std::uintptr_t(ALIGN - 1);
        auto* p = reinterpret_cast<unsigned char*>(aligned);
        std::memcpy(p - sizeof(void*), &raw, sizeof(void*));
        return reinterpret_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t = 0) noexcept
    {
        if (p == nullptr)
        {
            return;
        }
        void* raw;
        std::memcpy(&raw, reinterpret_cast<unsigned char*>(p) - sizeof(void*), sizeof(void*));
        ::operator delete(raw);
    }

    template <typename U>
    bool operator==(const AllocAlign<U, ALIGN>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const AllocAlign<U, ALIGN>&) const noexcept { return false; }
};

} // namespace fstb
