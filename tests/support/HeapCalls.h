#pragma once

#include <cstddef>

// Counts the calling thread's heap allocations and releases while counting
// is on, through the sanitizers' allocator hooks: the test builds run under
// AddressSanitizer or ThreadSanitizer. Elsewhere nothing is counted and
// available() is false.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, std::size_t),
                                                         void (*on_free)(const volatile void*));
#endif

class HeapCalls
{
public:
    static bool available()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The sanitizers keep only a few hooks: installed once.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
        return installed;
#else
        return false;
#endif
    }

    void start()
    {
        counts() = {};
        counting() = true;
    }
    void stop() { counting() = false; }
    long allocations() const { return counts().allocations; }
    long releases() const { return counts().releases; }

private:
    struct Counts
    {
        long allocations = 0;
        long releases = 0;
    };
    static Counts& counts()
    {
        static thread_local Counts c;
        return c;
    }
    static bool& counting()
    {
        static thread_local bool on = false;
        return on;
    }
    static void on_malloc(const volatile void*, std::size_t)
    {
        if (counting())
            ++counts().allocations;
    }
    static void on_free(const volatile void* block)
    {
        if (counting() && block != nullptr)
            ++counts().releases;
    }
};
