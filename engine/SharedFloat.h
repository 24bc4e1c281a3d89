#pragma once

#include <atomic>

// A float that one thread writes while another reads it, each access whole:
// the front panel's knob values, set by the message thread and drawn by the
// render thread, or the chain's panel proportion, which a new editor reads.
// Nothing else is ordered by it, so the accesses are relaxed.
class SharedFloat
{
public:
    SharedFloat() = default;
    explicit SharedFloat(float v) : value(v) {}
    SharedFloat(const SharedFloat& other) : value(other.load()) {}
    SharedFloat& operator=(const SharedFloat& other) { return *this = other.load(); }
    SharedFloat& operator=(float v)
    {
        value.store(v, std::memory_order_relaxed);
        return *this;
    }

    float load() const { return value.load(std::memory_order_relaxed); }
    operator float() const { return load(); }

private:
    static_assert(std::atomic<float>::is_always_lock_free, "a shared float never takes a lock");
    std::atomic<float> value { 0.0f };
};
